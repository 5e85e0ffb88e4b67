/*
 * Checks the reset of the program's globals and the three-way file test. InitGlobals works on
 * process-wide variables, so its tests first spoil some of them, then call it and read the
 * results. The full tables are compared with a second copy typed into the anonymous namespace, the
 * car copy being turned on its side. FileExists is tried on real files, links, folders, devices
 * and FIFOs, made mostly in temporary folders that vanish with each test. Whatever a test changes
 * outside its folder outlives it, so flags and the working directory are put back at the end.
 */
#include "model/global_stuff.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <type_traits>

#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/tyre_stuff.h"
#include "units/options_stuff.h"

using namespace GlobalStuff;

TEST(InitGlobals, FillsTheTablesAndStartValues) {
  // These three values differ from what InitGlobals must leave, so the later checks prove a real
  // reset and not just the values the variables had at program start. With NumCustom at 3, index 2
  // is the last slot in use.
  GearingStuff::RatiosToSpeeds = false;
  NumCustom = 3;
  CustomNames[2] = "left over";
  InitGlobals();
  EXPECT_EQ(CarNames[1], "Nerra Sprint");
  EXPECT_EQ(CarNames[12], "Bolt Single");
  EXPECT_EQ(CarData[2][CarTable::F_Power], 104.5f);
  EXPECT_EQ(CarData[15][CarTable::F_PowerRPM], 19076.0f);
  EXPECT_EQ(CarData[17][CarTable::F_FWheelSize], 19.0f);
  // Both sides must be rounded to float for an exact match. Against the double 0.2213 the
  // comparison would fail, because the stored float is widened without regaining the lost digits.
  EXPECT_EQ(CarData[13][CarTable::F_Cx], 0.2213f);
  EXPECT_EQ(AccelTargets[2][6], 1609.34f);
  EXPECT_EQ(AccelTargets[4][5], 304.8f);
  EXPECT_EQ(NumCustom, 0);
  // Runs over the whole slot array and not up to NumCustom, which is already 0 here and would make
  // the loop check nothing.
  for (int slot = 0; slot < kCustomSlots; ++slot) {
    EXPECT_TRUE(CustomNames[slot].isEmpty());
    for (float v : CustomData[slot]) EXPECT_EQ(v, 0.0f);
  }
  EXPECT_TRUE(GearingStuff::RatiosToSpeeds);
  EXPECT_EQ(TyreStuff::TyreSlip, 0.01f);
  EXPECT_EQ(TyreStuff::TyreGrip, 1.1f);
  EXPECT_FALSE(TyreStuff::TyresBlown);
  EXPECT_FALSE(AeroStuff::UseFixedAeroSpeed);
  EXPECT_TRUE(OptionsStuff::AccTesting && OptionsStuff::AutoRevs && OptionsStuff::PowerLine);
  EXPECT_FALSE(OptionsStuff::VLoads || OptionsStuff::Redline || OptionsStuff::RevLimit || OptionsStuff::RevsMax ||
               OptionsStuff::TorqueLine || OptionsStuff::EngineTorque);
  // The suffix brings its own leading blank, so a shown value is the number with the suffix
  // directly behind it, as in "40 m/s" below.
  EXPECT_EQ(OptionsStuff::Speed.Suffix, " m/s");
  EXPECT_EQ(OptionsStuff::Acc.Decimals, 1);
  EXPECT_DOUBLE_EQ(OptionsStuff::Stiffness.Factor, 0.001);
  EXPECT_EQ(OptionsStuff::T2W.Factor, 1000.0);
  EXPECT_EQ(OptionsStuff::Power.Suffix, " kW");
  EXPECT_EQ(OptionsStuff::Shown(Units::DisplayQuantity::Speed, 40.04), "40 m/s");
  EXPECT_EQ(OptionsStuff::YScale_TorquePlot, 500);
  EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, 20);
}

TEST(InitGlobals, StartFolderIsTheCurrentFolderWithASeparator) {
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  InitGlobals();
  // The expected text is built from currentPath and not from dir.path(), since the system may
  // report a folder reached through a link under its resolved path.
  EXPECT_EQ(StartFolder, QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator());
  ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
  InitGlobals();
  EXPECT_EQ(StartFolder, QString(QDir::separator()) + QDir::separator());  // the root's own and the appended one
  // The working directory belongs to the whole process, so later tests would otherwise run in the
  // root folder. StartFolder is not put back and keeps the root value until the next InitGlobals.
  QDir::setCurrent(before);
}

TEST(FileExists, TellsFilledEmptyAndMissingApart) {
  QTemporaryDir dir;
  const QString filled = dir.filePath("Options.ini");
  const QString empty = dir.filePath("empty.txt");
  {
    // The inner block closes both files before FileExists looks at them. QFile buffers what it
    // writes, so while it is open the single byte may not yet count in the file's size.
    QFile f(filled);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    QFile e(empty);
    // Opening for writing is enough to create the file, and as nothing is written its length stays
    // 0.
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(FileExists(filled), 1);
  EXPECT_EQ(FileExists(empty), 0);
  EXPECT_EQ(FileExists(dir.filePath("missing.txt")), -1);
  EXPECT_EQ(FileExists(dir.path()), -1);  // a folder is not a file
  EXPECT_EQ(FileExists(QString()), -1);
  // System path calls take a NUL as the end of the name, so a path with one inside cannot name a
  // file. The result must be -1 and not the answer for the shortened path.
  EXPECT_EQ(FileExists(dir.filePath(QStringLiteral("bad") + QChar(u'\0') + "name")), -1);
}

namespace {

// The built-in table as the car data sheet lists it: one row per field, one
// column per car (rows 0 to 9, then 10 to 18).
const float kSheet[kCarFields][kBuiltInCars] = {
    {41, 86, 104.5f, 183.4f, 174.5f, 181, 104.6f, 142, 183, 269,  // Power
     134, 172, 48, 142, 335, 537, 365, 365, 365},
    {5589, 7033, 6017, 6021, 6365, 6021, 8212, 8429, 5879, 7588,  // PowerRPM
     8246, 7203, 7894, 7047, 9063, 19076, 6278, 6278, 8106},
    {88, 130, 186.4f, 345, 305, 340, 131, 173, 360, 392,  // Torque
     178, 260, 69, 221, 385, 284, 627, 627, 503},
    {3009, 5456, 4531, 3920, 4338, 3886, 6917, 7059, 3500, 5019,  // TorqueRPM
     5870, 5139, 5071, 4983, 7424, 16817, 4782, 4782, 5267},
    {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,  // IdleRPM
     1500, 1500, 1000, 2000, 2000, 3500, 1500, 1500, 1500},
    {0, 0, 1, 1, 0, 2, 1, 1, 1, 1,  // Drivetrain
     0, 0, 1, 1, 1, 1, 2, 1, 1},
    {4, 5, 5, 5, 5, 5, 6, 6, 5, 6,  // Gears
     5, 6, 6, 6, 6, 6, 6, 6, 6},
    {683, 1027, 1244, 1320, 1237, 1325, 584, 624, 885, 1483,  // Mass
     692, 936, 298, 574, 717, 636, 1227, 1207, 1207},
    {0.573f, 0.561f, 0.505f, 0.504f, 0.555f, 0.543f, 0.426f, 0.444f, 0.408f, 0.398f,  // Dist
     0.604f, 0.582f, 0.438f, 0.471f, 0.47f, 0.477f, 0.559f, 0.525f, 0.386f},
    {0.4f, 0.35f, 0.38f, 0.38f, 0.35f, 0.35f, 0.45f, 0.45f, 0.34f, 0.34f,  // Cx
     0.4f, 0.35f, 0.4f, 0.2213f, 0.2594f, 0.259f, 0.2767f, 0.2767f, 0.2767f},
    {160, 185, 185, 225, 240, 215, 195, 205, 205, 235,  // FTyreWidth
     215, 215, 178, 225, 275, 335, 335, 335, 300},
    {0.5f, 0.5f, 0.55f, 0.45f, 0.35f, 0.4f, 0.6f, 0.5f, 0.45f, 0.4f,  // FTyreProfile
     0.45f, 0.35f, 0.5f, 0.5f, 0.55f, 0.45f, 0.35f, 0.3f, 0.35f},
    {12, 15, 16, 17, 17, 17, 13, 15, 17, 18,  // FWheelSize
     11, 16, 13, 13, 13, 13, 18, 19, 18},
    {1.25f, 1.38f, 1.56f, 1.605f, 1.605f, 1.605f, 1.35f, 1.367f, 1.44f, 1.5f,  // FTrack
     1.42f, 1.45f, 1.149f, 1.44f, 1.5f, 1.47f, 1.55f, 1.58f, 1.56f},
    {160, 185, 220, 245, 240, 215, 205, 235, 225, 295,  // RTyreWidth
     215, 215, 178, 285, 390, 375, 335, 335, 370},
    {0.5f, 0.5f, 0.5f, 0.4f, 0.35f, 0.4f, 0.55f, 0.45f, 0.45f, 0.3f,  // RTyreProfile
     0.45f, 0.35f, 0.5f, 0.45f, 0.4f, 0.4f, 0.35f, 0.35f, 0.3f},
    {12, 15, 16, 17, 17, 17, 13, 15, 17, 18,  // RWheelSize
     11, 16, 13, 13, 13, 13, 18, 18, 18},
    {1.22f, 1.36f, 1.55f, 1.6f, 1.605f, 1.595f, 1.35f, 1.367f, 1.44f, 1.52f,  // RTrack
     1.37f, 1.44f, 1.124f, 1.32f, 1.39f, 1.41f, 1.6f, 1.58f, 1.61f},
    {2.02f, 2.333f, 2.453f, 2.453f, 2.62f, 2.541f, 2.34f, 2.34f, 2.374f, 2.373f,  // Wheelbase
     2.02f, 2.333f, 1.769f, 2.645f, 3, 3.11f, 2.62f, 2.453f, 2.373f},
    {34.857f, 50.573f, 60.123f, 67.687f, 64.46f, 61.063f, 51.797f, 57.93f, 63.773f, 74.665f,  // UnsprungMass
     41.252f, 54.615f, 40.69f, 59.321f, 79.198f, 81.47f, 94.113f, 94.13f, 91.309f},
    {0.8f, 0.8f, 0.82f, 0.78f, 0.82f, 0.75f, 0.83f, 0.79f, 0.8f, 0.8f,  // DrivetrainEff
     0.82f, 0.8f, 0.78f, 0.87f, 0.88f, 0.9f, 0.78f, 0.87f, 0.87f},
    {5.7f, 7.5f, 3.6f, 3.6f, 3.5f, 5.6f, 3.35f, 3.6f, 3.5f, 3.8f,  // ReverseRatio
     5.7f, 6, 1, 4, 4, 4, 3.5f, 4, 3.7f},
    {1.3f, 1.83f, 1.84f, 1.84f, 2.01f, 2, 1.47f, 1.47f, 1.88f, 1.94f,  // FrontalArea
     1.4f, 1.83f, 1.225f, 1.5f, 1.6f, 1.6f, 1.8f, 1.8f, 1.8f},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // BodyCl
     0, 0, 0, 0, 0, 0, 0, 0, 0},
    {102, 126, 122, 126, 112, 112, 81, 76, 112, 116,  // FPressureMin
     86, 102, 50, 64, 71, 60, 81, 81, 71},
    {304, 380, 364, 380, 334, 334, 243, 228, 334, 350,  // FPressureMax
     258, 304, 152, 190, 213, 180, 243, 243, 213},
    {91, 106, 112, 137, 112, 112, 81, 76, 112, 137,  // RPressureMin
     56, 76, 50, 56, 58, 60, 81, 81, 81},
    {273, 320, 334, 411, 334, 334, 243, 228, 334, 411,  // RPressureMax
     168, 228, 152, 168, 176, 180, 243, 243, 243},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // UndertrayType
     0, 0, 0, 1, 2, 3, 2, 2, 2},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // FrontWingType
     0, 0, 0, 1, 2, 4, 3, 3, 3},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // RearWingType
     0, 0, 0, 1, 2, 3, 2, 2, 2},
};

// Laid out like AccelTargets itself, unit first, so it is compared without the index swap that
// kSheet needs.
const float kTargetSheet[5][7] = {
    {15, 30, 45, 60, 75, 500, 1000},
    {13.89f, 27.78f, 41.67f, 55.56f, 69.44f, 500, 1000},
    {13.41f, 26.82f, 44.7f, 55.88f, 67.06f, 402.336f, 1609.34f},
    {15.43f, 30.87f, 51.44f, 64.31f, 77.17f, 463, 1852},
    {15.24f, 30.48f, 45.72f, 60.96f, 76.2f, 304.8f, 1828.8f},
};

}  // namespace

TEST(InitGlobals, EveryCellOfTheBuiltInTablesAsSingleFloats) {
  // The element type is pinned at compile time because the value checks cannot do it: a double
  // table filled from the same float literals would compare equal in every cell.
  static_assert(std::is_same_v<std::remove_all_extents_t<decltype(CarData)>, float>);
  static_assert(std::is_same_v<std::remove_all_extents_t<decltype(AccelTargets)>, float>);
  static_assert(std::is_same_v<decltype(NumCustom), int16_t>);
  // Field 5 is the Drivetrain row of the sheet, where several cars expect 0. Without the -1 a zero
  // cell that InitGlobals never wrote would still pass, for instance that of row 0.
  for (int row = 0; row < kBuiltInCars; ++row) CarData[row][5] = -1.0f;  // what a run before left
  InitGlobals();
  const char* names[kBuiltInCars] = {"Mippa Mini",  "Nerra Sprint",   "Valto Coupe",   "Valto Coupe Boost",
                                     "Ostra Boost", "Dorne Coupe",    "Lumo Light",    "Lumo Heavy",
                                     "Trackrun",    "Zenta Grand",    "Mippa Racer",   "Nerra Racer",
                                     "Bolt Single", "Strada Junior",  "Strada Senior", "Strada Premier",
                                     "Ostra Racer", "Valto Racer",    "Zenta Racer"};
  for (int row = 0; row < kBuiltInCars; ++row) {
    EXPECT_EQ(CarNames[row], QString::fromLatin1(names[row]));
    // The indices swap here, since the sheet has fields as rows. CarData[17][12], for example, is
    // compared with row 12, column 17 of the sheet, which is 19.
    for (int field = 0; field < kCarFields; ++field)
      EXPECT_EQ(CarData[row][field], kSheet[field][row]) << CarNames[row].toStdString() << " field " << field;
  }
  for (int unit = 0; unit < 5; ++unit)
    for (int k = 0; k < 7; ++k) EXPECT_EQ(AccelTargets[unit][k], kTargetSheet[unit][k]) << unit << " " << k;
}

TEST(InitGlobals, GuardFlagsStartFalseAndAreNotTouched) {
  // This holds only while no earlier test in the same process leaves either flag set.
  EXPECT_FALSE(Loading);  // before anything ran
  EXPECT_FALSE(SuppressCalc);
  // Both are raised first because a reset to false would go unnoticed on flags that are false
  // already.
  Loading = true;
  SuppressCalc = true;
  InitGlobals();  // owned by the start-up and the handlers, not by this
  EXPECT_TRUE(Loading);
  EXPECT_TRUE(SuppressCalc);
  Loading = false;
  SuppressCalc = false;
}

TEST(FileExists, CountsOnlyRegularFiles) {
  QTemporaryDir dir;
  const QString filled = dir.filePath("Options.ini");
  {
    QFile f(filled);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Speed: 1\r\n");
  }
  ASSERT_TRUE(QFile::link(filled, dir.filePath("link.ini")));
  ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("folder.lnk")));
  EXPECT_EQ(FileExists(dir.filePath("link.ini")), 1);     // a link to a file is that file
  EXPECT_EQ(FileExists(dir.filePath("folder.lnk")), -1);  // a link to a folder is not
  // Uses a regular file as if it were a folder, so the lookup fails although the first part of the
  // path exists.
  EXPECT_EQ(FileExists(dir.filePath("Options.ini/x")), -1);
  if (QFileInfo::exists("/dev/null")) {
    EXPECT_EQ(FileExists("/dev/null"), -1);  // a device
  }
  const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
  // Where no FIFO can be made this check is skipped. Opening one for reading would normally block
  // until a writer appears, so a FileExists that opened its argument would hang here.
  if (::mkfifo(fifo.constData(), 0600) == 0) {
    EXPECT_EQ(FileExists(dir.filePath("pipe")), -1);
  }
}

// Through a link too, only a regular file counts: a link to a device, a FIFO
// or nothing is no file, and nothing is opened to find out.
TEST(FileExists, LinksCountOnlyWhenTheyLeadToARegularFile) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    const char* target;  // made by the test unless a device
    int16_t expected;
  };
  // Has to succeed, because a link to a FIFO that was never made would also give -1 and the case
  // would pass for the wrong reason.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
  {
    QFile f(dir.filePath("filled"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    QFile e(dir.filePath("empty"));
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
  }
  // This is itself a link, so the "hop" case passes through two links before it reaches the filled
  // file.
  ASSERT_TRUE(QFile::link(dir.filePath("filled"), dir.filePath("hop")));
  // Devices report a size of 0, so a test on size alone would give them 0 like the empty file. The
  // expected -1 shows that the kind of file is decided first.
  const Case cases[] = {
      {"a filled file", "filled", 1},         {"an empty file", "empty", 0}, {"a link to a link to a file", "hop", 1},
      {"/dev/zero", "/dev/zero", -1},         {"/dev/null", "/dev/null", -1}, {"a FIFO", "pipe", -1},
      {"nothing", "missing", -1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A leading slash marks a path to be used as it stands, while the other targets are names
    // inside the temporary folder.
    const QString target = c.target[0] == '/' ? QString(c.target) : dir.filePath(c.target);
    // The running number gives each case a fresh name, link0 to link6, because QFile::link does
    // not replace an entry that is already there.
    const QString link = dir.filePath(QStringLiteral("link%1").arg(n++));
    ASSERT_TRUE(QFile::link(target, link)) << c.what;
    EXPECT_EQ(FileExists(link), c.expected) << c.what;
  }
}
