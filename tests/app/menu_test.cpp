// The menus of the main window: what each item reaches, by the menu and by
// its keyboard shortcut, and the items this program does not offer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include "app/custom_presets.h"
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

TEST_F(MenuFixture, EveryItemIsEnabled) {
  RVD* w = Main();
  for (QAction* item : {w->FileOpen, w->FileSave, w->FileSaveAs, w->FileClose, w->FileExit, w->ToolsCustom,
                        w->ToolsOptions, w->ToolsLanguage, w->HelpUsage})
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

TEST_F(MenuFixture, ToolsCustomPresetsByItsShortcutShowsThePresetEditorOnce) {
  RVD* w = Main();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ::CustomPresets* presets = Forms::CustomPresets();  // created hidden by the start-up
  ASSERT_FALSE(presets->isVisible());
  QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
  EXPECT_TRUE(presets->isVisible());
  EXPECT_TRUE(w->isVisible());
  w->ToolsCustom->trigger();
  EXPECT_EQ(Forms::CustomPresets(), presets);
  EXPECT_EQ(shownTopLevels().size(), 2);
  // Its Close button and its close box hide it and keep it.
  presets->CloseCustom->click();
  EXPECT_FALSE(presets->isVisible());
  w->ToolsCustom->trigger();
  presets->close();
  EXPECT_FALSE(presets->isVisible());
  EXPECT_EQ(Forms::CustomPresets(), presets);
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
