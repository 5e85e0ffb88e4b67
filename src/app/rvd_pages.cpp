// The blocks of the main window's four pages.
#include "app/rvd.h"
#include "ui/geometry.h"

namespace {

// Joins base and index with an underscore, so name("InfoPanel", 2) gives "InfoPanel_2".
QString name(const char* base, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index); }

// 0xFFFFFF: all three colour bytes are 255, so the byte order makes no difference.
constexpr uint32_t kWhite = 16777215;

Ui::DrawingSurface* whiteSurface(QWidget* parent, const char* objName, int left, int top, int width, int height,
                                 const QString& toolTip) {
  auto* s = new Ui::DrawingSurface(parent, QLatin1String(objName));
  Ui::Place(s, left, top, width, height);
  s->SetBackColor(kWhite);
  s->setToolTip(toolTip);
  return s;
}

// The height is fixed at 375. The range is set before the value, because a value outside the
// slider's range goes to the nearer end.
Ui::Slider* slider(QWidget* parent, const char* objName, int left, int top, int width, int min, int max, int small,
                   int large, int value) {
  auto* s = new Ui::Slider(parent, QLatin1String(objName));
  Ui::Place(s, left, top, width, 375);
  s->SetMin(min);
  s->SetMax(max);
  s->SetSmallChange(small);
  s->SetLargeChange(large);
  s->SetValue(value);
  return s;
}

// One text line high (255). Labels whose text depends on the car or the units are made with an
// empty caption and filled later.
Ui::Label* label(QWidget* parent, const QString& objName, int left, int top, const QString& caption, int width = 2000) {
  auto* l = new Ui::Label(parent, objName, caption);
  Ui::Place(l, left, top, width, 255);
  return l;
}

}  // namespace

// Builds the four panels first, since AboutRVD needs InfoPanel[2] as its parent, then the picture
// and the plot in the gap between the two rows of panels.
void RVD::buildInfoPage() {
  QWidget* page = Page[0];
  // In Qt captions a doubled ampersand shows as a single one; a lone one would mark a shortcut
  // key.
  const char* captions[4] = {"Body", "Engine && Drivetrain", "About KDR Ravendel", "Wheels && Tyres"};
  // Each row is left, top, width, height, in the order of the captions. The upper panels end at
  // 120 + 1575 = 1695 and the lower ones start at 4560, which leaves room for the picture and the
  // plot at 1800.
  const int places[4][4] = {{120, 120, 4815, 1575}, {5040, 120, 4455, 1575}, {120, 4560, 4815, 3255},
                            {5040, 4560, 4455, 3255}};
  for (int i = 0; i < 4; ++i) {
    InfoPanel[i] = new Ui::Frame(page, name("InfoPanel", i), QString::fromUtf8(captions[i]));
    Ui::Place(InfoPanel[i], places[i][0], places[i][1], places[i][2], places[i][3]);
  }
  // Ends at 1800 + 2610 = 4410, above the lower panels at 4560; a taller picture must keep clear
  // of them.
  Info_CarPic = new Ui::ImageBox(page, QStringLiteral("Info_CarPic"), true);
  Ui::Place(Info_CarPic, 120, 1800, 4780, 2610);
  TorquePowerPlot = whiteSurface(page, "TorquePowerPlot", 5040, 1800, 4455, 2655,
                                 QStringLiteral("This graph shows both engine power and torque vs. engine rpm"));
  AboutRVD = new Ui::Label(InfoPanel[2], QStringLiteral("AboutRVD"));
  AboutRVD->setWordWrap(true);
  AboutRVD->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The position is relative to the panel: the text ends at 360 + 2775 = 3135, inside the panel's
  // height of 3255.
  Ui::Place(AboutRVD, 120, 360, 4575, 2775);
}

// Builds the direction choice and the lists at the top, the input panels in the middle and the
// graphs at the bottom. Several widgets share one place, so the raise and hide calls decide what
// is seen at the start.
void RVD::buildGearingPage() {
  QWidget* page = Page[1];
  GearingDirection = new Ui::Frame(page, QStringLiteral("GearingDirection"));
  Ui::Place(GearingDirection, 120, 0, 3975, 735);
  Direction1 = new Ui::OptionButton(GearingDirection, QStringLiteral("Direction1"), QStringLiteral("Ratios ==> Speeds"));
  Ui::Place(Direction1, 120, 300, 1875, 315);
  Direction2 = new Ui::OptionButton(GearingDirection, QStringLiteral("Direction2"), QStringLiteral("Speeds ==> Ratios"));
  Ui::Place(Direction2, 2040, 300, 1875, 315);
  // The starting direction must agree with the panel raised below: ratios to speeds goes with
  // CalcSpeeds.
  Direction1->setChecked(true);

  GearingLabel[38] = label(page, name("GearingLabel", 38), 4320, 120, QStringLiteral("Tyre Type:"), 1455);
  Select_Tyres2 = new Ui::ComboBox(page, QStringLiteral("Select_Tyres2"));
  Ui::Place(Select_Tyres2, 4320, 360, 1455, 315);
  GearingLabel[39] = label(page, name("GearingLabel", 39), 6000, 120, QStringLiteral("Available Graphs/Data:"), 3495);
  Select_Graphs = new Ui::ComboBox(page, QStringLiteral("Select_Graphs"));
  Ui::Place(Select_Graphs, 6000, 360, 3495, 315);

  // The two input panels lie in the same place; the direction brings one to the front.
  CalcRatios = new Ui::Frame(page, QStringLiteral("CalcRatios"), QStringLiteral("Calculate Gear Ratios from Speeds"));
  // Same rectangle as CalcSpeeds below; a change of size or place has to be made in both.
  Ui::Place(CalcRatios, 120, 840, 7575, 3855);
  CalcSpeeds = new Ui::Frame(page, QStringLiteral("CalcSpeeds"), QStringLiteral("Calculate Speeds from Gear Ratios"));
  Ui::Place(CalcSpeeds, 120, 840, 7575, 3855);
  ShowAcc = new Ui::Frame(page, QStringLiteral("ShowAcc"), QStringLiteral("Acceleration"));
  Ui::Place(ShowAcc, 7800, 840, 1695, 3855);
  // Called once the three frames exist, so that they can serve as parents for what goes inside
  // them.
  buildGearingPanels();
  buildAccelerationResults();
  // CalcSpeeds covers CalcRatios at the start, which matches Direction1 being checked.
  CalcSpeeds->raise();

  // The bottom strip, from 4800 to 7815, is shared: SpeedPlot and TractiveEffortPlot lie on the
  // left half, TorquePlot and SpeedTimeGraph on the right half, and AccelerationData spans both.
  // The first two plots start visible.
  SpeedPlot = whiteSurface(page, "SpeedPlot", 120, 4800, 4635, 3015,
                           QStringLiteral("This graph shows engine speed vs. car speed for all available gears"));
  TorquePlot = whiteSurface(page, "TorquePlot", 4845, 4800, 4635, 3015,
                            QStringLiteral("This graph shows wheel torque vs wheel rpm for all available gears"));
  TractiveEffortPlot = whiteSurface(page, "TractiveEffortPlot", 120, 4800, 4635, 3015,
                                    QStringLiteral("This graph shows all the forces acting on the car against time"));
  // An explicit hide is needed: Qt shows a child along with its parent unless the child itself was
  // hidden.
  TractiveEffortPlot->hide();
  SpeedTimeGraph = whiteSurface(page, "SpeedTimeGraph", 4845, 4800, 4635, 3015,
                                QStringLiteral("This graph shows the car speed against time"));
  SpeedTimeGraph->hide();
  AccelerationData = new Ui::MultiLineBox(page, QStringLiteral("AccelerationData"));
  // As wide as both halves together, from 120 to 9495, so it must not be visible at the same time
  // as the plots.
  Ui::Place(AccelerationData, 120, 4800, 9375, 3015);
  AccelerationData->hide();
}

// Creates the speed, pressure and tyre choices at the top and the two analysis frames below them.
// The handlers reach these controls through the member pointers set here.
void RVD::buildTyresPage() {
  QWidget* page = Page[2];
  TyreLabel[0] = label(page, name("TyreLabel", 0), 240, 120, QStringLiteral("Car Speed:"));
  AeroSpeed_TyreTab = label(page, QStringLiteral("AeroSpeed_TyreTab"), 2400, 120, QString(), 1455);
  // Range and start value equal those of Select_AeroSpeed on the Aerodynamics page. The scroll
  // handlers copy the value from one slider to the other, so the two ranges must stay the same.
  Select_AeroSpeed_TyreTab = slider(page, "Select_AeroSpeed_TyreTab", 120, 360, 3735, 0, 200, 1, 10, 40);
  BlowTyres = new Ui::CheckBox(page, QStringLiteral("BlowTyres"), QStringLiteral("Blow Tyres"));
  Ui::Place(BlowTyres, 3960, 120, 1695, 315);

  TyreLabel[1] = label(page, name("TyreLabel", 1), 5880, 120, QStringLiteral("Front tyre pressure:"), 2220);
  Label_PressureF = label(page, QStringLiteral("Label_PressureF"), 8160, 120, QString(), 1335);
  TyreLabel[2] = label(page, name("TyreLabel", 2), 5880, 720, QStringLiteral("Rear tyre pressure:"), 2220);
  Label_PressureR = label(page, QStringLiteral("Label_PressureR"), 8160, 720, QString(), 1335);
  const QString pressureTip = QStringLiteral("Change the pressure to see how this affects deformation.");
  // 0 to 10 is only a starting range for both pressure sliders; loading a car sets the range of
  // that car.
  Select_PressureF = slider(page, "Select_PressureF", 5760, 360, 3735, 0, 10, 1, 10, 0);
  Select_PressureF->setToolTip(pressureTip);
  Select_PressureR = slider(page, "Select_PressureR", 5760, 960, 3735, 0, 10, 1, 10, 0);
  Select_PressureR->setToolTip(pressureTip);

  Select_Tyres = new Ui::ComboBox(page, QStringLiteral("Select_Tyres"));
  Ui::Place(Select_Tyres, 120, 840, 1455, 315);
  FrontTyreAnal = new Ui::OptionButton(page, QStringLiteral("FrontTyreAnal"), QStringLiteral("Analyse Front Tyre"));
  Ui::Place(FrontTyreAnal, 1680, 840, 1815, 315);
  RearTyreAnal = new Ui::OptionButton(page, QStringLiteral("RearTyreAnal"), QStringLiteral("Analyse Rear Tyre"));
  Ui::Place(RearTyreAnal, 3600, 840, 1815, 315);
  // The front tyre is the one analysed until the user chooses the other.
  FrontTyreAnal->setChecked(true);

  TyreGraphAnal = new Ui::Frame(page, QStringLiteral("TyreGraphAnal"), QStringLiteral("Graphical Analysis"));
  // The two frames are stacked: this one ends at 1320 + 3855 = 5175 and the next starts at 5280.
  Ui::Place(TyreGraphAnal, 120, 1320, 9375, 3855);
  TyreNumAnal = new Ui::Frame(page, QStringLiteral("TyreNumAnal"), QStringLiteral("Numerical Analysis"));
  Ui::Place(TyreNumAnal, 120, 5280, 9375, 2535);
}

// Creates the speed and wing controls at the top and the eight panels beneath. Panel 0 is made on
// its own because its option buttons need it as their parent; the loop at the end makes the
// others.
void RVD::buildAeroPage() {
  QWidget* page = Page[3];
  AeroLabel[0] = label(page, name("AeroLabel", 0), 240, 120, QStringLiteral("Car Speed:"));
  AeroSpeed = label(page, QStringLiteral("AeroSpeed"), 2400, 120, QString(), 1455);
  Select_AeroSpeed = slider(page, "Select_AeroSpeed", 120, 360, 3735, 0, 200, 1, 10, 40);

  AeroPanel[0] = new Ui::Frame(page, name("AeroPanel", 0), QStringLiteral("Speed Selection"));
  Ui::Place(AeroPanel[0], 120, 840, 4455, 735);
  UseSliderSpeed = new Ui::OptionButton(AeroPanel[0], QStringLiteral("UseSliderSpeed"), QStringLiteral("Slider Speed"));
  Ui::Place(UseSliderSpeed, 120, 300, 1935, 315);
  UseFixedSpeed = new Ui::OptionButton(AeroPanel[0], QStringLiteral("UseFixedSpeed"), QStringLiteral("Top Speed"));
  Ui::Place(UseFixedSpeed, 2280, 300, 1935, 315);
  // The slider speed is the starting choice, so Select_AeroSpeed is left enabled.
  UseSliderSpeed->setChecked(true);

  AeroLabel[1] = label(page, name("AeroLabel", 1), 5880, 120, QStringLiteral("Front Wing Angle:"), 2400);
  WingAngleFront = label(page, QStringLiteral("WingAngleFront"), 8400, 120, QString(), 1095);
  AeroLabel[2] = label(page, name("AeroLabel", 2), 5880, 720, QStringLiteral("Rear Wing Angle:"), 2400);
  WingAngleRear = label(page, QStringLiteral("WingAngleRear"), 8400, 720, QString(), 1095);
  // The front wing runs from 0 to 15 and starts at 7, the rear from 0 to 30 and starts at 14; both
  // take steps of 1 and 3.
  Select_FrontWingAngle = slider(page, "Select_FrontWingAngle", 5760, 360, 3735, 0, 15, 1, 3, 7);
  Select_RearWingAngle = slider(page, "Select_RearWingAngle", 5760, 960, 3735, 0, 30, 1, 3, 14);

  const char* captions[8] = {"Speed Selection", "Totals", "Misc Info", "Body Info", "Force Distribution Info",
                             "Undertay Info", "Front Wing Info", "Rear Wing Info"};
  const int places[8][4] = {{120, 840, 4455, 735},   {120, 1680, 5775, 1455}, {6000, 1680, 3495, 1455},
                            {120, 3240, 5775, 1815}, {6000, 3240, 3495, 1815}, {120, 5160, 2835, 2655},
                            {3060, 5160, 2835, 2655}, {6000, 5160, 3495, 2655}};
  // Starts at 1 because AeroPanel[0] already exists. Starting at 0 would lay a second frame over
  // it and lose the pointer to the one that holds the option buttons. Row 0 of both tables is
  // there to keep the indices in step with the panel numbers.
  for (int i = 1; i < 8; ++i) {
    AeroPanel[i] = new Ui::Frame(page, name("AeroPanel", i), QString::fromUtf8(captions[i]));
    Ui::Place(AeroPanel[i], places[i][0], places[i][1], places[i][2], places[i][3]);
  }
}
