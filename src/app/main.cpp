#include <QApplication>

int main(int argc, char** argv) {
  // The icons and pictures live in the static program library; without this
  // call the linker drops them.
  Q_INIT_RESOURCE(assets);
  QApplication app(argc, argv);
  return 0;
}
