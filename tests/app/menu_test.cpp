// The menus of the main window: what each item reaches, by the menu and by
// its keyboard shortcut, and the items this program does not offer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include "app/forms.h"
#include "app/rvd.h"
#include "support/gui_test.h"
#include "units/options_panel.h"

namespace {

using MenuFixture = TestSupport::ProgramFixture;

QWidgetList shownTopLevels() {
  QWidgetList shown;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && !top->inherits("QMenu")) shown.push_back(top);
  return shown;
}

TEST_F(MenuFixture, ItemsWithoutAWindowInThisProgramAreGreyedAndDoNothing) {
  RVD* w = Main();
  w->show();
  messages.clear();
  for (QAction* item : {w->FileOpen, w->FileSave, w->FileSaveAs, w->FileClose, w->ToolsCustom}) {
    EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    item->trigger();
    EXPECT_EQ(shownTopLevels(), QWidgetList{w}) << item->objectName().toStdString();
  }
  // Ctrl+U belongs to the greyed Custom Presets item: nothing opens.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(shownTopLevels(), QWidgetList{w});
  EXPECT_TRUE(messages.isEmpty());
  for (QAction* item : {w->FileExit, w->ToolsOptions, w->ToolsLanguage, w->HelpUsage})
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(MenuFixture, ToolsOptionsByItsShortcutShowsTheOptionsWindowOnce) {
  RVD* w = Main();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ::OptionsPanel* options = Forms::OptionsPanel();
  ASSERT_FALSE(options->isVisible());
  QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(options->isVisible());
  EXPECT_TRUE(w->isVisible());  // modeless: the main window stays
  // Asking again while it is shown gives the same window, not a second one.
  w->ToolsOptions->trigger();
  EXPECT_EQ(Forms::OptionsPanel(), options);
  EXPECT_EQ(shownTopLevels().size(), 2);
}

TEST_F(MenuFixture, HelpManualShowsTheManualMessageOnly) {
  RVD* w = Main();
  w->show();
  messages.clear();
  w->HelpUsage->trigger();
  EXPECT_EQ(messages, QStringList{"Full PDF manual available in the same folder as this program."});
  EXPECT_EQ(shownTopLevels(), QWidgetList{w});
}

}  // namespace
