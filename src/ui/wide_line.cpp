#include "ui/wide_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Ui {
namespace {

// Control line length of a quarter arc, per unit of radius.
constexpr double kKappa = 0.5522847498;
// Curves are halved until their control points lie this close to the chord.
constexpr double kFlatness = 0.25;
// Halvings of one curve at most.
constexpr int kMaxLevels = 9;
// The winding of every pixel inside an outline built as below (sides, then
// the end cap, then the start cap), in a picture whose y grows downwards.
constexpr int kInsideWinding = -1;
// Coordinates beyond this many pixels are left to the painter.
constexpr double kCoordinateLimit = 1.0e5;

struct Pt {
  double x;
  double y;
};

// Whole parts towards minus infinity, for values far inside the int range,
// without a library call.
inline int floorInt(double v) {
  const int i = static_cast<int>(v);
  return i - (static_cast<double>(i) > v);
}
inline int ceilInt(double v) {
  const int i = static_cast<int>(v);
  return i + (static_cast<double>(i) < v);
}

// A line as the painter keeps one: two points, with lengths and moves applied
// to them in the painter's order of operations.
struct Ln {
  double x1, y1, x2, y2;
  double dx() const { return x2 - x1; }
  double dy() const { return y2 - y1; }
  void setLength(double len) {
    const double old = std::sqrt(dx() * dx() + dy() * dy());
    if (old > 0) {
      const double ux = dx() / old;
      const double uy = dy() / old;
      x2 = x1 + len * ux;
      y2 = y1 + len * uy;
    }
  }
  void translate(double tx, double ty) {
    x1 += tx;
    y1 += ty;
    x2 += tx;
    y2 += ty;
  }
  Ln normalVector() const { return {x1, y1, x1 + dy(), y1 - dx()}; }
};

struct Cubic {
  Pt c1, c2, end;
};

// How the painter halves one quarter arc of a cap, by the arc's direction.
//
// Whether a piece is halved depends only on its shape: the caps of all lines
// of one pen are one quarter arc turned to the line's direction, so the
// pieces follow from the direction and the radius alone. The plans below
// hold, for each narrow range of directions, the ends of the flat pieces as
// multiples of 1/64 of the curve parameter. A range is planned only when
// every decision keeps its side across the whole range with room to spare
// (the measures are Lipschitz in the angle with the constants used below);
// otherwise its arcs are halved one by one as the painter does.
class ArcPlans {
 public:
  static constexpr int kBins = 1 << 15;
  static constexpr double kBinWidth = 2 * M_PI / kBins;

  explicit ArcPlans(double radius)
      : radius_(radius), masks_(2 * kBins, 0), inner_(2 * kBins, 0.0f), states_(2 * kBins, kUnknown) {}
  double Radius() const { return radius_; }

  // The range of directions an angle in radians falls in; a half turn is
  // kBins / 2 ranges.
  static int Bin(double angle) { return floorInt(angle * (1 / kBinWidth)) & (kBins - 1); }

  // The piece ends of quarter `quarter` (0: from the side to the tip, 1: from
  // the tip to the other side) of a cap facing a direction in range `bin`;
  // 0 when no plan holds there.
  uint64_t Plan(int quarter, int bin) {
    const std::size_t i = static_cast<std::size_t>(quarter * kBins + bin);
    if (states_[i] == kUnknown) {
      uint64_t mask = 0;
      double inner = 0;
      states_[i] = plan(quarter, (bin + 0.5) * kBinWidth, &mask, &inner) ? kPlanned : kNone;
      masks_[i] = mask;
      // Kept a little short of the computed distance.
      inner_[i] = static_cast<float>(inner * (1 - 1e-6));
    }
    return states_[i] == kPlanned ? masks_[i] : 0;
  }

  // The least distance from the cap's centre to the lines of the planned
  // pieces (the arc's flattened outline keeps at least this far out); 0 when
  // no plan holds. Call after Plan.
  double Inner(int quarter, int bin) const {
    const std::size_t i = static_cast<std::size_t>(quarter * kBins + bin);
    return states_[i] == kPlanned ? inner_[i] : 0.0;
  }

  // The quarter arcs of a cap facing (ux, uy), around the origin.
  static void Quarter(int quarter, double radius, double ux, double uy, Pt out[4]) {
    const double k = kKappa * radius;
    const Pt nh{uy, -ux};
    const Pt n{radius * nh.x, radius * nh.y};
    const Pt tip{radius * ux, radius * uy};
    if (quarter == 0) {
      out[0] = n;
      out[1] = {n.x + k * ux, n.y + k * uy};
      out[2] = {tip.x + k * nh.x, tip.y + k * nh.y};
      out[3] = tip;
    } else {
      out[0] = tip;
      out[1] = {tip.x - k * nh.x, tip.y - k * nh.y};
      out[2] = {-n.x + k * ux, -n.y + k * uy};
      out[3] = {-n.x, -n.y};
    }
  }

 private:
  enum : uint8_t { kUnknown, kPlanned, kNone };

  bool plan(int quarter, double centre, uint64_t* mask, double* inner) const {
    Pt q[4];
    Quarter(quarter, radius_, std::cos(centre), std::sin(centre), q);
    // Half the range, with room for the rounding of the angle, and the
    // error the painter's arithmetic on far-out coordinates may add.
    const double reach = 0.5 * kBinWidth * 1.001 + 1e-9;
    const double slack = 1e-7 * (1 + radius_ * radius_);
    struct Node {
      Pt p[4];
      int depth;
      int index;  // the piece's place among the 2^depth pieces
    };
    Node stack[kMaxLevels + 2];
    stack[0] = {{q[0], q[1], q[2], q[3]}, 0, 0};
    int top = 0;
    uint64_t ends = 0;
    double nearest = radius_;
    while (top >= 0) {
      const Node node = stack[top--];
      const Pt* b = node.p;
      const double x4x1 = b[3].x - b[0].x, y4y1 = b[3].y - b[0].y;
      const double chord = std::sqrt(x4x1 * x4x1 + y4y1 * y4y1);
      double l = std::fabs(x4x1) + std::fabs(y4y1);
      if (std::fabs(l - 1.0) <= std::sqrt(2.0) * chord * reach + slack) return false;
      double d, dReach;
      if (l > 1.0) {
        d = std::fabs(x4x1 * (b[0].y - b[1].y) - y4y1 * (b[0].x - b[1].x)) +
            std::fabs(x4x1 * (b[0].y - b[2].y) - y4y1 * (b[0].x - b[2].x));
        dReach = kFlatness * std::sqrt(2.0) * chord * reach;  // d itself does not turn
      } else {
        const double ax = b[0].x - b[1].x, ay = b[0].y - b[1].y, cx = b[0].x - b[2].x, cy = b[0].y - b[2].y;
        d = std::fabs(ax) + std::fabs(ay) + std::fabs(cx) + std::fabs(cy);
        dReach = std::sqrt(2.0) * (std::sqrt(ax * ax + ay * ay) + std::sqrt(cx * cx + cy * cy)) * reach;
        l = 1.0;
      }
      const double limit = kFlatness * l;
      if (std::fabs(d - limit) <= dReach + slack) return false;
      if (d < limit) {
        if (node.depth > 6) return false;
        ends |= uint64_t{1} << (((node.index + 1) << (6 - node.depth)) - 1);
        // Turning the arc turns its pieces with it: their distances hold.
        nearest = std::min(nearest, std::fabs(b[0].x * y4y1 - b[0].y * x4x1) / chord);
        continue;
      }
      if (node.depth >= 6) return false;  // finer than the plans keep
      const Pt m12{(b[0].x + b[1].x) * .5, (b[0].y + b[1].y) * .5};
      const Pt m23{(b[1].x + b[2].x) * .5, (b[1].y + b[2].y) * .5};
      const Pt m34{(b[2].x + b[3].x) * .5, (b[2].y + b[3].y) * .5};
      const Pt m123{(m12.x + m23.x) * .5, (m12.y + m23.y) * .5};
      const Pt m234{(m23.x + m34.x) * .5, (m23.y + m34.y) * .5};
      const Pt m{(m123.x + m234.x) * .5, (m123.y + m234.y) * .5};
      stack[++top] = {{m, m234, m34, b[3]}, node.depth + 1, 2 * node.index + 1};
      stack[++top] = {{b[0], m12, m123, m}, node.depth + 1, 2 * node.index};
    }
    *mask = ends;
    *inner = nearest;
    return true;
  }

  double radius_;
  std::vector<uint64_t> masks_;
  std::vector<float> inner_;
  std::vector<uint8_t> states_;
};

ArcPlans& plansFor(double radius) {
  thread_local std::vector<std::unique_ptr<ArcPlans>> plans;
  for (auto& p : plans)
    if (p->Radius() == radius) return *p;
  plans.push_back(std::make_unique<ArcPlans>(radius));
  return *plans.back();
}

// Bernstein weights of the curve parameter k/64.
struct Weights {
  double w[65][4];
  Weights() {
    for (int k = 0; k <= 64; ++k) {
      const double t = k / 64.0, s = 1 - t;
      w[k][0] = s * s * s;
      w[k][1] = 3 * s * s * t;
      w[k][2] = 3 * s * t * t;
      w[k][3] = t * t * t;
    }
  }
};
const Weights kWeights;

// The quarter arcs of a cap of radius 1 in the cap's own frame: a along the
// way the cap faces, b along the side the outline starts from. Quarter 0
// runs from (0, 1) to the tip (1, 0), quarter 1 on to (0, -1).
struct UnitArcs {
  Pt p[2][65];
  UnitArcs() {
    const Pt q[2][4] = {{{0, 1}, {kKappa, 1}, {1, kKappa}, {1, 0}}, {{1, 0}, {1, -kKappa}, {kKappa, -1}, {0, -1}}};
    for (int a = 0; a < 2; ++a)
      for (int k = 0; k <= 64; ++k) {
        const double* w = kWeights.w[k];
        p[a][k] = {w[0] * q[a][0].x + w[1] * q[a][1].x + w[2] * q[a][2].x + w[3] * q[a][3].x,
                   w[0] * q[a][0].y + w[1] * q[a][1].y + w[2] * q[a][2].y + w[3] * q[a][3].y};
      }
  }
};
const UnitArcs kUnitArcs;

// The outline of one line as the painter builds it, flattened: the start of
// one side, its end, the end cap's arcs, the other side, the start cap's arcs.
class Outline {
 public:
  static constexpr int kCapacity = 1024;

  int size() const { return count_; }
  const Pt* points() const { return points_; }

  bool uncertain = false;

  void moveTo(Pt p) {
    shiftBack(p);
    push(p);
  }
  void lineTo(Pt p) {
    shiftBack(p);
    push(p);
  }
  void cubicTo(const Cubic& c, uint64_t plan = 0) {
    if (c.c2.x == c.end.x && c.c2.y == c.end.y) {
      if (c.c1.x == c.end.x && c.c1.y == c.end.y)
        back2_ = back1_;
      else
        back2_ = c.c1;
    } else {
      back2_ = c.c2;
    }
    back1_ = c.end;
    if (plan == 0) {
      flatten(last(), c);
      return;
    }
    // The planned pieces: their ends are points of the curve.
    const Pt p0 = last();
    while (plan != 0) {
      const int k = __builtin_ctzll(plan) + 1;
      plan &= plan - 1;
      if (k == 64) {
        push(c.end);
        break;
      }
      const double* w = kWeights.w[k];
      push({w[0] * p0.x + w[1] * c.c1.x + w[2] * c.c2.x + w[3] * c.end.x,
            w[0] * p0.y + w[1] * c.c1.y + w[2] * c.c2.y + w[3] * c.end.y});
    }
  }

  // A round cap around `focal`, from the end of the last line to the start
  // of `next`: two quarter arcs.
  void roundCap(Pt focal, const Ln& next, double offset, ArcPlans* plans, int facing) {
    Cubic arcs[2];
    if (!CapArcs({back2_.x, back2_.y, back1_.x, back1_.y}, focal, next, offset, arcs)) {
      uncertain = true;
      return;
    }
    cubicTo(arcs[0], plans->Plan(0, facing));
    cubicTo(arcs[1], plans->Plan(1, facing));
  }

  // The two quarter arcs of a round cap around `focal`, from the end of
  // `prev` to the start of `next`, as the painter builds them. False when the
  // lines do not run in opposite directions, as a plain line's sides do.
  static bool CapArcs(const Ln& prev, Pt focal, const Ln& next, double offset, Cubic arcs[2]) {
    Ln l1 = prev;
    const double dp = prev.dx() * next.dx() + prev.dy() * next.dy();
    if (!(dp < 0)) return false;
    l1.translate(l1.dx(), l1.dy());
    l1.setLength(kKappa * offset);

    Ln l2{focal.x, focal.y, prev.x2, prev.y2};
    l2.translate(-l2.dy(), l2.dx());
    l2.setLength(kKappa * offset);
    arcs[0] = {{l1.x2, l1.y2}, {l2.x2, l2.y2}, {l2.x1, l2.y1}};

    l2 = Ln{l2.x1, l2.y1, l2.x1 - l2.dx(), l2.y1 - l2.dy()};
    l1.translate(next.x1 - l1.x1, next.y1 - l1.y1);
    arcs[1] = {{l2.x2, l2.y2}, {l1.x2, l1.y2}, {l1.x1, l1.y1}};
    return true;
  }

 private:
  void shiftBack(Pt p) {
    back2_ = back1_;
    back1_ = p;
  }

  // Halves the curve until each piece is flat, adding the pieces' ends.
  void flatten(Pt start, const Cubic& c) {
    struct B {
      double x1, y1, x2, y2, x3, y3, x4, y4;
    };
    B stack[kMaxLevels + 1];
    int levels[kMaxLevels + 1];
    stack[0] = {start.x, start.y, c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.end.x, c.end.y};
    levels[0] = kMaxLevels;
    int top = 0;
    while (top >= 0) {
      B* b = &stack[top];
      const double y4y1 = b->y4 - b->y1;
      const double x4x1 = b->x4 - b->x1;
      double l = std::fabs(x4x1) + std::fabs(y4y1);
      // Which measure applies, and whether the piece is flat, must not hang
      // on the last bits of the arithmetic.
      if (std::fabs(l - 1.0) <= 1e-9) uncertain = true;
      double d;
      if (l > 1.0) {
        d = std::fabs(x4x1 * (b->y1 - b->y2) - y4y1 * (b->x1 - b->x2)) +
            std::fabs(x4x1 * (b->y1 - b->y3) - y4y1 * (b->x1 - b->x3));
      } else {
        d = std::fabs(b->x1 - b->x2) + std::fabs(b->y1 - b->y2) + std::fabs(b->x1 - b->x3) +
            std::fabs(b->y1 - b->y3);
        l = 1.0;
      }
      const double limit = kFlatness * l;
      if (levels[top] != 0 && std::fabs(d - limit) <= 1e-9 * (d + limit) + 1e-12) uncertain = true;
      if (d < limit || levels[top] == 0) {
        push({b->x4, b->y4});
        --top;
      } else {
        const double m12x = (b->x1 + b->x2) * .5, m12y = (b->y1 + b->y2) * .5;
        const double m23x = (b->x2 + b->x3) * .5, m23y = (b->y2 + b->y3) * .5;
        const double m34x = (b->x3 + b->x4) * .5, m34y = (b->y3 + b->y4) * .5;
        const double m123x = (m12x + m23x) * .5, m123y = (m12y + m23y) * .5;
        const double m234x = (m23x + m34x) * .5, m234y = (m23y + m34y) * .5;
        const double mx = (m123x + m234x) * .5, my = (m123y + m234y) * .5;
        const B second{mx, my, m234x, m234y, m34x, m34y, b->x4, b->y4};
        const B first{b->x1, b->y1, m12x, m12y, m123x, m123y, mx, my};
        b[0] = second;
        b[1] = first;
        levels[top + 1] = --levels[top];
        ++top;
      }
    }
  }

  void push(Pt p) {
    if (count_ == kCapacity) {
      uncertain = true;  // more pieces than any line of these pens needs
      return;
    }
    points_[count_++] = p;
  }
  Pt last() const { return points_[count_ - 1]; }

  Pt points_[kCapacity];
  int count_ = 0;
  Pt back1_{0, 0};
  Pt back2_{0, 0};
};

// One side of a line moved out by half the pen width.
Ln side(double ax, double ay, double bx, double by, double offset) {
  Ln line{ax, ay, bx, by};
  Ln normal = line.normalVector();
  normal.setLength(offset);
  line.translate(normal.dx(), normal.dy());
  return line;
}

constexpr int kMaxCrossings = 8;
struct Row {
  int n;
  int x[kMaxCrossings];
  int w[kMaxCrossings];
};

struct Span {
  int y;
  int x0;
  int x1;  // exclusive
};

// A coordinate in 1/64 pixel, rounded to the nearest; `unsure` is set when
// it lies too close to halfway for the rounding to be sure.
inline int64_t toFixed(double v, bool* unsure) {
  const double s = v * 64;
  int64_t whole = static_cast<int64_t>(s);  // |s| stays far below 2^53
  whole -= static_cast<double>(whole) > s;
  const double f = s - static_cast<double>(whole);
  *unsure |= std::fabs(f - 0.5) < 1e-6;
  return whole + (f > 0.5);
}

struct FixedPt {
  int64_t x;
  int64_t y;
};

// One cap's flattened arc in its own frame (see UnitArcs), for telling on
// which side of it a point lies.
class CapFan {
 public:
  CapFan() {}  // left unbuilt, and unfilled: most lines never need their fan
  bool Built() const { return n_ > 0; }
  void Build(uint64_t quarter0, uint64_t quarter1, double radius) {
    v_[n_++] = {0, radius};
    add(quarter0, 0, radius);
    add(quarter1, 1, radius);
    // Each chord's line as a unit normal pointing towards the centre and
    // the normal's value on the line.
    for (int i = 0; i + 1 < n_; ++i) {
      const Pt& u = v_[i];
      const Pt& v = v_[i + 1];
      const double cx = v.x - u.x, cy = v.y - u.y;
      const double len = std::sqrt(cx * cx + cy * cy);
      lines_[i] = {cy / len, -cx / len, (cy * u.x - cx * u.y) / len};
    }
  }
  // +1 inside, -1 outside, 0 within `margin` of the arc. The flattened arc
  // is convex: a point is outside once it is beyond any chord's line, and
  // inside when it is on the inner side of every chord's line (the line
  // across the cap is the caller's to keep clear of).
  int Side(double a, double b, double margin) const {
    double nearest = margin * 2 + 1;
    for (int i = 0; i + 1 < n_; ++i) {
      // Signed distance, positive towards the centre.
      const double dist = lines_[i].nx * a + lines_[i].ny * b - lines_[i].c;
      if (dist < -margin) return -1;
      nearest = std::min(nearest, dist);
    }
    return nearest > margin ? 1 : 0;
  }

 private:
  void add(uint64_t mask, int quarter, double radius) {
    while (mask != 0) {
      const int k = __builtin_ctzll(mask) + 1;
      mask &= mask - 1;
      const Pt& p = kUnitArcs.p[quarter][k];
      v_[n_++] = {radius * p.x, radius * p.y};
    }
  }
  struct Line {
    double nx, ny, c;
  };
  Pt v_[129];
  Line lines_[128];
  int n_ = 0;
};

// One cap's flattened arc as the painter rounds it, closed by the straight
// line across the cap, for deciding the pixels near the arc one by one.
class CapCorners {
 public:
  CapCorners() {}  // left unbuilt, and unfilled: most lines never need it
  bool Built() const { return state_ != kUnbuilt; }

  // `start` is the end of the side the cap follows; the arcs and their plans
  // as the outline has them.
  void Build(Pt start, const Cubic arcs[2], const uint64_t plans[2]) {
    bool unsure = false;
    Pt last = start;
    auto add = [&](Pt p) {
      corners_[n_].x = toFixed(p.x, &unsure);
      corners_[n_].y = toFixed(p.y, &unsure);
      ++n_;
    };
    add(start);
    for (int a = 0; a < 2; ++a) {
      const Cubic& c = arcs[a];
      const Pt p0 = last;
      for (uint64_t plan = plans[a]; plan != 0;) {
        const int k = __builtin_ctzll(plan) + 1;
        plan &= plan - 1;
        if (k == 64) {
          last = c.end;
        } else {
          const double* w = kWeights.w[k];
          last = {w[0] * p0.x + w[1] * c.c1.x + w[2] * c.c2.x + w[3] * c.end.x,
                  w[0] * p0.y + w[1] * c.c1.y + w[2] * c.c2.y + w[3] * c.end.y};
        }
        add(last);
      }
    }
    state_ = unsure ? kUnsure : kReady;
  }

  // Whether the painter lights the pixel (px, py): +1 lit, -1 not, 0 too
  // close to call. The pixel must lie on the cap's side of the line across
  // it, clear of that line.
  int Lit(int px, int py) const {
    if (state_ != kReady) return 0;
    // In 1/64 pixel: the row's centre, where the painter samples, and the
    // pixel's centre, which a crossing must pass clear of by more than the
    // painter's stepping along an edge can err.
    const int64_t cy = int64_t{py} * 64 + 32;
    const double cx = px * 64.0 + 32.0;
    constexpr double kClear = 64 * 1e-3;
    int winding = 0;
    for (int i = 0; i < n_; ++i) {
      FixedPt a = corners_[i];
      FixedPt b = corners_[i + 1 < n_ ? i + 1 : 0];
      int w = 1;
      if (a.y > b.y) {
        std::swap(a, b);
        w = -1;
      }
      if (!(a.y < cy && cy <= b.y)) continue;  // the painter's rows of this edge
      const double x = a.x + static_cast<double>(cy - a.y) * static_cast<double>(b.x - a.x) /
                                 static_cast<double>(b.y - a.y);
      if (std::fabs(x - cx) <= kClear) return 0;
      if (x < cx) winding += w;
    }
    if (winding == kInsideWinding) return 1;
    return winding == 0 ? -1 : 0;
  }

 private:
  enum : uint8_t { kUnbuilt, kReady, kUnsure };
  FixedPt corners_[130];
  int n_ = 0;
  uint8_t state_ = kUnbuilt;
};

// One cap of a line: its plans, and the lines around it as the outline
// builds them (the cap starts at the end of `prev`).
struct CapPlan {
  uint64_t quarter0, quarter1;
  double inner;  // no chord of the arc comes nearer the centre
  Ln prev;
  Ln next;
  Pt focal;
};

// Lights the pixels of a line whose every pixel centre in reach lies clearly
// inside or clearly outside the painter's outline: the sides lie at `offset`
// from the line, and each cap's flattened arc is known from its plans. The
// corners' rounding to 1/64 pixel and the painter's stepping along the edges
// move the outline by less than the margin. False when some centre is too
// close to call, with nothing drawn.

bool fillByDistance(const PixelBuffer& pic, double x1, double y1, double x2, double y2, double offset,
                    const CapPlan& capA, const CapPlan& capB, uint32_t pixel) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Pens this wide have cap edges over more rows than the margins below
  // allow for.
  if (length < 0.05 || offset > 8) return false;
  const double ux = dx / length, uy = dy / length;
  const double reach = offset * (1 + 3e-4);
  const double minX = std::min(x1, x2) - reach - 0.05, maxX = std::max(x1, x2) + reach + 0.05;
  const double minY = std::min(y1, y2) - reach - 0.05, maxY = std::max(y1, y2) + reach + 0.05;
  if (minX < 1.0 || maxX > pic.width - 1.0) return false;
  // Rounding of the corners, and the stepping of an edge over its rows.
  const double margin = 0.0111 + (maxY - minY + 2) / 65536 + 1e-6;
  const double sideIn = offset - margin, sideOut = offset + margin;
  const double capInA = capA.inner - margin, capInB = capB.inner - margin;
  if (capInA <= 0 || capInB <= 0) return false;
  const double capInA2 = capInA * capInA, capInB2 = capInB * capInB;
  const double capOut2 = (reach + margin) * (reach + margin);
  CapFan fanA, fanB;
  CapCorners cornersA, cornersB;

  const int rowFirst = std::max(0, ceilInt(minY - 0.5));
  const int rowLast = std::min(pic.height - 1, floorInt(maxY - 0.5));
  const double perDy = dy != 0 ? 1 / dy : 0;
  // Spans wait until every centre is called; short lines keep them here.
  constexpr int kLocalSpans = 64;
  Span local[kLocalSpans];
  thread_local std::vector<Span> many;
  const bool fewRows = rowLast - rowFirst < kLocalSpans;
  if (!fewRows) many.assign(static_cast<std::size_t>(rowLast - rowFirst + 1), Span{});
  Span* spans = fewRows ? local : many.data();
  int spanCount = 0;
  for (int py = rowFirst; py <= rowLast; ++py) {
    const double cy = py + 0.5;
    // The columns within reach on this row: around the part of the line
    // that lies within reach of the row.
    double lo = std::min(x1, x2), hi = std::max(x1, x2);
    if (dy != 0) {
      double t0 = (cy - reach - 0.05 - y1) * perDy, t1 = (cy + reach + 0.05 - y1) * perDy;
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 > t1) continue;
      lo = std::min(x1 + t0 * dx, x1 + t1 * dx);
      hi = std::max(x1 + t0 * dx, x1 + t1 * dx);
    }
    const int colFirst = ceilInt(lo - reach - 0.05 - 0.5);
    const int colLast = floorInt(hi + reach + 0.05 - 0.5);
    int first = -1, last = -2;
    for (int px = colFirst; px <= colLast; ++px) {
      const double cx = px + 0.5;
      const double rx = cx - x1, ry = cy - y1;
      const double t = rx * ux + ry * uy;
      int side;
      if (t < 0 || t > length) {
        // A cap: in its own frame the start cap faces back along the line.
        const bool end = t > 0;
        const double a = end ? t - length : -t;
        const double along = rx * uy - ry * ux;  // towards the side the outline starts from
        const double b = end ? along : -along;
        const double r2 = a * a + b * b;
        if (r2 < (end ? capInB2 : capInA2)) {
          side = 1;
        } else if (r2 > capOut2) {
          side = -1;
        } else if (a < 0.05) {
          side = 0;  // near the line across the cap, where the sides take over
        } else {
          // First by the arc's own shape, which leaves out the rounding of
          // its corners; near it, by the corners themselves.
          CapFan& fan = end ? fanB : fanA;
          const CapPlan& plan = end ? capB : capA;
          if (!fan.Built()) fan.Build(plan.quarter0, plan.quarter1, offset);
          side = fan.Side(a, b, margin);
        }
        if (side == 0 && a >= 0.05) {
          CapCorners& corners = end ? cornersB : cornersA;
          if (!corners.Built()) {
            const CapPlan& plan = end ? capB : capA;
            Cubic arcs[2];
            if (!Outline::CapArcs(plan.prev, plan.focal, plan.next, offset, arcs)) return false;
            const uint64_t plans[2] = {plan.quarter0, plan.quarter1};
            corners.Build({plan.prev.x2, plan.prev.y2}, arcs, plans);
          }
          side = corners.Lit(px, py);
        }
      } else {
        const double h = std::fabs(rx * uy - ry * ux);
        side = h < sideIn ? 1 : (h > sideOut ? -1 : 0);
      }
      if (side == 0) return false;  // too close to call
      if (side < 0) continue;
      if (first < 0) first = px;
      else if (px != last + 1) return false;  // a row of a convex outline is one run
      last = px;
    }
    if (first >= 0) spans[spanCount++] = {py, first, last + 1};
  }
  for (int i = 0; i < spanCount; ++i) {
    const Span& s = spans[i];
    uint32_t* row = pic.bits + static_cast<std::ptrdiff_t>(s.y) * pic.stride;
    std::fill(row + s.x0, row + s.x1, pixel);
  }
  return true;
}

}  // namespace

bool FillRoundCappedLine(const PixelBuffer& pic, double x1, double y1, double x2, double y2, double penWidth,
                         uint32_t pixel) {
  if (!(penWidth > 1.0) || pic.bits == nullptr || pic.width <= 2 || pic.height <= 0) return false;
  for (double v : {x1, y1, x2, y2})
    if (!std::isfinite(v) || std::fabs(v) > kCoordinateLimit) return false;
  // Very short lines depend on how the painter compares nearly equal points.
  if ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) < 1e-6) return false;

  const double offset = penWidth / 2;
  ArcPlans& plans = plansFor(offset);
  const int facing = ArcPlans::Bin(std::atan2(y2 - y1, x2 - x1));
  const int facingBack = (facing + ArcPlans::kBins / 2) & (ArcPlans::kBins - 1);
  const uint64_t planB0 = plans.Plan(0, facing), planB1 = plans.Plan(1, facing);
  const uint64_t planA0 = plans.Plan(0, facingBack), planA1 = plans.Plan(1, facingBack);
  // Out along one side, round the end, back along the other, round the start.
  const Ln forward = side(x1, y1, x2, y2, offset);
  const Ln backward = side(x2, y2, x1, y1, offset);
  if (planB0 && planB1 && planA0 && planA1) {
    // The start cap follows the back side, which starts where the end cap
    // ends: the outline's point there and the back side's start differ in
    // the last bits only.
    const CapPlan capB{planB0, planB1, std::min(plans.Inner(0, facing), plans.Inner(1, facing)), forward, backward,
                       {x2, y2}};
    const CapPlan capA{planA0,
                       planA1,
                       std::min(plans.Inner(0, facingBack), plans.Inner(1, facingBack)),
                       {backward.x1, backward.y1, backward.x2, backward.y2},
                       forward,
                       {x1, y1}};
    if (fillByDistance(pic, x1, y1, x2, y2, offset, capA, capB, pixel)) return true;
  }

  Outline out;
  out.moveTo({forward.x1, forward.y1});
  out.lineTo({forward.x2, forward.y2});
  out.roundCap({x2, y2}, backward, offset, &plans, facing);
  out.lineTo({backward.x2, backward.y2});
  out.roundCap({x1, y1}, forward, offset, &plans, facingBack);
  if (out.uncertain) return false;

  // Corners in 1/64 pixel. The outline must keep clear of the left and right
  // edges of the picture, where the painter clips its edges its own way.
  const int count = out.size();
  const Pt* points = out.points();
  FixedPt fixed[Outline::kCapacity];
  double minX = points[0].x, maxX = points[0].x;
  bool unsure = false;
  for (int i = 0; i < count; ++i) {
    const Pt& p = points[i];
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    fixed[i].x = toFixed(p.x, &unsure);
    fixed[i].y = toFixed(p.y, &unsure);
  }
  if (unsure) return false;
  if (minX < 1.0 || maxX > pic.width - 1.0) return false;
  // The outline closes on its first corner.
  if (fixed[count - 1].x != fixed[0].x || fixed[count - 1].y != fixed[0].y) return false;

  int64_t minY = fixed[0].y, maxY = fixed[0].y;
  for (int i = 0; i < count; ++i) {
    const FixedPt& p = fixed[i];
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Rows whose centres the outline spans, within the picture.
  const int rowTop = std::max<int>(0, static_cast<int>((minY + 32) >> 6));
  const int rowBottom = std::min<int>(pic.height - 1, static_cast<int>((maxY - 32) >> 6));
  if (rowTop > rowBottom) return true;  // nothing to light

  thread_local std::vector<Row> rows;
  rows.assign(static_cast<std::size_t>(rowBottom - rowTop + 1), Row{});
  for (int i = 0; i + 1 < count; ++i) {
    FixedPt a = fixed[i];
    FixedPt b = fixed[i + 1];
    int winding = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      winding = -1;
    }
    const int top = std::max(rowTop, static_cast<int>((a.y + 32) >> 6));
    const int bottom = std::min(rowBottom, static_cast<int>((b.y - 32) >> 6));
    if (top > bottom) continue;
    const int64_t aFP = 32768 + a.x * 1024;
    int64_t x = aFP;
    int64_t slope = 0;
    if (b.x != a.x) {
      const double s = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
      slope = static_cast<int64_t>(s * 65536.);
      const int64_t rise = static_cast<int64_t>(top) * 65536 + 32768 - a.y * 1024;
      // Far-out, nearly level edges would overflow the painter's arithmetic.
      if (std::llabs(slope) > (int64_t{1} << 31) || std::llabs(rise) > (int64_t{1} << 31)) return false;
      x = aFP + ((slope * rise) >> 16);
    }
    for (int y = top; y <= bottom; ++y, x += slope) {
      Row& r = rows[static_cast<std::size_t>(y - rowTop)];
      if (r.n == kMaxCrossings) return false;
      r.x[r.n] = static_cast<int>(x >> 16);
      r.w[r.n] = winding;
      ++r.n;
    }
  }

  // Spans between crossings where the winding is that of the inside. Any
  // other winding means an outline this fill does not vouch for.
  thread_local std::vector<Span> spans;
  spans.clear();
  for (int y = rowTop; y <= rowBottom; ++y) {
    Row& r = rows[static_cast<std::size_t>(y - rowTop)];
    for (int i = 1; i < r.n; ++i) {
      const int xv = r.x[i], wv = r.w[i];
      int j = i - 1;
      for (; j >= 0 && r.x[j] > xv; --j) {
        r.x[j + 1] = r.x[j];
        r.w[j + 1] = r.w[j];
      }
      r.x[j + 1] = xv;
      r.w[j + 1] = wv;
    }
    int winding = 0;
    int from = 0;
    for (int i = 0; i < r.n; ++i) {
      if (winding != 0 && r.x[i] > from) spans.push_back({y, from, r.x[i]});
      from = r.x[i];
      winding += r.w[i];
      // Crossings at one place light nothing between them: only the winding
      // after the last of them counts.
      if (i + 1 < r.n && r.x[i + 1] == from) continue;
      if (winding != 0 && winding != kInsideWinding) return false;
    }
    if (winding != 0) return false;
  }

  for (const Span& s : spans) {
    const int x0 = std::clamp(s.x0, 0, pic.width);
    const int x1e = std::clamp(s.x1, 0, pic.width);
    uint32_t* row = pic.bits + static_cast<std::ptrdiff_t>(s.y) * pic.stride;
    std::fill(row + x0, row + x1e, pixel);
  }
  return true;
}

}  // namespace Ui
