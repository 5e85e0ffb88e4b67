#include "ui/whole_file.h"

#include <QSaveFile>

namespace Ui {

bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error) {
  QSaveFile file(path);
  const auto size = static_cast<qint64>(bytes.size());
  // The explicit flush matters: a write that stops short (a full disk, a size
  // limit) shows only there, and commit() closes the file without looking at
  // the flush's result.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.flush() && file.commit()) {
    return true;
  }
  if (error) *error = file.errorString();
  file.cancelWriting();
  return false;
}

}  // namespace Ui
