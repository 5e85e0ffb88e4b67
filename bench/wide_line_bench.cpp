// Wide round-capped lines as the graphs draw them (three interleaved curves of
// short steps, two pixels wide): through the painter, and filled straight
// into the picture (ui/wide_line.h), which differs from the painter's picture
// only along the edges of the lines.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <vector>

#include "ui/wide_line.h"

namespace {

constexpr int kWidth = 309, kHeight = 201;

struct Segment {
  QLineF line;
  QRgb colour;
};

// 1,416 segments: three curves across the picture in steps of 0.6 pixel,
// drawn in turn, as the force graph draws them.
std::vector<Segment> curves() {
  std::vector<Segment> out;
  const QRgb colours[3] = {0xFF00FF00, 0xFFFF0000, 0xFF0000FF};
  for (int i = 0; i < 472; ++i)
    for (int c = 0; c < 3; ++c) {
      auto y = [&](int k) { return 100 + (40 + 20 * c) * std::sin(0.01 * k + c) - 30 * c; };
      const double x1 = 13 + 0.6 * i, x2 = 13 + 0.6 * (i + 1);
      out.push_back({QLineF(x1, y(i), x2, y(i + 1)), colours[c]});
    }
  return out;
}

void BM_WideLinesThroughThePainter(benchmark::State& state) {
  const std::vector<Segment> lines = curves();
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    picture.fill(Qt::white);
    QPainter p(&picture);
    for (const Segment& s : lines) {
      QPen pen{QColor::fromRgb(s.colour)};
      pen.setWidth(2);
      pen.setCosmetic(true);
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      p.drawLine(s.line);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_WideLinesThroughThePainter)->Unit(benchmark::kMicrosecond);

void BM_WideLinesFilled(benchmark::State& state) {
  const std::vector<Segment> lines = curves();
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    picture.fill(Qt::white);
    const Ui::PixelBuffer pixels{reinterpret_cast<uint32_t*>(picture.bits()),
                                 static_cast<int>(picture.bytesPerLine() / 4), kWidth, kHeight};
    for (const Segment& s : lines)
      Ui::FillRoundCappedLine(pixels, s.line.x1(), s.line.y1(), s.line.x2(), s.line.y2(), 2, s.colour);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_WideLinesFilled)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
