#include "ui/artwork.h"

#include <QPixmap>

namespace Ui {

void AddArtwork(QIcon& icon, const QString& path) {
  // Both variants go in by hand: QIcon's own look-up of "@2x" files happens
  // only when the program starts on a scaled screen.
  icon.addPixmap(QPixmap(path));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return;
  const QPixmap twice(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));  // ratio 2, from its name
  if (!twice.isNull()) icon.addPixmap(twice);
}

QIcon Artwork(const QString& path) {
  QIcon icon;
  AddArtwork(icon, path);
  return icon;
}

}  // namespace Ui
