#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSignalSpy>

#include "app/locale_guard.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/global_stuff.h"
#include "support/gui_test.h"
#include "ui/geometry.h"

namespace {

// The start-up on a platform whose decimal symbol is a comma.
struct StartupFixture : TestSupport::ProgramFixture {
  void SetUp() override {
    locale.symbol = QStringLiteral(",");
    ProgramFixture::SetUp();
  }
  // T is the control class whose members the caller needs; the QWidget default is enough for
  // checks of existence and geometry.
  template <typename T = QWidget>
  T* find(const char* name) {
    return TestSupport::findByName<T>(Main(), QLatin1String(name));
  }
};

}  // namespace

TEST_F(StartupFixture, MainWindowHasItsFixedClientAreaAndTitle) {
  RVD* w = Main();
  EXPECT_EQ(w->windowTitle(), "KDR Ravendel");
  EXPECT_EQ(w->centralWidget()->size(), QSize(660, 625));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowIcon().isNull());
  EXPECT_FALSE(GlobalStuff::Loading);
}

TEST_F(StartupFixture, CarListHoldsTheBuiltInCarsWithNerraSprintSelected) {
  auto* list = find<Ui::ComboBox>("Select_Car");
  ASSERT_NE(list, nullptr);
  // An assertion, because List(18) below is valid only with 19 entries.
  ASSERT_EQ(list->ListCount(), 19);
  EXPECT_EQ(list->List(0), "Mippa Mini");
  EXPECT_EQ(list->List(18), "Zenta Racer");
  EXPECT_EQ(list->Text(), "Nerra Sprint");
}

TEST_F(StartupFixture, TabsSwitchThePages) {
  RVD* w = Main();
  auto* tabs = find<Ui::TabStrip>("Select_Page");
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(3), "Aerodynamics");
  // childAt skips hidden widgets, so the window must be shown before the front page can be looked
  // up.
  w->show();
  auto frontPage = [&] {
    // The point lies halfway across the 660 pixel wide client area. The hit may be a control
    // inside a page, so the loop climbs the parents until a name starts with "Page_"; without such
    // a parent the result is empty.
    QWidget* top = w->centralWidget()->childAt(QPoint(330, 400));
    while (top && !top->objectName().startsWith("Page_")) top = top->parentWidget();
    return top ? top->objectName() : QString();
  };
  EXPECT_EQ(frontPage(), "Page_0");
  // Tab indexes count from 1 and page names from 0: index 3 must bring up Page_2. The order makes
  // each step a real change, beginning away from the first tab.
  for (int i : {3, 2, 4, 1}) {
    tabs->SetSelectedIndex(i);
    EXPECT_EQ(frontPage(), QStringLiteral("Page_%1").arg(i - 1));
  }
}

TEST_F(StartupFixture, EveryBlockOfThePagesIsInPlace) {
  const char* names[] = {"KDRLogo", "TitleImage", "RVD_version", "Label_Car", "InfoPanel_0", "InfoPanel_3",
                         "Info_CarPic", "TorquePowerPlot", "AboutRVD", "GearingDirection", "Direction1",
                         "Select_Tyres2", "Select_Graphs", "CalcSpeeds", "CalcRatios", "ShowAcc", "SpeedPlot",
                         "TorquePlot", "TractiveEffortPlot", "SpeedTimeGraph", "AccelerationData",
                         "Select_AeroSpeed_TyreTab", "BlowTyres", "Select_PressureF", "Select_PressureR",
                         "Select_Tyres", "FrontTyreAnal", "RearTyreAnal", "TyreGraphAnal", "TyreNumAnal",
                         "Select_AeroSpeed", "AeroPanel_0", "UseSliderSpeed", "UseFixedSpeed",
                         "Select_FrontWingAngle", "Select_RearWingAngle", "AeroPanel_7", "GearingLabel_39"};
  for (const char* n : names) EXPECT_NE(find(n), nullptr) << n;
  EXPECT_EQ(find("CalcSpeeds")->geometry(), Ui::PxRect(120, 840, 7575, 3855));
  // In a Qt title "&&" shows as a single ampersand, while a lone one would mark a shortcut letter.
  EXPECT_EQ(find<Ui::Frame>("InfoPanel_1")->title(), "Engine && Drivetrain");
  EXPECT_EQ(find<Ui::Label>("RVD_version")->text(), "v2.5.3");
  auto* speed = find<Ui::Slider>("Select_AeroSpeed");
  EXPECT_EQ(speed->Max(), 200);
  EXPECT_EQ(speed->Value(), 40);
  EXPECT_EQ(find<Ui::Slider>("Select_RearWingAngle")->Value(), 14);
  EXPECT_TRUE(find<Ui::OptionButton>("Direction1")->Value());
  EXPECT_TRUE(find<Ui::OptionButton>("FrontTyreAnal")->Value());
  EXPECT_TRUE(find<Ui::OptionButton>("UseSliderSpeed")->Value());
  EXPECT_TRUE(find<Ui::Label>("AboutRVD")->text().contains("Made to try and take the guesswork out of gearing"));
}

TEST_F(StartupFixture, GraphListStartsOnTheSpeedAndTorquePlots) {
  RVD* w = Main();
  auto* graphs = find<Ui::ComboBox>("Select_Graphs");
  ASSERT_EQ(graphs->ListCount(), 3);
  EXPECT_EQ(graphs->Text(), "Speed/Torque vs RPM");
  struct Case { const char* text; bool speed, torque, speedTime, tractive, table; };
  // The list starts on the last of these entries, so each case, including the return to it,
  // changes the selection.
  const Case cases[] = {
      {"Tractive Effort/Speed vs Time", false, false, true, true, false},
      {"Acceleration Data Table", false, false, false, false, true},
      {"Speed/Torque vs RPM", true, true, false, false, false},
  };
  for (const auto& c : cases) {
    graphs->SetText(c.text);
    // isVisibleTo tells whether a plot would show if the window did, so the window need not be
    // shown here.
    EXPECT_EQ(w->SpeedPlot->isVisibleTo(w), c.speed) << c.text;
    EXPECT_EQ(w->TorquePlot->isVisibleTo(w), c.torque) << c.text;
    EXPECT_EQ(w->SpeedTimeGraph->isVisibleTo(w), c.speedTime) << c.text;
    EXPECT_EQ(w->TractiveEffortPlot->isVisibleTo(w), c.tractive) << c.text;
    EXPECT_EQ(w->AccelerationData->isVisibleTo(w), c.table) << c.text;
  }
}

TEST_F(StartupFixture, MenusCarryTheirItemsAndShortcuts) {
  RVD* w = Main();
  EXPECT_EQ(w->FileMenu->title(), "&File");
  EXPECT_EQ(w->ToolsCustom->shortcut(), QKeySequence("Ctrl+U"));
  EXPECT_EQ(w->ToolsOptions->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(w->FileExit->text(), "E&xit");
  w->HelpUsage->trigger();
  // The whole list is compared, so an additional message or a different order fails too.
  EXPECT_EQ(messages, (QStringList{"Error: Options.ini does not exist.",
                                   "Full PDF manual available in the same folder as this program."}));
}

TEST_F(StartupFixture, DecimalSymbolIsForcedAndRestoredOnce) {
  RVD* w = Main();
  EXPECT_EQ(locale.symbol, ".");
  EXPECT_TRUE(Locale::DecimalChanged);
  EXPECT_EQ(Locale::OriginalDecimal, ",");
  w->FileExit->trigger();  // the shutdown runs twice: by the menu and by the close
  EXPECT_EQ(locale.symbol, ",");
  EXPECT_FALSE(Locale::DecimalChanged);
  // One set at start-up and one at the first shutdown pass; the second pass must not add a third.
  EXPECT_EQ(locale.sets, 2);
  // The window is still used after the exit, so leaving must hide it without deleting it at once.
  EXPECT_FALSE(w->isVisible());
  int16_t cancel = 0;
  w->Form_Unload(cancel);  // once more: no effect
  EXPECT_EQ(locale.sets, 2);
  EXPECT_EQ(cancel, 0);
}

TEST_F(StartupFixture, CloseBoxRunsTheShutdownOnce) {
  RVD* w = Main();
  w->show();
  // close() returns true only when the window accepted the close event.
  EXPECT_TRUE(w->close());
  EXPECT_EQ(locale.symbol, ",");
  EXPECT_EQ(locale.sets, 2);
}

TEST_F(StartupFixture, SymbolAlreadyDotIsSetAndRestoredAllTheSame) {
  locale.symbol = ".";
  RVD* w = Main();
  EXPECT_TRUE(Locale::DecimalChanged);
  // Counting the sets is what shows the takeover here, since the symbol reads "." before and
  // after.
  EXPECT_EQ(locale.sets, 1);
  w->FileExit->trigger();
  EXPECT_EQ(locale.symbol, ".");
  EXPECT_EQ(locale.sets, 2);
}

TEST_F(StartupFixture, FailedQueryChangesAndRestoresNothing) {
  // An empty symbol plays the failed query. The flag then stays false and the exit has nothing to
  // put back, hence no sets at all.
  locale.symbol.clear();
  RVD* w = Main();
  EXPECT_FALSE(Locale::DecimalChanged);
  EXPECT_EQ(Locale::OriginalDecimal, "");
  w->FileExit->trigger();
  EXPECT_EQ(locale.sets, 0);
}

TEST(ProcessLocale, NumericLocaleIsForcedToDotAndPutBack) {
  Locale::Platform& p = Locale::ProcessPlatform();
  // This changes the state of the whole test process, so the symbol is read first and put back
  // last. The checks do not abort the test, so a failed one in the middle still lets the restore
  // run.
  const QString before = p.QueryDecimal();
  p.SetDecimal(".");
  EXPECT_EQ(p.QueryDecimal(), ".");
  p.SetDecimal(before);
  EXPECT_EQ(p.QueryDecimal(), before);
}
