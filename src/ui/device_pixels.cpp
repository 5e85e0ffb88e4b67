#include "ui/device_pixels.h"

#include <algorithm>
#include <cmath>

namespace Ui {
namespace {

// The shift, in device pixels, that puts the centre of layout pixel 0 (at
// 0.5 r device pixels) on the centre of a device pixel. Whole ratios then put
// every layout pixel's centre on one: 0.5 at 2 and 4, none at 1 and 3.
double deviceShift(double ratio) {
  const double half = 0.5 * ratio;
  return 0.5 - (half - std::floor(half));
}

}  // namespace

double DeviceShift(double ratio) { return ratio == 1.0 ? 0.0 : deviceShift(ratio); }

QSize DeviceSize(const QSize& layout, double ratio) {
  if (ratio == 1.0) return layout;
  return QSize(std::max(1, static_cast<int>(std::ceil(layout.width() * ratio - 1e-9))),
               std::max(1, static_cast<int>(std::ceil(layout.height() * ratio - 1e-9))));
}

double DevicePenWidth(int layoutWidth, double ratio) {
  if (ratio == 1.0) return layoutWidth;
  return std::max(1.0, std::round(layoutWidth * ratio));
}

QPoint DevicePixel(int x, int y, double ratio) {
  if (ratio == 1.0) return QPoint(x, y);
  const double shift = deviceShift(ratio);
  return QPoint(static_cast<int>(std::floor((x + 0.5) * ratio + shift)),
                static_cast<int>(std::floor((y + 0.5) * ratio + shift)));
}

PicturePainter::PicturePainter(QImage* picture) : QPainter(picture) {
  const double ratio = picture->devicePixelRatio();
  if (ratio == 1.0) return;
  // The painter works in layout pixels; the shift is given in device pixels.
  const double shift = deviceShift(ratio) / ratio;
  if (shift != 0.0) translate(shift, shift);
}

}  // namespace Ui
