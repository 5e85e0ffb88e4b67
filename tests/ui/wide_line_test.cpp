// The direct fill of wide round-capped lines against the painter itself: for
// many random lines every pixel must be the painter's, and the fill must leave
// the painter only a small share of them.
#include "ui/wide_line.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <random>

#include "ui/controls.h"
#include "ui/drawing_surface.h"
#include "ui/geometry.h"

using namespace Ui;

namespace {

constexpr int kW = 48, kH = 40;
constexpr QRgb kBack = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF123456;

void painterLine(QImage* img, const QLineF& line, double width) {
  QPainter p(img);
  QPen pen{QColor::fromRgb(kInk)};
  pen.setWidthF(width);
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.drawLine(line);
}

PixelBuffer bufferOf(QImage* img) {
  return {reinterpret_cast<uint32_t*>(img->bits()), static_cast<int>(img->bytesPerLine() / 4), img->width(),
          img->height()};
}

struct Tally {
  long lines = 0;
  long leftToPainter = 0;
  long mismatches = 0;
  QString first;
};

// Draws the line both ways and compares the pictures.
void compare(const QLineF& line, double width, Tally* t) {
  QImage expected(kW, kH, QImage::Format_RGB32);
  expected.fill(kBack);
  painterLine(&expected, line, width);
  QImage actual(kW, kH, QImage::Format_RGB32);
  actual.fill(kBack);
  ++t->lines;
  if (!FillRoundCappedLine(bufferOf(&actual), line.x1(), line.y1(), line.x2(), line.y2(), width, kInk)) {
    ++t->leftToPainter;
    // Nothing drawn: the caller's painter takes over.
    if (actual != [] { QImage i(kW, kH, QImage::Format_RGB32); i.fill(kBack); return i; }()) ++t->mismatches;
    return;
  }
  if (actual != expected) {
    if (t->mismatches == 0)
      t->first = QStringLiteral("(%1, %2) - (%3, %4) width %5")
                     .arg(line.x1(), 0, 'g', 17)
                     .arg(line.y1(), 0, 'g', 17)
                     .arg(line.x2(), 0, 'g', 17)
                     .arg(line.y2(), 0, 'g', 17)
                     .arg(width);
    ++t->mismatches;
  }
}

}  // namespace

// Lines of every direction and length, in the pen widths the pictures use at
// the device pixel ratios they meet: anywhere, also across the picture's
// edges, and well inside it, where the painter must be needed rarely.
TEST(WideLine, EveryPixelIsThePaintersForRandomLines) {
  std::mt19937_64 rng(20261218);
  std::uniform_real_distribution<double> unit(0, 1);
  for (double width : {2.0, 3.0, 4.0, 5.0, 6.0, 9.0}) {
    Tally anywhere, inside;
    for (int i = 0; i < (width > 6 ? 10000 : 40000); ++i) {
      const bool across = i % 2 == 0;
      const double x1 = across ? -4 + (kW + 8) * unit(rng) : 8 + (kW - 16) * unit(rng);
      const double y1 = across ? -6 + (kH + 12) * unit(rng) : 8 + (kH - 16) * unit(rng);
      // Mostly short lines, as in the graphs, some long ones.
      const double len = unit(rng) < 0.8 ? 3 * unit(rng) : (across ? 30 : 5) * unit(rng);
      const double a = 2 * M_PI * unit(rng);
      compare(QLineF(x1, y1, x1 + len * std::cos(a), y1 + len * std::sin(a)), width, across ? &anywhere : &inside);
    }
    EXPECT_EQ(anywhere.mismatches, 0) << "width " << width << ", first: " << anywhere.first.toStdString();
    EXPECT_EQ(inside.mismatches, 0) << "width " << width << ", first: " << inside.first.toStdString();
    EXPECT_LT(inside.leftToPainter, inside.lines / 50) << "width " << width;
  }
}

// Lines on the pixel grid and half way between: horizontal, vertical and
// diagonal lines whose sides fall exactly on pixel centres.
TEST(WideLine, LinesOnThePixelGridAreThePainters) {
  Tally t;
  for (double width : {2.0, 3.0, 4.0})
    for (double off : {0.0, 0.25, 0.5, 0.75})
      for (double len : {0.5, 1.0, 2.0, 7.0, 20.0}) {
        const double c = 10 + off;
        compare(QLineF(c, c, c + len, c), width, &t);
        compare(QLineF(c, c, c, c + len), width, &t);
        compare(QLineF(c, c, c + len, c + len), width, &t);
        compare(QLineF(c + len, c, c, c + len), width, &t);
        compare(QLineF(c, c, c - len, c), width, &t);
      }
  EXPECT_EQ(t.mismatches, 0) << t.first.toStdString();
}

// A surface's picture of many short lines in three interleaved colours and
// several widths, some running off the picture so that the painter draws
// them in their turn, is the painter's picture of the same lines, whether
// the surface was shown or hidden while they were drawn.
TEST(WideLine, ASurfacesLinesAreThePaintersInTheirOrder) {
  QWidget root;
  auto* shown = new DrawingSurface(&root, QStringLiteral("Shown"));
  auto* hidden = new DrawingSurface(&root, QStringLiteral("Hidden"));
  Place(shown, 0, 0, 1500, 1200);  // 100 x 80 pixels
  Place(hidden, 0, 0, 1500, 1200);
  root.show();
  hidden->hide();
  shown->Cls();
  hidden->Cls();

  QImage expected(100, 80, QImage::Format_RGB32);
  expected.fill(Qt::white);
  QPainter painter(&expected);
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  const uint32_t colours[3] = {0x00FF00, 0x0000FF, 0xFF0000};
  double x = -2, y = 40;
  shown->BeginBatch();
  for (int i = 0; i < 3000; ++i) {
    const int width = 1 + i % 3;
    const uint32_t bgr = colours[(i / 3) % 3];
    const double nx = x + 0.4 + 0.6 * unit(rng), ny = std::clamp(y + 4 * (unit(rng) - 0.5), -3.0, 83.0);
    QPen pen(ToQColor(bgr));
    pen.setWidth(width);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QLineF(x, y, nx, ny));
    for (DrawingSurface* s : {shown, hidden}) {
      s->SetDrawWidth(width);
      s->Line(x * kTwipsPerPixel, y * kTwipsPerPixel, nx * kTwipsPerPixel, ny * kTwipsPerPixel, bgr);
    }
    x = nx > 102 ? -2 : nx;
    y = ny;
  }
  shown->EndBatch();
  painter.end();
  EXPECT_EQ(shown->Image(), expected);
  EXPECT_EQ(hidden->Image(), expected);
}
