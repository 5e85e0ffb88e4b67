// Timings of the gearing page: the acceleration run, a full ratio check with
// the run, the table and the four graphs, and a ratio slider step through its
// handler, all on the start-up car and offscreen widgets.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"

namespace {

RVD* window() { return Forms::RVD(); }

void BM_AccelerationTest(benchmark::State& state) {
  for (auto _ : state) GearingStuff::RunAccelerationTest();
  state.counters["steps"] = GearingStuff::AccSteps;
}
BENCHMARK(BM_AccelerationTest)->Unit(benchmark::kMicrosecond);

void BM_CheckRatioInputs(benchmark::State& state) {
  for (auto _ : state) GearingStuff::CheckRatioInputs();
}
BENCHMARK(BM_CheckRatioInputs)->Unit(benchmark::kMicrosecond);

// One small step of the third-gear slider, alternately up and down, through
// its change handler (box write-back, ratio check, run, table, graphs).
void BM_SliderStepRatio3(benchmark::State& state) {
  Ui::Slider* slider = window()->Select_Ratio[3];
  int step = 10;
  for (auto _ : state) {
    slider->SetValue(slider->Value() + step);
    step = -step;
  }
}
BENCHMARK(BM_SliderStepRatio3)->Unit(benchmark::kMicrosecond);

// The same with the repaint the step causes on the shown window.
void BM_SliderStepRatio3WithPaint(benchmark::State& state) {
  Ui::Slider* slider = window()->Select_Ratio[3];
  int step = 10;
  for (auto _ : state) {
    slider->SetValue(slider->Value() + step);
    step = -step;
    QApplication::processEvents();
  }
}
BENCHMARK(BM_SliderStepRatio3WithPaint)->Unit(benchmark::kMicrosecond);

// The step on the time graphs: the force and speed graphs are the ones painted.
void BM_SliderStepRatio3TimeGraphsWithPaint(benchmark::State& state) {
  RVD* w = window();
  w->Select_Graphs->SetText(GearingStuff::GraphNames[1]);
  Ui::Slider* slider = w->Select_Ratio[3];
  int step = 10;
  for (auto _ : state) {
    slider->SetValue(slider->Value() + step);
    step = -step;
    QApplication::processEvents();
  }
  w->Select_Graphs->SetText(GearingStuff::GraphNames[0]);
}
BENCHMARK(BM_SliderStepRatio3TimeGraphsWithPaint)->Unit(benchmark::kMicrosecond);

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
  // The start-up car chosen in the car list, both axles at 200 kPa.
  RVD* w = window();
  w->Select_Car->SetText(QStringLiteral("Nerra Sprint"));
  w->Select_PressureF->SetValue(200);
  w->Select_PressureR->SetValue(200);
  w->show();
  w->Select_Page->SetSelectedIndex(2);
  QApplication::processEvents();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Forms::DestroyAll();
  return 0;
}
