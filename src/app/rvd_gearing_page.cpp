// The Gearing page of the main window.
#include "app/rvd.h"
#include "app/rvd_page_helpers.h"

using namespace RvdPages;
using Ui::IndexedName;

// Builds the page on Page[1] from the top down: direction switch and lists, then the input panels
// and acceleration frame, then the graphs. Several controls share the same space, so which are
// raised or hidden here decides what is seen first.
void RVD::buildGearingPage() {
  QWidget* page = Page[1];
  GearingDirection = new Ui::Frame(page, QStringLiteral("GearingDirection"));
  Ui::Place(GearingDirection, 120, 0, 3975, 735);
  Direction1 = new Ui::OptionButton(GearingDirection, QStringLiteral("Direction1"), QStringLiteral("Ratios ==> Speeds"));
  Ui::Place(Direction1, 60, 300, 1950, 315);
  Direction2 = new Ui::OptionButton(GearingDirection, QStringLiteral("Direction2"), QStringLiteral("Speeds ==> Ratios"));
  Ui::Place(Direction2, 2010, 300, 1950, 315);
  // Has to agree with the panel raised further down: this direction belongs to CalcSpeeds.
  Direction1->setChecked(true);

  // GearingLabel numbers 0 to 37 are used by the two builders called below, so the page's own
  // captions continue at 38.
  GearingLabel[38] = MakeLabel(page, IndexedName("GearingLabel", 38), 4320, 120, QStringLiteral("Tyre Type:"), 1455);
  Select_Tyres2 = new Ui::ComboBox(page, QStringLiteral("Select_Tyres2"));
  Ui::Place(Select_Tyres2, 4320, 360, 1455, 315);
  GearingLabel[39] = MakeLabel(page, IndexedName("GearingLabel", 39), 6000, 120, QStringLiteral("Available Graphs/Data:"), 3495);
  Select_Graphs = new Ui::ComboBox(page, QStringLiteral("Select_Graphs"));
  Ui::Place(Select_Graphs, 6000, 360, 3495, 315);

  // The two input panels lie in the same place; the direction brings one to the front.
  CalcRatios = new Ui::Frame(page, QStringLiteral("CalcRatios"), QStringLiteral("Calculate Gear Ratios from Speeds"));
  Ui::Place(CalcRatios, 120, 840, 7575, 3855);
  CalcSpeeds = new Ui::Frame(page, QStringLiteral("CalcSpeeds"), QStringLiteral("Calculate Speeds from Gear Ratios"));
  Ui::Place(CalcSpeeds, 120, 840, 7575, 3855);
  ShowAcc = new Ui::Frame(page, QStringLiteral("ShowAcc"), QStringLiteral("Acceleration"));
  Ui::Place(ShowAcc, 7800, 840, 1695, 3855);
  // Both builders place their labels and boxes inside the three frames above, so the frames must
  // be created first.
  buildGearingPanels();
  buildAccelerationResults();
  // Makes the starting panel independent of the order in which the two frames were created.
  CalcSpeeds->raise();

  SpeedPlot = WhiteSurface(page, "SpeedPlot", 120, 4800, 4635, 3015,
                           QStringLiteral("This graph shows engine speed vs. car speed for all available gears"));
  TorquePlot = WhiteSurface(page, "TorquePlot", 4845, 4800, 4635, 3015,
                            QStringLiteral("This graph shows wheel torque vs wheel rpm for all available gears"));
  // Takes the same place as SpeedPlot, as SpeedTimeGraph does with TorquePlot. Both start hidden,
  // so the first pair is visible.
  TractiveEffortPlot = WhiteSurface(page, "TractiveEffortPlot", 120, 4800, 4635, 3015,
                                    QStringLiteral("This graph shows all the forces acting on the car against time"));
  TractiveEffortPlot->hide();
  SpeedTimeGraph = WhiteSurface(page, "SpeedTimeGraph", 4845, 4800, 4635, 3015,
                                QStringLiteral("This graph shows the car speed against time"));
  SpeedTimeGraph->hide();
  // Spans the width of both graphs, from 120 to 9495, and so also starts hidden.
  AccelerationData = new Ui::TableBox(page, QStringLiteral("AccelerationData"));
  Ui::Place(AccelerationData, 120, 4800, 9375, 3015);
  AccelerationData->hide();
}
