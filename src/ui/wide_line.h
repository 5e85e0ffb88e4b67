#pragma once
// Wide round-capped lines filled straight into a picture's pixels.
//
// The graphs draw thousands of short lines with a round-capped pen two or more
// device pixels wide. The painter builds each one as a general path (an
// outline with curved caps, flattened, then scan-converted), which costs far
// more than the few pixels it lights. This fill lights exactly the pixels the
// painter lights for such a line, aliased, on a 32-bit picture with no clip
// but its own edges:
// - the outline is the painter's: the two sides at half the pen width, each
//   cap two cubic quarter arcs, the arcs flattened by halving until flat;
// - corners are rounded to 1/64 pixel and the rows and columns are sampled at
//   pixel centres with the painter's fixed-point rules.
// Every decision on the way (a flatness test, a rounding of a corner, the
// direction of the outline) is checked for a margin far above the rounding of
// the arithmetic. When one falls within it the fill draws nothing and returns
// false: the caller then draws that line with the painter, so the picture is
// the painter's in every case.
#include <cstdint>

namespace Ui {

struct PixelBuffer {
  uint32_t* bits = nullptr;
  int stride = 0;  // pixels per row
  int width = 0;
  int height = 0;
};

// The line from (x1, y1) to (x2, y2), in device pixels with the origin at the
// top left corner of the picture, of a pen `penWidth` device pixels wide
// (more than 1), in the 0xAARRGGBB value `pixel`. False: nothing was drawn
// and the painter must draw it.
bool FillRoundCappedLine(const PixelBuffer& picture, double x1, double y1, double x2, double y2, double penWidth,
                         uint32_t pixel);

}  // namespace Ui
