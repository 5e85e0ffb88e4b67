// The Tyres and Aerodynamics pages hold their widest texts: with every car, in
// every unit, at rest and flat out, at both ends of the pressure ranges and
// with the tyres blown, every text fits its control and lies within its frame.
#include "tyres_aero_fixture.h"

#include <QSignalBlocker>

#include "support/text_fit.h"

using namespace TyresAeroTest;
using Units::DisplayQuantity;

namespace {

struct Layout : Fixture {
  TextFit::Report report;
  TextFit::Walker walker{report};

  void Check() {
    for (int tab : {3, 4}) {
      w->Select_Page->SetSelectedIndex(tab);
      walker.Check(w, w->Page[tab - 1]);
    }
  }
};

}  // namespace

TEST_F(Layout, ValuesFitTheirLabelsInEveryUnit) {
  w->show();
  for (const QString& car : GlobalStuff::CarNames) {
    ChooseCar(car);
    // Every unit of each quantity the two pages show, at rest and flat out.
    for (int unit = 0; unit < 7; ++unit) {
      for (DisplayQuantity q : {DisplayQuantity::Speed, DisplayQuantity::Distance, DisplayQuantity::Area,
                                DisplayQuantity::Pressure, DisplayQuantity::Force, DisplayQuantity::Stiffness})
        if (unit < Units::UnitCount(q)) UseUnit(q, unit);
      for (int speed : {0, 40, 200}) {
        w->Select_AeroSpeed->SetValue(speed);
        for (Ui::OptionButton* axle : {w->FrontTyreAnal, w->RearTyreAnal}) {
          axle->SetValue(true);
          AeroStuff::ShowAero();
          TyreStuff::AnalyseTyres();
          Check();
        }
      }
      // Flat out at the ends of the pressure ranges, and with the tyres blown.
      for (int setting = 0; setting < 3; ++setting) {
        for (Ui::Slider* pressure : {w->Select_PressureF, w->Select_PressureR}) {
          const QSignalBlocker quiet(pressure);
          pressure->SetValue(setting == 1 ? pressure->Max() : pressure->Min());
        }
        TyreStuff::TyresBlown = setting == 2;
        for (Ui::OptionButton* axle : {w->FrontTyreAnal, w->RearTyreAnal}) {
          axle->SetValue(true);
          TyreStuff::AnalyseTyres();
          Check();
        }
      }
      TyreStuff::TyresBlown = false;
    }
  }
  for (const QString& line : report.Summary()) ADD_FAILURE() << line.toStdString();
}
