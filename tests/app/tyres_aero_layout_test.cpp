// The Tyres and Aerodynamics pages' value labels hold their widest texts:
// every value fits its label, and every label lies within its frame.
#include "tyres_aero_fixture.h"

#include <QFontMetrics>

#include <map>

using namespace TyresAeroTest;
using Units::DisplayQuantity;

namespace {

struct Layout : Fixture {
  // Label name -> the text that overflows most, and by how many pixels.
  std::map<QString, std::pair<int, QString>> overflows;

  void Check() {
    for (QWidget* page : {static_cast<QWidget*>(w->Page[2]), static_cast<QWidget*>(w->Page[3])})
      for (auto* l : page->findChildren<Ui::Label*>()) {
        if (!l->isVisibleTo(page)) continue;
        const int need = l->fontMetrics().horizontalAdvance(l->text());
        const QWidget* parent = l->parentWidget();
        const int over = std::max(need - l->width(), l->x() + std::min(need, l->width()) - parent->width());
        auto& worst = overflows[l->objectName()];
        if (over > worst.first) worst = {over, l->text()};
      }
  }
};

}  // namespace

TEST_F(Layout, ValuesFitTheirLabelsInEveryUnit) {
  const char* cars[] = {"Nerra Sprint", "Strada Premier", "Zenta Racer", "Valto Coupe", "Bolt Single"};
  for (const char* car : cars) {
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
  for (const auto& [name, worst] : overflows)
    if (worst.first > 0)
      ADD_FAILURE() << name.toStdString() << ": \"" << worst.second.toStdString() << "\" by " << worst.first << " px";
}
