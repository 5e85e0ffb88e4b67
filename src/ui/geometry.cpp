#include "ui/geometry.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace Ui {

QColor ToQColor(uint32_t bgr) {
  if (bgr == kButtonText) {
    return QApplication::palette().color(QPalette::ButtonText);
  }
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QPoint CentredIn(const QRect& area, const QSize& size) {
  return QPoint(std::max(area.left(), area.left() + (area.width() - size.width()) / 2),
                std::max(area.top(), area.top() + (area.height() - size.height()) / 2));
}

void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->move(CentredIn(screen->availableGeometry(), window->size()));
}

QString IndexedName(const char* base, int index) {
  return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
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
  // The rooms the controls give their texts are those of the Fusion style,
  // whatever style the desktop would lend the program.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QFont font(QString::fromLatin1(kProgramFontFamily));
  font.setStyleHint(QFont::SansSerif);
  // In pixels: the layout is in pixels (15 twips each), so a desktop's own
  // font resolution must not make the texts larger than their controls.
  font.setPixelSize(kProgramFontPixels);
  // Glyphs on whole pixels: crisp small text, and widths that do not change
  // with a desktop's own hinting settings.
  font.setHintingPreference(QFont::PreferFullHinting);
  QApplication::setFont(font);
}

}  // namespace Ui
