// The Aerodynamics page of the main window.
#include "app/rvd.h"
#include "app/rvd_page_helpers.h"

using namespace RvdPages;

void RVD::buildAeroPage() {
  QWidget* page = Page[3];
  AeroLabel[0] = MakeLabel(page, IndexedName("AeroLabel", 0), 240, 120, QStringLiteral("Car Speed:"));
  AeroSpeed = MakeLabel(page, QStringLiteral("AeroSpeed"), 2400, 120, QString(), 1455);
  Select_AeroSpeed = MakeSlider(page, QStringLiteral("Select_AeroSpeed"), 120, 360, 3735, 0, 200, 1, 10, 40);

  AeroPanel[0] = new Ui::Frame(page, IndexedName("AeroPanel", 0), QStringLiteral("Speed Selection"));
  Ui::Place(AeroPanel[0], 120, 840, 4455, 735);
  UseSliderSpeed = new Ui::OptionButton(AeroPanel[0], QStringLiteral("UseSliderSpeed"), QStringLiteral("Slider Speed"));
  Ui::Place(UseSliderSpeed, 120, 300, 1935, 315);
  UseFixedSpeed = new Ui::OptionButton(AeroPanel[0], QStringLiteral("UseFixedSpeed"), QStringLiteral("Top Speed"));
  Ui::Place(UseFixedSpeed, 2280, 300, 1935, 315);
  UseSliderSpeed->setChecked(true);

  AeroLabel[1] = MakeLabel(page, IndexedName("AeroLabel", 1), 5880, 120, QStringLiteral("Front Wing Angle:"), 2400);
  WingAngleFront = MakeLabel(page, QStringLiteral("WingAngleFront"), 8400, 120, QString(), 1095);
  AeroLabel[2] = MakeLabel(page, IndexedName("AeroLabel", 2), 5880, 720, QStringLiteral("Rear Wing Angle:"), 2400);
  WingAngleRear = MakeLabel(page, QStringLiteral("WingAngleRear"), 8400, 720, QString(), 1095);
  Select_FrontWingAngle = MakeSlider(page, QStringLiteral("Select_FrontWingAngle"), 5760, 360, 3735, 0, 15, 1, 3, 7);
  Select_RearWingAngle = MakeSlider(page, QStringLiteral("Select_RearWingAngle"), 5760, 960, 3735, 0, 30, 1, 3, 14);

  const char* captions[8] = {"Speed Selection", "Totals", "Misc Info", "Body Info", "Force Distribution Info",
                             "Undertay Info", "Front Wing Info", "Rear Wing Info"};
  const int places[8][4] = {{120, 840, 4455, 735},   {120, 1680, 5775, 1455}, {6000, 1680, 3495, 1455},
                            {120, 3240, 5775, 1815}, {6000, 3240, 3495, 1815}, {120, 5160, 2835, 2655},
                            {3060, 5160, 2835, 2655}, {6000, 5160, 3495, 2655}};
  for (int i = 1; i < 8; ++i) {
    AeroPanel[i] = new Ui::Frame(page, IndexedName("AeroPanel", i), QString::fromUtf8(captions[i]));
    Ui::Place(AeroPanel[i], places[i][0], places[i][1], places[i][2], places[i][3]);
  }
}
