// Timing of a start-up: the main window's creation with its whole load
// handler, up to the first shown and painted main window, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/forms.h"
#include "app/rvd.h"
#include "model/global_stuff.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"
#include "program_bench.h"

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

int main(int argc, char** argv) { return RunProgramBenchmarks(argc, argv); }
