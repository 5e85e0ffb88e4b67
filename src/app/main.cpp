#include <QApplication>

#include "ui/geometry.h"
#include "ui/whole_file.h"

#include "app/forms.h"
#include "app/rvd.h"

int main(int argc, char** argv) {
  // A write past a file-size limit fails and is reported; it never ends the
  // program.
  Ui::IgnoreFileSizeSignal();
  // The icons and pictures live in the static program library; without this
  // call the linker drops them.
  Q_INIT_RESOURCE(assets);
  QApplication app(argc, argv);
  Ui::ApplyProgramFont();
  // The main window may be hidden while another window is shown: the program
  // ends through the main window's shutdown only.
  QApplication::setQuitOnLastWindowClosed(false);

  RVD* main = Forms::RVD();
  if (!main->StartsHidden()) main->show();
  const int code = app.exec();
  Forms::DestroyAll();
  return code;
}
