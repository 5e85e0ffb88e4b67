#pragma once
// A drawing surface: a picture box whose drawing lives in an image of its own.
// Coordinates are twips of the inner area (origin top left, y downwards);
// anything outside is clipped. Painting only copies the image, so a drawing
// survives repaints, page switches and hiding, and drawing while hidden takes
// effect all the same. Slanted lines of a pen wider than one device pixel are
// filled as ui/wide_line.h defines them; everything else, (nearly) upright
// and level lines too, is drawn by the painter.
//
// Two things keep long drawings cheap without changing a pixel: lines drawn
// between BeginBatch and EndBatch share one painter and one repaint request,
// and lines drawn while the surface is hidden are kept and painted only when
// the picture is next shown or read (a Cls before then makes them moot).
//
// On a scaled screen the picture is kept in device pixels (see
// ui/device_pixels.h); coordinates, pen widths and PointColor stay in layout
// pixels. The surface remembers what it drew since the last Cls, so a change of
// the window's device pixel ratio (a move to another screen) draws the picture
// anew at the new ratio instead of enlarging the old one.
#include <QImage>
#include <QLineF>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/device_pixels.h"

namespace Ui {

class DrawingSurface : public QWidget {
  Q_OBJECT
 public:
  enum FillStyle { Solid = 0, Transparent = 1 };

  DrawingSurface(QWidget* parent, const QString& name);
  ~DrawingSurface() override;

  void BeginBatch();
  void EndBatch();

  // State kept between calls.
  void SetBackColor(uint32_t bgr);
  uint32_t BackColor() const { return backColor_; }
  void SetForeColor(uint32_t bgr) { foreColor_ = bgr; }
  uint32_t ForeColor() const { return foreColor_; }
  void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
  int DrawWidth() const { return drawWidth_; }
  void SetFillColor(uint32_t bgr) { fillColor_ = bgr; }
  uint32_t FillColor() const { return fillColor_; }
  void SetFillStyle(FillStyle style) { fillStyle_ = style; }
  FillStyle GetFillStyle() const { return fillStyle_; }
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double twips) { currentX_ = twips; }
  void SetCurrentY(double twips) { currentY_ = twips; }

  // Inner size in twips.
  int ScaleWidth() const;
  int ScaleHeight() const;

  // Fills with the background colour; the print position returns to the top left.
  void Cls();
  // A line in the foreground colour, or in the given one. The print position
  // moves to the line's end.
  void Line(double x1, double y1, double x2, double y2);
  void Line(double x1, double y1, double x2, double y2, uint32_t bgr);
  // A box outline with the corners given, in the given colour; `filled` fills it
  // with the same colour.
  void Box(double x1, double y1, double x2, double y2, uint32_t bgr, bool filled = false);
  // A circle outline; its inside is painted by the fill style with the fill colour.
  void Circle(double x, double y, double radius, uint32_t bgr);
  // Prints text at the print position in the foreground colour. CR LF (or LF)
  // starts a new line at the left edge; every print ends with a new line.
  void Print(const QString& text);
  // Text extent in twips in the surface's font.
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text = QStringLiteral("X")) const;

  // The picture in device pixels: its devicePixelRatio() is the window's, so
  // at ratio 1 one pixel is one layout pixel.
  const QImage& Image() const;
  // The colour at a point in twips (for tests and checks), as 0x00BBGGRR; the
  // same point means the same place at every device pixel ratio.
  uint32_t PointColor(double x, double y) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class WideLines;
  void ensureImage();
  // Paints the lines kept while hidden; every other painting waits for them.
  void paintPending();
  // The painter of the open batch (opened on first use), or null outside one.
  QPainter* batchPainter();
  void closeBatchPainter();
  void changed();

  // Device pixel ratio: the picture follows the window's ratio. syncRatio
  // looks it up and, when it differs from the picture's, redraws the picture
  // from the record at the new ratio.
  void syncRatio();
  void redrawAtRatio();
  // One drawing call since the last Cls, with the state it used (twips).
  struct Recorded {
    enum Kind : uint8_t { LineOp, BoxOp, CircleOp, PrintOp } kind;
    bool flag;  // Box: filled; Circle: solid fill
    int width;
    uint32_t colour;
    uint32_t fill;  // Circle: fill colour
    double a, b, c, d;  // Line, Box: corners; Circle: centre, radius; Print: position
    QString text;
  };
  void record(Recorded op);
  std::vector<Recorded> record_;
  bool recordOverflow_ = false;  // too long to keep: a ratio change enlarges instead
  double ratio_ = 1.0;

  struct PendingLine {
    QLineF line;  // pixels
    uint32_t colour;
    int width;
  };
  std::vector<PendingLine> pending_;
  // A Cls while hidden: the fill waits with the lines, in this colour.
  bool clearPending_ = false;
  uint32_t clearColour_ = 0;
  bool batch_ = false;
  bool batchDirty_ = false;
  std::unique_ptr<PicturePainter> painter_;
  uint32_t backColor_ = 0xFFFFFF;
  uint32_t foreColor_ = 0;
  uint32_t fillColor_ = 0;
  FillStyle fillStyle_ = Transparent;
  int drawWidth_ = 1;
  double currentX_ = 0;
  double currentY_ = 0;
  QImage image_;
};

}  // namespace Ui
