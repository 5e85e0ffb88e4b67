// Settings files through the File menu: what Save As writes, what Open puts
// back and refreshes, and what neither may do with a bad file or a bad folder.
#include "app/settings_files.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/global_stuff.h"
#include "support/file_traps.h"
#include "support/gui_test.h"
#include "ui/dialogs.h"
#include "ui/whole_file.h"
#include "units/options_panel.h"
#include "units/options_stuff.h"

namespace {

const QString kUnsupported =
    QStringLiteral("That car is not supported by KDR RVD.\r\nTry adding it from the Custom Presets panel.");

// What the controls a settings file covers show.
struct Controls {
  QString car;
  int fPressure = 0, rPressure = 0;
  QStringList boxes;  // GearF, Gear1..6, B_Final, B_Speed1..6
  int fWing = 0, rWing = 0;
  bool operator==(const Controls&) const = default;
};

void PrintTo(const Controls& c, std::ostream* os) {
  *os << c.car.toStdString() << " " << c.fPressure << "/" << c.rPressure << " [" << c.boxes.join(' ').toStdString()
      << "] " << c.fWing << "/" << c.rWing;
}

// One set-up as a user makes it.
struct CarSetUp {
  QString car;
  int fPressure, rPressure;
  QString gearF;
  QStringList gears;  // 6
  QString final;
  QStringList speeds;  // 6
  int fWing, rWing;
};

struct SettingsFiles : TestSupport::ProgramFixture {
  RVD* w = nullptr;
  QTemporaryDir dir;
  QStringList answers;  // the file dialog's answers, in turn; "" cancels
  std::vector<Ui::FileDialogRequest> requests;

  void SetUp() override {
    ProgramFixture::SetUp();
    File_IO::CurrentFile.clear();
    File_IO::OpenFileName.clear();
    w = Main();
    ASSERT_EQ(w->windowTitle(), "KDR Ravendel");
    Ui::SetFileDialogHandler([this](const Ui::FileDialogRequest& r) {
      requests.push_back(r);
      return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    messages.clear();
  }
  void TearDown() override {
    File_IO::CurrentFile.clear();
    File_IO::OpenFileName.clear();
    ProgramFixture::TearDown();
  }

  QString path(const QString& name) const { return dir.filePath(name); }

  void make(const CarSetUp& s) {
    ChooseCar(s.car);
    w->Select_PressureF->SetValue(s.fPressure);
    w->Select_PressureR->SetValue(s.rPressure);
    w->GearF->SetText(s.gearF);
    for (int g = 1; g <= 6; ++g) w->Gear[g]->SetText(s.gears[g - 1]);
    w->B_Final->SetText(s.final);
    for (int g = 1; g <= 6; ++g) w->B_Speed[g]->SetText(s.speeds[g - 1]);
    w->Select_FrontWingAngle->SetValue(s.fWing);
    w->Select_RearWingAngle->SetValue(s.rWing);
  }

  Controls shown() const {
    Controls c;
    c.car = w->Select_Car->Text();
    c.fPressure = w->Select_PressureF->Value();
    c.rPressure = w->Select_PressureR->Value();
    c.boxes << w->GearF->Text();
    for (int g = 1; g <= 6; ++g) c.boxes << w->Gear[g]->Text();
    c.boxes << w->B_Final->Text();
    for (int g = 1; g <= 6; ++g) c.boxes << w->B_Speed[g]->Text();
    c.fWing = w->Select_FrontWingAngle->Value();
    c.rWing = w->Select_RearWingAngle->Value();
    return c;
  }

  void saveAs(const QString& file) {
    answers << file;
    w->FileSaveAs->trigger();
  }
  void open(const QString& file) {
    answers << file;
    w->FileOpen->trigger();
  }

  QByteArray read(const QString& file) const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void write(const QString& file, const QByteArray& bytes) const {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }

  // Gearing calculations while `action` runs (acceleration calculations are
  // on, so each one rewrites the acceleration table).
  int calculations(const std::function<void()>& action) {
    QSignalSpy spy(w->AccelerationData, &Ui::TableBox::Change);
    action();
    return static_cast<int>(spy.count());
  }

  // Every caption of the Aerodynamics page and of the Gearing page but the
  // panel of the direction not chosen (nothing recalculates that one).
  QStringList pageCaptions() const {
    const QWidget* otherPanel = GearingStuff::RatiosToSpeeds ? w->CalcRatios : w->CalcSpeeds;
    QStringList captions;
    for (int page : {1, 3})
      for (const Ui::Label* label : w->Page[page]->findChildren<Ui::Label*>())
        if (!otherPanel->isAncestorOf(label)) captions << label->objectName() + "=" + label->Caption();
    return captions;
  }

  // A set-up unlike any used in these tests, to open files over.
  void somethingElse() {
    make({"Mippa Mini", 300, 100, "4.4", {"3.9", "2.4", "1.7", "1.3", "1.1", "0.95"}, "4.2",
          {"55", "88", "121", "150", "170", "190"}, 12, 25});
  }
};

const QByteArray kNerraFile =
    "CarName: Nerra Sprint\r\nFPressure: 175\r\nRPressure: 160\r\nGearF: 3.5\r\n"
    "Gear1: 3.2\r\nGear2: 2.1\r\nGear3: 1.5\r\nGear4: 1.2\r\nGear5: 1\r\nGear6: 0.9\r\n"
    "Final: 3.8\r\nSpeed1: 60\r\nSpeed2: 95\r\nSpeed3: 130\r\nSpeed4: 160\r\nSpeed5: 190\r\nSpeed6: 215\r\n"
    "FWing: 7\r\nRWing: 14\r\n";

}  // namespace

TEST_F(SettingsFiles, SaveAsWritesTheNineteenLinesAndShowsThePath) {
  make({"Nerra Sprint", 175, 160, "3.5", {"3.2", "2.1", "1.5", "1.2", "1", "0.9"}, "3.8",
        {"60", "95", "130", "160", "190", "215"}, 7, 14});
  const QString file = path("nerra.rvd");
  saveAs(file);
  EXPECT_EQ(read(file), kNerraFile);
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")");
  EXPECT_EQ(File_IO::CurrentFile, file);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].save);
  EXPECT_EQ(requests[0].title, "Save settings file as...");
  EXPECT_EQ(requests[0].filter, "RVD Settings File (*.rvd)");
  EXPECT_EQ(requests[0].defaultExt, "rvd");
  EXPECT_EQ(requests[0].fileName, "*.rvd");
}

TEST_F(SettingsFiles, EverySavedValueComesBackOnOpen) {
  float record[GlobalStuff::kCarFields];
  std::copy_n(GlobalStuff::CarData[16], GlobalStuff::kCarFields, record);  // a car with both wings
  ChooseCustomCar("My Ostra  (wet) \u00e9t\u00e9", record);
  const std::vector<CarSetUp> setUps = {
      {"Nerra Sprint", 175, 160, "3.5", {"3.2", "2.1", "1.5", "1.2", "1", "0.9"}, "3.8",
       {"60", "95", "130", "160", "190", "215"}, 7, 14},
      {"Ostra Racer", 81, 243, "2.875", {"2.917", "2.06", "1.61", "1.32", "1.138", "1.027"}, "3.1",
       {"80", "120", "150", "180", "210", "240"}, 0, 30},
      {"My Ostra  (wet) \u00e9t\u00e9", 200, 90, "4.1", {"3", "2", "1.5", "1.25", "1.1", "1"}, "4",
       {"70", "100", "140", "170", "200", "230"}, 15, 0},
      {"Mippa Mini", 102, 273, "4.5", {"3.5", "2.2", "1.4", "1.1", "1", "1"}, "4.25",
       {"50", "80", "110", "140", "160", "180"}, 3, 20},  // four gears: the hidden boxes are kept too
  };
  int n = 0;
  for (const CarSetUp& s : setUps) {
    make(s);
    const Controls saved = shown();
    const QString file = path(QStringLiteral("set%1.rvd").arg(++n));
    saveAs(file);
    somethingElse();
    w->FileClose->trigger();
    open(file);
    EXPECT_EQ(shown(), saved) << s.car.toStdString();
    EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")");
    EXPECT_EQ(File_IO::CurrentFile, file);
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  ASSERT_FALSE(requests.empty());
  const Ui::FileDialogRequest& openRequest = requests.back();
  EXPECT_FALSE(openRequest.save);
  EXPECT_EQ(openRequest.title, "Open settings file...");
  EXPECT_EQ(openRequest.filter, "RVD Settings File (*.rvd)");
  EXPECT_EQ(openRequest.fileName, "*.rvd");
}

TEST_F(SettingsFiles, ValuesAreReadFromTheirPositions) {
  const QString file = path("hand.rvd");
  write(file,
        "CarName: Ostra Racer\r\nFPressure: 150.5\r\nRPressure:200\r\nGearF: 3.50\r\n"
        "Gear1: 3,2\r\nGear2: 2.10xyz\r\nGear3: 1.5\r\nGear4: 1.2\r\nGear5:\r\nGear6:0.9\r\n"
        "Final:   4.00\r\nSpeed1: 60\r\nSpeed2: 95\r\nSpeed3: 130\r\nSpeed4: 160\r\nSpeed5: 190\r\nSpeed6: 215\r\n"
        "FWing: 6.5\r\nRWing: 7.5\r\n");
  open(file);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  const Controls c = shown();
  EXPECT_EQ(c.car, "Ostra Racer");
  EXPECT_EQ(c.fPressure, 150);  // a half goes to the even neighbour
  EXPECT_EQ(c.rPressure, 81);   // "00" from character 12 is 0: the slider's lowest value
  EXPECT_EQ(c.boxes.mid(0, 7), QStringList({"3.5", "3", "2.1", "1.5", "1.2", "0", "0.9"}));
  EXPECT_EQ(c.boxes[7], "4");
  EXPECT_EQ(c.fWing, 6);
  EXPECT_EQ(c.rWing, 8);
}

TEST_F(SettingsFiles, OutOfRangeValuesGoToTheSliderEndsAndNeverShowInfinity) {
  const QString file = path("wild.rvd");
  write(file,
        "CarName: Ostra Racer\r\nFPressure: 9999\r\nRPressure: -5\r\nGearF: 1e400\r\n"
        "Gear1: 9e99\r\nGear2: -1e400\r\nGear3: 1.5\r\nGear4: 1.2\r\nGear5: 1.1\r\nGear6: 1\r\n"
        "Final: 1e400\r\nSpeed1: 9e99\r\nSpeed2: 1e-400\r\nSpeed3: 130\r\nSpeed4: 160\r\nSpeed5: 190\r\n"
        "Speed6: 215\r\nFWing: 40\r\nRWing: -3\r\n");
  open(file);
  const Controls c = shown();
  EXPECT_EQ(c.fPressure, 243);
  EXPECT_EQ(c.rPressure, 81);
  EXPECT_EQ(c.fWing, 15);
  EXPECT_EQ(c.rWing, 0);
  EXPECT_EQ(c.boxes[0], "1.79769313486232E+308");
  EXPECT_EQ(c.boxes[1], "9E+99");
  EXPECT_EQ(c.boxes[2], "-1.79769313486232E+308");
  EXPECT_EQ(c.boxes[9], "0");
  for (const Ui::Label* label : w->findChildren<Ui::Label*>()) {
    const QString text = label->Caption().toLower();
    EXPECT_FALSE(text.contains("inf") || text.contains("nan")) << label->objectName().toStdString() << ": "
                                                                 << text.toStdString();
  }
  for (const Ui::TextBox* box : w->findChildren<Ui::TextBox*>())
    EXPECT_FALSE(box->Text().toLower().contains("inf") || box->Text().toLower().contains("nan"))
        << box->objectName().toStdString();
}

TEST_F(SettingsFiles, ACarOfNeitherTableForgetsTheFileAndAppliesNothing) {
  const QString good = path("good.rvd");
  write(good, kNerraFile);
  open(good);
  ASSERT_EQ(File_IO::CurrentFile, good);
  QByteArray lfOnly = kNerraFile;
  lfOnly.replace("\r\n", "\n");
  const std::vector<std::pair<QString, QByteArray>> files = {
      {"case", QByteArray(kNerraFile).replace("Nerra Sprint", "nerra sprint")},
      {"trailing blank", QByteArray(kNerraFile).replace("Nerra Sprint", "Nerra Sprint ")},
      {"a preset of an earlier run", QByteArray(kNerraFile).replace("Nerra Sprint", "My Sprint")},
      {"LF line ends", lfOnly},
  };
  for (const auto& [what, bytes] : files) {
    open(good);
    somethingElse();
    const Controls before = shown();
    const QString file = path("unknown.rvd");
    write(file, bytes);
    messages.clear();
    // The refresh still runs: the aerodynamic update's gearing check, then the last one.
    EXPECT_EQ(calculations([&] { open(file); }), 2) << what.toStdString();
    EXPECT_EQ(messages, QStringList{kUnsupported}) << what.toStdString();
    EXPECT_EQ(shown(), before) << what.toStdString();
    EXPECT_EQ(File_IO::CurrentFile, "") << what.toStdString();
    EXPECT_EQ(w->windowTitle(), "KDR Ravendel") << what.toStdString();
  }
}

TEST_F(SettingsFiles, APresetOfThisRunOpensAndItsCarIsLoadedAgain) {
  float record[GlobalStuff::kCarFields];
  std::copy_n(GlobalStuff::CarData[1], GlobalStuff::kCarFields, record);
  ChooseCustomCar("My Sprint", record);
  const QString file = path("mine.rvd");
  write(file, QByteArray(kNerraFile).replace("Nerra Sprint", "My Sprint"));
  // The preset changes while it stays selected: opening loads it once more.
  GlobalStuff::CustomData[GlobalStuff::NumCustom - 1][CarTable::F_Mass] = 1500.0f;
  open(file);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(w->Select_Car->Text(), "My Sprint");
  EXPECT_EQ(GlobalStuff::Mass, 1500);
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")");
}

TEST_F(SettingsFiles, ShortEmptyOrDamagedFilesChangeNothing) {
  const QString good = path("good.rvd");
  write(good, kNerraFile);
  open(good);
  somethingElse();
  const Controls before = shown();
  const QByteArray full = kNerraFile;
  const std::vector<std::pair<QString, QByteArray>> files = {
      {"empty", ""},
      {"eighteen lines", full.left(full.indexOf("RWing"))},
      {"cut inside a line", full.left(full.indexOf("Gear3") + 3)},
      {"car name only", "CarName: Nerra Sprint"},
      {"unknown car, three lines", "CarName: Foo\r\nFPressure: 1\r\nRPressure: 2\r\n"},
      {"binary", QByteArray("\x00\xff\xfe\r\n\x80", 6)},
      {"too long", full + QByteArray(2 << 20, 'x')},
  };
  for (const auto& [what, bytes] : files) {
    const QString file = path("bad.rvd");
    write(file, bytes);
    messages.clear();
    open(file);
    ASSERT_EQ(messages.size(), 1) << what.toStdString();
    EXPECT_TRUE(messages[0].contains("incomplete or damaged")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(file)) << what.toStdString();
    EXPECT_EQ(shown(), before) << what.toStdString();
    EXPECT_EQ(File_IO::CurrentFile, good) << what.toStdString();
    EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + good + ")") << what.toStdString();
  }
}

TEST_F(SettingsFiles, AMissingOrUnreadableFileChangesNothing) {
  const QString good = path("good.rvd");
  write(good, kNerraFile);
  open(good);
  somethingElse();
  const Controls before = shown();
  QDir(dir.path()).mkdir("folder.rvd");
  for (const QString& file : {path("missing.rvd"), path("folder.rvd"), QStringLiteral("/dev/zero")}) {
    messages.clear();
    open(file);
    EXPECT_EQ(messages, QStringList{"The settings file could not be read:\r\n" + file});
    EXPECT_EQ(shown(), before) << file.toStdString();
    EXPECT_EQ(File_IO::CurrentFile, good);
    EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + good + ")");
  }
}

// A FIFO, a device or a folder in the settings file's place is refused at
// once, and so is a file far too long to be one; nothing is applied.
TEST_F(SettingsFiles, OnlyARegularFileOfSettingsSizeIsReadAndNothingWaits) {
  const QString good = path("good.rvd");
  write(good, kNerraFile);
  open(good);
  somethingElse();
  const Controls before = shown();
  for (const TestSupport::Trap trap : TestSupport::kTraps) {
    const QString file = path(QStringLiteral("trap%1.rvd").arg(static_cast<int>(trap)));
    ASSERT_TRUE(TestSupport::MakeTrap(trap, file, Ui::ReadLimit(Ui::FileKind::Settings))) << Describe(trap);
    messages.clear();
    {
      const TestSupport::Watchdog watchdog(std::string("Opening ") + Describe(trap) + " as a settings file");
      open(file);
    }
    const QString expected = trap == TestSupport::Trap::Oversized
                                 ? "This settings file is incomplete or damaged; nothing was changed:\r\n" + file
                                 : "The settings file could not be read:\r\n" + file;
    EXPECT_EQ(messages, QStringList{expected}) << Describe(trap);
    EXPECT_EQ(shown(), before) << Describe(trap);
    EXPECT_EQ(File_IO::CurrentFile, good) << Describe(trap);
    EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + good + ")") << Describe(trap);
  }
}

// File > Open through the real dialog: a settings file named without a dot
// opens, even beside a file of that name with ".rvd" added.
TEST_F(SettingsFiles, OpenTakesTheNameAsTyped) {
  make({"Ostra Racer", 200, 150, "3.1", {"2.9", "2", "1.6", "1.3", "1.1", "1"}, "3.4",
        {"80", "120", "150", "180", "210", "240"}, 0, 30});
  const Controls saved = shown();
  saveAs(path("mysetup"));
  write(path("mysetup.rvd"), kNerraFile);
  somethingElse();
  Ui::SetFileDialogHandler({});
  QString refusal;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QTimer::singleShot(0, [&, dialog] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        refusal = box->text();
        box->close();
        dialog->reject();
      }
    });
    dialog->selectFile(path("mysetup"));
    static_cast<QDialog*>(dialog)->accept();
  });
  w->FileOpen->trigger();
  EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
  EXPECT_EQ(File_IO::CurrentFile, path("mysetup"));
  EXPECT_EQ(shown(), saved);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(SettingsFiles, ACancelledOpenReadsNothing) {
  somethingElse();
  const Controls before = shown();
  EXPECT_EQ(calculations([&] { open(""); }), 0);
  EXPECT_EQ(File_IO::OpenFileName, "*.rvd");
  EXPECT_EQ(shown(), before);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SettingsFiles, SaveRewritesTheCurrentFileWithoutAsking) {
  const QString file = path("current.rvd");
  write(file, kNerraFile);
  open(file);
  requests.clear();
  w->Gear[1]->SetText("3.3");
  w->Select_FrontWingAngle->SetValue(9);
  w->FileSave->trigger();
  EXPECT_TRUE(requests.empty());
  QByteArray expected = kNerraFile;
  expected.replace("Gear1: 3.2", "Gear1: 3.3").replace("FWing: 7", "FWing: 9");
  EXPECT_EQ(read(file), expected);
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")");
  // The folder holds nothing else: the temporary file is gone.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"current.rvd"});
}

TEST_F(SettingsFiles, SaveWithoutACurrentFileAsksAndACancelWritesNothing) {
  saveAs("");  // cancelled
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(File_IO::CurrentFile, "");
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel");
  w->FileSave->trigger();  // still no current file: the dialog again
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[1].save);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  answers << path("first.rvd");
  w->FileSave->trigger();
  EXPECT_EQ(File_IO::CurrentFile, path("first.rvd"));
  EXPECT_FALSE(read(path("first.rvd")).isEmpty());
  // A cancelled Save As keeps the current file and caption.
  saveAs("");
  EXPECT_EQ(File_IO::CurrentFile, path("first.rvd"));
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + path("first.rvd") + ")");
}

TEST_F(SettingsFiles, CloseForgetsTheFileAndKeepsTheControls) {
  const QString file = path("current.rvd");
  write(file, kNerraFile);
  open(file);
  const Controls before = shown();
  w->FileClose->trigger();
  EXPECT_EQ(File_IO::CurrentFile, "");
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel");
  EXPECT_EQ(shown(), before);
  requests.clear();
  w->FileSave->trigger();  // no current file: Save asks for a name
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(read(file), kNerraFile);
}

TEST_F(SettingsFiles, AFailedWriteKeepsTheOldFileAndCaption) {
  const QString old = path("old.rvd");
  write(old, kNerraFile);
  open(old);
  somethingElse();
  write(path("plain"), "x");
  for (const QString& target : {path("no/such/folder/new.rvd"), path("plain/new.rvd")}) {
    messages.clear();
    saveAs(target);
    ASSERT_EQ(messages.size(), 1) << target.toStdString();
    EXPECT_TRUE(messages[0].startsWith("The settings file could not be written:\r\n" + target + "\r\n"))
        << messages[0].toStdString();
    EXPECT_EQ(File_IO::CurrentFile, old);
    EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + old + ")");
    EXPECT_EQ(read(old), kNerraFile);
  }
}

// Neither the folder nor the file may be written: the save fails and says so.
TEST_F(SettingsFiles, ASaveIntoAFolderThatCannotBeWrittenKeepsTheOldFile) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  QDir(dir.path()).mkdir("locked");
  const QString file = path("locked/current.rvd");
  write(file, kNerraFile);
  open(file);
  somethingElse();
  QFile::setPermissions(file, QFileDevice::ReadOwner);
  QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  {
    QFile probe(path("locked/probe"));
    if (probe.open(QIODevice::WriteOnly)) {  // a user whom permissions do not stop
      probe.remove();
      QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      GTEST_SKIP() << "folder permissions do not hold for this user";
    }
  }
  w->FileSave->trigger();
  QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
  EXPECT_TRUE(messages[0].startsWith("The settings file could not be written:\r\n" + file));
  EXPECT_EQ(read(file), kNerraFile);
  EXPECT_EQ(File_IO::CurrentFile, file);
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")");
}

// A file the user may write in a folder that takes no new file (a shared file
// in someone else's folder) is written in place by Save and by Save As; a new
// file there cannot be made, and Save As says why and keeps the current file.
TEST_F(SettingsFiles, AWritableFileInAFolderThatCannotBeWrittenIsSavedInPlace) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  const auto open_ = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  // What the set-up of somethingElse() is as a file.
  somethingElse();
  saveAs(path("expected.rvd"));
  const QByteArray expected = read(path("expected.rvd"));
  ASSERT_NE(expected, kNerraFile);

  QDir(dir.path()).mkdir("shared");
  const QString file = path("shared/current.rvd");
  for (const bool viaSaveAs : {false, true}) {
    write(file, kNerraFile);
    open(file);
    somethingElse();
    messages.clear();
    QFile::setPermissions(path("shared"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (viaSaveAs) {
      saveAs(file);
    } else {
      w->FileSave->trigger();
    }
    QFile::setPermissions(path("shared"), open_);
    const char* how = viaSaveAs ? "Save As" : "Save";
    EXPECT_TRUE(messages.isEmpty()) << how << ": " << messages.join('|').toStdString();
    EXPECT_EQ(read(file), expected) << how;
    EXPECT_EQ(QDir(path("shared")).entryList(QDir::Files | QDir::Hidden), QStringList{"current.rvd"}) << how;
    EXPECT_EQ(File_IO::CurrentFile, file) << how;
    EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")") << how;
  }

  const QString fresh = path("shared/new.rvd");
  messages.clear();
  QFile::setPermissions(path("shared"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  saveAs(fresh);
  QFile::setPermissions(path("shared"), open_);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("The settings file could not be written:\r\n" + fresh + "\r\n"))
      << messages[0].toStdString();
  EXPECT_TRUE(messages[0].endsWith("Permission denied")) << messages[0].toStdString();
  EXPECT_FALSE(QFile::exists(fresh));
  EXPECT_EQ(File_IO::CurrentFile, file);
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")");
}

// A write that breaks off half-way (here: the process may not write files
// longer than 100 bytes, which holds for every user) leaves the file as it was.
TEST_F(SettingsFiles, AWriteThatBreaksOffKeepsTheOldFile) {
  const QString file = path("current.rvd");
  write(file, kNerraFile);
  open(file);
  somethingElse();
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 100;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  w->FileSave->trigger();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("The settings file could not be written:\r\n" + file));
  EXPECT_EQ(read(file), kNerraFile);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"current.rvd"});
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")");
}

// Started under a file-size limit of 100 bytes with the signal of that limit
// at its default action (which ends a process that writes past the limit),
// the program lives through File > Save As in the real file dialog, which
// keeps its own state in a settings file of the toolkit's as it closes, and
// the save says why it cannot be made.
TEST_F(SettingsFiles, UnderAFileSizeLimitSaveAsSaysWhyAndTheProgramGoesOn) {
  // A child process of its own, in which every signal has its default action.
  if (TestSupport::ChildFolder().isEmpty()) return TestSupport::RunThisTestWithFailingCalls({}, dir.path());
  Ui::IgnoreFileSizeSignal();  // as the program starts
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("toolkit"));
  Ui::SetFileDialogHandler({});
  const QString file = path("s.rvd");
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept: its checks run
  });
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  w->FileSaveAs->trigger();
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(messages, QStringList{"The settings file could not be written:\r\n" + file + "\r\nFile too large"});
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel");
}

TEST_F(SettingsFiles, OpenRefreshesEveryPageForTheFileSetUp) {
  const CarSetUp fileSetUp = {"Ostra Racer", 200, 150, "3.1", {"2.9", "2.0", "1.6", "1.3", "1.1", "1.0"}, "3.4",
                                  {"80", "120", "150", "180", "210", "240"}, 0, 30};
  for (const bool ratios : {true, false}) {
    (ratios ? w->Direction1 : w->Direction2)->SetValue(true);
    // The pages as a user who sets all of it by hand sees them.
    make(fileSetUp);
    const QStringList byHand = pageCaptions();
    const QString file = path(ratios ? "ratios.rvd" : "speeds.rvd");
    saveAs(file);
    make({"Ostra Racer", 100, 220, "3.6", {"3.1", "2.2", "1.7", "1.4", "1.2", "1.05"}, "3.9",
          {"70", "110", "140", "170", "200", "230"}, 15, 0});
    ASSERT_NE(pageCaptions(), byHand);
    open(file);
    EXPECT_EQ(pageCaptions(), byHand) << (ratios ? "ratios to speeds" : "speeds to ratios");
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(SettingsFiles, SpeedsAreTheNumbersShownWhateverTheUnit) {
  OptionsPanel* options = Forms::OptionsPanel();
  options->Select_SpeedUnits->SetText("Kilometers per Hour");
  for (int g = 1; g <= 6; ++g) w->B_Speed[g]->SetText(QString::number(50 + 30 * g));
  const QStringList kmh = shown().boxes.mid(8);
  const QString file = path("kmh.rvd");
  saveAs(file);
  options->Select_SpeedUnits->SetText("Miles per Hour");
  ASSERT_NE(shown().boxes.mid(8), kmh);
  open(file);
  EXPECT_EQ(shown().boxes.mid(8), kmh);
  EXPECT_EQ(OptionsStuff::Speed.Suffix, " mph");
}

// Save As onto a FIFO nobody reads, a link to /dev/null or a folder, in a
// folder that takes new files and in one that does not (where the save would
// go in place), says so at once and changes nothing: not the current file,
// not the caption, not what stands there. So does File > Save once something
// else has taken the current file's place.
TEST_F(SettingsFiles, ASaveOntoWhatIsNoRegularFileIsRefusedAtOnce) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  const QString good = path("good.rvd");
  write(good, kNerraFile);
  open(good);
  somethingElse();
  TestSupport::ForEachWriteTrap(dir.path(), "s.rvd", [&](const TestSupport::WriteTrapCase& c) {
    messages.clear();
    saveAs(c.path);
    EXPECT_EQ(messages, QStringList{"The settings file could not be written:\r\n" + c.path + "\r\nNot a regular file"})
        << c.what;
    EXPECT_EQ(File_IO::CurrentFile, good) << c.what;
    EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + good + ")") << c.what;
    EXPECT_TRUE(TestSupport::StillThere(c.trap, c.path)) << c.what;
  });
  ASSERT_TRUE(QFile::remove(good));
  ASSERT_TRUE(TestSupport::MakeTrap(TestSupport::WriteTrap::FifoWithoutReader, good));
  messages.clear();
  {
    const TestSupport::Watchdog watchdog("Save onto a FIFO in the current file's place");
    w->FileSave->trigger();
  }
  EXPECT_EQ(messages, QStringList{"The settings file could not be written:\r\n" + good + "\r\nNot a regular file"});
  EXPECT_EQ(File_IO::CurrentFile, good);
  EXPECT_TRUE(TestSupport::StillThere(TestSupport::WriteTrap::FifoWithoutReader, good));
}

// A file of the user's whose name takes all 255 bytes a name may have (85
// Japanese characters) opens and is saved again, where the temporary file's
// name would not fit beside it.
TEST_F(SettingsFiles, AFileWithTheLongestNameIsSavedAgain) {
  const QString file = path(QString::fromUtf8("\xe8\xa8\xad").repeated(83) + "ab.rvd");
  ASSERT_EQ(QFile::encodeName(QFileInfo(file).fileName()).size(), 255);
  write(file, kNerraFile);
  open(file);
  ASSERT_EQ(File_IO::CurrentFile, file);
  somethingElse();
  messages.clear();
  w->FileSave->trigger();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  const QByteArray saved = read(file);
  EXPECT_NE(saved, kNerraFile);
  EXPECT_TRUE(saved.startsWith("CarName: Mippa Mini\r\n")) << saved.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
}

namespace {

struct FlushCase {
  const char* what;
  int error;  // of the folder's flush
  const char* reason;
  bool replaces;  // a file is there to be replaced
};

void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.what; }

const FlushCase kFlushCases[] = {
    {"a new file, an I/O error", EIO, "Input/output error", false},
    {"a replaced file, a full disk", ENOSPC, "No space left on device", true},
};

struct SettingsFilesFailingFlush : SettingsFiles, ::testing::WithParamInterface<FlushCase> {};

}  // namespace

// The folder's flush fails once the new file is in place (the disk reports
// an I/O error or a full disk): the save is done, and Save As says so, names
// the reason and keeps the new name as the current file and in the title.
TEST_P(SettingsFilesFailingFlush, SaveAsKeepsTheNewNameAndSaysTheSaveMayNotBePermanent) {
  const FlushCase& c = GetParam();
  if (TestSupport::ChildFolder().isEmpty())
    return TestSupport::RunThisTestWithFailingCalls({TestSupport::FlushFails(TestSupport::kFolderDescriptor, c.error)},
                                                    dir.path());
  const QString good = path("good.rvd");
  write(good, kNerraFile);
  open(good);
  somethingElse();
  saveAs(path("expected.rvd"));
  const QByteArray expected = read(path("expected.rvd"));
  ASSERT_NE(expected, kNerraFile);

  const QString file = path("s.rvd");
  if (c.replaces) write(file, kNerraFile);
  messages.clear();
  ASSERT_TRUE(TestSupport::NextDescriptorIs(TestSupport::kFolderDescriptor));
  saveAs(file);
  EXPECT_EQ(messages, QStringList{"The settings file was saved, but the disk reported an error while making the save "
                                  "permanent:\r\n" + file + "\r\n" + c.reason});
  EXPECT_EQ(read(file), expected);
  EXPECT_EQ(File_IO::CurrentFile, file);
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel (" + file + ")");
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFilesFailingFlush, ::testing::ValuesIn(kFlushCases),
                         [](const ::testing::TestParamInfo<FlushCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// In a folder of 4080 bytes, where the file's own path fits in the system's
// limit but a temporary name beside it would not, Save As makes a new
// settings file and Save writes it again.
TEST_F(SettingsFiles, ASettingsFileIsSavedInAFolderOf4080Bytes) {
  const QString deep = TestSupport::MakeFolderOfLength(dir.path(), 4080);
  ASSERT_FALSE(deep.isEmpty());
  const QString file = deep + "/settings.rvd";
  somethingElse();
  saveAs(file);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  const QByteArray first = read(file);
  EXPECT_TRUE(first.startsWith("CarName: ")) << first.toStdString();
  EXPECT_EQ(File_IO::CurrentFile, file);
  w->Select_FrontWingAngle->SetValue(w->Select_FrontWingAngle->Value() == 0 ? 10 : 0);
  w->FileSave->trigger();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_NE(read(file), first);
  EXPECT_EQ(QDir(deep).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.rvd"});
}
