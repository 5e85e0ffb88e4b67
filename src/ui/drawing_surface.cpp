#include "ui/drawing_surface.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

#include "ui/geometry.h"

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

QPen cosmeticPen(uint32_t bgr, int width) {
  QPen pen(ToQColor(bgr));
  pen.setWidth(width);
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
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
  if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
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
  if (pending_.empty()) return;
  closeBatchPainter();
  {
    QPainter p(&image_);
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
      p.setPen(cosmeticPen(colour, width));
      p.drawLines(run.data(), static_cast<int>(run.size()));
    }
  }
  pending_.clear();
}

const QImage& DrawingSurface::Image() const {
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
  const QSize size(std::max(1, width()), std::max(1, height()));
  if (image_.size() == size) return;
  paintPending();
  closeBatchPainter();
  QImage next(size, QImage::Format_RGB32);
  next.fill(ToQColor(backColor_));
  if (!image_.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ensureImage();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
  paintPending();
  QPainter p(this);
  p.drawImage(event->rect().topLeft(), image_, event->rect());
}

void DrawingSurface::Cls() {
  ensureImage();
  pending_.clear();  // wiped before they were ever painted
  closeBatchPainter();
  image_.fill(ToQColor(backColor_));
  currentX_ = 0;
  currentY_ = 0;
  changed();
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, foreColor_); }

void DrawingSurface::Line(double x1, double y1, double x2, double y2, uint32_t bgr) {
  ensureImage();
  const QLineF line(QPointF(toPx(x1), toPx(y1)), QPointF(toPx(x2), toPx(y2)));
  currentX_ = x2;
  currentY_ = y2;
  if (isHidden()) {
    pending_.push_back({line, bgr, drawWidth_});
    return;
  }
  paintPending();
  const QPen pen = cosmeticPen(bgr, drawWidth_);
  if (QPainter* shared = batchPainter()) {
    if (shared->pen() != pen) shared->setPen(pen);
    shared->drawLine(line);
  } else {
    QPainter p(&image_);
    p.setPen(pen);
    p.drawLine(line);
  }
  changed();
}

void DrawingSurface::Box(double x1, double y1, double x2, double y2, uint32_t bgr, bool filled) {
  ensureImage();
  paintPending();
  closeBatchPainter();
  QPainter p(&image_);
  QPen pen = cosmeticPen(bgr, drawWidth_);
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
  paintPending();
  closeBatchPainter();
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(cosmeticPen(bgr, drawWidth_));
  if (fillStyle_ == Solid) p.setBrush(ToQColor(fillColor_));
  const double r = toPx(std::fabs(radius));
  p.drawEllipse(QPointF(toPx(x), toPx(y)), r, r);
  currentX_ = x;
  currentY_ = y;
  changed();
}

void DrawingSurface::Print(const QString& text) {
  ensureImage();
  paintPending();
  closeBatchPainter();
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lines = normal.split(QLatin1Char('\n'));
  QPainter p(&image_);
  p.setFont(font());
  p.setPen(ToQColor(foreColor_));
  const QFontMetricsF fm(font());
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
  return QFontMetricsF(font()).height() * kTwipsPerPixel * lines;
}

uint32_t DrawingSurface::PointColor(double x, double y) const {
  const QImage& picture = Image();
  const int px = static_cast<int>(std::floor(toPx(x)));
  const int py = static_cast<int>(std::floor(toPx(y)));
  if (!picture.rect().contains(px, py)) return backColor_;
  return fromQColor(picture.pixelColor(px, py));
}

}  // namespace Ui
