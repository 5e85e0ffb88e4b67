#pragma once
// Shared helpers for tests that drive widgets under an offscreen QApplication.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

#include <ostream>

#include "app/locale_guard.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class RVD;

namespace TestSupport {

// Finds a descendant (or top-level) widget by objectName; nullptr when none.
template <typename T = QWidget>
T* findByName(QWidget* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return qobject_cast<T*>(root);
  return root->findChild<T*>(name);
}

// A decimal-symbol platform whose symbol the test chooses; "" makes the query fail.
class FakeLocale : public Locale::Platform {
 public:
  explicit FakeLocale(QString s = QStringLiteral(".")) : symbol(std::move(s)) {}
  QString QueryDecimal() override { return symbol; }
  void SetDecimal(const QString& s) override {
    symbol = s;
    ++sets;
  }
  QString symbol;
  int sets = 0;
};

// Starts the whole program as the user does (the main window's creation runs
// the start-up) with a fake decimal-symbol platform and message boxes
// recorded, and ends it after the test. The program starts in a folder of its
// own, as after a first run in which English was chosen: it holds the fallback
// car picture, the English language file and a language list that stores
// English, and no options file.
class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The main window, created at the first call.
  RVD* Main();
  // Chooses a car in the main window's car list as the user does: the car
  // loader makes it the current car and refreshes every page.
  void ChooseCar(const QString& name);
  // Puts `record` into the next free custom slot under `name`, adds the name
  // to the car list and chooses it.
  void ChooseCustomCar(const QString& name, const float* record);
  // The folder the program starts in (with a separator at the end).
  QString StartFolder() const;
  // Writes a file into that folder.
  void WriteStartFile(const QString& name, const QByteArray& bytes) const;
  FakeLocale locale;
  QStringList messages;

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  QString previousFolder_;
};

// The language list the program starts with in ProgramFixture.
inline const QByteArray kEnglishChosenList = "Language: 1\r\nEnglish\r\n";

}  // namespace TestSupport
