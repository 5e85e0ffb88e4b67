// Timings of the gearing page: the acceleration run, a full ratio check with
// the run, the table and the four graphs, a ratio slider dragged with the
// mouse (through its handler, and as a user drags it with each graph pair and
// with the data table shown), and a car change, all on the window as the
// program starts and offscreen widgets.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

#include <array>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"
#include "program_bench.h"

namespace {

RVD* window() { return Forms::RVD(); }

// Runs the event loop until nothing is left to do: posted events, timers due
// (a view's delayed layout among them), the repaint and the flush of the
// window that follow them.
void untilIdle() {
  QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
  while (events->processEvents(QEventLoop::AllEvents)) {
  }
}

void BM_AccelerationTest(benchmark::State& state) {
  for (auto _ : state) GearingStuff::RunAccelerationTest();
  state.counters["steps"] = GearingStuff::AccSteps;
}
BENCHMARK(BM_AccelerationTest)->Unit(benchmark::kMicrosecond);

// The same run while the data table is shown: the table's text is written
// out as the shown box reads it.
void BM_AccelerationTestTableShown(benchmark::State& state) {
  RVD* w = window();
  w->Select_Graphs->SetText(GearingStuff::GraphNames[2]);
  QApplication::processEvents();
  for (auto _ : state) {
    GearingStuff::RunAccelerationTest();
    benchmark::DoNotOptimize(w->AccelerationData->TextLength());
  }
  w->Select_Graphs->SetText(GearingStuff::GraphNames[0]);
  QApplication::processEvents();
}
BENCHMARK(BM_AccelerationTestTableShown)->Unit(benchmark::kMicrosecond);

// The same with the repaint of the shown table.
void BM_AccelerationTestTableShownWithPaint(benchmark::State& state) {
  RVD* w = window();
  w->Select_Graphs->SetText(GearingStuff::GraphNames[2]);
  QApplication::processEvents();
  for (auto _ : state) {
    GearingStuff::RunAccelerationTest();
    QApplication::processEvents();
  }
  w->Select_Graphs->SetText(GearingStuff::GraphNames[0]);
  QApplication::processEvents();
}
BENCHMARK(BM_AccelerationTestTableShownWithPaint)->Unit(benchmark::kMicrosecond);

void BM_CheckRatioInputs(benchmark::State& state) {
  for (auto _ : state) GearingStuff::CheckRatioInputs();
}
BENCHMARK(BM_CheckRatioInputs)->Unit(benchmark::kMicrosecond);

// A mouse drag on a slider's handle: pressed at the handle's centre, then
// moved along the track by whole pixels, 1, 2 and 3 at a time, up and back
// down, so that the handle returns to where it was pressed after every six
// moves. A pixel of Select_Ratio3's track is about 54 values. When the drag
// ends, the slider is put back to its value before the drag, so that every
// target starts from the same ratios.
//
// The drag reaches the slider either straight through its event handler, or
// as a user's drag does: through the window system to the window, which
// finds the slider under the mouse, and with everything the program does
// after each move until it is idle again (handlers, layouts, timers, repaint
// and flush).
class SliderDrag {
 public:
  enum class Input { Handler, User };
  SliderDrag(Ui::Slider* slider, Input input) : slider_(slider), input_(input), start_(slider->Value()) {
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    opt.upsideDown = slider->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    press_ = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider).center();
    if (input_ == Input::User) {
      QTest::mouseMove(windowHandle(), inWindow(press_));
      QTest::mousePress(windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(press_));
      untilIdle();
    } else {
      send(QEvent::MouseButtonPress, press_, Qt::LeftButton);
    }
  }
  ~SliderDrag() {
    if (input_ == Input::User)
      QTest::mouseRelease(windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(at()));
    else
      send(QEvent::MouseButtonRelease, at(), Qt::NoButton);
    slider_->SetValue(start_);
    untilIdle();
  }
  // One move of the drag; returns the pixels it moved.
  int Move() {
    static constexpr std::array<int, 6> kSteps = {1, 2, 3, -1, -2, -3};
    const int step = kSteps[next_];
    next_ = (next_ + 1) % kSteps.size();
    offset_ += step;
    if (input_ == Input::User) {
      QTest::mouseMove(windowHandle(), inWindow(at()));
      untilIdle();
    } else {
      send(QEvent::MouseMove, at(), Qt::LeftButton);
    }
    return step;
  }

 private:
  QPoint at() const { return press_ + QPoint(offset_, 0); }
  QWindow* windowHandle() const { return slider_->window()->windowHandle(); }
  QPoint inWindow(QPoint local) const { return slider_->mapTo(slider_->window(), local); }
  void send(QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(local), QPointF(slider_->mapToGlobal(local)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(slider_, &e);
  }
  Ui::Slider* slider_;
  const Input input_;
  const int start_;
  QPoint press_;
  int offset_ = 0;
  std::size_t next_ = 0;
};

// A drag step of the third-gear slider through its handlers (box write-back,
// ratio check, run, table, graphs), without the repaint.
void BM_SliderStepRatio3(benchmark::State& state) {
  SliderDrag drag(window()->Select_Ratio[3], SliderDrag::Input::Handler);
  for (auto _ : state) drag.Move();
}
BENCHMARK(BM_SliderStepRatio3)->Unit(benchmark::kMicrosecond);

// A drag step as the user makes it, until the program is idle again, while
// the graph selector shows `choice`.
void sliderStepShowing(benchmark::State& state, int choice) {
  RVD* w = window();
  w->Select_Graphs->SetText(GearingStuff::GraphNames[choice]);
  untilIdle();
  {
    SliderDrag drag(w->Select_Ratio[3], SliderDrag::Input::User);
    for (auto _ : state) drag.Move();
  }
  w->Select_Graphs->SetText(GearingStuff::GraphNames[0]);
  untilIdle();
}

// The step on the speed and torque graphs, the page's first view.
void BM_SliderStepRatio3WithPaint(benchmark::State& state) { sliderStepShowing(state, 0); }
BENCHMARK(BM_SliderStepRatio3WithPaint)->Unit(benchmark::kMicrosecond);

// The step on the time graphs: the force and speed graphs are the ones painted.
void BM_SliderStepRatio3TimeGraphsWithPaint(benchmark::State& state) { sliderStepShowing(state, 1); }
BENCHMARK(BM_SliderStepRatio3TimeGraphsWithPaint)->Unit(benchmark::kMicrosecond);

// The step with the acceleration table shown instead of the graphs.
void BM_SliderStepRatio3DataTableWithPaint(benchmark::State& state) { sliderStepShowing(state, 2); }
BENCHMARK(BM_SliderStepRatio3DataTableWithPaint)->Unit(benchmark::kMicrosecond);

// The same with the table scrolled halfway down, where the rows in sight are
// rows the step changes.
void BM_SliderStepRatio3DataTableHalfwayWithPaint(benchmark::State& state) {
  QScrollBar* scroll = window()->AccelerationData->verticalScrollBar();
  window()->Select_Graphs->SetText(GearingStuff::GraphNames[2]);
  untilIdle();
  scroll->setValue(scroll->maximum() / 2);
  sliderStepShowing(state, 2);
  scroll->setValue(0);
  untilIdle();
}
BENCHMARK(BM_SliderStepRatio3DataTableHalfwayWithPaint)->Unit(benchmark::kMicrosecond);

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
  return RunProgramBenchmarks(argc, argv, [] {
    // The window as the program starts: the start-up car at its start-up tyre
    // pressures (the lowest of each axle's range), as a user first meets it. At
    // these pressures a drag of Select_Ratio3 makes the run a row longer or
    // shorter at some steps, and the table takes or gives up its last row.
    RVD* w = window();
    w->show();
    w->Select_Page->SetSelectedIndex(2);
    QApplication::processEvents();
  });
}
