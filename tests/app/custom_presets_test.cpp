// The custom preset editor: its lists at start-up, the base-car fill and tyre
// rows, adding and updating presets with their messages, presets chosen in
// the main window, and the preset files behind its two file buttons.
#include "app/custom_presets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include "app/forms.h"
#include "app/preset_files.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "support/file_traps.h"
#include "support/gui_test.h"
#include "ui/dialogs.h"
#include "ui/whole_file.h"
#include "units/unit_conv.h"

using namespace PresetEdit;

namespace {

struct PresetFixture : TestSupport::ProgramFixture {
  RVD* w = nullptr;
  CustomPresets* p = nullptr;
  QTemporaryDir dir;
  QList<Ui::FileDialogRequest> dialogs;
  QString answer;  // the path the file dialog gives; "" cancels

  void SetUp() override {
    ProgramFixture::SetUp();
    w = Main();
    p = Forms::CustomPresets();
    ASSERT_TRUE(dir.isValid());
    messages.clear();
    Ui::SetFileDialogHandler([this](const Ui::FileDialogRequest& r) {
      dialogs << r;
      return answer;
    });
  }
  QString at(const QString& file) const { return dir.path() + QDir::separator() + file; }

  // Chooses a base car and names the preset, as the user does.
  void prepare(const QString& base, const QString& name) {
    p->NewCar->SetText(base);
    ASSERT_EQ(p->NewCar->Text(), base);
    p->NewName->SetText(name);
  }
  // Adds a preset from a base car with the base car's figures.
  void add(const QString& base, const QString& name) {
    prepare(base, name);
    messages.clear();
    p->AddCar->click();
  }
  QStringList carList() const {
    QStringList items;
    for (int i = 0; i < w->Select_Car->ListCount(); ++i) items << w->Select_Car->List(i);
    return items;
  }
  QStringList listItems(const Ui::ComboBox* c) const {
    QStringList items;
    for (int i = 0; i < c->ListCount(); ++i) items << c->List(i);
    return items;
  }
  static QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  }
  void save(const QString& path) {
    answer = path;
    p->CP_Save->click();
  }
  void load(const QString& path) {
    answer = path;
    p->CP_Load->click();
  }
};

}  // namespace

TEST_F(PresetFixture, StartUpFillsTheListsAndLeavesThemUnselected) {
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->windowTitle(), "Custom Presets");
  const QStringList drivetrains{"Front Wheel Drive", "Rear Wheel Drive", "All Wheel Drive"};
  EXPECT_EQ(listItems(p->NewDrivetrain), drivetrains);
  EXPECT_EQ(listItems(p->EditDrivetrain), drivetrains);
  EXPECT_EQ(listItems(p->NewGears), (QStringList{"2", "3", "4", "5", "6"}));
  EXPECT_EQ(p->NewCar->ListCount(), 19);
  EXPECT_EQ(p->NewCar->List(1), "Nerra Sprint");
  EXPECT_EQ(p->EditName->ListCount(), 0);
  EXPECT_EQ(p->PresetsUsed->Caption(), "0 / 10");
  for (Ui::ComboBox* list : {p->NewCar, p->NewDrivetrain, p->NewGears, p->EditName, p->EditDrivetrain, p->EditGears})
    EXPECT_EQ(list->Text(), "") << list->objectName().toStdString();
  EXPECT_TRUE(p->LoadUnitConv->isEnabled());
  EXPECT_FALSE(p->NewDrivetrainEff->isVisibleTo(p));
  EXPECT_FALSE(p->NewFrontalArea->isVisibleTo(p));
  // Controls carry their names, arrays as Name_N.
  for (const char* name : {"CUPLabel_0", "CUPLabel_13", "CUPLabel_35", "CUPLabel_36", "Frame_Add", "Frame_Edit",
                           "NewName", "NewCx", "EditWheelbase", "PresetsUsed", "CP_Load", "CP_Save", "AddCar",
                           "EditUpdate", "CloseCustom", "LoadUnitConv", "Label_rpm6", "Label_Perc2"})
    EXPECT_NE(TestSupport::findByName(p, QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(p->CUPLabel[35]->Caption(), "Engine Speed at Idle:");
  EXPECT_EQ(p->CUPLabel[32]->Caption(), "Rear Wheel/Tyre Size:");
}

TEST_F(PresetFixture, UnitConverterButtonShowsTheConverterWithoutOwnerAndKeepsIt) {
  // Applying the language at start-up has already made the converter, hidden.
  EXPECT_FALSE(Forms::UnitConvExists() && Forms::UnitConv()->isVisible());
  p->show();
  p->LoadUnitConv->click();
  ASSERT_TRUE(Forms::UnitConvExists());
  UnitConv* c = Forms::UnitConv();
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->parentWidget(), nullptr);
  EXPECT_TRUE(p->isVisible()) << "the editor stays open beside the converter";
  c->DistanceInput->SetText("100");
  c->CloseConv->click();
  EXPECT_FALSE(c->isVisible());
  p->LoadUnitConv->click();
  EXPECT_EQ(Forms::UnitConv(), c);
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->DistanceInput->Text(), "100");
}

TEST_F(PresetFixture, BaseCarFillsTheAddFrameAndSetsTheTyreRows) {
  p->NewName->SetText("kept");
  prepare("Valto Coupe", "kept");
  EXPECT_EQ(p->NewPower->Text(), "104.5");
  EXPECT_EQ(p->NewDist->Text(), "50.5");
  EXPECT_EQ(p->NewDrivetrain->Text(), "Rear Wheel Drive");
  EXPECT_EQ(p->NewGears->Text(), "5");
  EXPECT_EQ(p->NewUnsprungMass->Text(), "60");
  EXPECT_EQ(p->NewDrivetrainEff->Text(), "82");
  EXPECT_EQ(p->NewRTyreWidth->Text(), "220");
  EXPECT_EQ(p->NewName->Text(), "kept");
  for (Ui::TextBox* t : {p->NewFTyreWidth, p->NewFTyreProfile, p->NewFWheelSize, p->NewRTyreWidth,
                         p->NewRTyreProfile, p->NewRWheelSize})
    EXPECT_TRUE(t->isEnabled() && t->isVisibleTo(p)) << t->objectName().toStdString();
  EXPECT_EQ(p->CUPLabel[13]->Caption(), "Front Wheel/Tyre Size:");

  p->NewCar->SetText("Nerra Sprint");
  EXPECT_EQ(p->NewDist->Text(), "56.1");
  EXPECT_EQ(p->NewDrivetrainEff->Text(), "80");
  EXPECT_EQ(p->CUPLabel[13]->Caption(), "Wheel/Tyre Size:");
  EXPECT_FALSE(p->CUPLabel[15]->isVisibleTo(p));
  for (Ui::TextBox* t : {p->NewRTyreWidth, p->NewRTyreProfile, p->NewRWheelSize}) EXPECT_FALSE(t->isVisibleTo(p));
  for (Ui::TextBox* t : {p->NewFTyreWidth, p->NewFTyreProfile, p->NewFWheelSize}) EXPECT_TRUE(t->isEnabled());

  p->NewCar->SetText("Trackrun");
  EXPECT_EQ(p->CUPLabel[13]->Caption(), "Front Wheel/Tyre Size:");
  EXPECT_TRUE(p->CUPLabel[15]->isVisibleTo(p));
  for (Ui::TextBox* t : {p->NewFTyreWidth, p->NewFTyreProfile, p->NewFWheelSize, p->NewRTyreWidth,
                         p->NewRTyreProfile, p->NewRWheelSize})
    EXPECT_TRUE(!t->isEnabled() && t->isVisibleTo(p)) << t->objectName().toStdString();
  EXPECT_FALSE(p->NewUnsprungMass->isEnabled());
  EXPECT_FALSE(p->NewFTrack->isEnabled());
  EXPECT_FALSE(p->NewRTrack->isEnabled());
}

TEST_F(PresetFixture, AddCarStoresThePresetAndListsIt) {
  const QString current = w->Select_Car->Text();
  prepare("Nerra Sprint", "My Sprint");
  p->NewFTyreWidth->SetText("195");
  p->NewRTyreWidth->SetText("999");  // hidden: one size serves both axles
  messages.clear();
  p->AddCar->click();
  EXPECT_EQ(messages, QStringList{"Added custom preset: My Sprint"});
  EXPECT_EQ(GlobalStuff::NumCustom, 1);
  EXPECT_EQ(GlobalStuff::CustomNames[0], "My Sprint");
  const float* slot = GlobalStuff::CustomData[0];
  EXPECT_EQ(slot[CarTable::F_FTyreWidth], 195.0f);
  EXPECT_EQ(slot[CarTable::F_RTyreWidth], 195.0f);
  EXPECT_EQ(slot[CarTable::F_UnsprungMass], 51.0f);
  EXPECT_EQ(slot[CarTable::F_ReverseRatio], 7.5f);
  EXPECT_EQ(carList().size(), 20);
  EXPECT_EQ(carList().last(), "My Sprint");
  EXPECT_EQ(w->Select_Car->Text(), current);  // the main window's choice stays
  EXPECT_EQ(listItems(p->EditName), QStringList{"My Sprint"});
  EXPECT_EQ(p->EditName->Text(), "");
  EXPECT_EQ(p->PresetsUsed->Caption(), "1 / 10");
  EXPECT_EQ(p->NewName->Text(), "My Sprint");  // the frame keeps its contents

  // Another from the same figures under the same name is refused.
  messages.clear();
  p->AddCar->click();
  EXPECT_EQ(messages, QStringList{"You cannot give your preset a name that has already been used."});
  EXPECT_EQ(GlobalStuff::NumCustom, 1);
}

TEST_F(PresetFixture, RefusedAddShowsOneMessageAndStoresNothing) {
  p->NewName->SetText("No base");
  p->AddCar->click();  // the base-car list has no selection yet
  EXPECT_EQ(messages, QStringList{"You must select a car for the preset to be based upon."});

  prepare("Valto Coupe", "Too big");
  p->NewPower->SetText("9e9");
  messages.clear();
  p->AddCar->click();
  EXPECT_EQ(messages, QStringList{"You did not enter a valid power figure. It must be at least 1kW."});
  p->NewPower->SetText("104.5");
  p->NewCx->SetText("9e99");
  messages.clear();
  p->AddCar->click();
  EXPECT_EQ(messages, QStringList{"You did not enter a coefficient of drag. It must be positive."});
  p->NewCx->SetText("0.38");
  p->NewDrivetrain->SetText("");  // no drivetrain chosen
  messages.clear();
  p->AddCar->click();
  EXPECT_EQ(messages, QStringList{"You must select a drivetrain."});
  EXPECT_EQ(GlobalStuff::NumCustom, 0);
  EXPECT_EQ(carList().size(), 19);
  EXPECT_EQ(p->PresetsUsed->Caption(), "0 / 10");
}

TEST_F(PresetFixture, TenPresetsAtMostAndTheNameCheckComesFirst) {
  for (int i = 1; i <= 10; ++i) {
    add("Valto Coupe", QStringLiteral("Preset %1").arg(i));
    ASSERT_EQ(messages, QStringList{QStringLiteral("Added custom preset: Preset %1").arg(i)});
  }
  EXPECT_EQ(p->PresetsUsed->Caption(), "10 / 10");
  add("Valto Coupe", "Preset 11");
  EXPECT_EQ(messages, QStringList{"You can only add up to 10 custom presets."});
  add("Valto Coupe", "Preset 3");
  EXPECT_EQ(messages, QStringList{"You cannot give your preset a name that has already been used."});
  add("Valto Coupe", "Valto Coupe");
  EXPECT_EQ(messages, QStringList{"You cannot give your preset a name that has already been used."});
  EXPECT_EQ(GlobalStuff::NumCustom, 10);
  EXPECT_EQ(carList().size(), 29);
  EXPECT_EQ(p->EditName->ListCount(), 10);
}

// A preset with the figures of its base car drives the gearing and the
// acceleration test as the base car does.
TEST_F(PresetFixture, PresetChosenInTheCarListLoadsLikeABuiltInCar) {
  ChooseCar("Nerra Sprint");  // whole power and torque: a preset made from it holds the same figures
  const QString speed3 = w->Speed[3]->Caption(), rac2 = w->RAC[2]->Caption(), acc0 = w->AccDataLabel[0]->Caption();
  const QString info = w->Info_Power->Caption(), torque1 = w->Torque[1]->Caption();
  const QString table = w->AccelerationData->Text();
  ASSERT_FALSE(table.isEmpty());

  add("Nerra Sprint", "Sprint Copy");
  ChooseCar("Sprint Copy");
  EXPECT_EQ(GlobalStuff::Power, 86.0f);
  EXPECT_EQ(GlobalStuff::Gears, 5);
  EXPECT_EQ(w->Speed[3]->Caption(), speed3);
  EXPECT_EQ(w->RAC[2]->Caption(), rac2);
  EXPECT_EQ(w->Torque[1]->Caption(), torque1);
  EXPECT_EQ(w->AccDataLabel[0]->Caption(), acc0);
  EXPECT_EQ(w->Info_Power->Caption(), info);
  EXPECT_EQ(w->AccelerationData->Text(), table);
  EXPECT_EQ(w->GearR->Caption(), "7.5");

  // A changed figure reaches the calculation.
  prepare("Nerra Sprint", "Sprint Heavy");
  p->NewMass->SetText("2054");
  p->AddCar->click();
  ChooseCar("Sprint Heavy");
  EXPECT_EQ(GlobalStuff::Mass, 2054);
  EXPECT_NE(w->AccDataLabel[0]->Caption(), acc0);
}

TEST_F(PresetFixture, TwoGearPresetAndEqualTorqueAndIdleSpeedsLoadWithoutFailing) {
  prepare("Valto Coupe", "Odd Engine");
  p->NewGears->SetText("2");
  p->NewTorqueRPM->SetText("1000");  // the idle speed
  p->AddCar->click();
  ASSERT_EQ(messages, QStringList{"Added custom preset: Odd Engine"});
  prepare("Valto Coupe", "Flat Top");
  p->NewTorqueRPM->SetText("6017");  // the peak-power speed
  p->AddCar->click();
  for (const QString& car : {QStringLiteral("Odd Engine"), QStringLiteral("Flat Top")}) {
    ChooseCar(car);
    EXPECT_TRUE(InfoStuff::TqFitFailed) << car.toStdString();
    for (QLabel* l : w->findChildren<QLabel*>()) {
      const QString t = l->text().toLower();
      EXPECT_FALSE(t.contains("nan") || t.contains("inf ") || t.endsWith("inf"))
          << l->objectName().toStdString() << " " << l->text().toStdString();
    }
  }
  ChooseCar("Odd Engine");
  EXPECT_FALSE(w->Gear[3]->isVisibleTo(w));
  EXPECT_TRUE(w->Gear[2]->isVisibleTo(w));
}

TEST_F(PresetFixture, UpdateRewritesFieldsZeroToNineteenOnly) {
  add("Valto Coupe", "Tweak");
  ChooseCar("Tweak");
  const float loadedPower = GlobalStuff::Power;
  float before[CarTable::kCarFields];
  std::copy_n(GlobalStuff::CustomData[0], CarTable::kCarFields, before);

  p->EditName->SetText("Tweak");
  EXPECT_EQ(p->EditPower->Text(), "104");
  EXPECT_EQ(p->EditDist->Text(), "50.5");
  EXPECT_EQ(p->EditDrivetrain->Text(), "Rear Wheel Drive");
  EXPECT_EQ(p->EditGears->Text(), "5");
  EXPECT_EQ(p->EditUnsprungMass->Text(), "60");
  p->EditPower->SetText("150");
  p->EditUnsprungMass->SetText("70");
  p->EditDrivetrain->SetText("All Wheel Drive");
  messages.clear();
  p->EditUpdate->click();
  EXPECT_EQ(messages, QStringList{"Updated custom preset: Tweak"});
  const float* slot = GlobalStuff::CustomData[0];
  EXPECT_EQ(slot[CarTable::F_Power], 150.0f);
  EXPECT_EQ(slot[CarTable::F_UnsprungMass], 70.0f);
  EXPECT_EQ(slot[CarTable::F_Drivetrain], 2.0f);
  for (int f = 20; f < CarTable::kCarFields; ++f) EXPECT_EQ(slot[f], before[f]) << f;
  EXPECT_EQ(GlobalStuff::CustomNames[0], "Tweak");
  EXPECT_EQ(GlobalStuff::Power, loadedPower);  // the main window is not told
}

TEST_F(PresetFixture, UpdateRefusesListsWithoutASelection) {
  add("Valto Coupe", "Tweak");
  p->EditName->SetText("Tweak");
  p->EditDrivetrain->SetText("");  // as after a language change
  messages.clear();
  p->EditUpdate->click();
  EXPECT_EQ(messages, QStringList{"You must select a drivetrain."});
  EXPECT_EQ(GlobalStuff::CustomData[0][CarTable::F_Drivetrain], 1.0f);
  p->EditDrivetrain->SetText("Front Wheel Drive");
  p->EditGears->SetText("");
  messages.clear();
  p->EditUpdate->click();
  EXPECT_EQ(messages, QStringList{"You must select the number of gears."});
  EXPECT_EQ(GlobalStuff::CustomData[0][CarTable::F_Gears], 5.0f);
  EXPECT_EQ(GlobalStuff::CustomData[0][CarTable::F_Drivetrain], 1.0f);
  p->EditGears->SetText("4");
  p->EditIdleRPM->SetText("1e12");
  messages.clear();
  p->EditUpdate->click();
  EXPECT_EQ(messages,
            QStringList{"The engine idle speed cannot be more than one third of the engine speed for peak power."});
}

TEST_F(PresetFixture, UpdateWithNoPresetChosenRewritesSlotZero) {
  add("Valto Coupe", "First");
  add("Nerra Sprint", "Second");
  p->EditName->SetText("Second");
  p->EditName->SetText("");  // no preset chosen; the boxes keep "Second"'s figures
  p->EditMass->SetText("999");
  messages.clear();
  p->EditUpdate->click();
  EXPECT_EQ(messages, QStringList{"Updated custom preset: "});
  EXPECT_EQ(GlobalStuff::CustomData[0][CarTable::F_Mass], 999.0f);
  EXPECT_EQ(GlobalStuff::CustomData[1][CarTable::F_Mass], 1027.0f);
}

TEST_F(PresetFixture, SaveWritesThePresetFileAndLoadFillsTheAddFrame) {
  prepare("Valto Coupe", "Road Coupe");
  p->NewFTyreWidth->SetText("185");
  p->NewFTyreProfile->SetText("55");
  p->NewFWheelSize->SetText("16");
  p->AddCar->click();
  p->EditName->SetText("Road Coupe");
  const QString path = at("coupe.cup");
  save(path);
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(dialogs[0].save);
  EXPECT_EQ(dialogs[0].title, "Save custom preset as...");
  EXPECT_EQ(dialogs[0].filter, "RVD Custom Preset File (*.cup)");
  EXPECT_EQ(dialogs[0].fileName, "*.cup");
  EXPECT_EQ(dialogs[0].defaultExt, "cup");
  const QByteArray saved = readAll(path);
  EXPECT_TRUE(saved.startsWith("Name: Road Coupe\r\nPower: 104\r\nPowerRPM: 6017\r\n"));
  EXPECT_EQ(saved.count("\r\n"), 29);
  EXPECT_TRUE(saved.endsWith("RMaxPressure: 334\r\n"));
  EXPECT_TRUE(messages.size() == 1);  // only the Add's message: a save says nothing

  // Another base car chosen first; the file brings its own back.
  p->NewCar->SetText("Trackrun");
  load(path);
  EXPECT_FALSE(dialogs.last().save);
  EXPECT_EQ(dialogs.last().title, "Load custom preset...");
  EXPECT_EQ(p->NewName->Text(), "Road Coupe");
  EXPECT_EQ(p->NewCar->Text(), "Valto Coupe");
  EXPECT_EQ(p->NewFTyreWidth->Text(), "185");
  EXPECT_EQ(p->NewFTyreProfile->Text(), "55");
  EXPECT_EQ(p->NewFWheelSize->Text(), "16");
  EXPECT_EQ(p->NewPower->Text(), "104");  // the file's, not the base car's 104.5
  for (Ui::TextBox* t : {p->NewFTyreWidth, p->NewFTyreProfile, p->NewFWheelSize, p->NewRTyreWidth,
                         p->NewRTyreProfile, p->NewRWheelSize})
    EXPECT_TRUE(t->isEnabled());
  EXPECT_FALSE(File_IO::LoadingPreset);
  EXPECT_EQ(GlobalStuff::NumCustom, 1);  // loading adds nothing

  // Added again under a new name and saved: the same file, name aside.
  p->NewName->SetText("Road Coupe 2");
  p->AddCar->click();
  p->EditName->SetText("Road Coupe 2");
  save(at("coupe2.cup"));
  QByteArray again = readAll(at("coupe2.cup"));
  again.replace("Road Coupe 2", "Road Coupe");
  EXPECT_EQ(again, saved);
}

TEST_F(PresetFixture, CancelledDialogsReadAndWriteNothing) {
  add("Valto Coupe", "Kept");
  p->EditName->SetText("Kept");
  answer.clear();
  p->CP_Save->click();
  p->NewName->SetText("typed");
  p->CP_Load->click();
  EXPECT_EQ(dialogs.size(), 2);
  EXPECT_EQ(p->NewName->Text(), "typed");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(PresetFixture, SaveReplacesAnExistingFileWholeAndReportsAFailedWrite) {
  add("Valto Coupe", "Over");
  p->EditName->SetText("Over");
  const QString path = at("over.cup");
  ASSERT_TRUE(writeAll(path, QByteArray(5000, 'x')));
  save(path);
  const QByteArray saved = readAll(path);
  EXPECT_TRUE(saved.startsWith("Name: Over\r\n"));
  EXPECT_FALSE(saved.contains("xx"));
  EXPECT_LT(saved.size(), 1000);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"over.cup"});  // no temporary file left

  messages.clear();
  const QString nowhere = at("no such folder") + QDir::separator() + "p.cup";
  save(nowhere);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(nowhere)) << messages[0].toStdString();
  EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(PresetFixture, DamagedOrMissingFilesWriteNothingIntoTheFrame) {
  add("Valto Coupe", "Good");
  p->EditName->SetText("Good");
  save(at("good.cup"));
  const QByteArray good = readAll(at("good.cup"));
  p->NewName->SetText("as typed");
  p->NewPower->SetText("77");

  QByteArray lfOnly = good;
  lfOnly.replace("\r\n", "\n");
  const QByteArray damaged[] = {QByteArray(), good.left(good.indexOf("RMaxPressure")), lfOnly, "garbage"};
  int i = 0;
  for (const QByteArray& bytes : damaged) {
    const QString path = at(QStringLiteral("bad%1.cup").arg(i++));
    ASSERT_TRUE(writeAll(path, bytes));
    messages.clear();
    load(path);
    ASSERT_EQ(messages.size(), 1) << bytes.toStdString();
    EXPECT_TRUE(messages[0].contains(path));
    EXPECT_TRUE(messages[0].contains("29"));
    EXPECT_EQ(p->NewName->Text(), "as typed");
    EXPECT_EQ(p->NewPower->Text(), "77");
  }
  messages.clear();
  const QString missing = at("missing.cup");
  load(missing);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(missing));
  EXPECT_EQ(p->NewName->Text(), "as typed");
}

// A FIFO, a device, a folder or a file far too long to be a preset file is
// refused at once with its path and why; nothing reaches the Add frame.
TEST_F(PresetFixture, OnlyARegularFileOfPresetSizeIsReadAndNothingWaits) {
  prepare("Valto Coupe", "as typed");
  p->NewPower->SetText("77");
  for (const TestSupport::Trap trap : TestSupport::kTraps) {
    const char* what = TestSupport::Describe(trap);
    const QString path = at(QStringLiteral("trap%1.cup").arg(static_cast<int>(trap)));
    ASSERT_TRUE(TestSupport::MakeTrap(trap, path, Ui::ReadLimit(Ui::FileKind::Preset))) << what;
    messages.clear();
    {
      const TestSupport::Watchdog watchdog(std::string("Loading ") + what + " as a preset file");
      load(path);
    }
    ASSERT_EQ(messages.size(), 1) << what;
    const QString reason = trap == TestSupport::Trap::Oversized ? QString("Larger than %1 bytes").arg(
                                                                      Ui::ReadLimit(Ui::FileKind::Preset))
                                                                : QString("Not a regular file");
    EXPECT_EQ(messages[0], "The custom preset file could not be read: " + path + " (" + reason + ")") << what;
    EXPECT_EQ(p->NewName->Text(), "as typed") << what;
    EXPECT_EQ(p->NewPower->Text(), "77") << what;
    EXPECT_EQ(p->NewCar->Text(), "Valto Coupe") << what;
  }
  // The device typed into the dialog.
  messages.clear();
  {
    const TestSupport::Watchdog watchdog("Loading /dev/zero as a preset file");
    load("/dev/zero");
  }
  EXPECT_EQ(messages, QStringList{"The custom preset file could not be read: /dev/zero (Not a regular file)"});
  EXPECT_EQ(p->NewName->Text(), "as typed");
}

TEST_F(PresetFixture, LoadKeepsListsForCharactersOutsideThemAndTheBaseCarForAnUnknownPressure) {
  add("Valto Coupe", "Src");
  p->EditName->SetText("Src");
  save(at("src.cup"));
  QByteArray bytes = readAll(at("src.cup"));
  bytes.replace("DrivetrainType: 1", "DrivetrainType: 7");
  bytes.replace("NumGears: 5", "NumGears: 9");
  bytes.replace("RMaxPressure: 334", "RMaxPressure: 999");
  bytes.replace("WeightDist: 0.505", "WeightDist: 0.5");
  bytes.replace("Name: Src", "Name: Src with a name longer than the thirty-two typed characters");
  bytes.replace("Power: 104", "Power: 104.123456");
  ASSERT_TRUE(writeAll(at("odd.cup"), bytes));
  p->NewCar->SetText("Mippa Mini");
  p->NewDrivetrain->SetText("All Wheel Drive");
  p->NewGears->SetText("3");
  load(at("odd.cup"));
  EXPECT_EQ(p->NewDrivetrain->Text(), "All Wheel Drive");
  EXPECT_EQ(p->NewGears->Text(), "3");
  EXPECT_EQ(p->NewCar->Text(), "Mippa Mini");
  EXPECT_EQ(p->NewDist->Text(), "50");
  // Typed length limits do not cut what the reader writes.
  EXPECT_EQ(p->NewName->Text(), "Src with a name longer than the thirty-two typed characters");
  EXPECT_EQ(p->NewPower->Text(), "104.123456");
  p->NewName->SetText("Src");
  // Its name is in use: Add refuses it.
  messages.clear();
  p->AddCar->click();
  EXPECT_EQ(messages, QStringList{"You cannot give your preset a name that has already been used."});
}

// A name read from a file that holds a folder separator or NUL never names a
// picture path: the preset gets the fallback picture.
TEST_F(PresetFixture, NameFromAFileWithSeparatorsGetsTheFallbackPicture) {
  const QString folder = dir.path() + QDir::separator();
  GlobalStuff::StartFolder = folder;
  QDir(dir.path()).mkdir("sub");
  QImage red(8, 8, QImage::Format_RGB32), blue(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  blue.fill(Qt::blue);
  ASSERT_TRUE(red.save(folder + "sub" + QDir::separator() + "car.jpg", "JPG"));
  ASSERT_TRUE(blue.save(folder + "unknown.jpg", "JPG"));

  add("Valto Coupe", "Template");
  p->EditName->SetText("Template");
  save(at("t.cup"));
  const QByteArray text = readAll(at("t.cup"));
  const QByteArray names[] = {"sub/car", "sub\\car", QByteArray("sub/car\0x", 9)};
  int n = 0;
  for (const QByteArray& name : names) {
    QByteArray bytes = text;
    bytes.replace("Name: Template", "Name: " + name);
    const QString path = at(QStringLiteral("n%1.cup").arg(n++));
    ASSERT_TRUE(writeAll(path, bytes));
    load(path);
    messages.clear();
    p->AddCar->click();
    ASSERT_EQ(messages.size(), 1);
    ASSERT_TRUE(messages[0].startsWith("Added custom preset: sub")) << messages[0].toStdString();
    const QString added = GlobalStuff::CustomNames[GlobalStuff::NumCustom - 1];
    w->Info_CarPic->ClearPicture();
    ChooseCar(added);
    const QImage shown = w->Info_CarPic->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    const QColor c = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_TRUE(c.blue() > 200 && c.red() < 60) << added.toStdString();
  }
  EXPECT_TRUE(messages.filter("missing").isEmpty());
}

// The two frames have the same rows in the same places: every control of the
// Edit frame has an Add twin of the same place (named "New" for "Edit", or a
// caption or unit label of the same text); the Add frame's own rows leave
// their places empty in the Edit frame; Tab walks each frame in reading order.
TEST_F(PresetFixture, BothFramesHaveTheSameRowsInTheSamePlaces) {
  auto inFrame = [](QWidget* frame) {
    QList<QWidget*> all;
    for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) all << c;
    return all;
  };
  const QList<QWidget*> addControls = inFrame(p->Frame_Add);
  auto twinOf = [&](QWidget* edit) -> QWidget* {
    const QString name = edit->objectName();
    if (name.startsWith("Edit") && name != "EditUpdate")
      return TestSupport::findByName(p->Frame_Add, "New" + name.mid(4));
    if (auto* label = qobject_cast<Ui::Label*>(edit)) {
      for (QWidget* a : addControls) {
        auto* twin = qobject_cast<Ui::Label*>(a);
        if (twin && twin->Caption() == label->Caption() && twin->geometry() == label->geometry()) return twin;
      }
    }
    return nullptr;
  };
  int editInputs = 0;
  for (QWidget* edit : inFrame(p->Frame_Edit)) {
    if (qobject_cast<QPushButton*>(edit)) continue;
    const std::string name = edit->objectName().toStdString();
    QWidget* twin = twinOf(edit);
    ASSERT_NE(twin, nullptr) << name;
    EXPECT_EQ(twin->geometry(), edit->geometry()) << name;
    EXPECT_TRUE(edit->isEnabled()) << name;
    if (auto* box = qobject_cast<Ui::TextBox*>(edit)) {
      ++editInputs;
      auto* addBox = qobject_cast<Ui::TextBox*>(twin);
      if (name != "EditName") {
        ASSERT_NE(addBox, nullptr) << name;
        EXPECT_EQ(addBox->TypedLimit(), box->TypedLimit()) << name;
      }
    }
  }
  EXPECT_GT(editInputs, 0);
  // The base-car row and the count row are the Add frame's alone.
  for (QWidget* own : {static_cast<QWidget*>(p->NewCar), static_cast<QWidget*>(p->PresetsUsed)}) {
    const QRect band(0, own->y(), p->Frame_Edit->width(), own->height());
    for (QWidget* edit : inFrame(p->Frame_Edit))
      EXPECT_FALSE(edit->geometry().intersects(band)) << edit->objectName().toStdString();
  }
  // Tab order: top to bottom, left to right within a row, buttons last.
  for (QWidget* frame : {static_cast<QWidget*>(p->Frame_Add), static_cast<QWidget*>(p->Frame_Edit)}) {
    QList<QWidget*> chain;
    for (QWidget* w = p->nextInFocusChain(); w != p; w = w->nextInFocusChain())
      if (w->parentWidget() == frame && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(p)) chain << w;
    QList<QWidget*> reading = chain;
    std::stable_sort(reading.begin(), reading.end(), [](QWidget* a, QWidget* b) {
      return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QStringList chainNames, readingNames;
    for (QWidget* w : chain) chainNames << w->objectName();
    for (QWidget* w : reading) readingNames << w->objectName();
    EXPECT_EQ(chainNames, readingNames);
    EXPECT_GE(chainNames.size(), 20);
  }
}

// Every caption shows whole in its room, and the lists show their longest entry.
TEST_F(PresetFixture, CaptionsAndListEntriesFitTheirControls) {
  for (Ui::Label* l : p->CUPLabel) {
    if (!l) continue;
    const int room = l == p->CUPLabel[0] ? l->width() * 2 : l->width();  // the hint may wrap once
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), room) << l->objectName().toStdString();
  }
  for (Ui::ComboBox* list : {p->NewCar, p->NewDrivetrain, p->EditDrivetrain}) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    const int room =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
    for (int i = 0; i < list->ListCount(); ++i)
      EXPECT_LE(list->fontMetrics().horizontalAdvance(list->List(i)), room) << list->List(i).toStdString();
  }
  for (QWidget* box : p->findChildren<QWidget*>()) {
    if (!box->parentWidget() || box->isWindow()) continue;
    const QRect inParent = box->geometry();
    EXPECT_TRUE(box->parentWidget()->rect().contains(inParent)) << box->objectName().toStdString();
  }
}

// The efficiency and frontal area come from hidden boxes: a file brings in
// whatever it holds, and "Add Car" refuses a figure outside its range after
// every shown figure. What it accepts loads as a car without a non-finite
// text on screen.
TEST_F(PresetFixture, HiddenFiguresFromAFileAreCheckedByAddCar) {
  add("Valto Coupe", "Base");
  p->EditName->SetText("Base");
  save(at("base.cup"));
  const QByteArray text = readAll(at("base.cup"));
  ASSERT_TRUE(text.contains("\r\nEfficiency: 0.82\r\n") && text.contains("\r\nFrontalArea: 1.84\r\n"));
  const QString badEfficiency =
      "The preset's drivetrain efficiency is not valid. It must be more than 0 and at most 1 (0 to 100%).";
  const QString badArea = "The preset's frontal area is not valid. It must be more than 0 and at most 10m^2.";
  struct Case {
    const char* efficiency;
    const char* area;
    QString refusal;  // empty: added
    const char* infoEfficiency;
  };
  const Case cases[] = {
      {"0.8", "1.83", {}, "80%"},
      {"1", "1.83", {}, "100%"},
      {"1", "10", {}, "100%"},
      {"0.01", "1E-30", {}, "1%"},
      {"80", "1.83", badEfficiency, nullptr},
      {"0", "1.83", badEfficiency, nullptr},
      {"-0.5", "1.83", badEfficiency, nullptr},
      {"1E+30", "1.83", badEfficiency, nullptr},
      {"1e39", "1.83", badEfficiency, nullptr},
      {"0.8", "0", badArea, nullptr},
      {"0.8", "-1", badArea, nullptr},
      {"0.8", "1E+30", badArea, nullptr},
      {"0.8", "10.01", badArea, nullptr},
      {"80", "0", badEfficiency, nullptr},  // the efficiency is checked first
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string what = std::string(c.efficiency) + " / " + c.area;
    QByteArray bytes = text;
    bytes.replace("Efficiency: 0.82", QByteArray("Efficiency: ") + c.efficiency);
    bytes.replace("FrontalArea: 1.84", QByteArray("FrontalArea: ") + c.area);
    const QString name = QStringLiteral("Odd %1").arg(n);
    bytes.replace("Name: Base", "Name: " + name.toUtf8());
    const QString path = at(QStringLiteral("odd%1.cup").arg(n++));
    ASSERT_TRUE(writeAll(path, bytes));
    messages.clear();
    load(path);
    ASSERT_TRUE(messages.isEmpty()) << what;  // the file loads as any other
    ASSERT_EQ(p->NewName->Text(), name);
    const int before = GlobalStuff::NumCustom;
    p->AddCar->click();
    if (!c.refusal.isEmpty()) {
      EXPECT_EQ(messages, QStringList{c.refusal}) << what;
      EXPECT_EQ(GlobalStuff::NumCustom, before) << what;
      EXPECT_FALSE(carList().contains(name)) << what;
      continue;
    }
    ASSERT_EQ(messages, QStringList{"Added custom preset: " + name}) << what;
    ChooseCar(name);
    EXPECT_EQ(w->Info_Efficiency->Caption(), c.infoEfficiency) << what;
    for (QLabel* l : w->findChildren<QLabel*>()) {
      const QString t = l->text().toLower();
      EXPECT_FALSE(t.contains("nan") || t.contains("inf ") || t.endsWith("inf"))
          << what << " " << l->objectName().toStdString() << " " << l->text().toStdString();
    }
    EXPECT_FALSE(w->AccelerationData->Text().toLower().contains("nan")) << what;
    EXPECT_FALSE(w->AccelerationData->Text().toLower().contains("inf")) << what;
  }
}

// An update keeps the preset's own efficiency and frontal area and checks
// neither; the Edit frame has no boxes for them.
TEST_F(PresetFixture, UpdateKeepsTheHiddenFiguresUnchecked) {
  add("Valto Coupe", "Kept");
  p->EditName->SetText("Kept");
  p->EditMass->SetText("1300");
  messages.clear();
  p->EditUpdate->click();
  EXPECT_EQ(messages, QStringList{"Updated custom preset: Kept"});
  EXPECT_EQ(GlobalStuff::CustomData[0][CarTable::F_Mass], 1300.0f);
  EXPECT_EQ(GlobalStuff::CustomData[0][CarTable::F_DrivetrainEff], 0.82f);
  EXPECT_EQ(GlobalStuff::CustomData[0][CarTable::F_FrontalArea], 1.84f);
}

// The figure at the 32-bit limit that a file could not bring back is refused
// when typed or loaded; the largest a file carries back is saved, loaded and
// added again with the same bytes.
TEST_F(PresetFixture, WholeFiguresAtTheLimitLoadBackOrAreRefused) {
  prepare("Valto Coupe", "Heavy");
  p->NewMass->SetText("2147483647");
  messages.clear();
  p->AddCar->click();
  EXPECT_EQ(messages, QStringList{"You did not enter a valid mass. It must be at least 1kg."});
  p->NewMass->SetText("2147483456");
  p->NewPower->SetText("2147483456");
  messages.clear();
  p->AddCar->click();
  ASSERT_EQ(messages, QStringList{"Added custom preset: Heavy"});
  p->EditName->SetText("Heavy");
  EXPECT_EQ(p->EditMass->Text(), "2.147483E+09");
  save(at("heavy.cup"));
  const QByteArray saved = readAll(at("heavy.cup"));
  EXPECT_TRUE(saved.contains("\r\nMass: 2.147483E+09\r\n"));
  p->NewCar->SetText("Mippa Mini");
  load(at("heavy.cup"));
  p->NewName->SetText("Heavy 2");
  messages.clear();
  p->AddCar->click();
  ASSERT_EQ(messages, QStringList{"Added custom preset: Heavy 2"});
  p->EditName->SetText("Heavy 2");
  save(at("heavy2.cup"));
  QByteArray again = readAll(at("heavy2.cup"));
  again.replace("Heavy 2", "Heavy");
  EXPECT_EQ(again, saved);

  // A hand-edited file at the 32-bit limit is refused at Add, in either figure.
  for (const QByteArray& line : {QByteArray("Mass: 2147483647"), QByteArray("Mass: 2.147484E+09")}) {
    QByteArray bytes = saved;
    bytes.replace("Mass: 2.147483E+09", line);
    bytes.replace("Name: Heavy", "Name: Heavier");
    ASSERT_TRUE(writeAll(at("heavier.cup"), bytes));
    load(at("heavier.cup"));
    messages.clear();
    p->AddCar->click();
    EXPECT_EQ(messages, QStringList{"You did not enter a valid mass. It must be at least 1kg."}) << line.toStdString();
  }
}

TEST_F(PresetFixture, ShutdownDestroysThePresetEditor) {
  w->show();
  w->ToolsCustom->trigger();
  ASSERT_TRUE(p->isVisible());
  w->FileExit->trigger();
  EXPECT_FALSE(Forms::CustomPresetsExists());
  EXPECT_FALSE(Forms::OptionsPanelExists());
  EXPECT_FALSE(w->isVisible());
}

// Started under a file-size limit of 100 bytes with the signal of that limit
// at its default action (which ends a process that writes past the limit),
// the program lives through "Save to file" in the real file dialog, which
// keeps its own state in a settings file of the toolkit's as it closes, and
// the save says why it cannot be made.
TEST_F(PresetFixture, UnderAFileSizeLimitSaveToFileSaysWhyAndTheProgramGoesOn) {
  // A child process of its own, in which every signal has its default action.
  if (TestSupport::ChildFolder().isEmpty()) return TestSupport::RunThisTestWithFailingCalls({}, dir.path());
  Ui::IgnoreFileSizeSignal();  // as the program starts
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, at("toolkit"));
  add("Valto Coupe", "Mine");
  p->EditName->SetText("Mine");
  messages.clear();
  Ui::SetFileDialogHandler({});
  const QString file = at("p.cup");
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
  p->CP_Save->click();
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(messages, QStringList{"The custom preset could not be saved to " + file + ": File too large"});
  EXPECT_FALSE(QFile::exists(file));
}

// "Save to file" onto a FIFO nobody reads, a link to /dev/null or a folder,
// also in a folder that takes no new file, says why at once and leaves what
// stands there.
TEST_F(PresetFixture, SavingOntoWhatIsNoRegularFileIsRefusedAtOnce) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  add("Valto Coupe", "Mine");
  p->EditName->SetText("Mine");
  TestSupport::ForEachWriteTrap(dir.path(), "p.cup", [this](const TestSupport::WriteTrapCase& c) {
    messages.clear();
    save(c.path);
    EXPECT_EQ(messages, QStringList{"The custom preset could not be saved to " + c.path + ": Not a regular file"})
        << c.what;
    EXPECT_TRUE(TestSupport::StillThere(c.trap, c.path)) << c.what;
  });
}

// The folder's flush fails once the preset file is in place: the preset was
// saved, and the message says so and names the disk's reason.
TEST_F(PresetFixture, AFolderFlushThatFailsAfterSaveToFileSaysThePresetWasSaved) {
  if (TestSupport::ChildFolder().isEmpty())
    return TestSupport::RunThisTestWithFailingCalls({TestSupport::FlushFails(TestSupport::kFolderDescriptor, EIO)},
                                                    dir.path());
  add("Valto Coupe", "Mine");
  p->EditName->SetText("Mine");
  const QString file = at("p.cup");
  messages.clear();
  ASSERT_TRUE(TestSupport::NextDescriptorIs(TestSupport::kFolderDescriptor));
  save(file);
  EXPECT_EQ(messages, QStringList{"The custom preset was saved to " + file +
                                  ", but the disk reported an error while making the save permanent: "
                                  "Input/output error"});
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("Mine"));
}
