// The gearing graphs' wide lines, as the program draws them for several cars
// and set-ups, drawn by a drawing surface and by the painter with the same
// pen: taken colour by colour (each curve colour and pen width alone), the two
// pictures differ only along the edges of the lines and in at most 2 % of each
// colour's pixels. The lines filled half a pixel too wide break that.
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "gearing/gearing_fixture.h"
#include "support/line_pictures.h"
#include "ui/wide_line.h"

namespace GearingTest {
namespace {

struct Layer {
  int width;
  std::vector<QLineF> lines;  // pixels
  std::vector<QLineF> twips;  // the same, as drawn on a surface
};

// The lines of a pen wider than one pixel, per colour and width, in order.
std::map<std::pair<uint32_t, int>, Layer> wideLayers(const std::vector<Drawing::DrawCommand>& drawing,
                                                     uint32_t foreground) {
  std::map<std::pair<uint32_t, int>, Layer> layers;
  int width = 1;
  for (const Drawing::DrawCommand& c : drawing) {
    if (c.Op == Drawing::DrawOp::PenWidth) width = std::max<int>(1, c.PenWidth);
    if (c.Op == Drawing::DrawOp::ForeColour) foreground = c.Colour.value_or(0);
    if (c.Op != Drawing::DrawOp::Line || width < 2) continue;
    const uint32_t colour = c.Colour.value_or(foreground);
    Layer& layer = layers[{colour, width}];
    layer.width = width;
    layer.lines.emplace_back(c.X1 / Ui::kTwipsPerPixel, c.Y1 / Ui::kTwipsPerPixel, c.X2 / Ui::kTwipsPerPixel,
                             c.Y2 / Ui::kTwipsPerPixel);
    layer.twips.emplace_back(c.X1, c.Y1, c.X2, c.Y2);
  }
  return layers;
}

QImage painted(QSize size, const Layer& layer) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  QPen pen(Qt::black);
  pen.setWidth(layer.width);
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  for (const QLineF& l : layer.lines) p.drawLine(l);
  return img;
}

// The layer as a drawing surface of that size draws it.
QImage onSurface(QSize size, const Layer& layer) {
  QWidget root;
  auto* s = new Ui::DrawingSurface(&root, QStringLiteral("Layer"));
  s->resize(size);
  s->Cls();
  s->SetDrawWidth(layer.width);
  for (const QLineF& l : layer.twips) s->Line(l.x1(), l.y1(), l.x2(), l.y2(), 0);
  return s->Image().copy();
}

// The layer filled straight, every line, with a pen `width` wide.
QImage filled(QSize size, const Layer& layer, double width) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  const Ui::PixelBuffer pixels{reinterpret_cast<uint32_t*>(img.bits()), static_cast<int>(img.bytesPerLine() / 4),
                               img.width(), img.height()};
  for (const QLineF& l : layer.lines)
    Ui::FillRoundCappedLine(pixels, l.x1(), l.y1(), l.x2(), l.y2(), width, 0xFF000000);
  return img;
}

using GraphLines = GearingPageKeepingGraphOptions;

TEST_F(GraphLines, DifferFromThePaintersOnlyAlongTheirEdges) {
  struct SetUp {
    const char* car;
    bool alt, vloads, engine;
    int speedUnit;
  };
  const SetUp cases[] = {{"Nerra Sprint", false, false, false, 1}, {"Nerra Sprint", true, true, true, 2},
                         {"Valto Coupe", false, true, false, 0},   {"Strada Premier", true, false, true, 1},
                         {"Mippa Mini", false, false, true, 4},    {"Bolt Single", true, true, false, 3}};
  double worst = 0;
  int layersSeen = 0;
  // Each set-up as chosen, then after moves of the third-gear and final drive
  // sliders.
  const int moves[][2] = {{0, 0}, {10, 0}, {-30, 0}, {25, 40}};
  for (const SetUp& c : cases)
    for (const auto& move : moves) {
      ChooseCar(QString::fromUtf8(c.car));
      OptionsStuff::AltGraphStyle = c.alt;
      OptionsStuff::VLoads = c.vloads;
      OptionsStuff::EngineTorque = c.engine;
      useSpeedUnit(c.speedUnit);
      w->Select_Ratio[3]->SetValue(w->Select_Ratio[3]->Value() + move[0]);
      w->Select_FinalDrive1->SetValue(w->Select_FinalDrive1->Value() + move[1]);
      GearingStuff::CheckRatioInputs();
      const GearingCalc::GearingGraphs graphs = GearingStuff::GraphDrawings();
      const std::pair<Ui::DrawingSurface*, const GearingCalc::GraphDrawing*> pictures[4] = {
          {w->SpeedPlot, &graphs.SpeedPlot},
          {w->TorquePlot, &graphs.TorquePlot},
          {w->TractiveEffortPlot, &graphs.TractiveEffortPlot},
          {w->SpeedTimeGraph, &graphs.SpeedTimeGraph},
      };
      for (const auto& [surface, drawing] : pictures) {
        SCOPED_TRACE(std::string(c.car) + " after " + std::to_string(move[0]) + ", " + std::to_string(move[1]) + " " +
                     surface->objectName().toStdString());
        bool wrongCaught = false;
        for (const auto& [key, layer] : wideLayers(*drawing, surface->ForeColor())) {
          ++layersSeen;
          const QImage reference = painted(surface->size(), layer);
          const TestSupport::LineDifference d =
              TestSupport::CompareLinePictures(reference, onSurface(surface->size(), layer));
          EXPECT_TRUE(d.Within(0.02)) << "colour " << std::hex << key.first << std::dec << ", width " << key.second
                                      << ": " << d.Describe();
          worst = std::max(worst, d.WorstShare());
          wrongCaught = wrongCaught ||
                        !TestSupport::CompareLinePictures(reference, filled(surface->size(), layer, layer.width + 1))
                             .Within(0.02);
        }
        EXPECT_TRUE(wrongCaught);
      }
    }
  EXPECT_GT(layersSeen, 100);
  RecordProperty("WorstShare", std::to_string(worst));
}

}  // namespace
}  // namespace GearingTest
