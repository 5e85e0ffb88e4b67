// The two gearing input panels and the acceleration results of the Gearing page.
#include "app/rvd.h"
#include "ui/geometry.h"

namespace {

using Ui::IndexedName;

// Appends the number directly, so "Gear" and 1 give "Gear1".
QString numbered(const char* base, int n) { return QLatin1String(base) + QString::number(n); }

// Indexed by gear number. Gears 1 to 6 run from 1320 in steps of 360, and the reverse row at index
// 0 continues that spacing below them: 3120 + 360 = 3480.
constexpr int kRowTop[7] = {3480, 1320, 1680, 2040, 2400, 2760, 3120};  // reverse row first
constexpr int kLabelHeight = 255;
constexpr int kBoxHeight = 315;
constexpr int kSliderWidth = 1935;

// The offset of 30 centres the label on a box in the same row: (315 - 255) / 2 = 30. Callers can
// therefore pass the same top for labels, boxes and sliders.
Ui::Label* label(QWidget* parent, const QString& name, int left, int top, int width, const QString& caption = {}) {
  auto* l = new Ui::Label(parent, name, caption);
  Ui::Place(l, left, top + 30, width, kLabelHeight);
  return l;
}

Ui::TextBox* box(QWidget* parent, const QString& name, int left, int top, int width, const QString& text) {
  auto* b = new Ui::TextBox(parent, name, text);
  Ui::Place(b, left, top, width, kBoxHeight);
  b->SetTypedLimit(5);
  return b;
}

// The range is set before the value, so a start such as 4000 is judged against 500 to 7500 and not
// against the range the slider was created with.
Ui::Slider* slider(QWidget* parent, const QString& name, int left, int top, int min, int max, int small, int large,
                   int value) {
  auto* s = new Ui::Slider(parent, name);
  Ui::Place(s, left, top, kSliderWidth, kBoxHeight);
  s->SetMin(min);
  s->SetMax(max);
  s->SetSmallChange(small);
  s->SetLargeChange(large);
  s->SetValue(value);
  return s;
}

const char* const kGearCaptions[7] = {"Reverse", "1st", "2nd", "3rd", "4th", "5th", "6th"};
// The text and slider tables must be kept in step by hand, because the handlers that link the
// controls are connected only after they exist. A ratio slider starts at a thousand times its
// text, as with "1.35" and 1350; a speed slider starts at the same number as its text.
const char* const kRatioStart[7] = {"", "3.5", "2.4", "1.7", "1.35", "1.15", "1"};
const int kRatioSliderStart[7] = {0, 3500, 2400, 1700, 1350, 1150, 1000};
const char* const kSpeedStart[7] = {"", "16", "23", "32", "39", "50", "60"};
const int kSpeedSliderStart[7] = {0, 16, 23, 32, 39, 50, 60};

}  // namespace

// Fills both frames with the same grid but swaps the roles: in CalcSpeeds the ratios are boxes
// with sliders and the speeds are labels, in CalcRatios the reverse. The frames must exist, as
// they are the parents of everything made here.
void RVD::buildGearingPanels() {
  const QString reverseTip = QStringLiteral("KDR does not allow you to change the ratio for reverse, so neither does RVD.");
  // Headings and row captions: GearingLabel 0..14 in CalcSpeeds, 15..29 in CalcRatios.
  Ui::Frame* panels[2] = {CalcSpeeds, CalcRatios};
  // The order of the panels array decides the numbering: CalcSpeeds gets base 0 and CalcRatios
  // base 15, so its last caption is 15 + 14 = 29.
  for (int p = 0; p < 2; ++p) {
    Ui::Frame* panel = panels[p];
    const int base = p * 15;
    GearingLabel[base + 0] = label(panel, IndexedName("GearingLabel", base + 0), 120, 360, 1215, QStringLiteral("Final Drive:"));
    GearingLabel[base + 1] = label(panel, IndexedName("GearingLabel", base + 1), 120, 840, 615, QStringLiteral("Gear"));
    GearingLabel[base + 2] = label(panel, IndexedName("GearingLabel", base + 2), 840, 840, 555, QStringLiteral("Ratio"));
    GearingLabel[base + 3] = label(panel, IndexedName("GearingLabel", base + 3), 3360, 840, 975, QStringLiteral("Speed"));
    GearingLabel[base + 4] = label(panel, IndexedName("GearingLabel", base + 4), 4440, 600, 1935, QStringLiteral("Engine Speed..."));
    GearingLabel[base + 5] = label(panel, IndexedName("GearingLabel", base + 5), 4440, 840, 915, QStringLiteral("After"));
    GearingLabel[base + 6] = label(panel, IndexedName("GearingLabel", base + 6), 5400, 840, 975, QStringLiteral("Before"));
    GearingLabel[base + 7] = label(panel, IndexedName("GearingLabel", base + 7), 6480, 600, 975, QStringLiteral("Torque at Wheels"));
    GearingLabel[base + 7]->setWordWrap(true);
    // Placed a second time because the helper's height of 255 fits one line only. The wrapped
    // heading gets 495 and ends at 1095, above the first gear row at 1320.
    Ui::Place(GearingLabel[base + 7], 6480, 600, 975, 495);
    // Gears 1 to 6 take base + 8 to base + 13, which leaves base + 14 for the reverse row.
    for (int g = 1; g <= 6; ++g)
      GearingLabel[base + 7 + g] =
          label(panel, IndexedName("GearingLabel", base + 7 + g), 120, kRowTop[g], 615, QString::fromUtf8(kGearCaptions[g]));
    GearingLabel[base + 14] = label(panel, IndexedName("GearingLabel", base + 14), 120, kRowTop[0], 735, QStringLiteral("Reverse"));
  }

  // "Ratios ==> Speeds".
  GearF = box(CalcSpeeds, QStringLiteral("GearF"), 1440, 360, 555, QStringLiteral("4"));
  // Positions are thousandths, so the range is 0.5 to 7.5, the steps are 0.1 and 0.5, and 4000
  // matches the "4" in the box.
  Select_FinalDrive1 = slider(CalcSpeeds, QStringLiteral("Select_FinalDrive1"), 2040, 360, 500, 7500, 100, 500, 4000);
  for (int g = 1; g <= 6; ++g) {
    const int top = kRowTop[g];
    Gear[g] = box(CalcSpeeds, numbered("Gear", g), 840, top, 555, QString::fromUtf8(kRatioStart[g]));
    // Same range as the final drive, but with finer steps of 0.01 and 0.1.
    Select_Ratio[g] = slider(CalcSpeeds, numbered("Select_Ratio", g), 1440, top, 500, 7500, 10, 100, kRatioSliderStart[g]);
    Speed[g] = label(CalcSpeeds, numbered("Speed", g), 3360, top, 1035);
    // One entry for each pair of neighbouring gears, shown in the row of the higher one: RAC[1]
    // stands beside 2nd gear. First gear has no lower neighbour, so its cell under "After" stays
    // empty.
    if (g >= 2) RAC[g - 1] = label(CalcSpeeds, numbered("RAC", g - 1), 4440, top, 915);
    RPM[g] = label(CalcSpeeds, numbered("RPM", g), 5400, top, 1035);
    Torque[g] = label(CalcSpeeds, numbered("Torque", g), 6480, top, 1035);
  }
  // The reverse row has labels only, with no box or slider, and the tooltip tells the user why.
  GearR = label(CalcSpeeds, QStringLiteral("GearR"), 840, kRowTop[0], 555);
  GearR->setToolTip(reverseTip);
  SpeedR = label(CalcSpeeds, QStringLiteral("SpeedR"), 3360, kRowTop[0], 1035);
  RPMR = label(CalcSpeeds, QStringLiteral("RPMR"), 5400, kRowTop[0], 1035);
  TorqueR = label(CalcSpeeds, QStringLiteral("TorqueR"), 6480, kRowTop[0], 1035);

  // "Speeds ==> Ratios".
  B_Final = box(CalcRatios, QStringLiteral("B_Final"), 1440, 360, 555, QStringLiteral("4"));
  Select_FinalDrive2 = slider(CalcRatios, QStringLiteral("Select_FinalDrive2"), 2040, 360, 500, 7500, 100, 500, 4000);
  for (int g = 1; g <= 6; ++g) {
    const int top = kRowTop[g];
    B_Gear[g] = label(CalcRatios, numbered("B_Gear", g), 840, top, 555);
    // Whole speeds from 1 to 200, moved in steps of 1 or 5, with no thousandths as on the ratio
    // sliders.
    Select_Speed[g] = slider(CalcRatios, numbered("Select_Speed", g), 1440, top, 1, 200, 1, 5, kSpeedSliderStart[g]);
    B_Speed[g] = box(CalcRatios, numbered("B_Speed", g), 3360, top, 495, QString::fromUtf8(kSpeedStart[g]));
    Label_SPD[g] = label(CalcRatios, numbered("Label_SPD", g), 3840, top, 555, QStringLiteral("m/s"));
    // Same shift by one as RAC in the other panel.
    if (g >= 2) B_RAC[g - 1] = label(CalcRatios, numbered("B_RAC", g - 1), 4440, top, 915);
    B_RPM[g] = label(CalcRatios, numbered("B_RPM", g), 5400, top, 1035);
    B_Torque[g] = label(CalcRatios, numbered("B_Torque", g), 6480, top, 1035);
  }
  GearR2 = label(CalcRatios, QStringLiteral("GearR2"), 840, kRowTop[0], 555);
  GearR2->setToolTip(reverseTip);
  SpeedR2 = label(CalcRatios, QStringLiteral("SpeedR2"), 3360, kRowTop[0], 1035);
  RPMR2 = label(CalcRatios, QStringLiteral("RPMR2"), 5400, kRowTop[0], 1035);
  B_TorqueR = label(CalcRatios, QStringLiteral("B_TorqueR"), 6480, kRowTop[0], 1035);
}

void RVD::buildAccelerationResults() {
  // Headings GearingLabel 30..37 ("0-1:" .. "0-5:", "v-max", "0-6:", "0-7:") with
  // their results AccDataLabel 0..9. A speed target's time stands at the right
  // of its heading's row. A distance heading ("Quarter mile ET:") fills a row
  // of its own, with the time and then "@ speed" on the two rows below it.
  struct Row { int heading; const char* caption; int result; };
  // The position in this table is the row on screen. A -1 means the row has no heading or no
  // result; six rows have both, two have a heading only and four a result only.
  const Row rows[] = {{30, "0-1:", 0},     {31, "0-2:", 1},     {32, "0-3:", 2},      {33, "0-4:", 3},
                      {34, "0-5:", 4},     {35, "v-max", 5},    {36, "0-6:", -1},     {-1, nullptr, 6},
                      {-1, nullptr, 7},    {37, "0-7:", -1},    {-1, nullptr, 8},     {-1, nullptr, 9}};
  constexpr int kLeft = 45, kWidth = 1605, kFirstTop = 300, kPitch = 285;
  // The count must match the table. The last row's label starts at 300 + 11 * 285 + 30 = 3465 and
  // ends at 3720, inside the frame's height of 3855.
  for (int i = 0; i < 12; ++i) {
    const Row& r = rows[i];
    const int top = kFirstTop + i * kPitch;
    if (r.heading >= 0)
      GearingLabel[r.heading] =
          label(ShowAcc, IndexedName("GearingLabel", r.heading), kLeft, top, kWidth, QString::fromUtf8(r.caption));
    if (r.result >= 0) {
      AccDataLabel[r.result] = label(ShowAcc, IndexedName("AccDataLabel", r.result), kLeft, top, kWidth);
      // Heading and result cover the same rectangle in a shared row, so the right alignment keeps
      // the time clear of the caption.
      AccDataLabel[r.result]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
}

