/*
 * Each test gets a program as if freshly started, in a temporary folder. SetUp fills that folder
 * while the old one is still current, then moves into it and resets the process-wide state. The
 * window is only created when Main is first called. TearDown undoes this in reverse, destroying
 * the forms while the handlers and the fake platform are still in place.
 */
#include "support/gui_test.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include "app/forms.h"
#include "app/rvd.h"
#include "lang/calc/language_lines.h"
#include "lang/language_list.h"
#include "model/global_stuff.h"
#include "ui/dialogs.h"

namespace TestSupport {

void ProgramFixture::SetUp() {
  previousFolder_ = QDir::currentPath();
  folder_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(folder_->isValid());
  const QString picture = QDir(previousFolder_).filePath(QStringLiteral("unknown.jpg"));
  if (QFile::exists(picture)) QFile::copy(picture, folder_->filePath(QStringLiteral("unknown.jpg")));
  WriteStartFile(QStringLiteral("languages.lst"), kEnglishChosenList);
  WriteStartFile(QStringLiteral("language_English.txt"), QByteArray::fromStdString(LangLines::EnglishFileText()));
  ASSERT_TRUE(QDir::setCurrent(folder_->path()));
  Locale::SetPlatform(&locale);
  Locale::DecimalChanged = false;
  Locale::OriginalDecimal.clear();
  Locale::ForcedDecimal.clear();
  File_IO::LanguageIndex = 0;  // as in a new process: no list read yet
  Ui::SetMessageBoxHandler([this](const QString& text, const QString&) { messages << text; });
}

void ProgramFixture::TearDown() {
  // These flags outlive a test, so one left set would carry over into the next.
  GlobalStuff::Loading = false;
  GlobalStuff::SuppressCalc = false;
  Forms::DestroyAll();
  Ui::SetMessageBoxHandler({});
  Ui::SetFileDialogHandler({});
  Locale::SetPlatform(nullptr);
  // The process must leave the folder before it is removed, since Windows refuses to delete a
  // current directory.
  QDir::setCurrent(previousFolder_);
  folder_.reset();
}

QString ProgramFixture::StartFolder() const { return QDir::toNativeSeparators(folder_->path()) + QDir::separator(); }

void ProgramFixture::WriteStartFile(const QString& name, const QByteArray& bytes) const {
  QFile file(folder_->filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

RVD* ProgramFixture::Main() { return Forms::RVD(); }

void ProgramFixture::ChooseCar(const QString& name) {
  RVD* w = Main();
  w->Select_Car->SetText(name);
  EXPECT_EQ(w->Select_Car->Text(), name) << "the car list has no such car";
}

void ProgramFixture::ChooseCustomCar(const QString& name, const float* record) {
  using namespace GlobalStuff;
  RVD* w = Main();  // the start-up empties the custom table: start first
  // Valid slots run from 0 to kCustomSlots - 1, so a count equal to kCustomSlots means the table
  // is full.
  if (NumCustom < 0 || NumCustom >= kCustomSlots) {
    ADD_FAILURE() << "no free custom slot for " << name.toStdString();
    return;
  }
  // Reads exactly kCarFields floats, so `record` must hold at least that many.
  std::copy_n(record, kCarFields, CustomData[NumCustom]);
  CustomNames[NumCustom] = name;
  ++NumCustom;
  w->Select_Car->AddItem(name);
  ChooseCar(name);
}

}  // namespace TestSupport
