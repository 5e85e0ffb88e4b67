#pragma once
// The two pictures of the analysed tyre as drawing commands: the contact
// patch seen from above on a 0.1 m grid, and the tyre seen from the side,
// sunk into the ground by its deflection. Coordinates are twips with the
// origin at the top left and y growing downwards; colours are 0x00BBGGRR.
// The caller clears each picture and replays its commands in order.
#include <cstdint>
#include <vector>

namespace TyreViews {

constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 16777215;
constexpr uint32_t kRed = 255;

// Patch view: 4250 x 3075 twips. Side view: ground line at y = 2800, wheel
// centre at x = 1530, 3135 twips wide.
constexpr double kPatchViewWidth = 4250;
constexpr double kPatchViewHeight = 3075;
constexpr double kGroundY = 2800;
constexpr double kWheelX = 1530;
constexpr double kSideViewWidth = 3135;
constexpr double kGroundBottom = 3135;  // lower edge of the ground box

enum class DrawKind { Line, Box, Circle };

struct DrawCommand {
  DrawKind kind = DrawKind::Line;
  // Line: from (x1, y1) to (x2, y2). Box: corners (x1, y1) and (x2, y2).
  // Circle: centre (x1, y1) and radius.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double radius = 0;
  bool foreColour = false;  // drawn in the picture's foreground colour; `colour` unused
  uint32_t colour = kBlack;
  int penWidth = 1;
  // Box: filled with its own colour. Circle: filled with `fillColour`.
  bool filled = false;
  uint32_t fillColour = kBlack;
};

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
  std::vector<DrawCommand> patchView;  // CPS
  std::vector<DrawCommand> sideView;   // SV
  double scale = 0;   // patch view, twips per metre
  int16_t sideRadius = 0;  // side view tyre radius, twips
  double sink = 0;    // twips the tyre reaches below the ground line
};

// Rim radius over unloaded radius; 0 for a tyre without radius.
double FrontRimRatio(int16_t wheelSize, double unloadedRadius);
float RearRimRatio(int16_t wheelSize, float unloadedRadius);

// Zoom values outside their bars' ranges are brought into them.
TyreViewDrawing DrawTyreViews(const TyreViewInput& in);

}  // namespace TyreViews
