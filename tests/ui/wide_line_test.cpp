// The fill of wide round-capped lines: first its definition on cases a reader
// can check by hand and on random lines against the distance it is defined by,
// then its pictures against the painter's, which may differ only along the
// edges of the lines.
#include "ui/wide_line.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/line_pictures.h"
#include "ui/controls.h"
#include "ui/drawing_surface.h"
#include "ui/geometry.h"

using namespace Ui;

namespace {

constexpr QRgb kBack = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF123456;

QImage blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kBack);
  return img;
}

PixelBuffer bufferOf(QImage* img) {
  return {reinterpret_cast<uint32_t*>(img->bits()), static_cast<int>(img->bytesPerLine() / 4), img->width(),
          img->height()};
}

void fill(QImage* img, const QLineF& l, double width, QRgb ink = kInk) {
  FillRoundCappedLine(bufferOf(img), l.x1(), l.y1(), l.x2(), l.y2(), width, ink);
}

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

Pixels inked(const QImage& img) {
  Pixels out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != kBack) out.insert({x, y});
  return out;
}

Pixels rect(int x0, int x1, int y0, int y1) {  // inclusive
  Pixels out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.insert({x, y});
  return out;
}

double distanceToSegment(double px, double py, const QLineF& l) {
  const double dx = l.dx(), dy = l.dy(), len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - l.x1()) * dx + (py - l.y1()) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (l.x1() + t * dx), py - (l.y1() + t * dy));
}

// Where the fill's picture disagrees with the definition, read straight off the
// distance of each pixel centre to the nearest of `lines`. Centres within
// `tie` of the border are left out: the definition settles them by its rule for
// borders, checked by the hand-made cases.
struct Disagreement {
  long wrong = 0, ties = 0;
};
Disagreement againstDistance(const QImage& img, const std::vector<QLineF>& lines, double width, double tie = 1e-9) {
  Disagreement d;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      double nearest = std::numeric_limits<double>::infinity();
      for (const QLineF& l : lines) nearest = std::min(nearest, distanceToSegment(x + 0.5, y + 0.5, l));
      if (std::fabs(nearest - width / 2) <= tie) {
        ++d.ties;
        continue;
      }
      d.wrong += (nearest < width / 2) != (img.pixel(x, y) != kBack);
    }
  return d;
}

}  // namespace

// A two-pixel line along the pixel grid lights two rows; its caps reach just
// under a pixel beyond each end.
TEST(WideLineFill, HorizontalTwoPixelLineOnTheGrid) {
  QImage img = blank(40, 40);
  fill(&img, QLineF(10, 20, 30, 20), 2);
  EXPECT_EQ(inked(img), rect(9, 30, 19, 20));
}

// Half a pixel off the grid the line's borders and its cap ends run through
// pixel centres: the bottom row counts, the top one does not, and the ends of
// the bottom row lie on the caps' border, where only the right one counts.
TEST(WideLineFill, BordersThroughPixelCentresCountAtTheBottomAndRight) {
  QImage img = blank(40, 40);
  fill(&img, QLineF(10.5, 20.5, 30.5, 20.5), 2);
  Pixels expected = rect(10, 31, 20, 20);
  for (const auto& p : rect(11, 30, 21, 21)) expected.insert(p);
  EXPECT_EQ(inked(img), expected);

  // Standing on end: the right column counts, the left does not; the caps
  // reach the rows beyond the ends in the left column only.
  QImage vertical = blank(40, 40);
  fill(&vertical, QLineF(20.5, 10, 20.5, 30), 2);
  Pixels column = rect(20, 20, 9, 30);
  for (const auto& p : rect(21, 21, 10, 29)) column.insert(p);
  EXPECT_EQ(inked(vertical), column);

  // A three-pixel line on whole pixels: rows 9, 10 and 11 (centres 9.5 to
  // 11.5, the last on the border, where the caps have shrunk to nothing).
  QImage three = blank(40, 40);
  fill(&three, QLineF(5, 10, 20, 10), 3);
  Pixels rows = rect(4, 20, 9, 10);
  for (const auto& p : rect(5, 19, 11, 11)) rows.insert(p);
  EXPECT_EQ(inked(three), rows);
}

// A diagonal: a pixel lies within one pixel of the line y = x when its centre
// is at most one column from it, so each row away from the ends lights three.
TEST(WideLineFill, Diagonal) {
  QImage img = blank(40, 40);
  fill(&img, QLineF(10, 10, 30, 30), 2);
  for (int y = 12; y <= 27; ++y)
    for (int x = 0; x < 40; ++x) EXPECT_EQ(img.pixel(x, y) != kBack, std::abs(x - y) <= 1) << x << ", " << y;
  EXPECT_EQ(againstDistance(img, {QLineF(10, 10, 30, 30)}, 2).wrong, 0);
}

// A line of no length is a disc: three centres lie within one pixel of
// (10.25, 10.25), and a pen of 2.6 pixels on a pixel centre lights a plus sign
// of five, its four corners (1.41 away) left out.
TEST(WideLineFill, Dot) {
  QImage img = blank(20, 20);
  fill(&img, QLineF(10.25, 10.25, 10.25, 10.25), 2);
  EXPECT_EQ(inked(img), (Pixels{{10, 10}, {9, 10}, {10, 9}}));
  QImage wide = blank(20, 20);
  fill(&wide, QLineF(10.5, 10.5, 10.5, 10.5), 2.6);
  EXPECT_EQ(inked(wide), (Pixels{{10, 10}, {9, 10}, {11, 10}, {10, 9}, {10, 11}}));
}

// Lines that cross an edge of the picture or lie outside it light the pixels a
// larger picture would show in the same place, and nothing else.
TEST(WideLineFill, LinesCrossingThePictureEdgesAreCut) {
  constexpr int kPad = 30;
  const std::vector<QLineF> lines = {
      QLineF(-50, 5, 500, 5),     QLineF(7.3, -20, 9.1, 60),  QLineF(-3, -2, 45, 41.5),
      QLineF(47.8, 39.6, 52, 46), QLineF(-0.9, 10, -0.2, 30), QLineF(-1.4, 10, -1.2, 30),
      QLineF(20, 40.6, 25, 40.9), QLineF(50, 20, 49.2, 20),   QLineF(-10, -10, -2, -1),
  };
  for (const QLineF& l : lines)
    for (double width : {2.0, 3.0, 5.0}) {
      QImage small = blank(48, 40), large = blank(48 + 2 * kPad, 40 + 2 * kPad);
      fill(&small, l, width);
      fill(&large, l.translated(kPad, kPad), width);
      EXPECT_EQ(small, large.copy(kPad, kPad, 48, 40))
          << l.x1() << ", " << l.y1() << " - " << l.x2() << ", " << l.y2() << " width " << width;
    }
  QImage img = blank(48, 40);
  fill(&img, QLineF(-50, 5, 500, 5), 2);
  EXPECT_EQ(inked(img), rect(0, 47, 4, 5));
  QImage outside = blank(48, 40);
  fill(&outside, QLineF(-10, -10, -2, -1), 2);
  fill(&outside, QLineF(10, 41, 30, 41), 2);  // its border reaches to y = 40: no row of the picture
  EXPECT_TRUE(inked(outside).empty());
}

TEST(WideLineFill, NonFiniteEndsOrWidthsDrawNothing) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const QImage empty = blank(30, 30);
  const double ends[][4] = {{kNaN, 10, 20, 10},    {10, kNaN, 20, 10}, {10, 10, kNaN, 10},      {10, 10, 20, kNaN},
                            {-kInf, 10, kInf, 10}, {10, 10, 10, kInf}, {kNaN, kNaN, kNaN, kNaN}};
  for (const auto& e : ends) {
    QImage img = blank(30, 30);
    FillRoundCappedLine(bufferOf(&img), e[0], e[1], e[2], e[3], 2, kInk);
    EXPECT_EQ(img, empty) << e[0] << ", " << e[1] << " - " << e[2] << ", " << e[3];
  }
  for (double width : {kNaN, kInf, 0.0, -2.0}) {
    QImage img = blank(30, 30);
    fill(&img, QLineF(5, 5, 20, 20), width);
    EXPECT_EQ(img, empty) << width;
  }
}

// Ends far beyond the picture, up to the largest doubles: a horizontal line
// still lights exactly its two rows, and a long slanted line the pixels its
// piece inside the picture defines.
TEST(WideLineFill, HugeLines) {
  constexpr double kMax = std::numeric_limits<double>::max();
  for (double far : {1e12, 1e300, kMax}) {
    QImage img = blank(48, 40);
    fill(&img, QLineF(-far, 20.3, far, 20.3), 2);
    EXPECT_EQ(inked(img), rect(0, 47, 19, 20)) << far;
    QImage vertical = blank(48, 40);
    fill(&vertical, QLineF(7.7, far, 7.7, -far), 3);
    EXPECT_EQ(inked(vertical), rect(6, 8, 0, 39)) << far;
  }
  QImage slanted = blank(48, 40);
  const QLineF l(-1e12 + 3, -0.5e12, 1e12 + 3, 0.5e12);
  fill(&slanted, l, 2);
  const Disagreement d = againstDistance(slanted, {QLineF(-80 + 3, -40, 80 + 3, 40)}, 2, 1e-3);
  EXPECT_EQ(d.wrong, 0);
  EXPECT_GT(inked(slanted).size(), 80u);
}

// Random lines and polylines of every direction and the pen widths the
// surfaces use at their device pixel ratios light exactly the pixels whose
// centres lie within half the pen width of a segment: drawn segment by segment,
// a polyline is the round-capped, round-joined one.
TEST(WideLineFill, RandomLinesAndPolylinesFollowTheDistance) {
  std::mt19937_64 rng(20261218);
  std::uniform_real_distribution<double> unit(0, 1);
  long ties = 0;
  for (double width : {2.0, 3.0, 4.0, 5.0, 6.0, 9.0, 2.5})
    for (int k = 0; k < 300; ++k) {
      QImage img = blank(48, 40);
      std::vector<QLineF> lines;
      double x = -4 + 56 * unit(rng), y = -4 + 48 * unit(rng);
      const int segments = 1 + k % 6;
      for (int s = 0; s < segments; ++s) {
        const double len = unit(rng) < 0.7 ? 3 * unit(rng) : 25 * unit(rng), a = 2 * M_PI * unit(rng);
        lines.emplace_back(x, y, x + len * std::cos(a), y + len * std::sin(a));
        x = lines.back().x2();
        y = lines.back().y2();
        fill(&img, lines.back(), width);
      }
      const Disagreement d = againstDistance(img, lines, width);
      ties += d.ties;
      ASSERT_EQ(d.wrong, 0) << "width " << width << ", case " << k;
    }
  EXPECT_LT(ties, 10);
}

// Later lines overwrite earlier ones where they cross, in any colour.
TEST(WideLineFill, LaterLinesCoverEarlierOnes) {
  QImage a = blank(30, 30), b = blank(30, 30);
  fill(&a, QLineF(5, 15, 25, 15), 3, 0xFFFF0000);
  fill(&a, QLineF(15, 5, 15, 25), 3, 0xFF0000FF);
  fill(&b, QLineF(15, 5, 15, 25), 3, 0xFF0000FF);
  fill(&b, QLineF(5, 15, 25, 15), 3, 0xFFFF0000);
  EXPECT_EQ(a.pixel(15, 15), 0xFF0000FFu);
  EXPECT_EQ(b.pixel(15, 15), 0xFFFF0000u);
  EXPECT_EQ(a.pixel(8, 15), 0xFFFF0000u);
  EXPECT_EQ(b.pixel(15, 8), 0xFF0000FFu);
}

// ---------------------------------------------------------------------------
// Against the painter.

namespace {

struct Stroke {
  QLineF line;
  QRgb colour;
};

// The painter's picture of the strokes, one line at a time, with the pen the
// surfaces would give it: aliased, cosmetic, round caps.
QImage painterPicture(int w, int h, const std::vector<Stroke>& strokes, double width) {
  QImage img = blank(w, h);
  QPainter p(&img);
  for (const Stroke& s : strokes) {
    QPen pen{QColor::fromRgb(s.colour)};
    pen.setWidthF(width);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(s.line);
  }
  return img;
}

QImage fillPicture(int w, int h, const std::vector<Stroke>& strokes, double width) {
  QImage img = blank(w, h);
  for (const Stroke& s : strokes) fill(&img, s.line, width, s.colour);
  return img;
}

// Graph-like curves: `curves` smooth random curves across the picture in
// short steps, drawn in turn, each in its own colour, as the graphs draw theirs.
std::vector<Stroke> graphLike(std::mt19937_64& rng, int w, int h, int curves, double step) {
  std::uniform_real_distribution<double> unit(0, 1);
  const QRgb colours[] = {0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFF000000};
  struct Curve {
    double base, a1, f1, p1, a2, f2, p2;
    double at(double x) const { return base + a1 * std::sin(f1 * x + p1) + a2 * std::sin(f2 * x + p2); }
  };
  std::vector<Curve> cs;
  for (int c = 0; c < curves; ++c)
    cs.push_back({h * (0.2 + 0.6 * unit(rng)), h * 0.3 * unit(rng), 0.005 + 0.08 * unit(rng), 7 * unit(rng),
                  h * 0.05 * unit(rng), 0.1 + 0.3 * unit(rng), 7 * unit(rng)});
  std::vector<Stroke> out;
  for (double x = 3 + unit(rng); x + step < w - 3; x += step)
    for (int c = 0; c < curves; ++c)
      out.push_back({QLineF(x, cs[c].at(x), x + step, cs[c].at(x + step)), colours[c % 4]});
  return out;
}

// The painter's and the fill's pictures compared colour by colour: each
// colour's strokes drawn alone both ways (the fill `fillWidth` wide).
struct ByColour {
  bool within = true;
  double worst = 0;
  std::string failures;
};
ByColour compareByColour(int w, int h, const std::vector<Stroke>& strokes, double width, double fillWidth) {
  std::map<QRgb, std::vector<Stroke>> layers;
  for (const Stroke& s : strokes) layers[s.colour].push_back(s);
  ByColour out;
  for (const auto& [colour, layer] : layers) {
    const TestSupport::LineDifference d =
        TestSupport::CompareLinePictures(painterPicture(w, h, layer, width), fillPicture(w, h, layer, fillWidth));
    out.worst = std::max(out.worst, d.WorstShare());
    if (!d.Within(0.02)) {
      out.within = false;
      out.failures += d.Describe() + "\n";
    }
  }
  return out;
}

}  // namespace

// Many random graph-like pictures, compared colour by colour: where the fill
// and the painter differ, the pixel lies on the border of a line in both, and
// each curve differs in at most 2 % of its pixels. A fill half a pixel too wide or too narrow breaks
// that bound on every picture, so the bound tells a right fill from a wrong one.
TEST(WideLineAgainstThePainter, GraphLikeCurvesDifferOnlyAlongTheirEdges) {
  std::mt19937_64 rng(42);
  constexpr int kW = 309, kH = 201;
  double worst = 0;
  for (double width : {2.0, 3.0, 4.0, 5.0, 6.0, 9.0})
    for (int k = 0; k < 12; ++k) {
      const double step = k % 3 == 0 ? 0.6 : (k % 3 == 1 ? 2.5 : 9.0);
      const std::vector<Stroke> strokes = graphLike(rng, kW, kH, 1 + k % 4, step);
      const ByColour d = compareByColour(kW, kH, strokes, width, width);
      EXPECT_TRUE(d.within) << "width " << width << ", case " << k << ": " << d.failures;
      worst = std::max(worst, d.worst);
      for (double wrong : {width + 1, width - 1})
        EXPECT_FALSE(compareByColour(kW, kH, strokes, width, wrong).within)
            << "width " << width << " filled as " << wrong << ", case " << k;
    }
  RecordProperty("WorstShare", std::to_string(worst));
}

// The rule itself: a pixel that appears away from the lines, or a line's
// colour that shows where the other picture has no such line, breaks it even
// when the count is small.
TEST(WideLineAgainstThePainter, TheEdgeRuleCatchesPixelsOffTheLines) {
  const std::vector<Stroke> strokes = {{QLineF(20, 50, 180, 60), kInk}, {QLineF(20, 120, 180, 110), 0xFF00FF00}};
  const QImage painted = painterPicture(200, 200, strokes, 6);
  EXPECT_TRUE(TestSupport::CompareLinePictures(painted, painted).Within(0));
  QImage stray = painted;
  stray.setPixel(100, 90, kInk);
  EXPECT_FALSE(TestSupport::CompareLinePictures(painted, stray).Within(0.02));
  QImage near = painted;
  near.setPixel(100, 60, kInk);  // two pixels below the dark line's border
  EXPECT_FALSE(TestSupport::CompareLinePictures(painted, near).Within(0.02));
  QImage border = painted;
  border.setPixel(100, 58, kInk);  // just on its border: an edge pixel
  EXPECT_TRUE(TestSupport::CompareLinePictures(painted, border).Within(0.02));
  QImage swapped = painted;
  swapped.setPixel(100, 115, kInk);  // inside the green line, far from any dark pixel
  EXPECT_FALSE(TestSupport::CompareLinePictures(painted, swapped).Within(0.02));
}

// A surface's picture of many short lines of three interleaved curves, each in
// a colour and a pen width (1, 2 and 3) of its own, some running off the picture, is the same whether the
// surface was shown or hidden while they were drawn. Each colour's lines drawn
// alone on a surface differ from the painter's picture of them only along
// their edges.
TEST(WideLineAgainstThePainter, ASurfacesLinesInTheirOrder) {
  struct Drawn {
    QLineF line;
    int width;
    uint32_t bgr;
  };
  std::vector<Drawn> lines;
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  const uint32_t colours[3] = {0x00FF00, 0x0000FF, 0xFF0000};
  double x = -2, y = 40;
  for (int i = 0; i < 3000; ++i) {
    const double nx = x + 0.4 + 0.6 * unit(rng), ny = std::clamp(y + 4 * (unit(rng) - 0.5), -3.0, 83.0);
    const int curve = (i / 3) % 3;
    lines.push_back({QLineF(x, y, nx, ny), 1 + curve, colours[curve]});
    x = nx > 102 ? -2 : nx;
    y = ny;
  }
  auto draw = [](DrawingSurface* s, const Drawn& d) {
    s->SetDrawWidth(d.width);
    s->Line(d.line.x1() * kTwipsPerPixel, d.line.y1() * kTwipsPerPixel, d.line.x2() * kTwipsPerPixel,
            d.line.y2() * kTwipsPerPixel, d.bgr);
  };

  QWidget root;
  auto* shown = new DrawingSurface(&root, QStringLiteral("Shown"));
  auto* hidden = new DrawingSurface(&root, QStringLiteral("Hidden"));
  auto* alone = new DrawingSurface(&root, QStringLiteral("Alone"));
  for (DrawingSurface* s : {shown, hidden, alone}) Place(s, 0, 0, 1500, 1200);  // 100 x 80 pixels
  root.show();
  hidden->hide();
  shown->Cls();
  hidden->Cls();
  shown->BeginBatch();
  for (const Drawn& d : lines) {
    draw(shown, d);
    draw(hidden, d);
  }
  shown->EndBatch();
  EXPECT_EQ(shown->Image(), hidden->Image());

  for (uint32_t bgr : colours) {
    alone->Cls();
    QImage expected(100, 80, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    for (const Drawn& d : lines) {
      if (d.bgr != bgr) continue;
      QPen pen(ToQColor(bgr));
      pen.setWidth(d.width);
      pen.setCosmetic(true);
      pen.setCapStyle(Qt::RoundCap);
      painter.setPen(pen);
      painter.drawLine(d.line);
      draw(alone, d);
    }
    painter.end();
    const TestSupport::LineDifference diff = TestSupport::CompareLinePictures(expected, alone->Image());
    EXPECT_TRUE(diff.Within(0.02)) << std::hex << bgr << ": " << diff.Describe();
  }
}

// Wide lines, one-pixel lines and boxes on a surface, crossing one another:
// where they cross, the one drawn last shows.
TEST(WideLineAgainstThePainter, ASurfaceKeepsTheOrderOfItsDrawing) {
  QWidget root;
  auto* s = new DrawingSurface(&root, QStringLiteral("Crossing"));
  Place(s, 0, 0, 1500, 1500);  // 100 x 100 pixels
  root.show();
  for (bool hidden : {false, true}) {
    s->setVisible(!hidden);
    s->Cls();
    const uint32_t red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000, black = 0;
    s->SetDrawWidth(3);
    s->Line(150, 750, 1350, 750, red);    // y = 50
    s->Line(750, 150, 750, 1350, green);  // x = 50, over the red line
    s->SetDrawWidth(1);
    s->Line(150, 600, 1350, 900, black);  // crosses the green line at y = 50 + 0
    s->SetDrawWidth(2);
    s->Line(600, 150, 900, 1350, blue);  // over everything at (50, 50)
    s->Box(300, 300, 450, 450, red, true);
    s->SetDrawWidth(3);
    s->Line(150, 375, 1350, 375, green);  // y = 25, over the box
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    EXPECT_EQ(s->PointColor(50 * 15 + 7, 50 * 15 + 7), blue);
    EXPECT_EQ(s->PointColor(50 * 15 + 7, 70 * 15 + 7), green);
    EXPECT_EQ(s->PointColor(30 * 15 + 7, 50 * 15 + 7), red);
    EXPECT_EQ(s->PointColor(25 * 15 + 7, 25 * 15 + 7), green);
    EXPECT_EQ(s->PointColor(25 * 15 + 7, 28 * 15 + 7), red);
  }
}
