#include "ui/geometry.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace Ui {

QColor ToQColor(uint32_t bgr) {
  if (bgr == kButtonText) {
    return QApplication::palette().color(QPalette::ButtonText);
  }
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QString PlainCaption(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;  // a single '&' only marks the access key
    }
    out += caption[i];
  }
  return out;
}

void ApplyProgramFont() {
  QFont font = QApplication::font();
  font.setPointSizeF(8.0);
  QApplication::setFont(font);
}

}  // namespace Ui
