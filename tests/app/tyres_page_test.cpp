// The Tyres page: the tyre figures, the two tyre lists, "Blow Tyres", the axle
// choice and the tyre views.
#include "tyres_aero_fixture.h"

#include <cmath>

using namespace TyresAeroTest;
using Units::DisplayQuantity;

namespace {

constexpr uint32_t kBlack = 0, kWhite = 0xFFFFFF, kRed = 255;

struct TyresPage : Fixture {
  // One front axle of the worked example: 30 cm tyre on a 15-inch rim,
  // 200 kPa, 6000 N, 1000 kg with 60 % on the front; distances in cm.
  void WorkedExample() {
    ChooseCar("Nerra Sprint");
    GlobalStuff::FTyreRadius = 0.30;
    GlobalStuff::FSidewall = 0.30 - 0.1905;
    GlobalStuff::FTyreWidth = 200;
    GlobalStuff::Mass = 1000;
    GlobalStuff::Dist = 0.6f;
    w->Select_PressureF->SetMin(100);
    w->Select_PressureF->SetMax(300);
    w->Select_PressureF->SetValue(200);
    UseUnit(DisplayQuantity::Distance, 1);
    AeroStuff::FrontWheelForce = 6000;
    AeroStuff::RearWheelForce = 4000;
    TyreStuff::AnalyseTyres();
  }
};

}  // namespace

TEST_F(TyresPage, StartsWithRoadSuperInBothListsAndNoBrokenFigure) {
  auto* tyres = find<Ui::ComboBox>("Select_Tyres");
  auto* tyres2 = find<Ui::ComboBox>("Select_Tyres2");
  ASSERT_EQ(tyres->ListCount(), 8);
  ASSERT_EQ(tyres2->ListCount(), 8);
  const char* names[8] = {"Road Super", "Road Normal", "Hybrid", "Knobbly", "Slick R1", "Slick R2", "Slick R3", "Slick R4"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(tyres->List(i), names[i]);
    EXPECT_EQ(tyres2->List(i), names[i]);
  }
  EXPECT_EQ(tyres->Text(), "Road Super");
  EXPECT_EQ(tyres2->Text(), "Road Super");
  EXPECT_EQ(TyreStuff::TyreGrip, 1.25f);
  EXPECT_EQ(caption("MU"), "1.25");
  EXPECT_EQ(find<Ui::ScrollBar>("ZoomCPS")->Value(), 40);
  EXPECT_EQ(find<Ui::ScrollBar>("ZoomSideOn")->Value(), 130);
  EXPECT_EQ(find<Ui::ScrollBar>("ZoomSideOn")->singleStep(), 25);
  EXPECT_EQ(find<Ui::ScrollBar>("ZoomSideOn")->pageStep(), 100);
  EXPECT_EQ(caption("TyreLabel_8"), "Contact patch lenth:");
  EXPECT_EQ(caption("TyreLabel_17"), "Tyre rolling radius/circumference:");
  EXPECT_EQ(caption("TyreLabel_6"), "Zoom Picture");
  EXPECT_TRUE(BrokenLabels().isEmpty()) << BrokenLabels().join(", ").toStdString();
}

TEST_F(TyresPage, WorkedExampleOnTheLabels) {
  WorkedExample();
  EXPECT_EQ(caption("TS"), "600 kN/m");
  EXPECT_EQ(caption("TD"), "0.5 cm");
  EXPECT_EQ(caption("UTR"), "30 cm");
  EXPECT_EQ(caption("TRRC"), "29.5 cm / 185.4 cm");
  EXPECT_EQ(caption("CPL"), "10.9 cm");
  EXPECT_EQ(caption("CPW"), "20 cm");
  EXPECT_EQ(caption("CPA"), "0.02 m^2");
  EXPECT_EQ(caption("CPAR"), "1.83 : 1");
  EXPECT_EQ(caption("TF"), "7.12 Hz");
  EXPECT_EQ(caption("TWH"), "10.4 cm");
  EXPECT_EQ(w->TWH->ForeColor(), kBlack);
  EXPECT_EQ(caption("Label_PressureF"), "200 kPa");
  EXPECT_DOUBLE_EQ(TyreStuff::FTyreStiffness, 600000);
  EXPECT_DOUBLE_EQ(TyreStuff::FTyreDeflection, 0.005);

  // The same tyre driven at every gear under the same load.
  GlobalStuff::Drivetrain = 0;
  for (auto& gear : AeroStuff::AxleLoads) gear = {6000.0f, 4000.0f};
  TyreStuff::CalcWheelSpeedFactors();
  for (float f : TyreStuff::WheelSpeedFactor) EXPECT_NEAR(f, 0.295 * 2 * 3.141592653589 / 60 * 0.99, 1e-7);
  EXPECT_NEAR(TyreStuff::WheelSpeedFactor[3], 0.0306, 0.00005);
}

TEST_F(TyresPage, BlownTyresAreAtZeroPressureWhateverTheSliders) {
  ChooseCar("Nerra Sprint");
  w->Select_PressureF->SetValue(250);
  w->Select_PressureR->SetValue(220);
  EXPECT_EQ(caption("Label_PressureF"), "250 kPa");
  EXPECT_EQ(caption("Label_PressureR"), "220 kPa");
  EXPECT_EQ(caption("TS"), "725 kN/m");
  find<Ui::CheckBox>("BlowTyres")->SetValue(1);
  EXPECT_TRUE(TyreStuff::TyresBlown);
  EXPECT_EQ(caption("Label_PressureF"), "0 kPa");
  EXPECT_EQ(caption("Label_PressureR"), "0 kPa");
  EXPECT_EQ(caption("TS"), "100 kN/m");
  EXPECT_EQ(TyreStuff::FTyreStiffness, 100000);
  EXPECT_EQ(TyreStuff::RTyreStiffness, 100000);
  find<Ui::CheckBox>("BlowTyres")->SetValue(0);
  EXPECT_FALSE(TyreStuff::TyresBlown);
  EXPECT_EQ(caption("Label_PressureF"), "250 kPa");
  EXPECT_EQ(caption("TS"), "725 kN/m");
}

TEST_F(TyresPage, DeflectionReachingTheSidewallLeavesNoWallInRed) {
  ChooseCar("Nerra Sprint");  // 185/50 R15: 28.3 cm tyre, 9.25 cm sidewall
  UseUnit(DisplayQuantity::Distance, 1);
  find<Ui::CheckBox>("BlowTyres")->SetValue(1);
  AeroStuff::FrontWheelForce = 50000;  // 25 cm on 100 kN/m: more than the sidewall
  TyreStuff::AnalyseTyres();
  EXPECT_DOUBLE_EQ(TyreStuff::FTyreDeflection, GlobalStuff::FSidewall);
  EXPECT_EQ(caption("TD"), "9.3 cm");
  EXPECT_EQ(caption("TWH"), "0 cm");
  EXPECT_EQ(w->TWH->ForeColor(), kRed);
  const double rim = 0.1905;
  EXPECT_EQ(caption("CPL"), QString::fromStdString(NumText::RoundedText(
                                2 * std::sqrt(0.283 * 0.283 - rim * rim) * 100, 1)) + " cm");
  // The side view cuts the tyre at the rim's lowest point: white rim just
  // above the red ground line, white below it.
  EXPECT_EQ(w->SV->PointColor(1530, 2800 - 45), kWhite);
  EXPECT_EQ(w->SV->PointColor(1000, 2800), kRed);
  EXPECT_EQ(w->SV->PointColor(1530, 3000), kWhite);

  // A normal load again: the wall is back, in black.
  AeroStuff::FrontWheelForce = 3000;
  TyreStuff::AnalyseTyres();
  EXPECT_EQ(w->TWH->ForeColor(), kBlack);
  EXPECT_EQ(caption("TWH"), "7.8 cm");
}

TEST_F(TyresPage, NoOrNegativeLoadShowsARoundTyreAndNoBrokenFigure) {
  ChooseCar("Nerra Sprint");
  for (float load : {0.0f, -5000.0f}) {
    AeroStuff::FrontWheelForce = load;
    AeroStuff::RearWheelForce = load;
    TyreStuff::AnalyseTyres();
    EXPECT_EQ(TyreStuff::FTyreDeflection, 0) << load;
    EXPECT_EQ(caption("TD"), "0 m") << load;
    EXPECT_EQ(caption("CPL"), "0 m") << load;
    EXPECT_EQ(caption("CPAR"), "0 : 1") << load;
    EXPECT_EQ(caption("FRCPR"), "0") << load;
    EXPECT_EQ(caption("UTR"), "0.28 m") << load;
    EXPECT_TRUE(BrokenLabels().isEmpty()) << BrokenLabels().join(", ").toStdString();
    // The tyre stands on the ground line, untouched.
    EXPECT_EQ(w->SV->PointColor(1530, 2800 - 60), kBlack) << load;
    // No patch: nothing but the grid and a line across the centre.
    EXPECT_EQ(w->CPS->PointColor(2125 + 100, 1537 + 100), w->CPS->BackColor()) << load;
  }
  // A car of nothing at all: zero tyres, no mass.
  const float nothing[CarTable::kCarFields] = {};
  ChooseCustomCar("Nothing", nothing);
  AeroStuff::UpdateAero();
  TyreStuff::AnalyseTyres();
  EXPECT_TRUE(BrokenLabels().isEmpty()) << BrokenLabels().join(", ").toStdString();
}

TEST_F(TyresPage, SwitchingTheAxleChangesTheAxleFiguresAndViewsOnly) {
  ChooseCar("Valto Coupe");  // 185/55 R16 front, 220/50 R16 rear
  UseUnit(DisplayQuantity::Distance, 1);
  UseUnit(DisplayQuantity::Area, 1);
  w->Select_PressureF->SetValue(200);
  w->Select_PressureR->SetValue(300);
  AeroStuff::FrontWheelForce = 6000;
  AeroStuff::RearWheelForce = 5000;
  TyreStuff::AnalyseTyres();
  const QStringList axle = {"CPW", "CPL", "CPA", "CPAR", "TS", "TF", "UTR", "TD", "TRRC", "TWH"};
  const QStringList shared = {"FRCPR", "MU", "Label_PressureF", "Label_PressureR"};
  auto read = [&](const QStringList& names) {
    QStringList texts;
    for (const QString& n : names) texts << caption(n.toLatin1().constData());
    return texts;
  };
  const QStringList frontAxle = read(axle), frontShared = read(shared);
  EXPECT_EQ(caption("CPW"), "18.5 cm");
  EXPECT_EQ(caption("TS"), "600 kN/m");
  // Half-width 0.185 m x 4750 = 879 twips: x + 990 lies beside the front patch.
  EXPECT_EQ(w->CPS->PointColor(2125 + 990, 1537 + 100), w->CPS->BackColor());

  find<Ui::OptionButton>("RearTyreAnal")->SetValue(true);
  const QStringList rearAxle = read(axle);
  for (int i = 0; i < axle.size(); ++i) EXPECT_NE(rearAxle[i], frontAxle[i]) << axle[i].toStdString();
  EXPECT_EQ(read(shared), frontShared);
  EXPECT_EQ(caption("CPW"), "22 cm");
  EXPECT_EQ(caption("TS"), "850 kN/m");
  EXPECT_EQ(w->CPS->PointColor(2125 + 990, 1537 + 100), kBlack);  // within the wider rear patch

  find<Ui::OptionButton>("FrontTyreAnal")->SetValue(true);
  EXPECT_EQ(read(axle), frontAxle);
  EXPECT_EQ(w->CPS->PointColor(2125 + 990, 1537 + 100), w->CPS->BackColor());
}

TEST_F(TyresPage, ChoosingOnTheGearingPageShowsOnTheTyresPage) {
  ChooseCar("Nerra Sprint");
  w->MU->SetCaption("x");
  find<Ui::ComboBox>("Select_Tyres2")->SetText("Slick R1");
  EXPECT_EQ(find<Ui::ComboBox>("Select_Tyres")->Text(), "Slick R1");
  EXPECT_EQ(TyreStuff::TyreGrip, 1.65f);
  EXPECT_EQ(caption("MU"), "1.65");
  EXPECT_FALSE(w->TyreComboSync);

  find<Ui::ComboBox>("Select_Tyres")->SetText("Knobbly");
  EXPECT_EQ(find<Ui::ComboBox>("Select_Tyres2")->Text(), "Knobbly");
  EXPECT_EQ(caption("MU"), "1");
  EXPECT_FALSE(w->TyreComboSync);
}

TEST_F(TyresPage, ChoosingWhileLoadingSetsTheGripOnly) {
  w->MU->SetCaption("x");
  GlobalStuff::Loading = true;
  find<Ui::ComboBox>("Select_Tyres")->SetText("Hybrid");
  GlobalStuff::Loading = false;
  EXPECT_EQ(TyreStuff::TyreGrip, 1.1f);
  EXPECT_EQ(find<Ui::ComboBox>("Select_Tyres2")->Text(), "Hybrid");
  EXPECT_EQ(caption("MU"), "x");
}

TEST_F(TyresPage, ZoomBarsRescaleTheViews) {
  ChooseCar("Nerra Sprint");
  w->Select_PressureF->SetValue(250);
  AeroStuff::FrontWheelForce = 5600;
  TyreStuff::AnalyseTyres();
  auto* zoomCPS = find<Ui::ScrollBar>("ZoomCPS");
  auto* zoomSide = find<Ui::ScrollBar>("ZoomSideOn");

  // Patch half-width 0.185 m: 879 twips at 40, 352 at 100.
  EXPECT_EQ(w->CPS->PointColor(2125, 1537), kBlack);
  EXPECT_EQ(w->CPS->PointColor(2125 + 800, 1537), kBlack);
  zoomCPS->SetValue(100);
  EXPECT_EQ(w->CPS->PointColor(2125, 1537), kBlack);
  EXPECT_NE(w->CPS->PointColor(2125 + 800, 1537), kBlack);
  EXPECT_EQ(w->CPS->PointColor(2125 + 190 * 5, 200), w->CPS->ForeColor());  // a grid line 0.5 m out

  // Side view radius 1300 at 130: (1530, 500) lies on the tyre between rim
  // and tread; at 300 the radius is 3000 and the point lies on the rim.
  EXPECT_EQ(w->SV->PointColor(1530, 500), kBlack);
  UserStep(zoomSide, Qt::Key_Up);  // the user's step down to 105
  EXPECT_EQ(zoomSide->Value(), 105);
  zoomSide->SetValue(300);
  EXPECT_EQ(w->SV->PointColor(1530, 500), kWhite);
  EXPECT_EQ(w->SV->PointColor(200, 2800), kRed);
  EXPECT_EQ(w->SV->PointColor(200, 3000), kWhite);
}
