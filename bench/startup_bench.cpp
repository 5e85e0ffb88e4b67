// Timing of a start-up: the main window's creation with its whole load
// handler, up to the first shown and painted main window, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/forms.h"
#include "app/rvd.h"
#include "model/global_stuff.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"

namespace {

void BM_StartUpToShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    RVD* w = Forms::RVD();
    if (!w->StartsHidden()) w->show();
    QApplication::processEvents();
    state.PauseTiming();
    Forms::DestroyAll();
    GlobalStuff::Loading = false;
    GlobalStuff::SuppressCalc = false;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Q_INIT_RESOURCE(assets);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Ui::ApplyProgramFont();
  QApplication::setQuitOnLastWindowClosed(false);
  // No message box may wait for a click (the start-up reports a missing
  // options file).
  Ui::SetMessageBoxHandler([](const QString&, const QString&) {});

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Forms::DestroyAll();
  return 0;
}
