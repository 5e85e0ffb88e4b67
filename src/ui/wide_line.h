#pragma once
// Wide round-capped lines filled straight into a picture's pixels.
//
// The graphs draw thousands of short lines with a round-capped pen two or more
// device pixels wide; through the painter each one becomes a general path
// (an outline with curved caps, flattened, then scan-converted), which costs
// far more than the few pixels it lights. This fill is defined on its own:
//
//   A line of pen width w lights every pixel whose centre lies in the capsule
//   of radius r = w / 2 around the segment (the points within r of some point
//   of the segment: the segment with round caps). A centre on the capsule's
//   border counts only at the bottom and the right: the pixel centre (x, y)
//   is lit when  top < y <= bottom  and  left(y) < x <= right(y),  where
//   [top, bottom] is the capsule's extent down the picture and
//   [left(y), right(y)] its extent along the row at y. So a horizontal line
//   two pixels wide lights exactly two rows and a vertical one two columns,
//   wherever they lie (and the same rows and columns as the painter's pen
//   when the border runs through pixel centres).
//
// The pixels are aliased and opaque (overwritten with `pixel`), clipped to the
// picture, and computed in double arithmetic. Within a row a capsule's pixels
// form one run, found in closed form. Lines sharing an end make a polyline
// with round joins. A line with a non-finite end or a pen width that is not a
// positive finite number draws nothing; pens wider than 1e6 pixels are taken
// as 1e6 pixels wide.
#include <cstdint>

namespace Ui {

struct PixelBuffer {
  uint32_t* bits = nullptr;
  int stride = 0;  // pixels per row
  int width = 0;
  int height = 0;
};

// The line from (x1, y1) to (x2, y2), in pixels with the origin at the top
// left corner of the picture, of a pen `penWidth` pixels wide, in the 32-bit
// value `pixel`.
void FillRoundCappedLine(const PixelBuffer& picture, double x1, double y1, double x2, double y2, double penWidth,
                         uint32_t pixel);

}  // namespace Ui
