#include "model/global_stuff.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/tyre_stuff.h"
#include "units/options_stuff.h"

using namespace GlobalStuff;

TEST(InitGlobals, FillsTheTablesAndStartValues) {
  GearingStuff::RatiosToSpeeds = false;
  NumCustom = 3;
  CustomNames[2] = "left over";
  InitGlobals();
  EXPECT_EQ(CarNames[1], "Nerra Sprint");
  EXPECT_EQ(CarNames[12], "Bolt Single");
  EXPECT_EQ(CarData[2][CarTable::F_Power], 104.5f);
  EXPECT_EQ(CarData[15][CarTable::F_PowerRPM], 19076.0f);
  EXPECT_EQ(CarData[17][CarTable::F_FWheelSize], 19.0f);
  EXPECT_EQ(CarData[13][CarTable::F_Cx], 0.2213f);
  EXPECT_EQ(AccelTargets[2][6], 1609.34f);
  EXPECT_EQ(AccelTargets[4][5], 304.8f);
  EXPECT_EQ(NumCustom, 0);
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
  EXPECT_EQ(StartFolder, QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator());
  ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
  InitGlobals();
  EXPECT_EQ(StartFolder, QString(QDir::separator()) + QDir::separator());  // the root's own and the appended one
  QDir::setCurrent(before);
}

TEST(FileExists, TellsFilledEmptyAndMissingApart) {
  QTemporaryDir dir;
  const QString filled = dir.filePath("Options.ini");
  const QString empty = dir.filePath("empty.txt");
  {
    QFile f(filled);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(FileExists(filled), 1);
  EXPECT_EQ(FileExists(empty), 0);
  EXPECT_EQ(FileExists(dir.filePath("missing.txt")), -1);
  EXPECT_EQ(FileExists(dir.path()), -1);  // a folder is not a file
  EXPECT_EQ(FileExists(QString()), -1);
  EXPECT_EQ(FileExists(dir.filePath(QStringLiteral("bad") + QChar(u'\0') + "name")), -1);
}
