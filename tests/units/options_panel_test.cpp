/*
 * Starts the whole program, then drives the options window through its widgets and compares three
 * places: the OptionsStuff values, the panel's own labels and the main window's target-speed
 * boxes. Data runs both ways. A change to a widget runs a handler that writes OptionsStuff, and
 * ApplyOptionsToPanel writes OptionsStuff back into the widgets, which runs unit handlers again. A
 * change of speed unit also converts the target speeds, so the tests fill the boxes first, attach
 * a recorder next and change the unit last, to catch states that are gone when the call returns.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <functional>
#include <vector>

#include "app/forms.h"
#include "app/rvd.h"
#include "model/global_stuff.h"
#include "support/gui_test.h"
#include "ui/geometry.h"
#include "units/options_panel.h"
#include "units/options_stuff.h"

using Units::DisplayQuantity;

namespace {

// Start-up has already applied the options once before a test body runs, so a test that calls
// selectCurrentUnits() applies them a second time, with whatever it has put into OptionsStuff by
// then.
struct OptionsFixture : TestSupport::ProgramFixture {
  RVD* main = nullptr;
  OptionsPanel* options = nullptr;

  void SetUp() override {
    ProgramFixture::SetUp();
    main = Main();
    // Existence is asked before OptionsPanel() is called, so that call cannot be what makes the
    // answer true. A fatal failure here also keeps the test body from running with a null pointer.
    ASSERT_TRUE(Forms::OptionsPanelExists());  // the start-up created it
    options = Forms::OptionsPanel();
  }
  template <typename T = QWidget>
  T* find(const char* name) {
    // The search starts at the options window, so a widget of the main window is not found by this
    // helper; those are reached through main.
    return TestSupport::findByName<T>(options, QLatin1String(name));
  }
  // What the end of the start-up does through the options file: select every unit.
  void selectCurrentUnits() { OptionsStuff::ApplyOptionsToPanel(); }
  void setSpeedBoxes(const std::vector<const char*>& texts) {
    // The boxes are numbered 1 to 6 and the vector from 0, hence k - 1. The index is not checked,
    // so a caller must pass at least six texts. Writing a box also runs its change handlers, which
    // is why the tests do this before they attach a recorder.
    for (int k = 1; k <= 6; ++k) main->B_Speed[k]->SetText(QLatin1String(texts[static_cast<size_t>(k - 1)]));
  }
  QStringList speedBoxes() const {
    QStringList out;
    // Index 0 of the result is box 1, the same order setSpeedBoxes takes, so a list written there
    // can be compared directly.
    for (int k = 1; k <= 6; ++k) out << main->B_Speed[k]->Text();
    return out;
  }
};

// What each target-speed box showed at the moment it was written, with the
// state its slider and the suppress flag had then.
struct BoxWrite {
  QString text;
  int sliderMax;
  bool suppressed;
};

// Listens to the six boxes for as long as it lives. The connections hold its address, so it must
// stay where it was built; as a local variable in a block it stops listening at the closing brace.
struct SpeedBoxRecorder {
  // Seven slots, so that the box number is the index; slot 0 stays empty.
  std::vector<BoxWrite> writes[7];
  std::vector<QMetaObject::Connection> links;
  explicit SpeedBoxRecorder(RVD* main) {
    for (int k = 1; k <= 6; ++k) {
      // The slot runs inside the write that raises the signal, so it reads the slider maximum and
      // the flag in the middle of a conversion. QLineEdit raises textChanged only when the text
      // differs, so writing "0" over "0" leaves no record.
      links.push_back(QObject::connect(main->B_Speed[k], &QLineEdit::textChanged, [this, main, k](const QString& t) {
        // The text is taken from the signal and not from the box, because the slider may already
        // have put its whole number there: for 57.6 the box can read 58 by the time this slot sees
        // 57.6.
        writes[k].push_back({t, main->Select_Speed[k]->Max(), GlobalStuff::SuppressCalc});
      }));
    }
  }
  ~SpeedBoxRecorder() {
    // Without this a later write to a box would call into a recorder that no longer exists.
    for (auto& c : links) QObject::disconnect(c);
  }
  // The box's own write is among the texts seen (the slider round trip may add
  // a whole number after it).
  bool wrote(int k, const QString& text) const {
    // The search ignores the position of the text, since a write nested in the box's own change
    // handler can be recorded ahead of the write that caused it.
    for (const BoxWrite& w : writes[k])
      if (w.text == text) return true;
    return false;
  }
};

}  // namespace

// Reads the state right after start-up, with no selectCurrentUnits() call. Values that the options
// loader has replaced, such as the speed caption, therefore stand beside values still as designed.
TEST_F(OptionsFixture, WindowIsCreatedHiddenWithItsDesignState) {
  EXPECT_EQ(options->objectName(), "OptionsPanel");
  // The English language file applied at start-up gives the title of its
  // line 15 as stored, with the menu's ampersand.
  EXPECT_EQ(options->windowTitle(), "&Options");
  EXPECT_FALSE(options->isVisible());
  EXPECT_EQ(options->parentWidget(), nullptr);
  EXPECT_EQ(options->size(), QSize(497, 441));
  // Equal minimum and maximum sizes mean the user cannot resize the window.
  EXPECT_EQ(options->minimumSize(), options->maximumSize());

  EXPECT_EQ(find<Ui::Label>("Title_Options")->text(), "Customise Ravendel");
  auto* tabs = find<Ui::TabStrip>("Select_Options");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Units");
  EXPECT_EQ(tabs->tabText(2), "Misc");
  // tabText() counts from 0 but SelectedIndex() from 1, so 1 is the first tab, "Units".
  EXPECT_EQ(tabs->SelectedIndex(), 1);
  for (const char* n : {"OptionsPage_0", "OptionsPage_1", "OptionsPage_2"}) {
    ASSERT_NE(find(n), nullptr) << n;
    EXPECT_EQ(find(n)->size(), QSize(Ui::Px(7215), Ui::Px(5175))) << n;
  }
  EXPECT_EQ(find<QPushButton>("OptionsLoad")->text(), "Load Options");
  EXPECT_EQ(find<QPushButton>("OptionsSave")->text(), "Save Options");
  EXPECT_EQ(find<QPushButton>("CloseOptions")->text(), "&Close");  // line 11: the access key C
  EXPECT_EQ(find<Ui::Label>("OptionsLabel_7")->text(), "Units of Acceleration:");
  EXPECT_EQ(find<Ui::Frame>("OptionsGroup_6")->title(), "Speed vs. Time Graph Options");
  EXPECT_EQ(find<Ui::Label>("Label_YScale_3")->text(), "Vertical Scale:");
  // The options loader at the end of start-up has selected the speed unit.
  EXPECT_EQ(find<Ui::Label>("SpeedPlot_XUnits")->text(), " m/s");
  // The force unit has been selected by now as well, yet this caption keeps its word: the
  // selection does not write here as the speed unit does above.
  EXPECT_EQ(find<Ui::Label>("TEPlot_YUnits")->text(), "force");

  // The order of the numbers is minimum, maximum, arrow-key step, page step and start value. The
  // first row thus runs from 10 to 50, moves by 5 or 10 and starts at 20.
  struct SliderCase { const char* name; int min, max, small, large, value; };
  const SliderCase sliders[] = {
      {"Select_XScale_SpeedPlot", 10, 50, 5, 10, 20},        {"Select_YScale_SpeedPlot", 200, 2000, 100, 200, 1000},
      {"Select_XScale_TorquePlot", 100, 1000, 100, 200, 250}, {"Select_YScale_TorquePlot", 100, 2500, 100, 500, 500},
      {"Select_XScale_TEPlot", 5, 20, 5, 10, 10},             {"Select_YScale_TEPlot", 200, 5000, 200, 500, 1000},
      {"Select_XScale_SpeedTimeGraph", 5, 20, 5, 10, 10},     {"Select_YScale_SpeedTimeGraph", 10, 50, 5, 10, 20}};
  for (const SliderCase& c : sliders) {
    auto* s = find<Ui::Slider>(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->Min(), c.min) << c.name;
    EXPECT_EQ(s->Max(), c.max) << c.name;
    EXPECT_EQ(s->singleStep(), c.small) << c.name;
    EXPECT_EQ(s->pageStep(), c.large) << c.name;
    EXPECT_EQ(s->Value(), c.value) << c.name;
  }
  EXPECT_EQ(options->EnablePowerLine->Value(), 1);
  EXPECT_EQ(options->EnableTorqueLine->Value(), 0);
  EXPECT_EQ(options->EnableVLoads->text(), "Show Front/Rear Vertical Tyre Loads");
  EXPECT_TRUE(options->RevsR->Value());
  EXPECT_FALSE(options->RevsP->Value());
  EXPECT_TRUE(options->RC_Auto->Value());
  EXPECT_EQ(options->RC_FixedVal->Text(), "7000");
  EXPECT_FALSE(options->RC_FixedVal->isEnabled());
  // The limit counts characters typed by the user. Text set by code may be longer, as the
  // fixed-revs test below shows.
  EXPECT_EQ(options->RC_FixedVal->TypedLimit(), 5);
  EXPECT_TRUE(options->RevLimitEnable->isEnabled());
  EXPECT_EQ(options->AccelerationTestingEnable->Value(), 1);
  EXPECT_EQ(options->AccelerationTestingEnable->text(), "Enable Acceleration Calculations (slow!)");
}

// Ties three sources together by position: the list widgets, the names held in OptionsStuff and
// the unit tables in Units. The two arrays here must stay in the order of kAllQuantities, because
// one index i reads all of them.
TEST_F(OptionsFixture, StartUpFillsTheTwelveListsInOrderAndSelectsTheCurrentUnits) {
  const char* lists[] = {"Select_SpeedUnits", "Select_DistanceUnits", "Select_AreaUnits",   "Select_PressureUnits",
                         "Select_MassUnits",  "Select_ForceUnits",    "Select_StiffnessUnits", "Select_AccUnits",
                         "Select_PowerUnits", "Select_TorqueUnits",   "Select_P2WUnits",    "Select_T2WUnits"};
  const int counts[] = {5, 5, 5, 5, 6, 5, 2, 5, 4, 4, 7, 6};
  for (int i = 0; i < Units::kQuantityCount; ++i) {
    const DisplayQuantity q = Units::kAllQuantities[static_cast<size_t>(i)];
    auto* list = find<Ui::ComboBox>(lists[i]);
    ASSERT_NE(list, nullptr) << lists[i];
    // The lookup by object name and the panel's own UnitList() must lead to the same widget, so
    // that the later tests can rely on UnitList().
    EXPECT_EQ(list, options->UnitList(q));
    ASSERT_EQ(list->ListCount(), counts[i]) << lists[i];
    const std::vector<std::string> names = Units::DefaultUnitNames(q);
    // This is the table the handlers search for a chosen name, so its entries must match the
    // list's items letter for letter.
    const QStringList& table = OptionsStuff::Block(q).UnitNames;
    ASSERT_EQ(table.size(), counts[i]);
    for (int n = 0; n < counts[i]; ++n) {
      EXPECT_EQ(table[n].toStdString(), names[static_cast<size_t>(n)]);
      EXPECT_EQ(list->List(n), table[n]);
    }
    // No options file: the loader selects the default, the first unit.
    EXPECT_EQ(list->Text(), table[0]) << lists[i];
    EXPECT_EQ(options->UnitLabel(q)->text().toStdString(), std::string(Units::UnitTable(q)[0].label)) << lists[i];
  }
  EXPECT_EQ(options->Select_SpeedUnits->List(3), "Nautical Miles per Hour (Knots)");
  EXPECT_EQ(options->Select_T2WUnits->List(5), "Inch Pounds per Pound");
  // The first selection replaces the start-up defaults with the table rows.
  EXPECT_EQ(OptionsStuff::Acc.Decimals, 2);
}

// Applies the options a second time over the start-up state. The old speed unit equals the new
// one, so the target speeds must come through unchanged.
TEST_F(OptionsFixture, FirstSelectionTakesTheTableRows) {
  selectCurrentUnits();
  EXPECT_EQ(options->Select_SpeedUnits->Text(), "Meters per Second");
  EXPECT_EQ(options->Select_T2WUnits->Text(), "Newton Meters per Tonne");
  EXPECT_EQ(options->Label_SpeedUnits->text(), "m/s");
  EXPECT_EQ(options->Label_StiffnessUnits->text(), "kN/m");
  EXPECT_EQ(OptionsStuff::Acc.Decimals, 2);
  EXPECT_EQ(OptionsStuff::Force.Factor, 1.0);
  EXPECT_EQ(options->SpeedPlot_XUnits->text(), " m/s");
  // Old unit equals new: no target speed is touched, the sliders end at 200.
  EXPECT_EQ(speedBoxes(), QStringList({"16", "23", "32", "39", "50", "60"}));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(main->Select_Speed[k]->Max(), 200);
  EXPECT_EQ(main->Label_SPD[1]->text(), " m/s");
}

// Setting a list's text runs its handler, which fills the quantity's block; Shown() then formats
// an SI-based value with that block's factor, decimals and suffix. Speed 10 times 3.6 gives "36
// km/h", and 0.5 m is 19.685 in, shown as "19.7 in".
TEST_F(OptionsFixture, ChoosingAUnitChangesItsBlockAndLabel) {
  selectCurrentUnits();
  struct Case {
    DisplayQuantity q;
    const char* name;
    const char* label;
    double internal;
    const char* shown;
  };
  // Label and suffix can differ: tons show "ton (US)" beside the list but " ton" after a number.
  // Distance comes twice on purpose of order: returning to metres must give 0.5 again, so the
  // factor is replaced and not multiplied onto the one for inches.
  const Case cases[] = {
      {DisplayQuantity::Speed, "Kilometers per Hour", "km/h", 10, "36 km/h"},
      {DisplayQuantity::Distance, "Inches", "in", 0.5, "19.7 in"},
      {DisplayQuantity::Area, "Square Feet", "ft^2", 2, "21.5 ft^2"},
      {DisplayQuantity::Pressure, "Pounds per Square Inch", "psi", 200, "29 psi"},
      {DisplayQuantity::Mass, "Tons (Short)", "ton (US)", 1000, "1.1 ton"},
      {DisplayQuantity::Force, "Kiloponds", "kp", 9.80665, "1 kp"},
      {DisplayQuantity::Stiffness, "Pounds per Inch", "lb/in", 1000, "5.7 lb/in"},
      {DisplayQuantity::Acc, "Rate of free fall", "gn", 9.80665 * 1.5, "1.5 gn"},
      {DisplayQuantity::Torque, "Pound-force Feet", "lbf ft", 100, "74 lbf ft"},
      {DisplayQuantity::T2W, "Newton Meters per Kilogram", "Nm/kg", 0.1234, "0.12 Nm/kg"},
      {DisplayQuantity::Distance, "Meters", "m", 0.5, "0.5 m"},
  };
  for (const Case& c : cases) {
    // The selection has to come first, since Shown() takes no unit and uses whatever the block
    // holds at that moment.
    options->UnitList(c.q)->SetText(QLatin1String(c.name));
    EXPECT_EQ(options->UnitLabel(c.q)->text(), c.label) << c.name;
    EXPECT_EQ(OptionsStuff::Shown(c.q, c.internal), c.shown) << c.name;
  }
  EXPECT_EQ(OptionsStuff::Stiffness.Decimals, 1);  // fixed whatever the unit
  EXPECT_EQ(OptionsStuff::Torque.Decimals, 0);

  // Power keeps its digits; the presenter gives its own.
  const int16_t powerDigits = OptionsStuff::Power.Decimals;
  options->Select_PowerUnits->SetText(QStringLiteral("Horsepower (Metric)"));
  EXPECT_EQ(OptionsStuff::Power.Factor, 1.35962);
  EXPECT_EQ(OptionsStuff::Power.Decimals, powerDigits);
  // The third argument sets the digits for this call: 100 times 1.35962 is 135.962, shown with
  // none as 136.
  EXPECT_EQ(OptionsStuff::Shown(DisplayQuantity::Power, 100, 0), "136 PS");

  // Power-to-weight records the index and the suffix only.
  options->Select_P2WUnits->SetText(QStringLiteral("Pound per Horsepower"));
  // Index 6 is the last of the seven entries. The factor stays 1.0, so code that shows a
  // power-to-weight value cannot get its conversion from this block.
  EXPECT_EQ(OptionsStuff::P2W.Unit, 6);
  EXPECT_EQ(OptionsStuff::P2W.Suffix, " lb/hp");
  EXPECT_EQ(OptionsStuff::P2W.Factor, 1.0);
  EXPECT_EQ(options->Label_P2WUnits->text(), "lb/hp");

  // The torque-to-weight factor is held in single precision.
  options->Select_T2WUnits->SetText(QStringLiteral("Pound Feet per Ton (Short)"));
  // The comparison is exact, so the quotient of about 668.877 must go through float here too; the
  // plain double differs in its later digits.
  EXPECT_EQ(OptionsStuff::T2W.Factor, static_cast<double>(static_cast<float>(1474.62056909531 / 2.20462262)));
}

// Follows one conversion from start to end: maxima raised from 200 to 720, boxes rewritten under
// the suppress flag, captions changed, flag cleared. With the old maximum of 200 a slider could
// not hold 540, and its round trip would spoil the box.
TEST_F(OptionsFixture, MetresPerSecondToKilometresPerHourConvertsTheTargetSpeeds) {
  selectCurrentUnits();
  setSpeedBoxes({"10", "20", "16", "50", "100", "150"});
  // Attached after the boxes are filled, so the records hold the conversion's writes and not the
  // test's own.
  SpeedBoxRecorder rec(main);
  options->Select_SpeedUnits->SetText(QStringLiteral("Kilometers per Hour"));

  // Whole results survive the slider round trip unchanged.
  EXPECT_TRUE(rec.wrote(1, "36"));
  EXPECT_TRUE(rec.wrote(2, "72"));
  EXPECT_TRUE(rec.wrote(3, "57.6"));  // 58 once the slider has written its whole number back
  EXPECT_TRUE(rec.wrote(5, "360"));
  EXPECT_TRUE(rec.wrote(6, "540"));
  EXPECT_EQ(main->B_Speed[1]->Text(), "36");
  EXPECT_EQ(main->B_Speed[6]->Text(), "540");
  for (int k = 1; k <= 6; ++k) {
    // An empty record would let the loop below pass without checking anything, so it ends the test
    // here.
    ASSERT_FALSE(rec.writes[k].empty()) << k;
    for (const BoxWrite& w : rec.writes[k]) {
      EXPECT_EQ(w.sliderMax, 720) << k;  // raised before the box was converted
      EXPECT_TRUE(w.suppressed) << k;
    }
    EXPECT_EQ(main->Select_Speed[k]->Max(), 720);
    EXPECT_EQ(main->Label_SPD[k]->text(), " km/h");
  }
  // The flag was on during the writes and must be off again afterwards, or later calculations
  // would stay suppressed.
  EXPECT_FALSE(GlobalStuff::SuppressCalc);
  EXPECT_EQ(options->SpeedPlot_XUnits->text(), " km/h");
  EXPECT_EQ(options->Label_SpeedUnits->text(), "km/h");
  EXPECT_EQ(OptionsStuff::Speed.Unit, 1);
  EXPECT_EQ(OptionsStuff::Speed.Suffix, " km/h");
  EXPECT_EQ(OptionsStuff::Speed.Decimals, 1);
  EXPECT_EQ(OptionsStuff::Speed.Factor, 3.6);
}

// Goes to a larger number range and back. Upwards the maximum becomes 656 before the boxes are
// written; downwards it stays 656 until they are done and then falls to 200.
TEST_F(OptionsFixture, MetresPerSecondToFeetPerSecondAndBack) {
  selectCurrentUnits();
  setSpeedBoxes({"10", "16", "23", "32", "150", "200"});
  {
    // The inner block ends this recorder before the boxes are refilled below, so those writes are
    // not mixed into its records.
    SpeedBoxRecorder rec(main);
    options->Select_SpeedUnits->SetText(QStringLiteral("Feet per Second"));
    EXPECT_TRUE(rec.wrote(1, "32.8"));  // 33 after the slider round trip
    EXPECT_TRUE(rec.wrote(2, "52.5"));
    EXPECT_TRUE(rec.wrote(3, "75.5"));
    // 200 m/s is 656.168 ft/s, so the box gets 656.2 while the slider's whole-number maximum is
    // 656.
    EXPECT_TRUE(rec.wrote(6, "656.2"));
    for (int k = 1; k <= 6; ++k)
      for (const BoxWrite& w : rec.writes[k]) EXPECT_EQ(w.sliderMax, 656) << k;
  }
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(main->Select_Speed[k]->Max(), 656);
  EXPECT_EQ(main->Label_SPD[4]->text(), " ft/s");

  setSpeedBoxes({"33", "0", "abc", "328", "492", "656"});
  SpeedBoxRecorder back(main);
  options->Select_SpeedUnits->SetText(QStringLiteral("Meters per Second"));
  EXPECT_TRUE(back.wrote(1, "10.1"));
  // Read from the box and not from the recorder: 0 converts to 0, the text does not change and no
  // signal is raised.
  EXPECT_EQ(main->B_Speed[2]->Text(), "0");
  EXPECT_TRUE(back.wrote(3, "0"));  // no number converts as 0
  EXPECT_TRUE(back.wrote(4, "100"));
  // 656 ft/s is 199.949 m/s, which rounds to 199.9; the whole-number maximum in ft/s falls
  // slightly short of 200 m/s.
  EXPECT_TRUE(back.wrote(6, "199.9"));
  // Going down to m/s nothing is raised; the maxima end at 200.
  for (const BoxWrite& w : back.writes[6]) EXPECT_EQ(w.sliderMax, 656);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(main->Select_Speed[k]->Max(), 200);
}

// Both units are converted ones, so neither side is the base unit. From 447 down to 388 the old
// maximum must hold until the last box is written, since a box may still show up to 447 mph.
TEST_F(OptionsFixture, MilesPerHourToKnotsKeepsTheMaximumDuringTheConversion) {
  selectCurrentUnits();
  {
    SpeedBoxRecorder rec(main);
    options->Select_SpeedUnits->SetText(QStringLiteral("Miles per Hour"));
    EXPECT_TRUE(rec.wrote(1, "35.8"));  // 16 m/s
    for (const BoxWrite& w : rec.writes[1]) EXPECT_EQ(w.sliderMax, 447);
  }
  EXPECT_EQ(main->Select_Speed[1]->Max(), 447);

  // The boxes now hold miles per hour. 100 mph is 86.9 kn and 50 mph is 43.4 kn, so the conversion
  // has to use the ratio of both factors and not the factor for knots alone.
  setSpeedBoxes({"100", "50", "200", "300", "400", "447"});
  SpeedBoxRecorder rec(main);
  options->Select_SpeedUnits->SetText(QStringLiteral("Nautical Miles per Hour (Knots)"));
  EXPECT_TRUE(rec.wrote(1, "86.9"));
  EXPECT_TRUE(rec.wrote(2, "43.4"));
  EXPECT_TRUE(rec.wrote(6, "388.4"));
  for (int k = 1; k <= 6; ++k) {
    for (const BoxWrite& w : rec.writes[k]) EXPECT_EQ(w.sliderMax, 447) << k;
    // 200 m/s is about 388.8 kn, and the slider ends at the whole number 388.
    EXPECT_EQ(main->Select_Speed[k]->Max(), 388) << k;
    EXPECT_EQ(main->Label_SPD[k]->text(), " kn");
  }
  EXPECT_EQ(options->Label_SpeedUnits->text(), "kn");
}

// Choosing the same unit again still runs the handler and refreshes the captions, but must not
// convert, because repeated rounding would shift the speeds.
TEST_F(OptionsFixture, ReselectingTheSpeedUnitConvertsNothing) {
  selectCurrentUnits();
  options->Select_SpeedUnits->SetText(QStringLiteral("Miles per Hour"));
  setSpeedBoxes({"10", "20", "30", "40", "50", "60"});
  // A planted wrong caption. When it reads " mph" again below, the handler has run, so the empty
  // records mean that it converted nothing and not that it was never called.
  options->SpeedPlot_XUnits->SetCaption(QStringLiteral("x"));
  SpeedBoxRecorder rec(main);
  options->Select_SpeedUnits->SetText(QStringLiteral("Miles per Hour"));
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(rec.writes[k].empty()) << k;
  EXPECT_EQ(speedBoxes(), QStringList({"10", "20", "30", "40", "50", "60"}));
  EXPECT_EQ(options->SpeedPlot_XUnits->text(), " mph");
  EXPECT_EQ(main->Select_Speed[3]->Max(), 447);
}

// The Loading flag stops both directions: handlers leave the blocks, labels and speeds alone, and
// ApplyOptionsToPanel leaves the widgets alone.
TEST_F(OptionsFixture, WhileLoadingTheHandlersDoNothing) {
  selectCurrentUnits();
  setSpeedBoxes({"10", "20", "30", "40", "50", "60"});
  // Must follow selectCurrentUnits(), which would do nothing with the flag already set.
  GlobalStuff::Loading = true;
  options->Select_SpeedUnits->SetText(QStringLiteral("Kilometers per Hour"));
  options->Select_MassUnits->SetText(QStringLiteral("Pounds"));
  EXPECT_EQ(OptionsStuff::Speed.Unit, 0);
  EXPECT_EQ(OptionsStuff::Speed.Suffix, " m/s");
  EXPECT_EQ(options->Label_SpeedUnits->text(), "m/s");
  EXPECT_EQ(options->SpeedPlot_XUnits->text(), " m/s");
  EXPECT_EQ(main->Label_SPD[1]->text(), " m/s");
  EXPECT_EQ(main->Select_Speed[1]->Max(), 200);
  EXPECT_EQ(speedBoxes(), QStringList({"10", "20", "30", "40", "50", "60"}));
  EXPECT_FALSE(GlobalStuff::SuppressCalc);
  EXPECT_EQ(OptionsStuff::Mass.Unit, 0);
  EXPECT_EQ(options->Label_MassUnits->text(), "kg");

  // Pushing the options into the window does nothing either.
  OptionsStuff::TorqueLine = true;
  // 40 lies inside the slider's range of 10 to 50, so the 20 read back below comes from the flag
  // and not from clamping.
  OptionsStuff::XScale_SpeedPlot = 40;
  OptionsStuff::ApplyOptionsToPanel();
  EXPECT_EQ(options->EnableTorqueLine->Value(), 0);
  EXPECT_EQ(options->Select_XScale_SpeedPlot->Value(), 20);
}

// Covers indices far above the list, one past its end and below zero. Stiffness has two units, 0
// and 1, so 2 is the nearest bad value. The blocks themselves are corrected to 0, not just the
// lists.
TEST_F(OptionsFixture, UnitIndexOutsideItsListIsTakenAsTheFirstUnit) {
  OptionsStuff::Speed.Unit = 7;  // a damaged options file can hold any digit
  OptionsStuff::Mass.Unit = 9;
  OptionsStuff::Stiffness.Unit = 2;
  OptionsStuff::T2W.Unit = -3;
  selectCurrentUnits();
  EXPECT_EQ(OptionsStuff::Speed.Unit, 0);
  EXPECT_EQ(options->Select_SpeedUnits->Text(), "Meters per Second");
  EXPECT_EQ(options->Label_SpeedUnits->text(), "m/s");
  EXPECT_EQ(OptionsStuff::Mass.Unit, 0);
  EXPECT_EQ(options->Select_MassUnits->Text(), "Kilograms");
  EXPECT_EQ(OptionsStuff::Stiffness.Unit, 0);
  EXPECT_EQ(options->Select_StiffnessUnits->Text(), "Sthenes per Meter");
  EXPECT_EQ(OptionsStuff::T2W.Unit, 0);
  EXPECT_EQ(OptionsStuff::T2W.Suffix, " Nm/t");
  // The old index 7 must not be used as a unit to convert from, so the speeds keep their start-up
  // values.
  EXPECT_EQ(speedBoxes(), QStringList({"16", "23", "32", "39", "50", "60"}));
}

// Here the bad index is the unit being left, not the one chosen. There is no factor to convert
// from, so the boxes keep their numbers, while the new unit, its captions and the maximum of 720
// still take effect.
TEST_F(OptionsFixture, AnOldSpeedUnitOutsideTheTableConvertsNothing) {
  selectCurrentUnits();
  OptionsStuff::Speed.Unit = 9;
  options->Select_SpeedUnits->SetText(QStringLiteral("Kilometers per Hour"));
  EXPECT_EQ(speedBoxes(), QStringList({"16", "23", "32", "39", "50", "60"}));
  EXPECT_EQ(OptionsStuff::Speed.Unit, 1);
  EXPECT_EQ(main->Select_Speed[1]->Max(), 720);
}

// The handler finds the unit by looking up the chosen name in UnitNames, and the index it finds
// must also exist in the unit table. If either step fails, block and label keep the former unit.
TEST_F(OptionsFixture, ANameThatNamesNoUnitLeavesTheBlock) {
  selectCurrentUnits();
  // A names table that disagrees with the list's items.
  OptionsStuff::Distance.UnitNames[1] = QStringLiteral("Zentimeter");
  options->Select_DistanceUnits->SetText(QStringLiteral("Centimeters"));
  EXPECT_EQ(OptionsStuff::Distance.Unit, 0);
  EXPECT_EQ(OptionsStuff::Distance.Suffix, " m");
  EXPECT_EQ(options->Label_DistanceUnits->text(), "m");

  // A name beyond the quantity's unit table is no unit either.
  OptionsStuff::Stiffness.UnitNames << QStringLiteral("Newtons per Furlong");
  // The name is now in both the list and UnitNames, so the lookup succeeds at index 2, but the
  // stiffness table has rows 0 and 1 only.
  options->Select_StiffnessUnits->AddItem(QStringLiteral("Newtons per Furlong"));
  options->Select_StiffnessUnits->SetText(QStringLiteral("Newtons per Furlong"));
  EXPECT_EQ(OptionsStuff::Stiffness.Unit, 0);
  EXPECT_EQ(options->Label_StiffnessUnits->text(), "kN/m");

  OptionsStuff::Speed.UnitNames << QStringLiteral("Furlongs per Fortnight");
  options->Select_SpeedUnits->AddItem(QStringLiteral("Furlongs per Fortnight"));
  // The same case for speed, index 5 of a five-row table. The handler must give up before it
  // touches the boxes or leaves the suppress flag on.
  options->Select_SpeedUnits->SetText(QStringLiteral("Furlongs per Fortnight"));
  EXPECT_EQ(OptionsStuff::Speed.Unit, 0);
  EXPECT_EQ(options->SpeedPlot_XUnits->text(), " m/s");
  EXPECT_EQ(speedBoxes(), QStringList({"16", "23", "32", "39", "50", "60"}));
  EXPECT_FALSE(GlobalStuff::SuppressCalc);
}

// The menu action shows the window that start-up created and does not build a second one, so
// pointers to the panel stay valid.
TEST_F(OptionsFixture, ToolsOptionsShowsTheWindowModelessWithoutOwner) {
  main->show();
  ASSERT_FALSE(options->isVisible());
  main->ToolsOptions->trigger();
  EXPECT_TRUE(options->isVisible());
  EXPECT_EQ(options->parentWidget(), nullptr);
  EXPECT_FALSE(options->isModal());
  EXPECT_EQ(Forms::OptionsPanel(), options);
  EXPECT_EQ(main->ToolsOptions->shortcut(), QKeySequence("Ctrl+O"));
}

// Hiding in place of destroying is what keeps the tab, the lists and the switches for the next
// opening. Both ways out are tried: the window's close box and the Close button.
TEST_F(OptionsFixture, CloseAndTheCloseBoxHideTheWindowAndKeepItsState) {
  selectCurrentUnits();
  main->ToolsOptions->trigger();
  options->Select_Options->SetSelectedIndex(2);
  options->Select_MassUnits->SetText(QStringLiteral("Pounds"));
  options->EnableTorqueLine->SetValue(1);

  // QWidget::close() returns false when the close event is refused, so false together with an
  // invisible window means it was hidden by the handler.
  EXPECT_FALSE(options->close());  // the close box: hidden, not closed for good
  EXPECT_FALSE(options->isVisible());
  EXPECT_TRUE(Forms::OptionsPanelExists());

  main->ToolsOptions->trigger();
  EXPECT_TRUE(options->isVisible());
  EXPECT_EQ(Forms::OptionsPanel(), options);
  EXPECT_EQ(options->Select_Options->SelectedIndex(), 2);
  EXPECT_EQ(options->Select_MassUnits->Text(), "Pounds");
  EXPECT_EQ(options->EnableTorqueLine->Value(), 1);

  QTest::mouseClick(options->CloseOptions, Qt::LeftButton);
  EXPECT_FALSE(options->isVisible());
  EXPECT_EQ(options->Select_MassUnits->Text(), "Pounds");
}

// Asks which page lies on top at a fixed point, so it checks what the user would see and not just
// the selected index.
TEST_F(OptionsFixture, TabsBringTheirPageToTheFront) {
  // childAt() finds visible children only, so the window has to be shown first.
  options->show();
  auto frontPage = [&] {
    // The hit may be a control lying on the page, so the loop climbs through the parents to the
    // page itself. An empty name means that no page was found.
    QWidget* top = options->childAt(QPoint(Ui::Px(3600), Ui::Px(3000)));
    while (top && !top->objectName().startsWith("OptionsPage_")) top = top->parentWidget();
    return top ? top->objectName() : QString();
  };
  EXPECT_EQ(frontPage(), "OptionsPage_0");
  // The order includes a step back from 3 to 1 and a jump from 1 to 3, so pages must come forward
  // from in front of and from behind one another. Tabs count from 1 and page names from 0.
  for (int i : {2, 3, 1, 3}) {
    options->Select_Options->SetSelectedIndex(i);
    EXPECT_EQ(frontPage(), QStringLiteral("OptionsPage_%1").arg(i - 1));
  }
}

// The text is parsed as a floating-point number, rounded to a whole one and held within the
// int32_t range. Text without a number gives 0.
TEST_F(OptionsFixture, FixedRevsAreReadAsASaturatedWholeNumber) {
  options->RC_Fixed->SetValue(true);
  EXPECT_FALSE(OptionsStuff::AutoRevs);
  EXPECT_TRUE(options->RC_FixedVal->isEnabled());
  EXPECT_FALSE(options->RevLimitEnable->isEnabled());
  EXPECT_EQ(OptionsStuff::CustomRevs, 7000);

  options->RC_FixedVal->SetText(QString());
  EXPECT_EQ(OptionsStuff::CustomRevs, 0);
  std::vector<int32_t> seen;
  // Connected after the panel's own handler, so CustomRevs is already updated when this reads it:
  // typing 6500 gives 6, 65, 650 and 6500, one entry for each key.
  auto link = QObject::connect(options->RC_FixedVal, &Ui::TextBox::Change,
                               [&] { seen.push_back(OptionsStuff::CustomRevs); });
  QTest::keyClicks(options->RC_FixedVal, "6500");
  EXPECT_EQ(seen, (std::vector<int32_t>{6, 65, 650, 6500}));
  // Ends the link before the cases below, which would otherwise go on filling the list.
  QObject::disconnect(link);

  struct Case { const char* typed; int32_t revs; };
  // "9e9" is nine thousand million, above the int32_t maximum of 2147483647, so it saturates.
  // "123456" loses its sixth character to the typing limit of five and is read as 12345.
  const Case typed[] = {{"9e99", INT32_MAX}, {"-9e99", INT32_MIN}, {"9e9", INT32_MAX}, {"abc", 0},
                        {"7e3", 7000},       {" 800", 800},        {"123456", 12345}};
  for (const Case& c : typed) {
    // Clearing first makes room, since the typing limit counts the characters already in the box.
    options->RC_FixedVal->SetText(QString());
    QTest::keyClicks(options->RC_FixedVal, QLatin1String(c.typed));
    EXPECT_EQ(OptionsStuff::CustomRevs, c.revs) << c.typed;
  }
  // Text written by code passes whole; halves round to even.
  const Case written[] = {{"6500.5", 6500}, {"6501.5", 6502}, {"1e300", INT32_MAX}, {"", 0}};
  for (const Case& c : written) {
    options->RC_FixedVal->SetText(QLatin1String(c.typed));
    EXPECT_EQ(OptionsStuff::CustomRevs, c.revs) << c.typed;
  }

  options->RC_Auto->SetValue(true);
  EXPECT_TRUE(OptionsStuff::AutoRevs);
  EXPECT_FALSE(options->RC_FixedVal->isEnabled());
  EXPECT_TRUE(options->RevLimitEnable->isEnabled());
}

// Pairs a check box with the option it must set, so swapped handlers would show up as a wrong
// flag.
TEST_F(OptionsFixture, SwitchesSetTheirOptions) {
  struct Case { Ui::CheckBox* box; bool* option; };
  const Case cases[] = {{options->EnablePowerLine, &OptionsStuff::PowerLine},
                        {options->EnableTorqueLine, &OptionsStuff::TorqueLine},
                        {options->EnableRedline, &OptionsStuff::Redline},
                        {options->EnableAltGraph, &OptionsStuff::AltGraphStyle},
                        {options->EnableEngineTorque, &OptionsStuff::EngineTorque},
                        {options->EnableVLoads, &OptionsStuff::VLoads},
                        {options->RevLimitEnable, &OptionsStuff::RevLimit}};
  for (const Case& c : cases) {
    // Flips the box to the opposite of its present state and, two lines on, back again. Both
    // values are tested whatever the box started with, and both writes are real changes.
    c.box->SetValue(c.box->Value() == 1 ? 0 : 1);
    EXPECT_EQ(*c.option, c.box->Value() == 1) << c.box->objectName().toStdString();
    c.box->SetValue(c.box->Value() == 1 ? 0 : 1);
    EXPECT_EQ(*c.option, c.box->Value() == 1) << c.box->objectName().toStdString();
  }
  options->RevsP->SetValue(true);
  EXPECT_TRUE(OptionsStuff::RevsMax);
  options->RevsR->SetValue(true);
  EXPECT_FALSE(OptionsStuff::RevsMax);

  // The rev limiter keeps its tick and its option while fixed revs disable it.
  options->RevLimitEnable->SetValue(1);
  options->RC_Fixed->SetValue(true);
  EXPECT_FALSE(options->RevLimitEnable->isEnabled());
  EXPECT_EQ(options->RevLimitEnable->Value(), 1);
  EXPECT_TRUE(OptionsStuff::RevLimit);
}

// Switching the calculations off hides the frame, blanks the graph list and locks it; switching
// them on undoes the hiding and the lock but does not bring the blanked text back.
TEST_F(OptionsFixture, AccelerationSwitchShowsTheFrameAndLocksTheGraphList) {
  EXPECT_EQ(main->Select_Graphs->Text(), "Speed/Torque vs RPM");
  options->AccelerationTestingEnable->SetValue(0);
  EXPECT_FALSE(OptionsStuff::AccTesting);
  EXPECT_TRUE(main->ShowAcc->isHidden());
  EXPECT_EQ(main->Select_Graphs->Text(), "");
  EXPECT_TRUE(main->Select_Graphs->Locked());
  // The main window is not shown in this test, so isVisible() would be false in any case.
  // isVisibleTo() tells whether the plot would appear if the window did.
  EXPECT_TRUE(main->SpeedPlot->isVisibleTo(main));  // no graph switched

  options->AccelerationTestingEnable->SetValue(1);
  EXPECT_TRUE(OptionsStuff::AccTesting);
  EXPECT_FALSE(main->ShowAcc->isHidden());
  EXPECT_FALSE(main->Select_Graphs->Locked());
  EXPECT_EQ(main->Select_Graphs->Text(), "");
}

// Sliders report to OptionsStuff on keys and clicks but not on SetValue(). ApplyOptionsToPanel can
// therefore set a slider without the slider's clamped value coming back into the option.
TEST_F(OptionsFixture, GridStepsFollowTheUsersMovesOnly) {
  Ui::Slider* x = options->Select_XScale_SpeedPlot;
  x->SetValue(45);  // a write by code runs no handler
  EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, 20);
  // One arrow key is one small step of 5, from 45 to 40. The option jumps from 20 straight to 40,
  // so it takes the slider's value and does not count steps.
  QTest::keyClick(x, Qt::Key_Left);
  EXPECT_EQ(x->Value(), 40);
  EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, 40);

  // The option is read through a function because the options are not all of one type; two of them
  // are cast to int.
  struct Case { Ui::Slider* slider; std::function<int()> option; };
  const Case cases[] = {
      {options->Select_YScale_SpeedPlot, [] { return OptionsStuff::YScale_SpeedPlot; }},
      {options->Select_XScale_TorquePlot, [] { return OptionsStuff::XScale_TorquePlot; }},
      {options->Select_YScale_TorquePlot, [] { return int(OptionsStuff::YScale_TorquePlot); }},
      {options->Select_XScale_TEPlot, [] { return OptionsStuff::XScale_TEPlot; }},
      {options->Select_YScale_TEPlot, [] { return int(OptionsStuff::YScale_TEPlot); }},
      {options->Select_XScale_SpeedTimeGraph, [] { return OptionsStuff::XScale_SpeedTimeGraph; }},
      {options->Select_YScale_SpeedTimeGraph, [] { return OptionsStuff::YScale_SpeedTimeGraph; }}};
  for (const Case& c : cases) {
    QTest::keyClick(c.slider, Qt::Key_Right);
    EXPECT_EQ(c.option(), c.slider->Value()) << c.slider->objectName().toStdString();
    QTest::keyClick(c.slider, Qt::Key_End);
    EXPECT_EQ(c.option(), c.slider->Max()) << c.slider->objectName().toStdString();
  }

  // A click on the slider takes its value too, whether or not the click moved it.
  options->show();
  // Written by code, so slider and option now disagree, 35 against 40, and only the click can
  // bring them together again.
  x->SetValue(35);
  ASSERT_EQ(OptionsStuff::XScale_SpeedPlot, 40);
  QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(x->width() / 2, x->height() / 2));
  EXPECT_EQ(OptionsStuff::XScale_SpeedPlot, x->Value());
  EXPECT_NE(OptionsStuff::XScale_SpeedPlot, 40);
}

// The values are set in OptionsStuff before the call and differ from the start-up state, so a
// widget that was not written shows up.
TEST_F(OptionsFixture, ApplyPushesTheOptionsIntoTheWindow) {
  OptionsStuff::PowerLine = false;
  OptionsStuff::TorqueLine = true;
  OptionsStuff::VLoads = true;
  OptionsStuff::RevsMax = true;
  OptionsStuff::RevLimit = true;
  OptionsStuff::AutoRevs = false;
  OptionsStuff::CustomRevs = 6500;
  OptionsStuff::AccTesting = false;
  OptionsStuff::XScale_SpeedPlot = 30;
  OptionsStuff::YScale_TEPlot = 9999;  // beyond its slider
  OptionsStuff::Mass.Unit = 4;
  OptionsStuff::P2W.Unit = 2;
  selectCurrentUnits();

  EXPECT_EQ(options->EnablePowerLine->Value(), 0);
  EXPECT_EQ(options->EnableTorqueLine->Value(), 1);
  EXPECT_EQ(options->EnableVLoads->Value(), 1);
  EXPECT_TRUE(options->RevsP->Value());
  EXPECT_EQ(options->RevLimitEnable->Value(), 1);
  EXPECT_TRUE(options->RC_Fixed->Value());
  EXPECT_EQ(options->RC_FixedVal->Text(), "6500");
  EXPECT_TRUE(options->RC_FixedVal->isEnabled());
  // Writing the text box runs its change handler, which reads the number back into CustomRevs; the
  // round trip must return the same 6500.
  EXPECT_EQ(OptionsStuff::CustomRevs, 6500);
  EXPECT_EQ(options->AccelerationTestingEnable->Value(), 0);
  EXPECT_TRUE(main->ShowAcc->isHidden());
  EXPECT_EQ(options->Select_XScale_SpeedPlot->Value(), 30);
  EXPECT_EQ(options->Select_YScale_TEPlot->Value(), 5000);
  // The slider stops at its maximum of 5000, but the option keeps 9999, because a slider written
  // by code runs no handler.
  EXPECT_EQ(OptionsStuff::YScale_TEPlot, 9999);
  // The handler's table label follows the panel's own.
  EXPECT_EQ(options->Select_MassUnits->Text(), "Tons (Short)");
  EXPECT_EQ(options->Label_MassUnits->text(), "ton (US)");
  EXPECT_EQ(options->Label_P2WUnits->text(), "PS/t");

  // And back to automatic revs.
  OptionsStuff::AutoRevs = true;
  selectCurrentUnits();
  EXPECT_TRUE(options->RC_Auto->Value());
  EXPECT_FALSE(options->RC_FixedVal->isEnabled());
}

// Leaving through the File menu destroys the panel while the main window object still exists, so
// main may be used afterwards but options may not.
TEST_F(OptionsFixture, ShutdownDestroysTheOptionsWindowBeforeTheMainWindow) {
  main->ToolsOptions->trigger();
  // A QPointer becomes null when its object is destroyed, so it can be asked after the exit; the
  // raw pointer would dangle.
  QPointer<OptionsPanel> watched(options);
  main->FileExit->trigger();
  EXPECT_TRUE(watched.isNull());
  EXPECT_FALSE(Forms::OptionsPanelExists());
  EXPECT_TRUE(Forms::RVDExists());
  int16_t cancel = 0;
  // Unloading again must cope with the panel being gone and must not create a new one on the way,
  // which the last check confirms.
  main->Form_Unload(cancel);  // a second run finds nothing to close
  EXPECT_FALSE(Forms::OptionsPanelExists());
}
