#pragma once
// The frame of a benchmark of the program's windows: the application as the
// program sets it up, offscreen, with no message box waiting for a click (the
// start-up reports a missing options file); `prepare` runs before the
// benchmarks, and every window goes at the end.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

#include "app/forms.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"

inline int RunProgramBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {}) {
  Q_INIT_RESOURCE(assets);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Ui::ApplyProgramFont();
  QApplication::setQuitOnLastWindowClosed(false);
  Ui::SetMessageBoxHandler([](const QString&, const QString&) {});
  if (prepare) prepare();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Forms::DestroyAll();
  return 0;
}
