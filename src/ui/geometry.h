#pragma once
// Twips and colours as the program speaks of them.
#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>

namespace Ui {

// 15 twips to a pixel at 96 dpi; Qt's device-pixel scaling does the rest.
constexpr int kTwipsPerPixel = 15;

inline int Px(int twips) { return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel; }
inline QRect PxRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

// System colour: the palette's button text.
constexpr uint32_t kButtonText = 0x80000012u;

// Colours are 0x00BBGGRR; 0x80000012 is the palette's button text.
QColor ToQColor(uint32_t bgr);

// A caption for a widget that does not interpret access keys (a label):
// "&&" shows "&", a single "&" marking an access key is dropped.
QString PlainCaption(const QString& caption);

// The program's font: small enough for the captions to fit the twips layout.
void ApplyProgramFont();

}  // namespace Ui
