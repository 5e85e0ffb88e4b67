// A random user: a seeded generator drives every shown window of the program
// through its controls (lists, boxes, sliders, buttons, tabs, menus) and checks
// after each action that nothing on screen shows a number as "nan", "inf" or
// "-0", that every slider stays in its range, and that no file outside the
// program's own (temporary) folder was touched.
//
// RVD_SOAK_SEED picks the seed (a failure prints it), RVD_SOAK_ACTIONS the
// number of actions per seed, for a longer run than the default.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/rvd.h"
#include "lang/calc/language_lines.h"
#include "model/global_stuff.h"
#include "support/gui_test.h"
#include "ui/dialogs.h"
#include "units/calc/eight_bit_text.h"

namespace {

using TestSupport::ProgramFixture;

// What a user types into a box now and then: empty, signs and points alone,
// exponents beyond a float or a double, a negative zero, long digit runs, letters.
const char* const kTypedTexts[] = {
    "",     "-",     ",",      ".",   "1e39", "9e99", "-0",  "0",   "1",     "3.5",   "0,82", "-3",  "abc", "12abc",
    "1e400", "-1e39", "0.0001", "999", "2,",   "1e-45", "7.5", "100", "65535", "65536", "1e5",
    "1234567890123456789012345678901234567890",
};

// Every window the program has shown, the main window first.
std::vector<QWidget*> shownWindows() {
  std::vector<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && !w->inherits("QMenu") && !w->inherits("QComboBoxPrivateContainer")) windows.push_back(w);
  }
  return windows;
}

QString describe(const QWidget* w) {
  const QWidget* top = w->window();
  return (top ? top->objectName() : QString()) + QStringLiteral(".") + w->objectName();
}

// A number shown as not-a-number, as infinite, or as a zero with a minus sign.
bool badNumberText(const QString& text) {
  static const QRegularExpression nonFinite(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression negativeZero(QStringLiteral("(^|[^0-9A-Za-z.])-0(\\.0*)?(?![0-9.])"));
  return nonFinite.match(text).hasMatch() || negativeZero.match(text).hasMatch();
}

// The program-readable files of a folder (the kinds it writes), with their times.
QMap<QString, QDateTime> programFilesIn(const QString& folder) {
  QMap<QString, QDateTime> files;
  const QStringList kinds = {QStringLiteral("*.ini"), QStringLiteral("*.rvd"), QStringLiteral("*.cup"),
                             QStringLiteral("*.lst"), QStringLiteral("*.txt")};
  for (const QFileInfo& f : QDir(folder).entryInfoList(kinds, QDir::Files)) files[f.fileName()] = f.lastModified();
  return files;
}

class RandomUser {
 public:
  RandomUser(unsigned seed, QString folder) : rng_(seed), folder_(std::move(folder)) {}

  // One action on one control of one shown window; returns what it did.
  QString Act() {
    const std::vector<QWidget*> windows = shownWindows();
    if (windows.empty()) return QStringLiteral("(no window shown)");
    // Now and then a menu item of the main window (never File > Exit).
    if (Forms::RVDExists() && pick(8) == 0) return menuItem();
    QWidget* window = windows[pick(windows.size())];
    std::vector<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window) || !w->isEnabled() || w->objectName().isEmpty()) continue;
      if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
          qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w)) {
        controls.push_back(w);
      }
    }
    if (controls.empty()) return QStringLiteral("(nothing to use in ") + window->objectName() + QStringLiteral(")");
    QWidget* w = controls[pick(controls.size())];
    if (auto* combo = qobject_cast<QComboBox*>(w)) return useList(combo);
    if (auto* box = qobject_cast<QLineEdit*>(w)) return type(box);
    if (auto* slider = qobject_cast<QAbstractSlider*>(w)) return slide(slider);
    if (auto* tabs = qobject_cast<QTabBar*>(w)) return tab(tabs);
    auto* button = qobject_cast<QAbstractButton*>(w);
    button->click();
    return QStringLiteral("click ") + describe(button);
  }

  // The file dialog's answer: a name in the program's folder, or a cancel.
  QString FileAnswer(const Ui::FileDialogRequest& request) {
    if (pick(4) == 0) return QString();
    const QString ext = request.defaultExt.isEmpty() ? QStringLiteral("rvd") : request.defaultExt;
    return folder_ + QStringLiteral("/soak") + QString::number(pick(3)) + QStringLiteral(".") + ext;
  }

 private:
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  QString menuItem() {
    std::vector<QAction*> items;
    for (QAction* a : Forms::RVD()->findChildren<QAction*>()) {
      if (a->isEnabled() && !a->isSeparator() && !a->menu() && a->objectName() != QStringLiteral("FileExit")) {
        items.push_back(a);
      }
    }
    if (items.empty()) return QStringLiteral("(no menu item)");
    QAction* a = items[pick(items.size())];
    a->trigger();
    return QStringLiteral("menu ") + a->objectName();
  }

  QString useList(QComboBox* combo) {
    if (combo->count() == 0) return QStringLiteral("(empty list ") + describe(combo) + QStringLiteral(")");
    static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
    const Qt::Key key = keys[pick(std::size(keys))];
    QTest::keyClick(combo, key);
    return QStringLiteral("list key ") + QString::number(key, 16) + QStringLiteral(" in ") + describe(combo) +
           QStringLiteral(" -> \"") + combo->currentText() + QStringLiteral("\"");
  }

  QString type(QLineEdit* box) {
    const QString text = QString::fromLatin1(kTypedTexts[pick(std::size(kTypedTexts))]);
    box->setFocus();
    if (pick(3) != 0) {
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Delete);
    }
    QTest::keyClicks(box, text);
    typed_[box] = box->text();
    everTyped_.insert(box->text());
    return QStringLiteral("type \"") + text + QStringLiteral("\" into ") + describe(box) + QStringLiteral(" -> \"") +
           box->text() + QStringLiteral("\"");
  }

  QString slide(QAbstractSlider* slider) {
    static const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right};
    const Qt::Key key = keys[pick(std::size(keys))];
    QTest::keyClick(slider, key);
    return QStringLiteral("slider key ") + QString::number(key, 16) + QStringLiteral(" on ") + describe(slider) +
           QStringLiteral(" -> ") + QString::number(slider->value());
  }

  QString tab(QTabBar* tabs) {
    if (tabs->count() == 0) return QStringLiteral("(no tabs)");
    const int index = static_cast<int>(pick(static_cast<size_t>(tabs->count())));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    return QStringLiteral("tab ") + QString::number(index + 1) + QStringLiteral(" of ") + describe(tabs);
  }

  std::mt19937 rng_;
  QString folder_;

 public:
  // What the user's own typing left in each box: the user may type "-0".
  QMap<const QLineEdit*, QString> typed_;
  // Everything the user ever typed: a preset named "-0" is listed as such.
  QSet<QString> everTyped_;
};

// What is wrong on screen now, or "" when nothing is.
QString screenFault(const QMap<const QLineEdit*, QString>& typed, const QSet<QString>& everTyped) {
  for (QWidget* window : shownWindows()) {
    std::vector<QWidget*> all = {window};
    for (QWidget* w : window->findChildren<QWidget*>()) all.push_back(w);
    for (QWidget* w : all) {
      if (!w->isVisibleTo(window)) continue;
      QStringList texts;
      if (w == window) texts << window->windowTitle();
      if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
      // A box may show what the user typed anywhere (a name typed, saved to
      // a file and loaded again), so such texts are the user's own.
      if (auto* e = qobject_cast<QLineEdit*>(w);
          e && !(typed.contains(e) && typed[e] == e->text()) && !everTyped.contains(e->text()))
        texts << e->text();
      if (auto* v = qobject_cast<Ui::TableBox*>(w)) {  // its rows, as Qt reads them
        const QAbstractItemModel* m = v->model();
        for (int r = 0; r < m->rowCount(); ++r) texts << m->data(m->index(r, 0)).toString();
      }
      if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
      if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
      if (auto* c = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < c->count(); ++i) {
          if (!everTyped.contains(c->itemText(i))) texts << c->itemText(i);
        }
      }
      for (const QString& t : texts) {
        if (badNumberText(t)) return describe(w) + QStringLiteral(" shows \"") + t.left(200) + QStringLiteral("\"");
      }
      if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        if (s->value() < s->minimum() || s->value() > s->maximum()) {
          return describe(w) + QStringLiteral(" is at ") + QString::number(s->value()) + QStringLiteral(" outside ") +
                 QString::number(s->minimum()) + QStringLiteral(" to ") + QString::number(s->maximum());
        }
      }
    }
  }
  return QString();
}

// The offscreen platform says so at every window raise; thousands of actions
// would bury the test's own output.
QtMessageHandler previousHandler = nullptr;

void quietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("does not support raise()"))) return;
  if (previousHandler) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

int envNumber(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

class Soak : public ProgramFixture {
 protected:
  void SetUp() override {
    // The folder the tests start in is "outside": the program works in the
    // fixture's own temporary folder.
    before_ = QDir::currentPath();
    outside_ = programFilesIn(before_);
    ProgramFixture::SetUp();
    // A second language, every line of the English file marked with a
    // non-ASCII letter, so that picks change every text.
    std::string marked;
    const std::string english = LangLines::EnglishFileText();
    for (std::string_view line : EightBitText::SplitCrLf(english)) {
      if (!marked.empty()) marked += "\r\n";
      marked.append(line);
      marked += "\xC3\x9F";
    }
    WriteStartFile(QStringLiteral("language_Soak.txt"), QByteArray::fromStdString(marked));
    WriteStartFile(QStringLiteral("languages.lst"), "Language: 1\r\nEnglish\r\nSoak\r\n");
  }
  void TearDown() override {
    ProgramFixture::TearDown();
    qInstallMessageHandler(previousHandler);
  }

  // Runs `count` actions from `seed`; the first fault ends the run with the seed
  // and every action that led to it.
  void Run(unsigned seed, int count) {
    previousHandler = qInstallMessageHandler(quietRaise);
    RandomUser user(seed, QDir::currentPath());
    Ui::SetFileDialogHandler([&user](const Ui::FileDialogRequest& r) { return user.FileAnswer(r); });
    Forms::RVD()->show();
    QStringList actions;
    for (int i = 0; i < count; ++i) {
      actions << user.Act();
      if (actions.size() > 60) actions.removeFirst();
      QString fault = screenFault(user.typed_, user.everTyped_);
      if (fault.isEmpty() && programFilesIn(before_) != outside_) {
        fault = QStringLiteral("a file outside the program's folder was written in ") + before_;
      }
      if (!fault.isEmpty()) {
        FAIL() << "seed " << seed << ", action " << i + 1 << ": " << fault.toStdString()
               << "\nlast actions (replay with RVD_SOAK_SEED=" << seed << " RVD_SOAK_ACTIONS=" << i + 1
               << "):\n  " << actions.join(QStringLiteral("\n  ")).toStdString();
      }
      if (!Forms::RVDExists()) FAIL() << "seed " << seed << ": the program ended at action " << i + 1;
    }
  }

  QString before_;
  QMap<QString, QDateTime> outside_;
};

TEST(SoakChecks, BadNumberTextIsFound) {
  EXPECT_TRUE(badNumberText(QStringLiteral("nan")));
  EXPECT_TRUE(badNumberText(QStringLiteral("-inf km/h")));
  EXPECT_TRUE(badNumberText(QStringLiteral("-0")));
  EXPECT_TRUE(badNumberText(QStringLiteral("v-max: -0.00 km/h")));
  EXPECT_FALSE(badNumberText(QStringLiteral("Info")));
  EXPECT_FALSE(badNumberText(QStringLiteral("-0.5")));
  EXPECT_FALSE(badNumberText(QStringLiteral("0-100 km/h")));
  EXPECT_FALSE(badNumberText(QStringLiteral("Torque: 10 Nm")));
}

TEST_F(Soak, RandomUserFindsNothingWrong) {
  const int count = envNumber("RVD_SOAK_ACTIONS", 1500);
  if (const char* s = std::getenv("RVD_SOAK_SEED"); s && *s) {
    Run(static_cast<unsigned>(std::strtoul(s, nullptr, 10)), count);
  } else {
    Run(20261218u, count);
  }
}

}  // namespace
