#pragma once
// Device pixels of a drawing surface's picture.
//
// On a scaled screen (a device pixel ratio r other than 1) a surface keeps its
// picture at the screen's own resolution: the image holds r device pixels for
// every layout pixel in each direction, and everything is drawn in layout
// coordinates through a painter that Qt scales by r. The helpers below keep
// such a picture faithful to the one drawn at ratio 1:
// - pen widths stay in layout pixels: a width-1 pen covers r device pixels,
//   rounded to whole ones so that a line is equally thick wherever it lies;
// - the drawing is shifted by less than one device pixel so that the centre of
//   every layout pixel falls on the centre of a device pixel (exactly at whole
//   ratios). Qt lights a pixel when its centre lies inside a shape, so a shape
//   that covers a layout pixel's centre at ratio 1 covers the device pixel
//   read back for that layout pixel at ratio r;
// - the colour at a layout point is read from the device pixel under the
//   centre of that layout pixel.
// At ratio 1 none of this applies: pictures are drawn exactly as before.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

namespace Ui {

// The image size in device pixels for a surface of `layout` pixels.
QSize DeviceSize(const QSize& layout, double ratio);

// A pen width in device pixels for one of `layoutWidth` layout pixels.
double DevicePenWidth(int layoutWidth, double ratio);

// The shift in device pixels that the picture painter adds after scaling.
double DeviceShift(double ratio);

// The device pixel read back for the layout pixel (x, y).
QPoint DevicePixel(int x, int y, double ratio);

// A painter on a surface's picture, aligned as described above for the
// image's own device pixel ratio.
class PicturePainter : public QPainter {
 public:
  explicit PicturePainter(QImage* picture);
};

}  // namespace Ui
