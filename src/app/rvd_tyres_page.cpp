// The Tyres page of the main window.
#include "app/rvd.h"
#include "app/rvd_page_helpers.h"

using namespace RvdPages;

void RVD::buildTyresPage() {
  QWidget* page = Page[2];
  TyreLabel[0] = MakeLabel(page, IndexedName("TyreLabel", 0), 240, 120, QStringLiteral("Car Speed:"));
  AeroSpeed_TyreTab = MakeLabel(page, QStringLiteral("AeroSpeed_TyreTab"), 2400, 120, QString(), 1455);
  Select_AeroSpeed_TyreTab = MakeSlider(page, QStringLiteral("Select_AeroSpeed_TyreTab"), 120, 360, 3735, 0, 200, 1, 10, 40);
  BlowTyres = new Ui::CheckBox(page, QStringLiteral("BlowTyres"), QStringLiteral("Blow Tyres"));
  Ui::Place(BlowTyres, 3960, 120, 1695, 315);

  TyreLabel[1] = MakeLabel(page, IndexedName("TyreLabel", 1), 5880, 120, QStringLiteral("Front tyre pressure:"), 2220);
  Label_PressureF = MakeLabel(page, QStringLiteral("Label_PressureF"), 8160, 120, QString(), 1335);
  TyreLabel[2] = MakeLabel(page, IndexedName("TyreLabel", 2), 5880, 720, QStringLiteral("Rear tyre pressure:"), 2220);
  Label_PressureR = MakeLabel(page, QStringLiteral("Label_PressureR"), 8160, 720, QString(), 1335);
  const QString pressureTip = QStringLiteral("Change the pressure to see how this affects deformation.");
  Select_PressureF = MakeSlider(page, QStringLiteral("Select_PressureF"), 5760, 360, 3735, 0, 10, 1, 10, 0);
  Select_PressureF->setToolTip(pressureTip);
  Select_PressureR = MakeSlider(page, QStringLiteral("Select_PressureR"), 5760, 960, 3735, 0, 10, 1, 10, 0);
  Select_PressureR->setToolTip(pressureTip);

  Select_Tyres = new Ui::ComboBox(page, QStringLiteral("Select_Tyres"));
  Ui::Place(Select_Tyres, 120, 840, 1455, 315);
  FrontTyreAnal = new Ui::OptionButton(page, QStringLiteral("FrontTyreAnal"), QStringLiteral("Analyse Front Tyre"));
  Ui::Place(FrontTyreAnal, 1680, 840, 1815, 315);
  RearTyreAnal = new Ui::OptionButton(page, QStringLiteral("RearTyreAnal"), QStringLiteral("Analyse Rear Tyre"));
  Ui::Place(RearTyreAnal, 3600, 840, 1815, 315);
  FrontTyreAnal->setChecked(true);

  TyreGraphAnal = new Ui::Frame(page, QStringLiteral("TyreGraphAnal"), QStringLiteral("Graphical Analysis"));
  Ui::Place(TyreGraphAnal, 120, 1320, 9375, 3855);
  TyreNumAnal = new Ui::Frame(page, QStringLiteral("TyreNumAnal"), QStringLiteral("Numerical Analysis"));
  Ui::Place(TyreNumAnal, 120, 5280, 9375, 2535);
}
