#pragma once
// Twips, colours and control names as the program speaks of them.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

class QWidget;

namespace Ui {

// 15 twips to a pixel at 96 dpi; Qt's device-pixel scaling does the rest.
constexpr int kTwipsPerPixel = 15;

inline int Px(int twips) { return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel; }
inline QRect PxRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

// Where a window of `size` stands centred on `area` (a screen's available
// area), but never further up or left than the area's top-left corner: a
// window larger than the screen keeps its menu bar and its left edge on it.
QPoint CentredIn(const QRect& area, const QSize& size);

// Moves a top-level window to that place on the primary screen's available
// area (where the main window and the options window open).
void CentreOnScreen(QWidget* window);

// System colour: the palette's button text.
constexpr uint32_t kButtonText = 0x80000012u;

// Colours are 0x00BBGGRR; 0x80000012 is the palette's button text.
QColor ToQColor(uint32_t bgr);

// The name of member `index` of a control array: "base_index" ("GearingLabel_10").
QString IndexedName(const char* base, int index);

// A caption for a widget that does not interpret access keys (a label):
// "&&" shows "&", a single "&" marking an access key is dropped.
QString PlainCaption(const QString& caption);

// The program's font, a narrow sans serif (installed with the program's set-up)
// at 12 pixels, 9 points at 96 dpi. Its average letter gives the 6-pixel dialog
// base width of the 8-point dialog font the twips layout was drawn for, so the
// captions, values, list entries and table columns fit their controls as drawn.
inline constexpr const char* kProgramFontFamily = "Liberation Sans Narrow";
inline constexpr int kProgramFontPixels = 12;

// Applies the program's font to every widget, with the Fusion style whose
// control rooms the layout is measured against.
void ApplyProgramFont();

}  // namespace Ui
