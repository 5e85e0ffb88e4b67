// Test entry point for the device-pixel tests: one QApplication on offscreen
// screens at device pixel ratios 1, 2, 1.25, 1.5 and 3 (screens.json).
#include <QApplication>

#include <gtest/gtest.h>

#include "ui/geometry.h"

int main(int argc, char** argv) {
  Q_INIT_RESOURCE(assets);
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + RVD_SCREENS);
  QApplication app(argc, argv);
  Ui::ApplyProgramFont();
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
