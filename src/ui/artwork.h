#pragma once
// The program's own icons and pictures (assets/), compiled in at 1x and 2x.
#include <QIcon>
#include <QString>

namespace Ui {

// The picture at `path` (":/icons/tab_info.png") together with its twice-size
// variant ("tab_info@2x.png"): Qt takes the one that suits the device pixel
// ratio of the window it is shown in, also after a move to another screen.
QIcon Artwork(const QString& path);
// Adds both variants of a picture to `icon`; a picture of a size the icon
// already holds takes that size's place.
void AddArtwork(QIcon& icon, const QString& path);

}  // namespace Ui
