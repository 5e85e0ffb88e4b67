// Timing of File > Save: the main window's settings written through the
// menu's Save item to a file on the local disk, as a new file, over an old
// one (a temporary file beside it, renamed into place) and over a file with a
// second name (written in place).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "app/forms.h"
#include "app/rvd.h"
#include "app/settings_files.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"
#include "program_bench.h"

namespace {

enum class Target { NewFile, OldFile, FileWithTwoNames };

void saveOnce(benchmark::State& state, Target target) {
  QTemporaryDir dir;
  RVD* w = Forms::RVD();
  QAction* save = w->findChild<QAction*>(QStringLiteral("FileSave"));
  if (!dir.isValid() || save == nullptr) {
    state.SkipWithError("no folder or no File > Save");
    return;
  }
  const QString file = dir.filePath(QStringLiteral("sprint.rvd"));
  const QByteArray name = QFile::encodeName(file);
  File_IO::CurrentFile = file;
  save->trigger();
  if (target == Target::FileWithTwoNames && ::link(name.constData(), (name + ".other").constData()) != 0) {
    state.SkipWithError("no second name");
    return;
  }
  for (auto _ : state) {
    if (target == Target::NewFile) {
      state.PauseTiming();
      ::unlink(name.constData());
      state.ResumeTiming();
    }
    save->trigger();
  }
  if (!QFile::exists(file)) state.SkipWithError("nothing was saved");
  File_IO::CurrentFile.clear();
}

void BM_FileSaveNewFile(benchmark::State& state) { saveOnce(state, Target::NewFile); }
void BM_FileSaveOverTheOldFile(benchmark::State& state) { saveOnce(state, Target::OldFile); }
void BM_FileSaveInPlace(benchmark::State& state) { saveOnce(state, Target::FileWithTwoNames); }
BENCHMARK(BM_FileSaveNewFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileSaveOverTheOldFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileSaveInPlace)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunProgramBenchmarks(argc, argv); }
