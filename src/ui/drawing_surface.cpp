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

void DrawingSurface::SetBackColor(uint32_t bgr) {
  backColor_ = bgr;
  Cls();
}

int DrawingSurface::ScaleWidth() const { return width() * kTwipsPerPixel; }
int DrawingSurface::ScaleHeight() const { return height() * kTwipsPerPixel; }

void DrawingSurface::ensureImage() {
  const QSize size(std::max(1, width()), std::max(1, height()));
  if (image_.size() == size) return;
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
  QPainter p(this);
  p.drawImage(event->rect().topLeft(), image_, event->rect());
}

void DrawingSurface::Cls() {
  ensureImage();
  image_.fill(ToQColor(backColor_));
  currentX_ = 0;
  currentY_ = 0;
  update();
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, foreColor_); }

void DrawingSurface::Line(double x1, double y1, double x2, double y2, uint32_t bgr) {
  ensureImage();
  QPainter p(&image_);
  p.setPen(cosmeticPen(bgr, drawWidth_));
  p.drawLine(QPointF(toPx(x1), toPx(y1)), QPointF(toPx(x2), toPx(y2)));
  currentX_ = x2;
  currentY_ = y2;
  update();
}

void DrawingSurface::Box(double x1, double y1, double x2, double y2, uint32_t bgr, bool filled) {
  ensureImage();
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
  update();
}

void DrawingSurface::Circle(double x, double y, double radius, uint32_t bgr) {
  ensureImage();
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(cosmeticPen(bgr, drawWidth_));
  if (fillStyle_ == Solid) p.setBrush(ToQColor(fillColor_));
  const double r = toPx(std::fabs(radius));
  p.drawEllipse(QPointF(toPx(x), toPx(y)), r, r);
  currentX_ = x;
  currentY_ = y;
  update();
}

void DrawingSurface::Print(const QString& text) {
  ensureImage();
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
  update();
}

double DrawingSurface::TextWidth(const QString& text) const {
  return QFontMetricsF(font()).horizontalAdvance(text) * kTwipsPerPixel;
}

double DrawingSurface::TextHeight(const QString& text) const {
  const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  return QFontMetricsF(font()).height() * kTwipsPerPixel * lines;
}

uint32_t DrawingSurface::PointColor(double x, double y) const {
  const int px = static_cast<int>(std::floor(toPx(x)));
  const int py = static_cast<int>(std::floor(toPx(y)));
  if (!image_.rect().contains(px, py)) return backColor_;
  return fromQColor(image_.pixelColor(px, py));
}

}  // namespace Ui
