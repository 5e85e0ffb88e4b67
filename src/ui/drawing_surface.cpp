#include "ui/drawing_surface.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <optional>

#include "ui/geometry.h"
#include "ui/wide_line.h"

namespace Ui {
namespace {

// Twips to image pixels. Far-out coordinates are limited so that the painter
// never sees values beyond what it can represent; the clip does the rest.
double toPx(double twips) {
  if (!std::isfinite(twips)) return 0.0;
  const double px = twips / kTwipsPerPixel;
  constexpr double kLimit = 1.0e6;
  return px < -kLimit ? -kLimit : (px > kLimit ? kLimit : px);
}

uint32_t fromQColor(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
         (static_cast<uint32_t>(c.blue()) << 16);
}

// `width` in layout pixels; on a scaled picture the pen covers as many device
// pixels (ui/device_pixels.h).
QPen cosmeticPen(uint32_t bgr, int width, double ratio) {
  QPen pen(ToQColor(bgr));
  if (ratio == 1.0)
    pen.setWidth(width);
  else
    pen.setWidthF(DevicePenWidth(width, ratio));
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

}  // namespace

// Lines of a pen wider than one device pixel go straight into the picture's
// pixels (ui/wide_line.h); the painter keeps the one-pixel pen and the lines
// that run (nearly) along a pixel axis.
class DrawingSurface::WideLines {
 public:
  WideLines(QImage* picture, double ratio)
      : pixels_{reinterpret_cast<uint32_t*>(picture->bits()), static_cast<int>(picture->bytesPerLine() / 4),
                picture->width(), picture->height()},
        ratio_(ratio),
        shift_(DeviceShift(ratio)) {}

  // Whether lines `width` layout pixels wide are filled here: the painter
  // keeps the one-pixel pen, which it draws with a line stepper of its own.
  bool Handles(int width) const { return devicePenWidth(width) > 1.0; }
  // Whether this line of such a pen is. The painter also keeps the lines
  // that run level or upright, or within 1 in 512 of it: their border follows
  // a row or column of pixel centres, and where it lies a hair from those
  // centres, the painter's rounding and the fill's may pick different sides
  // of them for many pixels on end. Curves drawn in short steps meet this only
  // where they run flat, and the graphs' upright strokes are few.
  bool Handles(const QLineF& line, int width) const {
    const double dx = std::fabs(line.dx()), dy = std::fabs(line.dy());
    return Handles(width) && dy * 512 > dx && dx * 512 > dy;
  }

  void Fill(const QLineF& line, uint32_t bgr, int width) const {
    FillRoundCappedLine(pixels_, map(line.x1()), map(line.y1()), map(line.x2()), map(line.y2()), devicePenWidth(width),
                        pixelOf(bgr));
  }

 private:
  // The picture's 32-bit value of a colour, as the painter stores it.
  static uint32_t pixelOf(uint32_t bgr) {
    if (bgr > 0xFFFFFF) return ToQColor(bgr).rgb();  // a system colour
    return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  }
  double devicePenWidth(int width) const { return ratio_ == 1.0 ? width : DevicePenWidth(width, ratio_); }
  double map(double v) const { return ratio_ == 1.0 ? v : v * ratio_ + shift_; }

  PixelBuffer pixels_;
  double ratio_;
  double shift_;
};

DrawingSurface::DrawingSurface(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  ratio_ = devicePixelRatioF();
  ensureImage();
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::BeginBatch() { batch_ = true; }

void DrawingSurface::EndBatch() {
  closeBatchPainter();
  batch_ = false;
  if (batchDirty_) update();
  batchDirty_ = false;
}

QPainter* DrawingSurface::batchPainter() {
  if (!batch_) return nullptr;
  if (!painter_) painter_ = std::make_unique<PicturePainter>(&image_);
  return painter_.get();
}

void DrawingSurface::closeBatchPainter() { painter_.reset(); }

void DrawingSurface::changed() {
  if (batch_)
    batchDirty_ = true;
  else
    update();
}

void DrawingSurface::paintPending() {
  if (clearPending_) {
    closeBatchPainter();
    image_.fill(ToQColor(clearColour_));
    clearPending_ = false;
  }
  if (pending_.empty()) return;
  closeBatchPainter();
  {
    // The pixels are taken before any painter opens on the picture.
    const WideLines wide(&image_, ratio_);
    std::optional<PicturePainter> p;
    auto painter = [&]() -> PicturePainter& {
      if (!p) p.emplace(&image_);
      return *p;
    };
    // Runs of lines in one pen go to the painter together.
    std::vector<QLineF> run;
    run.reserve(pending_.size());
    std::size_t i = 0;
    while (i < pending_.size()) {
      const uint32_t colour = pending_[i].colour;
      const int width = pending_[i].width;
      run.clear();
      for (; i < pending_.size() && pending_[i].colour == colour && pending_[i].width == width; ++i)
        run.push_back(pending_[i].line);
      if (wide.Handles(width)) {
        for (const QLineF& line : run) {
          if (wide.Handles(line, width)) {
            wide.Fill(line, colour, width);
            continue;
          }
          PicturePainter& q = painter();
          q.setPen(cosmeticPen(colour, width, ratio_));
          q.drawLine(line);
        }
        continue;
      }
      PicturePainter& q = painter();
      q.setPen(cosmeticPen(colour, width, ratio_));
      q.drawLines(run.data(), static_cast<int>(run.size()));
    }
  }
  pending_.clear();
}

const QImage& DrawingSurface::Image() const {
  const_cast<DrawingSurface*>(this)->syncRatio();
  const_cast<DrawingSurface*>(this)->paintPending();
  return image_;
}

void DrawingSurface::SetBackColor(uint32_t bgr) {
  backColor_ = bgr;
  Cls();
}

int DrawingSurface::ScaleWidth() const { return width() * kTwipsPerPixel; }
int DrawingSurface::ScaleHeight() const { return height() * kTwipsPerPixel; }

void DrawingSurface::ensureImage() {
  const QSize size = DeviceSize(QSize(std::max(1, width()), std::max(1, height())), ratio_);
  if (image_.size() == size && image_.devicePixelRatio() == ratio_) return;
  if (!image_.isNull() && image_.devicePixelRatio() != ratio_) {
    redrawAtRatio();
    return;
  }
  paintPending();
  closeBatchPainter();
  // A new size keeps the drawing at the top left, clipped or bordered by
  // background.
  QImage next(size, QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio_);
  next.fill(ToQColor(backColor_));
  if (!image_.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  syncRatio();
  ensureImage();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
  syncRatio();
  paintPending();
  QPainter p(this);
  const QRect r = event->rect();
  if (ratio_ == 1.0) {
    p.drawImage(r.topLeft(), image_, r);
  } else {
    // Device pixels of the picture onto the device pixels of the window.
    p.drawImage(QRectF(r), image_, QRectF(r.x() * ratio_, r.y() * ratio_, r.width() * ratio_, r.height() * ratio_));
  }
}

void DrawingSurface::Cls() {
  record_.clear();  // a new picture begins: nothing before it needs redrawing
  recordOverflow_ = false;
  pending_.clear();  // wiped before they were ever painted
  ratio_ = devicePixelRatioF();
  ensureImage();
  closeBatchPainter();
  if (isHidden()) {
    // Filled when the picture is next painted or read, like the lines drawn
    // meanwhile; a picture that is cleared again before then is never filled.
    clearPending_ = true;
    clearColour_ = backColor_;
  } else {
    clearPending_ = false;
    image_.fill(ToQColor(backColor_));
  }
  currentX_ = 0;
  currentY_ = 0;
  changed();
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, foreColor_); }

void DrawingSurface::Line(double x1, double y1, double x2, double y2, uint32_t bgr) {
  ensureImage();
  record({Recorded::LineOp, false, drawWidth_, bgr, 0, x1, y1, x2, y2, {}});
  const QLineF line(QPointF(toPx(x1), toPx(y1)), QPointF(toPx(x2), toPx(y2)));
  currentX_ = x2;
  currentY_ = y2;
  if (isHidden()) {
    pending_.push_back({line, bgr, drawWidth_});
    return;
  }
  paintPending();
  {
    // A painter open on the picture works on these same pixels: a picture
    // copied while it paints is copied whole, so this one is never shared.
    const WideLines wide(&image_, ratio_);
    if (wide.Handles(line, drawWidth_)) {
      wide.Fill(line, bgr, drawWidth_);
      changed();
      return;
    }
  }
  const QPen pen = cosmeticPen(bgr, drawWidth_, ratio_);
  if (QPainter* shared = batchPainter()) {
    if (shared->pen() != pen) shared->setPen(pen);
    shared->drawLine(line);
  } else {
    PicturePainter p(&image_);
    p.setPen(pen);
    p.drawLine(line);
  }
  changed();
}

void DrawingSurface::Box(double x1, double y1, double x2, double y2, uint32_t bgr, bool filled) {
  ensureImage();
  record({Recorded::BoxOp, filled, drawWidth_, bgr, 0, x1, y1, x2, y2, {}});
  paintPending();
  closeBatchPainter();
  PicturePainter p(&image_);
  QPen pen = cosmeticPen(bgr, drawWidth_, ratio_);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  if (filled) p.setBrush(ToQColor(bgr));
  const QRectF r = QRectF(QPointF(toPx(x1), toPx(y1)), QPointF(toPx(x2), toPx(y2))).normalized();
  p.drawRect(r);
  currentX_ = x2;
  currentY_ = y2;
  changed();
}

void DrawingSurface::Circle(double x, double y, double radius, uint32_t bgr) {
  ensureImage();
  record({Recorded::CircleOp, fillStyle_ == Solid, drawWidth_, bgr, fillColor_, x, y, radius, 0, {}});
  paintPending();
  closeBatchPainter();
  PicturePainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(cosmeticPen(bgr, drawWidth_, ratio_));
  if (fillStyle_ == Solid) p.setBrush(ToQColor(fillColor_));
  const double r = toPx(std::fabs(radius));
  p.drawEllipse(QPointF(toPx(x), toPx(y)), r, r);
  currentX_ = x;
  currentY_ = y;
  changed();
}

void DrawingSurface::Print(const QString& text) {
  ensureImage();
  record({Recorded::PrintOp, false, 0, foreColor_, 0, currentX_, currentY_, 0, 0, text});
  paintPending();
  closeBatchPainter();
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lines = normal.split(QLatin1Char('\n'));
  PicturePainter p(&image_);
  p.setFont(font());
  p.setPen(ToQColor(foreColor_));
  // Lines stand on whole pixels, one font height apart, as the platform's
  // text output places them: a line's descenders never reach into the next.
  const QFontMetrics fm(font());
  const double lineTwips = fm.height() * kTwipsPerPixel;
  double x = currentX_;
  for (const QString& line : lines) {
    p.drawText(QPointF(toPx(x), toPx(currentY_) + fm.ascent()), line);
    currentY_ += lineTwips;
    x = 0;  // following lines start at the left edge
  }
  currentX_ = 0;
  changed();
}

double DrawingSurface::TextWidth(const QString& text) const {
  return QFontMetricsF(font()).horizontalAdvance(text) * kTwipsPerPixel;
}

double DrawingSurface::TextHeight(const QString& text) const {
  const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  return QFontMetrics(font()).height() * kTwipsPerPixel * lines;
}

uint32_t DrawingSurface::PointColor(double x, double y) const {
  const QImage& picture = Image();
  const int px = static_cast<int>(std::floor(toPx(x)));
  const int py = static_cast<int>(std::floor(toPx(y)));
  if (px < 0 || py < 0 || px >= std::max(1, width()) || py >= std::max(1, height())) return backColor_;
  const QPoint device = DevicePixel(px, py, picture.devicePixelRatio());
  if (!picture.rect().contains(device)) return backColor_;
  return fromQColor(picture.pixelColor(device));
}

// ---------------------------------------------------------------------------
// Device pixel ratio. Qt 6.4 tells a widget of a new screen
// (ScreenChangeInternal) but has no event for a new ratio on the same screen,
// so the ratio is also compared before every paint and every read; every new
// picture (Cls) starts at the current ratio.

bool DrawingSurface::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal) syncRatio();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  if (event->type() == QEvent::DevicePixelRatioChange) syncRatio();
#endif
  return QWidget::event(event);
}

void DrawingSurface::syncRatio() {
  const double ratio = devicePixelRatioF();
  if (!(ratio > 0) || ratio == ratio_) return;
  ratio_ = ratio;
  redrawAtRatio();
}

// At most this many calls are kept per picture; the program's longest
// drawings need a few thousand.
constexpr size_t kRecordLimit = 1u << 18;

void DrawingSurface::record(Recorded op) {
  if (recordOverflow_) return;
  if (record_.size() >= kRecordLimit) {
    recordOverflow_ = true;
    std::vector<Recorded>().swap(record_);
    return;
  }
  record_.push_back(std::move(op));
}

void DrawingSurface::redrawAtRatio() {
  closeBatchPainter();
  pending_.clear();  // the record holds these lines too
  if (clearPending_) {
    image_.fill(ToQColor(clearColour_));  // the old picture, as a reader would have seen it
    clearPending_ = false;
  }
  const QImage old = image_;
  image_ = QImage(DeviceSize(QSize(std::max(1, width()), std::max(1, height())), ratio_), QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio_);
  image_.fill(ToQColor(backColor_));
  if (recordOverflow_) {
    // Nothing to draw from: the old picture, enlarged or reduced.
    if (!old.isNull()) {
      QPainter p(&image_);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRectF(QPointF(0, 0), old.deviceIndependentSize()), old);
    }
    changed();
    return;
  }
  // Each call again, with the state it used; the calls record themselves anew.
  std::vector<Recorded> calls;
  calls.swap(record_);
  const uint32_t fore = foreColor_, fill = fillColor_;
  const FillStyle style = fillStyle_;
  const int penWidth = drawWidth_;
  const double x = currentX_, y = currentY_;
  for (const Recorded& c : calls) {
    drawWidth_ = c.width;
    switch (c.kind) {
      case Recorded::LineOp: Line(c.a, c.b, c.c, c.d, c.colour); break;
      case Recorded::BoxOp: Box(c.a, c.b, c.c, c.d, c.colour, c.flag); break;
      case Recorded::CircleOp:
        fillStyle_ = c.flag ? Solid : Transparent;
        fillColor_ = c.fill;
        Circle(c.a, c.b, c.c, c.colour);
        break;
      case Recorded::PrintOp:
        foreColor_ = c.colour;
        currentX_ = c.a;
        currentY_ = c.b;
        Print(c.text);
        break;
    }
  }
  foreColor_ = fore;
  fillColor_ = fill;
  fillStyle_ = style;
  drawWidth_ = penWidth;
  currentX_ = x;
  currentY_ = y;
  changed();
}

}  // namespace Ui
