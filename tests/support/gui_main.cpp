// Test entry point for widget tests: one QApplication for the whole process.
#include <QApplication>

#include "ui/geometry.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  Q_INIT_RESOURCE(assets);
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  Ui::ApplyProgramFont();
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
