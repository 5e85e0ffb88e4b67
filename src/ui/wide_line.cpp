#include "ui/wide_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ui {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMaxPenWidth = 1e6;

// Cuts the segment (a, b) to the side of `bound` that `keepAbove` names, along
// the coordinate u (v is the other one). False when nothing is left.
bool cut(long double& au, long double& av, long double& bu, long double& bv, long double bound, bool keepAbove) {
  const bool aIn = keepAbove ? au >= bound : au <= bound;
  const bool bIn = keepAbove ? bu >= bound : bu <= bound;
  if (aIn && bIn) return true;
  if (!aIn && !bIn) return false;
  // One end on each side, so bu != au.
  const long double v = av + (bound - au) * (bv - av) / (bu - au);
  if (aIn) {
    bu = bound;
    bv = v;
  } else {
    au = bound;
    av = v;
  }
  return true;
}

// The part of the segment inside the rectangle. The sums and products of any
// two doubles stay finite in long double.
bool clip(long double& ax, long double& ay, long double& bx, long double& by, long double left, long double top,
          long double right, long double bottom) {
  return cut(ax, ay, bx, by, left, true) && cut(ax, ay, bx, by, right, false) && cut(ay, ax, by, bx, top, true) &&
         cut(ay, ax, by, bx, bottom, false);
}

// The first index k in [lo, hi] whose pixel centre k + 0.5 lies after v.
int firstCentreAfter(double v, int lo, int hi) {
  const double k = std::floor(v - 0.5) + 1;
  return k <= lo ? lo : (k >= hi ? hi : static_cast<int>(k));
}

// The capsule of radius r around (a, b), row by row: in each row the union of
// the two end discs and the band beside the segment, one run of pixels.
//
// The band is the points p with 0 <= (p - a).d <= |d|^2 (beside the segment,
// not beyond an end) and |(p - a) x d| <= r |d| (within r of its line), d =
// b - a. Along the row at y each condition holds on an interval of x whose
// ends move linearly with y: x = ax + (y - ay) slope + offset.
void fillCapsule(const PixelBuffer& pic, double ax, double ay, double bx, double by, double r, uint32_t pixel) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double r2 = r * r;
  // Beside the segment: ends at slopeAlong (y - ay) and that plus spanAlong.
  const bool alongBounds = dx != 0;
  const double slopeAlong = alongBounds ? -dy / dx : 0, spanAlong = alongBounds ? len2 / dx : 0;
  // Within r of its line: ends at slopeAcross (y - ay) -+ halfAcross.
  const bool acrossBounds = dy != 0;
  const double slopeAcross = acrossBounds ? dx / dy : 0;
  const double halfAcross = acrossBounds ? r * std::sqrt(len2) / std::fabs(dy) : 0;
  const double rLen = r * std::sqrt(len2);

  const int row0 = firstCentreAfter(std::min(ay, by) - r, 0, pic.height);
  const int row1 = firstCentreAfter(std::max(ay, by) + r, 0, pic.height);
  for (int j = row0; j < row1; ++j) {
    const double y = j + 0.5;
    double left = kInf, right = -kInf;
    auto disc = [&](double cx, double cy) {
      const double t = y - cy, h2 = r2 - t * t;
      if (h2 < 0) return;
      const double h = std::sqrt(h2);
      left = std::min(left, cx - h);
      right = std::max(right, cx + h);
    };
    disc(ax, ay);
    disc(bx, by);
    if (len2 > 0) {
      const double ey = y - ay;
      double lo = -kInf, hi = kInf;
      if (alongBounds) {
        const double u0 = ey * slopeAlong, u1 = u0 + spanAlong;
        lo = std::min(u0, u1);
        hi = std::max(u0, u1);
      } else if (ey * dy < 0 || ey * dy > len2) {
        lo = kInf;
      }
      if (acrossBounds) {
        const double v = ey * slopeAcross;
        lo = std::max(lo, v - halfAcross);
        hi = std::min(hi, v + halfAcross);
      } else if (std::fabs(ey * dx) > rLen) {
        lo = kInf;
      }
      if (lo <= hi) {
        left = std::min(left, ax + lo);
        right = std::max(right, ax + hi);
      }
    }
    if (!(left < right)) continue;
    const int i0 = firstCentreAfter(left, 0, pic.width), i1 = firstCentreAfter(right, 0, pic.width);
    uint32_t* line = pic.bits + static_cast<std::ptrdiff_t>(j) * pic.stride;
    std::fill(line + i0, line + i1, pixel);
  }
}

}  // namespace

void FillRoundCappedLine(const PixelBuffer& pic, double x1, double y1, double x2, double y2, double penWidth,
                         uint32_t pixel) {
  if (!pic.bits || pic.width <= 0 || pic.height <= 0) return;
  if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) return;
  if (!(std::isfinite(penWidth) && penWidth > 0)) return;
  const double r = std::min(penWidth, kMaxPenWidth) / 2;
  // Nothing beyond r of the picture lights a pixel of it, so the segment is
  // first cut to the picture widened by a little more than r: what is left
  // stays within reach of double arithmetic.
  const double margin = r + 1;
  const double left = -margin, top = -margin, right = pic.width + margin, bottom = pic.height + margin;
  auto inside = [&](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
  if (inside(x1, y1) && inside(x2, y2)) {
    fillCapsule(pic, x1, y1, x2, y2, r, pixel);
    return;
  }
  long double ax = x1, ay = y1, bx = x2, by = y2;
  if (!clip(ax, ay, bx, by, left, top, right, bottom)) return;
  fillCapsule(pic, static_cast<double>(ax), static_cast<double>(ay), static_cast<double>(bx), static_cast<double>(by),
              r, pixel);
}

}  // namespace Ui
