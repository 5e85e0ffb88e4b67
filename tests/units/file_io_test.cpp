#include "units/file_io.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/forms.h"
#include "app/rvd.h"
#include "lang/calc/language_lines.h"
#include "lang/language_list.h"
#include "model/global_stuff.h"
#include "support/file_traps.h"
#include "support/gui_test.h"
#include "ui/whole_file.h"
#include "units/options_panel.h"
#include "units/options_stuff.h"

namespace {

struct OptionsFileFixture : TestSupport::ProgramFixture {
  QTemporaryDir dir;
  QString path() const { return GlobalStuff::StartFolder + "Options.ini"; }
  void SetUp() override {
    ProgramFixture::SetUp();
    Main();
    GlobalStuff::StartFolder = dir.path() + QDir::separator();
    messages.clear();
  }
  QByteArray read() const {
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

}  // namespace

TEST_F(OptionsFileFixture, NoFileShowsTheMessageAndKeepsTheOptions) {
  OptionsStuff::XScale_SpeedPlot = 40;
  File_IO::LoadOptions();
  EXPECT_EQ(messages, QStringList{"Error: Options.ini does not exist."});
  EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, 40);
  QFile empty(path());
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  File_IO::LoadOptions();  // an empty file counts as missing
  EXPECT_EQ(messages.size(), 2);
}

// A FIFO, a device, a folder or a file far too long in the options file's
// place is no options file, at once: the message, the options unchanged, and
// the refresh still runs.
TEST_F(OptionsFileFixture, OnlyARegularFileOfOptionsSizeIsReadAndNothingWaits) {
  OptionsPanel* options = Forms::OptionsPanel();
  for (const TestSupport::Trap trap : TestSupport::kTraps) {
    const char* what = TestSupport::Describe(trap);
    ASSERT_TRUE(TestSupport::MakeTrap(trap, path(), Ui::ReadLimit(Ui::FileKind::Options))) << what;
    OptionsStuff::XScale_SpeedPlot = 40;
    options->Select_SpeedUnits->SetText("Meters per Second");
    OptionsStuff::Speed.Unit = 1;  // the refresh shows it in the options window
    messages.clear();
    {
      const TestSupport::Watchdog watchdog(std::string("Loading ") + what + " as the options file");
      File_IO::LoadOptions();
    }
    EXPECT_EQ(messages, QStringList{"Error: Options.ini does not exist."}) << what;
    EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, 40) << what;
    EXPECT_EQ(options->Select_SpeedUnits->Text(), "Kilometers per Hour") << what;
    TestSupport::RemovePath(path());
  }
}

TEST_F(OptionsFileFixture, SavedOptionsComeBackWithTheirUnits) {
  OptionsPanel* options = Forms::OptionsPanel();
  options->Select_SpeedUnits->SetText("Kilometers per Hour");
  options->Select_PressureUnits->SetText("Pounds per Square Inch");
  OptionsStuff::XScale_TEPlot = 5;
  OptionsStuff::CustomRevs = 800;
  OptionsStuff::AccTesting = false;
  File_IO::SaveOptions();

  const QByteArray text = read();
  EXPECT_TRUE(text.startsWith("SpdUnits: 1\r\nDstUnits: 0\r\n"));
  EXPECT_TRUE(text.contains("\r\nPrsUnits: 4\r\n"));
  EXPECT_TRUE(text.contains("\r\nTractiveX: 5\r\n"));
  EXPECT_TRUE(text.contains("\r\nCustomRevs: 800\r\n"));
  EXPECT_TRUE(text.endsWith("Acceleration: False\r\n"));
  EXPECT_EQ(text.count("\r\n"), 31);

  options->Select_SpeedUnits->SetText("Meters per Second");
  options->Select_PressureUnits->SetText("Kilopascals");
  OptionsStuff::XScale_TEPlot = 20;
  OptionsStuff::CustomRevs = 0;
  OptionsStuff::AccTesting = true;
  File_IO::LoadOptions();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(OptionsStuff::Speed.Unit, 1);
  EXPECT_EQ(OptionsStuff::Speed.Suffix, " km/h");
  EXPECT_EQ(options->Select_PressureUnits->Text(), "Pounds per Square Inch");
  EXPECT_EQ(OptionsStuff::XScale_TEPlot, 5);
  EXPECT_EQ(OptionsStuff::CustomRevs, 800);
  EXPECT_FALSE(OptionsStuff::AccTesting);
}

// Every value the file keeps goes out from its program-wide variable and comes
// back into it: each is saved at a value that differs both from the options
// record's default and from the value it holds when the file is read back.
TEST_F(OptionsFileFixture, EveryOptionVariableIsSavedAndReadBack) {
  using namespace OptionsStuff;
  struct Option {
    std::string name;
    std::variant<bool*, int16_t*, int32_t*> variable;
    int saved;
    int overwritten;
  };
  std::vector<Option> options = {
      {"XScale_SpeedPlot", &XScale_SpeedPlot, 35, 20},
      {"YScale_SpeedPlot", &YScale_SpeedPlot, 1500, 1000},
      {"XScale_TorquePlot", &XScale_TorquePlot, 600, 250},
      {"YScale_TorquePlot", &YScale_TorquePlot, 2000, 500},
      {"XScale_TEPlot", &XScale_TEPlot, 15, 10},
      {"YScale_TEPlot", &YScale_TEPlot, 4000, 1000},
      {"XScale_SpeedTimeGraph", &XScale_SpeedTimeGraph, 15, 10},
      {"YScale_SpeedTimeGraph", &YScale_SpeedTimeGraph, 40, 20},
      {"PowerLine", &PowerLine, 0, 1},
      {"TorqueLine", &TorqueLine, 1, 0},
      {"Redline", &Redline, 1, 0},
      {"AltGraphStyle", &AltGraphStyle, 1, 0},
      {"EngineTorque", &EngineTorque, 1, 0},
      {"VLoads", &VLoads, 1, 0},
      {"RevsMax", &RevsMax, 1, 0},
      {"RevLimit", &RevLimit, 1, 0},
      {"AutoRevs", &AutoRevs, 0, 1},
      {"CustomRevs", &CustomRevs, 6500, 0},
      {"AccTesting", &AccTesting, 0, 1},
  };
  for (Units::DisplayQuantity q : Units::kAllQuantities) {
    const int units = static_cast<int>(Units::DefaultUnitNames(q).size());
    ASSERT_GE(units, 2);
    const int start = Units::DefaultBlock(q).unit;
    options.push_back({"Unit of quantity " + std::to_string(static_cast<int>(q)), &Block(q).Unit,
                       (start + 1) % units, start});
  }
  auto set = [](const Option& o, int value) {
    std::visit([value](auto* v) { *v = static_cast<std::remove_pointer_t<decltype(v)>>(value); }, o.variable);
  };
  auto get = [](const Option& o) { return std::visit([](auto* v) { return static_cast<int>(*v); }, o.variable); };

  for (const Option& o : options) set(o, o.saved);
  File_IO::SaveOptions();
  for (const Option& o : options) set(o, o.overwritten);
  File_IO::LoadOptions();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
  for (const Option& o : options) EXPECT_EQ(get(o), o.saved) << o.name;
}

TEST_F(OptionsFileFixture, ADamagedFileNeitherFailsNorIndexesOutside) {
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("SpdUnits: 9\r\nDstUnits: x\r\nAreUnits: 3");  // truncated, out of range
  f.close();
  File_IO::LoadOptions();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(OptionsStuff::Speed.Unit, 0);
  EXPECT_EQ(OptionsStuff::Distance.Unit, 0);
  EXPECT_EQ(OptionsStuff::Area.Unit, 3);
  EXPECT_EQ(OptionsStuff::Area.Suffix, " in^2");
}

TEST_F(OptionsFileFixture, SavingReplacesTheFileWholeAndLeavesNothingBeside) {
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(5000, '#'));
  f.close();
  File_IO::SaveOptions();
  EXPECT_EQ(read().count("\r\n"), 31);
  EXPECT_FALSE(read().contains('#'));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Options.ini"});
}

TEST_F(OptionsFileFixture, AShortWriteKeepsTheOldFileAndSaysSo) {
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(5000, '#'));
  f.close();
  // Writes beyond a few bytes fail for the moment (a full disk, say).
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = before;
  tiny.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  File_IO::SaveOptions();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(read(), QByteArray(5000, '#'));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Options.ini could not be written: ")) << messages[0].toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Options.ini"});
}

// Save Options onto a FIFO nobody reads, a link to /dev/null or a folder in
// the options file's place, also in a start folder that takes no new file,
// says why at once and leaves what stands there.
TEST_F(OptionsFileFixture, SavingOntoWhatIsNoRegularFileIsRefusedAtOnce) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  TestSupport::ForEachWriteTrap(dir.path(), "Options.ini", [this](const TestSupport::WriteTrapCase& c) {
    GlobalStuff::StartFolder = QFileInfo(c.path).path() + QDir::separator();
    ASSERT_EQ(path(), c.path);
    messages.clear();
    File_IO::SaveOptions();
    EXPECT_EQ(messages, QStringList{"Options.ini could not be written: Not a regular file"}) << c.what;
    EXPECT_TRUE(TestSupport::StillThere(c.trap, c.path)) << c.what;
  });
}

// Started from a folder whose path is longer than the system can name, the
// program keeps its fixed-name files in that folder: options are saved there
// and read back from there, never from the root folder.
TEST_F(OptionsFileFixture, AStartFolderTooDeepToNameStillHoldsTheFixedNameFiles) {
  const std::string step(200, 'd');
  // The way back out, however the test ends: the folders climbed out of and
  // removed one by one (no path names them whole), the current folder and
  // the program's start folder as before.
  struct ClimbBack {
    const QString before;
    const std::string& step;
    int depth = 0;
    ~ClimbBack() {
      ::unlink("Options.ini");
      for (; depth > 0; --depth)
        if (::chdir("..") != 0 || ::rmdir(step.c_str()) != 0) ADD_FAILURE() << "cannot climb back at " << depth;
      QDir::setCurrent(before);
      GlobalStuff::InitGlobals();
    }
  } climb{QDir::currentPath(), step};
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  for (; climb.depth < 25; ++climb.depth) {  // 25 x 201 characters: beyond the 4096 of a path
    ASSERT_EQ(::mkdir(step.c_str(), 0700), 0) << climb.depth;
    ASSERT_EQ(::chdir(step.c_str()), 0) << climb.depth;
  }
  ASSERT_TRUE(QDir::currentPath().isEmpty()) << "the system still names a folder this deep";
  const bool rootHadOptions = QFileInfo::exists("/Options.ini");
  GlobalStuff::InitGlobals();
  EXPECT_EQ(GlobalStuff::StartFolder, QString(".") + QDir::separator());

  OptionsStuff::XScale_SpeedPlot = 40;
  messages.clear();
  File_IO::SaveOptions();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  struct stat saved {};
  EXPECT_EQ(::stat("Options.ini", &saved), 0);
  OptionsStuff::XScale_SpeedPlot = 20;
  File_IO::LoadOptions();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, 40);
  EXPECT_EQ(QFileInfo::exists("/Options.ini"), rootHadOptions);
}

namespace {

// Enters `folder` for the rest of a test; the folder before it and the
// program's start folder come back however the test ends.
struct EnterFolder {
  const QString before = QDir::currentPath();
  bool entered;
  explicit EnterFolder(const QByteArray& folder) : entered(::chdir(folder.constData()) == 0) {}
  ~EnterFolder() {
    QDir::setCurrent(before);
    GlobalStuff::InitGlobals();
  }
};

}  // namespace

// Started from a folder whose name is not UTF-8 (Latin-1 "café"), the program
// keeps its fixed-name files in that folder, named by its bytes rather than
// by a text that lost them: the language list is found at start, options are
// saved there and read back.
TEST_F(OptionsFileFixture, AStartFolderNamedInAnotherEncodingHoldsTheFixedNameFiles) {
  const QByteArray folder = QFile::encodeName(dir.path()) + "/caf\xe9";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  // The toolkit names every file by text: the folder goes by its bytes.
  struct RemoveFolder {
    const QByteArray& folder;
    ~RemoveFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(folder.toStdString(), ignored);
    }
  } const removed{folder};
  auto put = [&folder](const char* name, const std::string& text) {
    const int made = ::open((folder + "/" + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const bool written = made >= 0 && ::write(made, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (made >= 0) ::close(made);
    return written;
  };
  ASSERT_TRUE(put("languages.lst", "Language: 0\r\nEnglish\r\n"));
  ASSERT_TRUE(put("language_English.txt", LangLines::EnglishFileText()));

  const EnterFolder entered(folder);
  ASSERT_TRUE(entered.entered);
  GlobalStuff::InitGlobals();
  messages.clear();
  File_IO::LoadLanguageList();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

  OptionsStuff::XScale_SpeedPlot = 40;
  File_IO::SaveOptions();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  struct stat saved {};
  EXPECT_EQ(::stat((folder + "/Options.ini").constData(), &saved), 0);
  OptionsStuff::XScale_SpeedPlot = 20;
  File_IO::LoadOptions();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, 40);
  // Nothing went to the folder the lossy name decodes to.
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QString::fromUtf8("/caf\xef\xbf\xbd")));
}

// In a start folder of 4080 bytes, where the file's own path fits in the
// system's limit but a temporary name beside it would not, a new options
// file is saved, and saved again over itself.
TEST_F(OptionsFileFixture, ANewOptionsFileIsSavedInAStartFolderOf4080Bytes) {
  const QString deep = TestSupport::MakeFolderOfLength(dir.path(), 4080);
  ASSERT_FALSE(deep.isEmpty());
  const EnterFolder entered(QFile::encodeName(deep));
  ASSERT_TRUE(entered.entered);
  GlobalStuff::InitGlobals();
  ASSERT_EQ(GlobalStuff::StartFolder, deep + QDir::separator());
  for (const int value : {40, 30}) {
    OptionsStuff::XScale_SpeedPlot = value;
    messages.clear();
    File_IO::SaveOptions();
    EXPECT_TRUE(messages.isEmpty()) << value << ": " << messages.join('|').toStdString();
    OptionsStuff::XScale_SpeedPlot = 20;
    File_IO::LoadOptions();
    EXPECT_TRUE(messages.isEmpty()) << value << ": " << messages.join('|').toStdString();
    EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, value);
    EXPECT_EQ(QDir(deep).entryList(QDir::Files | QDir::Hidden), QStringList{"Options.ini"});
  }
}

// The folder's flush fails once the new options file is in place: the
// options were saved, and the message says so and names the disk's reason.
TEST_F(OptionsFileFixture, AFolderFlushThatFailsAfterSaveOptionsSaysTheOptionsWereSaved) {
  if (TestSupport::ChildFolder().isEmpty())
    return TestSupport::RunThisTestWithFailingCalls({TestSupport::FlushFails(TestSupport::kFolderDescriptor, EIO)},
                                                    dir.path());
  OptionsStuff::XScale_SpeedPlot = 40;
  ASSERT_TRUE(TestSupport::NextDescriptorIs(TestSupport::kFolderDescriptor));
  File_IO::SaveOptions();
  EXPECT_EQ(messages, QStringList{"Options.ini was saved, but the disk reported an error while making the save "
                                  "permanent: Input/output error"});
  messages.clear();
  OptionsStuff::XScale_SpeedPlot = 20;
  File_IO::LoadOptions();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, 40);
}
