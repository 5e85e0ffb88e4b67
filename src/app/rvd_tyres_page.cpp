// The Tyres page of the main window.
#include "app/rvd.h"
#include "app/rvd_page_helpers.h"

using namespace RvdPages;
using Ui::IndexedName;

namespace {

// All three colour bytes are equal, so the grey is the same in either byte order.
constexpr uint32_t kGridGrey = 0xC0C0C0;

// A vertical zoom bar beside a tyre view.
Ui::ScrollBar* ZoomBar(QWidget* parent, const char* objName, int left, int top, int height, int min, int max,
                       int small, int large, int value) {
  auto* bar = new Ui::ScrollBar(parent, QLatin1String(objName), Qt::Vertical);
  Ui::Place(bar, left, top, 255, height);
  // Limits before value, as for the sliders, so that the start value is set within its final
  // range.
  bar->SetMin(min);
  bar->SetMax(max);
  bar->SetSmallChange(small);
  bar->SetLargeChange(large);
  bar->SetValue(value);
  return bar;
}

}  // namespace

// Builds the page from top to bottom: the speed, pressure and tyre controls, then the frames, then
// what goes inside them. Each frame must exist before its contents, which take it as parent and
// are placed relative to it. TyreLabel entries 0 to 18 are filled here, so the array must hold at
// least 19.
void RVD::buildTyresPage() {
  QWidget* page = Page[2];
  TyreLabel[0] = MakeLabel(page, IndexedName("TyreLabel", 0), 240, 120, QStringLiteral("Car Speed:"));
  AeroSpeed_TyreTab = MakeLabel(page, QStringLiteral("AeroSpeed_TyreTab"), 2400, 120, QString(), 1455);
  // Must keep the same range as the Aerodynamics page slider, because the scroll handlers copy
  // values between the two.
  Select_AeroSpeed_TyreTab = MakeSlider(page, QStringLiteral("Select_AeroSpeed_TyreTab"), 120, 360, 3735, 0, 200, 1, 10, 40);
  BlowTyres = new Ui::CheckBox(page, QStringLiteral("BlowTyres"), QStringLiteral("Blow Tyres"));
  Ui::Place(BlowTyres, 3960, 120, 1695, 315);

  TyreLabel[1] = MakeLabel(page, IndexedName("TyreLabel", 1), 5880, 120, QStringLiteral("Front tyre pressure:"), 2220);
  Label_PressureF = MakeLabel(page, QStringLiteral("Label_PressureF"), 8160, 120, QString(), 1335);
  TyreLabel[2] = MakeLabel(page, IndexedName("TyreLabel", 2), 5880, 720, QStringLiteral("Rear tyre pressure:"), 2220);
  Label_PressureR = MakeLabel(page, QStringLiteral("Label_PressureR"), 8160, 720, QString(), 1335);
  const QString pressureTip = QStringLiteral("Change the pressure to see how this affects deformation.");
  // A starting range for both pressure sliders, replaced when a car is loaded.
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
  // The page starts with the front tyre selected for analysis.
  FrontTyreAnal->setChecked(true);

  TyreGraphAnal = new Ui::Frame(page, QStringLiteral("TyreGraphAnal"), QStringLiteral("Graphical Analysis"));
  // Ends at 1320 + 3855 = 5175, just above the numerical frame at 5280.
  Ui::Place(TyreGraphAnal, 120, 1320, 9375, 3855);
  TyreNumAnal = new Ui::Frame(page, QStringLiteral("TyreNumAnal"), QStringLiteral("Numerical Analysis"));
  Ui::Place(TyreNumAnal, 120, 5280, 9375, 2535);

  // Graphical Analysis: each view with its zoom bar on its right and the
  // bar's caption beneath it.
  QWidget* g = TyreGraphAnal;
  // Shared by both views and their zoom bars, so that they line up. The views end at 480 + 3075 =
  // 3555; the zoom captions start at 3570 and end at 3825, inside the frame's height of 3855.
  constexpr int kViewTop = 480, kViewHeight = 3075;
  TyreLabel[3] = MakeLabel(g, IndexedName("TyreLabel", 3), 120, 240, QStringLiteral("Shape of tyre contact patch:"), 4250);
  CPS = WhiteSurface(g, "CPS", 120, kViewTop, 4250, kViewHeight,
                     QStringLiteral("Basic representation of the surface of rubber in contact with the ground."));
  CPS->SetForeColor(kGridGrey);
  // The view ends at 120 + 4250 = 4370, so the bar stands 70 to its right. The zoom runs from 10
  // to 100 and starts at 40.
  ZoomCPS = ZoomBar(g, "ZoomCPS", 4440, kViewTop, kViewHeight, 10, 100, 1, 10, 40);
  TyreLabel[5] = MakeLabel(g, IndexedName("TyreLabel", 5), 3000, kViewTop + kViewHeight + 15,
                           QStringLiteral("Zoom Picture"), 1695);
  // Right-aligned so that the caption ends at the bar's outer edge: 3000 + 1695 = 4695 = 4440 +
  // 255.
  TyreLabel[5]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  TyreLabel[4] = MakeLabel(g, IndexedName("TyreLabel", 4), 4920, 240,
                           QStringLiteral("Shape of deformed tyre (side view):"), 3135);
  SV = WhiteSurface(g, "SV", 4920, kViewTop, 3135, kViewHeight,
                    QStringLiteral("Side view of the tyre showing how deformation affects the rolling radius"));
  // Filled shapes on this view are solid black until the style or colour is changed.
  SV->SetFillStyle(Ui::DrawingSurface::Solid);
  SV->SetFillColor(0);
  // This bar has its own scale, 100 to 750 in steps of 25, so its values can't be compared with
  // those of ZoomCPS.
  ZoomSideOn = ZoomBar(g, "ZoomSideOn", 8130, kViewTop, kViewHeight, 100, 750, 25, 100, 130);
  TyreLabel[6] = MakeLabel(g, IndexedName("TyreLabel", 6), 6690, kViewTop + kViewHeight + 15,
                           QStringLiteral("Zoom Picture"), 1695);
  // Ends at 6690 + 1695 = 8385, the outer edge of the bar at 8130 + 255.
  TyreLabel[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Numerical Analysis: two columns of a caption and its value.
  struct Row {
    const char* caption;
    // The address of the member pointer, not of a label: the labels don't exist yet, and the loop
    // stores each new one through it.
    Ui::Label** value;
    const char* name;
  };
  // The order decides the place: the first six rows fill the left column, the last six the right.
  // A row added or moved also shifts the TyreLabel index of those after it.
  const Row rows[12] = {
      {"Contact patch width:", &CPW, "CPW"},
      {"Contact patch lenth:", &CPL, "CPL"},
      {"Contact patch area:", &CPA, "CPA"},
      {"Contact patch aspect ratio:", &CPAR, "CPAR"},
      {"Front/rear contact patch ratio:", &FRCPR, "FRCPR"},
      {"Coefficient of Grip (Mu):", &MU, "MU"},
      {"Tyre stiffness:", &TS, "TS"},
      {"Tyre frequency:", &TF, "TF"},
      {"Unloaded tyre radius:", &UTR, "UTR"},
      {"Tyre deformation:", &TD, "TD"},
      {"Tyre rolling radius/circumference:", &TRRC, "TRRC"},
      {"Tyre wall height remaining:", &TWH, "TWH"},
  };
  // The second column's values are the longer ones ("27.6 cm / 173.5 cm").
  constexpr int kCaptionLeft[2] = {240, 4440};
  // Each value starts where its caption ends, so a wider caption moves the value to the right. The
  // left column ends at 240 + 2640 + 1440 = 4320, short of the right one at 4440.
  constexpr int kCaptionWidth[2] = {2640, 2880};
  // The right column ends at 4440 + 2880 + 1935 = 9255, within the frame's width of 9375.
  constexpr int kValueWidth[2] = {1440, 1935};
  for (int i = 0; i < 12; ++i) {
    // Row 8, the unloaded radius, gives column 1 and top 360 + 2 * 345 = 1050. The lowest rows
    // start at 2085 and end at 2340, inside the frame's height of 2535.
    const int col = i / 6;
    const int top = 360 + (i % 6) * 345;
    // Entries 0 to 6 are taken by the labels above, so the captions use 7 to 18.
    TyreLabel[7 + i] = MakeLabel(TyreNumAnal, IndexedName("TyreLabel", 7 + i), kCaptionLeft[col], top,
                                 QString::fromUtf8(rows[i].caption), kCaptionWidth[col]);
    *rows[i].value = MakeLabel(TyreNumAnal, QLatin1String(rows[i].name), kCaptionLeft[col] + kCaptionWidth[col], top,
                               QString(), kValueWidth[col]);
  }
}
