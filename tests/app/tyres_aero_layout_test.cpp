// The Tyres and Aerodynamics pages hold their widest texts: with every car, in
// every unit, at rest and flat out, every text fits its control and lies
// within its frame.
#include "tyres_aero_fixture.h"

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
    }
  }
  for (const QString& line : report.Summary()) ADD_FAILURE() << line.toStdString();
}
