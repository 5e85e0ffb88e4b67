// The Aerodynamics page of the main window.
#include <vector>

#include "app/rvd.h"
#include "app/rvd_page_helpers.h"

using namespace RvdPages;
using Ui::IndexedName;

// Builds the page on Page[3] in three passes: the speed and wing controls at the top, the
// remaining frames, then the captions and value labels inside those frames. The last two passes
// are driven by tables, so changing the layout mostly means changing numbers there. Value labels
// start empty and are kept in members so that other code can fill them in.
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
  // Each row is left, top, width and height. The frames keep a gap of 105 in both directions: the
  // first ends at 840 + 735 = 1575 and the next starts at 1680, while 120 + 5775 = 5895 and its
  // neighbour starts at 6000.
  const int places[8][4] = {{120, 840, 4455, 735},   {120, 1680, 5775, 1455}, {6000, 1680, 3495, 1455},
                            {120, 3240, 5775, 1815}, {6000, 3240, 3495, 1815}, {120, 5160, 2835, 2655},
                            {3060, 5160, 2835, 2655}, {6000, 5160, 3495, 2655}};
  // Starts at 1 because AeroPanel[0] already exists and holds the two option buttons; a second
  // frame 0 would replace the pointer and cover them. Entry 0 of both tables keeps the index equal
  // to the panel number.
  for (int i = 1; i < 8; ++i) {
    AeroPanel[i] = new Ui::Frame(page, IndexedName("AeroPanel", i), QString::fromUtf8(captions[i]));
    Ui::Place(AeroPanel[i], places[i][0], places[i][1], places[i][2], places[i][3]);
  }

  // The figures: AeroLabel 3 to 38, each a caption with its value beside it.
  // A frame lays its rows out in columns of `rows` rows each.
  struct Figure {
    const char* caption;
    // Points at the window's own label pointer, not at a label, so the loop below can store the
    // newly made label in that member.
    Ui::Label** value;
    // Object name given to the value label. It is a separate string, so renaming the member does
    // not change it.
    const char* name;
  };
  struct Block {
    // Index into AeroPanel. That frame becomes the parent of the labels, so it has to exist before
    // the blocks are walked.
    int panel;
    // Used as a divisor when the column is worked out, so it must not be zero.
    int rows;
    int captionWidth;
    int valueWidth;
    std::vector<Figure> figures;
    int secondCaptionWidth = 0;  // the second column's, when it differs
    int secondValueWidth = 0;    // likewise
  };
  // The order here fixes the AeroLabel numbers: panel 1 gets 3 to 8, panel 2 gets 9 to 11, panel 3
  // gets 12 to 19, and so on up to 38. A figure inserted in the middle shifts the number of each
  // caption after it.
  const Block blocks[] = {
      {1, 3, 1380, 1080,
       {{"Drag:", &Aero_TotalDrag, "Aero_TotalDrag"},
        {"Lift:", &Aero_TotalLift, "Aero_TotalLift"},
        {"Lift/Drag Ratio:", &Aero_TotalLDR, "Aero_TotalLDR"},
        {"Rolling Resistance:", &Aero_RR, "Aero_RR"},
        {"Resistance Split:", &Aero_DragSplit, "Aero_DragSplit"},
        {"Friction:", &Aero_TotalFriction, "Aero_TotalFriction"}},
       1800},
      {2, 3, 1560, 1575,
       {{"Top Speed:", &Aero_TopSpeed, "Aero_TopSpeed"},
        {"Air Temperature:", &Aero_AirTemp, "Aero_AirTemp"},
        {"Air Density:", &Aero_AirDensity, "Aero_AirDensity"}}},
      {3, 4, 1260, 1440,
       {{"Cd:", &Aero_BodyCd, "Aero_BodyCd"},
        {"Cl:", &Aero_BodyCl, "Aero_BodyCl"},
        {"Frontal Area:", &Aero_FrontalArea, "Aero_FrontalArea"},
        {"CdA:", &Aero_BodyCdA, "Aero_BodyCdA"},
        {"Air Drag:", &Aero_BodyAirDrag, "Aero_BodyAirDrag"},
        {"Lift:", &Aero_BodyLift, "Aero_BodyLift"},
        {"Lift/Drag Ratio:", &Aero_BodyLDR, "Aero_BodyLDR"},
        {"Weight Multiple:", &Aero_WeightMultiple, "Aero_WeightMultiple"}},
       1440, 1200},
      {4, 4, 1740, 1395,
       {{"Front Wheels:", &Aero_ForceFrontWheels, "Aero_ForceFrontWheels"},
        {"Rear Wheels:", &Aero_ForceRearWheels, "Aero_ForceRearWheels"},
        {"Force Distribution:", &Aero_ForceDistribution, "Aero_ForceDistribution"},
        {"Aero Distribution:", &Aero_AeroDistribution, "Aero_AeroDistribution"}}},
      {5, 5, 1440, 1080,
       {{"CdA:", &Aero_UndertrayCdA, "Aero_UndertrayCdA"},
        {"ClA:", &Aero_UndertrayClA, "Aero_UndertrayClA"},
        {"Drag:", &Aero_UndertrayDrag, "Aero_UndertrayDrag"},
        {"Lift:", &Aero_UndertrayLift, "Aero_UndertrayLift"},
        {"Lift/Drag Ratio:", &Aero_UndertrayLDR, "Aero_UndertrayLDR"}}},
      {6, 5, 1440, 1080,
       {{"CdA:", &Aero_FrontWingCdA, "Aero_FrontWingCdA"},
        {"ClA:", &Aero_FrontWingClA, "Aero_FrontWingClA"},
        {"Drag:", &Aero_FrontWingDrag, "Aero_FrontWingDrag"},
        {"Lift:", &Aero_FrontWingLift, "Aero_FrontWingLift"},
        {"Lift/Drag Ratio:", &Aero_FrontWingLDR, "Aero_FrontWingLDR"}}},
      {7, 5, 1440, 1740,
       {{"CdA:", &Aero_RearWingCdA, "Aero_RearWingCdA"},
        {"ClA:", &Aero_RearWingClA, "Aero_RearWingClA"},
        {"Drag:", &Aero_RearWingDrag, "Aero_RearWingDrag"},
        {"Lift:", &Aero_RearWingLift, "Aero_RearWingLift"},
        {"Lift/Drag Ratio:", &Aero_RearWingLDR, "Aero_RearWingLDR"}}},
  };
  // Numbers 0 to 2 are taken by the speed and wing captions above. The count runs on from block to
  // block and is not reset.
  int index = 3;
  for (const Block& b : blocks) {
    for (size_t i = 0; i < b.figures.size(); ++i, ++index) {
      const int col = static_cast<int>(i) / b.rows;
      // The step uses the first column's widths, since that is the column being passed. In panel 1
      // the second column starts at 240 + 1380 + 1080 + 120 = 2820.
      const int left = 240 + col * (b.captionWidth + b.valueWidth + 120);
      // Columns fill downwards: with 3 rows, figure 4 lands in column 1, row 1, at 360 + 345 =
      // 705.
      const int top = 360 + (static_cast<int>(i) % b.rows) * 345;
      // A zero second width means the first column's width applies. In panel 1 the wider caption
      // of 1800 puts the value at 2820 + 1800 = 4620, and it ends at 5700, inside the frame's
      // 5775.
      const int captionWidth = (col == 1 && b.secondCaptionWidth > 0) ? b.secondCaptionWidth : b.captionWidth;
      const int valueWidth = (col == 1 && b.secondValueWidth > 0) ? b.secondValueWidth : b.valueWidth;
      const Figure& f = b.figures[i];
      AeroLabel[index] = MakeLabel(AeroPanel[b.panel], IndexedName("AeroLabel", index), left, top,
                                   QString::fromUtf8(f.caption), captionWidth);
      *f.value = MakeLabel(AeroPanel[b.panel], QLatin1String(f.name), left + captionWidth, top, QString(),
                           valueWidth);
    }
  }
}
