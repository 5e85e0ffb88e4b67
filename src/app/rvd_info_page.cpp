// The Info page of the main window.
#include "app/rvd.h"
#include "app/rvd_page_helpers.h"

using namespace RvdPages;

void RVD::buildInfoPage() {
  QWidget* page = Page[0];
  const char* captions[4] = {"Body", "Engine && Drivetrain", "About KDR Ravendel", "Wheels && Tyres"};
  const int places[4][4] = {{120, 120, 4815, 1575}, {5040, 120, 4455, 1575}, {120, 4560, 4815, 3255},
                            {5040, 4560, 4455, 3255}};
  for (int i = 0; i < 4; ++i) {
    InfoPanel[i] = new Ui::Frame(page, IndexedName("InfoPanel", i), QString::fromUtf8(captions[i]));
    Ui::Place(InfoPanel[i], places[i][0], places[i][1], places[i][2], places[i][3]);
  }
  Info_CarPic = new Ui::ImageBox(page, QStringLiteral("Info_CarPic"), true);
  Ui::Place(Info_CarPic, 120, 1800, 4780, 2610);
  TorquePowerPlot = WhiteSurface(page, "TorquePowerPlot", 5040, 1800, 4455, 2655,
                                 QStringLiteral("This graph shows both engine power and torque vs. engine rpm"));
  AboutRVD = new Ui::Label(InfoPanel[2], QStringLiteral("AboutRVD"));
  AboutRVD->setWordWrap(true);
  AboutRVD->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Ui::Place(AboutRVD, 120, 360, 4575, 2775);
}
