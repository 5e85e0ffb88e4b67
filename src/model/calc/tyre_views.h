#pragma once
// The two pictures of the analysed tyre as drawing commands: the contact
// patch seen from above on a 0.1 m grid, and the tyre seen from the side,
// sunk into the ground by its deflection. Coordinates are twips with the
// origin at the top left and y growing downwards; colours are 0x00BBGGRR.
// Each list is complete: it hides its picture, clears it, draws, and shows
// it again; the caller replays it on the picture as it stands.
#include <cstdint>
#include <vector>

#include "ui/calc/draw_command.h"

namespace TyreViews {

constexpr uint32_t kBlack = Drawing::kBlack;
constexpr uint32_t kWhite = Drawing::kWhite;
constexpr uint32_t kRed = Drawing::kRed;

// Patch view: 4250 x 3075 twips. Side view: ground line at y = 2800, wheel
// centre at x = 1530, 3135 twips wide.
constexpr double kPatchViewWidth = 4250;
constexpr double kPatchViewHeight = 3075;
constexpr double kGroundY = 2800;
constexpr double kWheelX = 1530;
constexpr double kSideViewWidth = 3135;
constexpr double kGroundBottom = 3135;  // lower edge of the ground box

// The analysed tyre and the two zoom bars.
struct TyreViewInput {
  int zoomCPS = 40;        // ZoomCPS value, 10 to 100 (larger shows the patch smaller)
  int zoomSideOn = 130;    // ZoomSideOn value, 100 to 750
  double patchWidth = 0;   // m
  double patchLength = 0;  // m
  double deflection = 0;   // m
  double unloadedRadius = 0;  // m
  double rimRatio = 0;     // rim radius / unloaded radius (FRimRatio or RRimRatio)
};

struct TyreViewDrawing {
  // CPS: hide, clear, pen 1, the grid in the foreground colour, the patch as
  // a black box, show.
  std::vector<Drawing::DrawCommand> patchView;
  // SV: hide, clear, the black tyre (solid black fill), its white rim, the
  // white ground below the line (the tyre looks cut there), the red ground
  // line drawn 3 wide, pen 1 and black fill again, show.
  std::vector<Drawing::DrawCommand> sideView;
  double scale = 0;        // patch view, twips per metre
  int16_t sideRadius = 0;  // side view tyre radius, twips
  double sink = 0;         // twips the tyre reaches below the ground line
};

// Rim radius over unloaded radius; 0 for a tyre without radius.
double FrontRimRatio(int16_t wheelSize, double unloadedRadius);
float RearRimRatio(int16_t wheelSize, float unloadedRadius);

// Zoom values outside their bars' ranges are brought into them.
TyreViewDrawing DrawTyreViews(const TyreViewInput& in);

}  // namespace TyreViews
