// The language list at start-up and in the language window: the double
// reading, the first run, storing a choice and the window's close box.
#include <gtest/gtest.h>

#include <QStyle>
#include <QTest>

#include <sys/resource.h>

#include <csignal>

#include "lang/language_fixture.h"
#include "model/tyre_stuff.h"
#include "support/file_traps.h"
#include "ui/geometry.h"
#include "ui/whole_file.h"

namespace {

using LanguageTest::Fixture;
using StartupLanguage = Fixture;

// No test here writes an Options.ini, so a message list checked right after a start begins with
// this line, followed by whatever the language list caused.
const QString kNoOptions = QStringLiteral("Error: Options.ini does not exist.");
const QString kNoList = QStringLiteral("The language list does not exist - the language cannot be changed.");

// The stored number counts from 1, so 1 means Klingon, the first name. No file
// language_Klingon.txt is written, so each of the two readings fails and reports the same path.
TEST_F(StartupLanguage, StoredLanguageIsReadAndAppliedTwice) {
  WriteStartFile("languages.lst", "Language: 1\r\nKlingon\r\n");
  RVD* w = Main();
  const QString missing = QStringLiteral("The language file cannot be found: ") + StartFolder() + "language_Klingon.txt";
  EXPECT_EQ(messages, (QStringList{kNoOptions, missing, missing}));
  EXPECT_EQ(File_IO::LanguageIndex, 1);
  EXPECT_FALSE(w->StartsHidden());
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_EQ(Window()->LanguageList->Text(), "Klingon");  // a failed pick stays shown
  // This label takes its text from the language file. As none could be read, it keeps its built-in
  // text although the list shows Klingon.
  EXPECT_EQ(Window()->LanguageNow->text(), "English");
}

// The test writes no list of its own and relies on the one the fixture puts in place,
// kEnglishChosenList. It writes no language_English.txt either, and still no message about a
// missing file may appear.
TEST_F(StartupLanguage, StoredEnglishStartsTheMainWindowDirectly) {
  RVD* w = Main();
  EXPECT_EQ(messages, QStringList{kNoOptions});
  EXPECT_FALSE(w->StartsHidden());
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_EQ(Window()->LanguageList->Text(), "English");
  EXPECT_EQ(ReadStartFile("languages.lst"), TestSupport::kEnglishChosenList);  // nothing written at start-up
}

TEST_F(StartupLanguage, MissingListIsReportedTwiceAndTheLanguageWindowAsksWithAnEmptyList) {
  RemoveStartFile("languages.lst");
  RVD* w = Main();
  EXPECT_EQ(messages, (QStringList{kNoOptions, kNoList, kNoList}));
  EXPECT_TRUE(w->StartsHidden());
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Window()->LanguageList->ListCount(), 0);
  // Without a list the index is 0, the same value as for a list that says "Language: 0". Both lead
  // to a hidden main window and a language window that asks.
  EXPECT_EQ(File_IO::LanguageIndex, 0);
  // No language applied: the built-in texts stand.
  EXPECT_EQ(w->AboutRVD->Caption(), RVD::DefaultAboutText());
  EXPECT_EQ(w->Select_Tyres->Text(), "Road Super");
  EXPECT_EQ(w->Select_Tyres2->Text(), "Road Super");
  EXPECT_FLOAT_EQ(TyreStuff::TyreGrip, 1.25f);
  EXPECT_EQ(w->Select_Car->Text(), "Nerra Sprint");

  messages.clear();
  // The main window has been hidden so far, so even a save that fails must bring it up. Otherwise
  // closing the language window would leave the user with no window at all.
  QTest::mouseClick(Window()->SaveLanguage, Qt::LeftButton);
  EXPECT_EQ(messages, QStringList{"The language list does not exist - the language cannot be saved."});
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(ReadStartFile("languages.lst"), "<missing>");  // the program never creates the list
}

// A FIFO, a device, a folder or a file far too long in the list's place
// counts as no list, at once, when loading and when saving; nothing is written.
TEST_F(StartupLanguage, OnlyARegularFileOfListSizeIsReadAndNothingWaits) {
  // Each pass is a complete program start with another kind of trap, so the windows and the trap
  // itself must be gone before the next pass begins.
  for (const TestSupport::Trap trap : TestSupport::kTraps) {
    const char* what = TestSupport::Describe(trap);
    RemoveStartFile("languages.lst");
    const QString list = StartFolder() + "languages.lst";
    // The size bound comes from Ui::ReadLimit, so the test needs no number of its own for a list
    // that is too long and follows the limit if it changes.
    ASSERT_TRUE(TestSupport::MakeTrap(trap, list, Ui::ReadLimit(Ui::FileKind::LanguageList))) << what;
    const QFileInfo before(list);
    messages.clear();
    RVD* w = nullptr;
    {
      // Opening a FIFO for reading normally blocks until a writer appears, so a wrong open would
      // hang the test instead of failing it. The braces end the watchdog's watch as soon as the
      // start is over.
      const TestSupport::Watchdog watchdog(std::string("Starting with ") + what + " as the language list");
      w = Main();
    }
    EXPECT_EQ(messages, (QStringList{kNoOptions, kNoList, kNoList})) << what;
    EXPECT_TRUE(w->StartsHidden()) << what;
    EXPECT_TRUE(Window()->isVisible()) << what;
    EXPECT_EQ(Window()->LanguageList->ListCount(), 0) << what;
    EXPECT_EQ(w->AboutRVD->Caption(), RVD::DefaultAboutText()) << what;

    messages.clear();
    {
      // Saving needs a watchdog of its own, because opening a FIFO for writing can block as well,
      // until a reader appears.
      const TestSupport::Watchdog watchdog(std::string("Saving the choice into ") + what);
      QTest::mouseClick(Window()->SaveLanguage, Qt::LeftButton);
    }
    EXPECT_EQ(messages, QStringList{"The language list does not exist - the language cannot be saved."}) << what;
    EXPECT_TRUE(w->isVisible()) << what;
    const QFileInfo after(list);
    EXPECT_EQ(after.isSymLink(), before.isSymLink()) << what;
    EXPECT_EQ(after.isDir(), before.isDir()) << what;
    EXPECT_EQ(after.isFile(), before.isFile()) << what;
    EXPECT_EQ(after.size(), before.size()) << what;
    Forms::DestroyAll();
    // RemoveStartFile uses QFile::remove, which does not delete folders, so the folder trap needs
    // this call.
    TestSupport::RemovePath(list);
  }
}

// "Language: 0" means that no choice is stored yet: the first name is applied and the language
// window asks. Marker stands first so that the applied file can be told from the built-in English
// texts.
TEST_F(StartupLanguage, FirstRunAppliesTheFirstNameAndSaveAndCloseStoresThePick) {
  WriteStartFile("languages.lst", "Language: 0\r\nMarker\r\nEnglish\r\n");
  WriteLanguage("Marker", LanguageTest::MarkerFile());
  RVD* w = Main();
  EXPECT_EQ(messages, QStringList{kNoOptions});
  EXPECT_TRUE(w->StartsHidden());
  EXPECT_FALSE(w->isVisible());
  ASSERT_TRUE(Window()->isVisible());
  EXPECT_EQ(Window()->LanguageNow->text(), "<0>");
  EXPECT_EQ(Window()->windowTitle(), "<17>");

  Pick("English");  // applies at once
  EXPECT_EQ(Window()->LanguageNow->text(), "English");
  EXPECT_EQ(w->Label_Car->text(), "Select your car:");
  QTest::mouseClick(Window()->SaveLanguage, Qt::LeftButton);
  // English is the second name, so 2 is stored. The names and their order must come through the
  // rewrite unchanged.
  EXPECT_EQ(ReadStartFile("languages.lst"), "Language: 2\r\nMarker\r\nEnglish\r\n");
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(File_IO::LanguageIndex, 0);  // the saved choice counts from the next start
  EXPECT_EQ(messages, QStringList{kNoOptions});
}

TEST_F(StartupLanguage, CloseBoxOnTheFirstRunShowsTheMainWindowAndDiscardsTheWindow) {
  WriteStartFile("languages.lst", "Language: 0\r\nEnglish\r\n");
  RVD* w = Main();
  LanguageSelection* first = Window();
  ASSERT_TRUE(first->isVisible());
  first->close();
  EXPECT_TRUE(w->isVisible());
  // The window behind the pointer first is given up here, so the pointer must not be used below.
  // Window() is asked again instead.
  EXPECT_FALSE(Forms::LanguageSelectionExists());
  EXPECT_EQ(ReadStartFile("languages.lst"), "Language: 0\r\nEnglish\r\n");  // nothing saved
  // The next showing creates the window anew and reads the list again.
  w->ToolsLanguage->trigger();
  ASSERT_TRUE(Forms::LanguageSelectionExists());
  EXPECT_TRUE(Window()->isVisible());
  // The stored number is still 0, so the newly made window falls back to the first name once more.
  EXPECT_EQ(Window()->LanguageList->Text(), "English");
}

TEST_F(StartupLanguage, ToolsSelectLanguageShowsTheWindowAndAPickAppliesAtOnce) {
  WriteStartFile("languages.lst", "Language: 1\r\nEnglish\r\nMarker\r\n");
  WriteLanguage("Marker", LanguageTest::MarkerFile());
  RVD* w = Main();
  // Shown by the test itself, so that the check below can tell whether opening the language window
  // hides the main window.
  w->show();
  ASSERT_TRUE(w->ToolsLanguage->isEnabled());
  w->ToolsLanguage->trigger();
  ASSERT_TRUE(Window()->isVisible());
  EXPECT_TRUE(w->isVisible());  // modeless
  EXPECT_EQ(Window()->LanguageList->Text(), "English");
  Pick("Marker");
  EXPECT_EQ(w->Label_Car->text(), "<25>");
  EXPECT_EQ(w->ToolsLanguage->text(), "<16>");
  QTest::mouseClick(Window()->SaveLanguage, Qt::LeftButton);
  EXPECT_EQ(ReadStartFile("languages.lst"), "Language: 2\r\nEnglish\r\nMarker\r\n");
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_EQ(messages, QStringList{kNoOptions});
}

TEST_F(StartupLanguage, SaveWithNothingSelectedStoresNoChoice) {
  WriteStartFile("languages.lst", "Language: 1\r\nEnglish\r\n");
  Main();
  Window()->LanguageList->SetText(QString());
  // Without this guard a selection left in place would store 1 again, and the test would no longer
  // exercise the empty case.
  ASSERT_EQ(Window()->LanguageList->ListIndex(), -1);
  QTest::mouseClick(Window()->SaveLanguage, Qt::LeftButton);
  // Not "Language: 2", one past the last name: the next start is a first run.
  EXPECT_EQ(ReadStartFile("languages.lst"), "Language: \r\nEnglish\r\n");
}

TEST_F(StartupLanguage, AFailedWriteKeepsTheOldListSaysSoAndStillReturnsToTheMainWindow) {
  const QByteArray list = "Language: 0\r\nEnglish\r\nDeutsch\r\n";
  WriteStartFile("languages.lst", list);
  RVD* w = Main();
  ASSERT_TRUE(Window()->isVisible());
  // Writes beyond a few bytes fail for the moment (a full disk, say).
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write just fails with an error that the program can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = before;
  // The list is 31 bytes long, so a limit of 8 stops the write partway. Only the soft limit is
  // lowered, which lets the process raise it again afterwards without special rights.
  tiny.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  QTest::mouseClick(Window()->SaveLanguage, Qt::LeftButton);
  // The limit holds for the whole process, so it is lifted before the checks, whose own output may
  // go to a file.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  // The messages were not cleared after the start, so entry 0 is the Options.ini line and entry 1
  // the failed write. The assertion also keeps the index below within range.
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[1].startsWith("The language list could not be written: ")) << messages[1].toStdString();
  EXPECT_EQ(ReadStartFile("languages.lst"), list);
  // The pattern ends in a star to catch a half-written file with a longer name left beside the
  // list.
  EXPECT_EQ(QDir(StartFolder()).entryList({"languages.lst*"}, QDir::Files), QStringList{"languages.lst"});
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(StartupLanguage, StoredNumberOutsideTheListIsInvalidAndAsksNothing) {
  WriteStartFile("languages.lst", "Language: 2\r\nEnglish\r\n");  // 2 is one past the last name
  RVD* w = Main();
  EXPECT_EQ(messages, (QStringList{kNoOptions, "Invalid language selection.", "Invalid language selection."}));
  // The bad number is kept as read and not reset to 0. Being other than 0 it counts as a stored
  // choice, so the main window starts directly, with nothing selected in the list.
  EXPECT_EQ(File_IO::LanguageIndex, 2);
  EXPECT_FALSE(w->StartsHidden());
  EXPECT_EQ(Window()->LanguageList->ListIndex(), -1);
  EXPECT_EQ(Window()->LanguageList->ListCount(), 1);
}

TEST_F(StartupLanguage, WindowHasItsDesignLayoutAndFocusOrder) {
  RemoveStartFile("languages.lst");  // no language applied: the design texts stand
  Main();
  LanguageSelection* l = Window();
  EXPECT_EQ(l->objectName(), "LanguageSelection");
  EXPECT_EQ(l->windowTitle(), "Language Selection");
  EXPECT_EQ(l->parentWidget(), nullptr);
  EXPECT_EQ(l->size(), QSize(Ui::Px(4200), Ui::Px(2040)));
  struct Case {
    const char* name;
    int left, top, width, height;
    const char* text;
  };
  // Positions and sizes are in design units, which Ui::PxRect turns into pixels. A null text marks
  // a control whose text is not compared in the loop.
  const Case cases[] = {
      {"LanguageLabel_0", 120, 120, 2055, 255, "Current language:"},
      {"LanguageNow", 2400, 120, 1575, 255, "English"},
      {"LanguageLabel_1", 120, 600, 2055, 255, "Select your language:"},
      {"LanguageList", 2400, 600, 1695, 315, nullptr},
      {"LanguageLabel_2", 120, 1080, 2055, 255, "Author:"},
      {"LanguageAuthor", 2400, 1080, 1575, 255, "The Ravendel team"},
      {"SaveLanguage", 2400, 1560, 1695, 375, nullptr},
  };
  for (const Case& c : cases) {
    QWidget* control = TestSupport::findByName(l, QLatin1String(c.name));
    // An assertion, because the next line reads through the pointer.
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control->geometry(), Ui::PxRect(c.left, c.top, c.width, c.height)) << c.name;
    if (auto* label = qobject_cast<QLabel*>(control); label && c.text) {
      EXPECT_EQ(label->text(), c.text) << c.name;
    }
  }
  for (Ui::Label* label : l->LanguageLabel) EXPECT_TRUE(label->alignment() & Qt::AlignRight);
  EXPECT_EQ(l->SaveLanguage->text(), "Save && Close");  // shows "Save & Close"
  QList<QWidget*> tabOrder;  // the controls the Tab key reaches, from the window on
  // The focus chain is a ring that also holds widgets the Tab key skips, such as plain labels. The
  // walk therefore ends when it is back at the window, and the focus policy filters what is
  // collected.
  for (QWidget* at = l->nextInFocusChain(); at != l; at = at->nextInFocusChain())
    if (at->focusPolicy() & Qt::TabFocus) tabOrder << at;
  EXPECT_EQ(tabOrder, (QList<QWidget*>{l->LanguageList, l->SaveLanguage}));
  EXPECT_FALSE(l->LanguageList->isEditable());
}

TEST_F(StartupLanguage, EachCaptionStandsLevelWithItsValue) {
  Main();
  LanguageSelection* l = Window();
  // Where a label draws its one line of text, in window coordinates.
  auto textTop = [](const QLabel* label) {
    // contentsRect is relative to the label itself, so it is moved by the label's position to make
    // two labels comparable.
    const QRect room = label->contentsRect().translated(label->pos());
    const QSize size(label->fontMetrics().horizontalAdvance(label->text()), label->fontMetrics().height());
    // Aligning a box of the text's size as the label does takes both the label's height and its
    // vertical alignment into account. Comparing the labels' own tops would miss a difference in
    // either.
    return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, room).top();
  };
  // Only captions 0 and 2 are compared, since caption 1 stands beside the list, which is no label.
  EXPECT_EQ(textTop(l->LanguageLabel[0]), textTop(l->LanguageNow));
  EXPECT_EQ(textTop(l->LanguageLabel[2]), textTop(l->LanguageAuthor));
}

TEST_F(StartupLanguage, ShutdownDiscardsTheLanguageWindow) {
  RVD* w = Main();
  // With a stored choice the window exists although it is not shown, so leaving the program has to
  // discard a window the user never saw.
  ASSERT_TRUE(Forms::LanguageSelectionExists());
  w->FileExit->trigger();
  EXPECT_FALSE(Forms::LanguageSelectionExists());
}

}  // namespace

// The folder's flush fails once the new list is in place: the choice was
// saved, the message says so and names the disk's reason, and the window
// still returns to the main window.
TEST_F(StartupLanguage, AFolderFlushThatFailsAfterSaveSaysTheListWasSaved) {
  // An empty child folder means this is the outer run, which starts the same test again with the
  // folder's flush set to fail. The steps below belong to that inner run.
  if (TestSupport::ChildFolder().isEmpty())
    return TestSupport::RunThisTestWithFailingCalls({TestSupport::FlushFails(TestSupport::kFolderDescriptor, ENOSPC)},
                                                    StartFolder());
  WriteStartFile("languages.lst", "Language: 0\r\nEnglish\r\nDeutsch\r\n");
  RVD* w = Main();
  ASSERT_TRUE(Window()->isVisible());
  messages.clear();
  // The failure is tied to one descriptor number. If the next descriptor were a different one, the
  // flush would succeed and the test would check the wrong case.
  ASSERT_TRUE(TestSupport::NextDescriptorIs(TestSupport::kFolderDescriptor));
  QTest::mouseClick(Window()->SaveLanguage, Qt::LeftButton);
  EXPECT_EQ(messages, QStringList{"The language list was saved, but the disk reported an error while making the save "
                                  "permanent: No space left on device"});
  // The number went from 0 to 1, which proves that the new list was in place before the flush
  // failed.
  EXPECT_EQ(ReadStartFile("languages.lst"), "Language: 1\r\nEnglish\r\nDeutsch\r\n");
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(w->isVisible());
}
