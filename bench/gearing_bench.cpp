// Timings of the gearing page: the acceleration run, a full ratio check with
// the run, the table and the four graphs, a ratio slider step through its
// handler with each graph pair and with the data table shown, and a car
// change, all on the start-up car and offscreen widgets.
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

// The same run while the data table is shown, so its text is written out and
// laid into the box on every run.
void BM_AccelerationTestTableShown(benchmark::State& state) {
  RVD* w = window();
  w->Select_Graphs->SetText(GearingStuff::GraphNames[2]);
  QApplication::processEvents();
  for (auto _ : state) GearingStuff::RunAccelerationTest();
  w->Select_Graphs->SetText(GearingStuff::GraphNames[0]);
  QApplication::processEvents();
}
BENCHMARK(BM_AccelerationTestTableShown)->Unit(benchmark::kMicrosecond);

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

// A slider step with the repaint, while the graph selector shows `choice`:
// steps up and back down from the start-up ratio plus `from`. The slider
// returns to where it was, so that each target starts from the same page.
void sliderStepShowing(benchmark::State& state, int choice, int from = 0) {
  RVD* w = window();
  w->Select_Graphs->SetText(GearingStuff::GraphNames[choice]);
  Ui::Slider* slider = w->Select_Ratio[3];
  const int start = slider->Value();
  slider->SetValue(start + from);
  QApplication::processEvents();
  int step = 10;
  for (auto _ : state) {
    slider->SetValue(slider->Value() + step);
    step = -step;
    QApplication::processEvents();
  }
  slider->SetValue(start);
  w->Select_Graphs->SetText(GearingStuff::GraphNames[0]);
  QApplication::processEvents();
}

// The step on the time graphs: the force and speed graphs are the ones painted.
void BM_SliderStepRatio3TimeGraphsWithPaint(benchmark::State& state) { sliderStepShowing(state, 1); }
BENCHMARK(BM_SliderStepRatio3TimeGraphsWithPaint)->Unit(benchmark::kMicrosecond);

// The step with the acceleration table shown instead of the graphs.
void BM_SliderStepRatio3DataTableWithPaint(benchmark::State& state) { sliderStepShowing(state, 2); }
BENCHMARK(BM_SliderStepRatio3DataTableWithPaint)->Unit(benchmark::kMicrosecond);

// The same from one step higher: there the rows that change include rows in
// view, which the table lays out and paints anew.
void BM_SliderStepRatio3DataTableRowsInViewWithPaint(benchmark::State& state) { sliderStepShowing(state, 2, 10); }
BENCHMARK(BM_SliderStepRatio3DataTableRowsInViewWithPaint)->Unit(benchmark::kMicrosecond);

// A car change in the car list, alternately to another car and back, with the
// whole refresh chain and the repaint.
void BM_CarChangeWithPaint(benchmark::State& state) {
  RVD* w = window();
  const QString cars[2] = {QStringLiteral("Valto Coupe"), QStringLiteral("Nerra Sprint")};
  int next = 0;
  for (auto _ : state) {
    w->Select_Car->SetText(cars[next]);
    next = 1 - next;
    QApplication::processEvents();
  }
  if (next == 1) w->Select_Car->SetText(cars[1]);
  QApplication::processEvents();
}
BENCHMARK(BM_CarChangeWithPaint)->Unit(benchmark::kMicrosecond);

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
