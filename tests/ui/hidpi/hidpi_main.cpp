// Test entry point for the device-pixel tests: one QApplication on two
// offscreen screens, the first at device pixel ratio 1, the second at 2.
#include <QApplication>

#include <gtest/gtest.h>

#include "ui/geometry.h"

int main(int argc, char** argv) {
  Q_INIT_RESOURCE(assets);
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + RVD_TWO_SCREENS);
  QApplication app(argc, argv);
  Ui::ApplyProgramFont();
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
