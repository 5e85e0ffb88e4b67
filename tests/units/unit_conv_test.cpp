/*
 * Exercises the converter window through its widgets: a test puts text into a box or picks a unit,
 * then reads the result label and the list of messages shown. The upper frame has four rows that
 * each pair a box, a unit list and a label, while the lower frame turns three tyre dimensions into
 * one size. The fixture fetches the window for each test, and the tests lean on its kept state, so
 * the order of the steps inside a test matters. The last tests cover hiding, destruction at exit,
 * and whether texts and controls fit.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include <cfloat>
#include <vector>

#include "app/forms.h"
#include "app/rvd.h"
#include "support/gui_test.h"
#include "ui/geometry.h"
#include "units/options_panel.h"
#include "units/unit_conv.h"

namespace {

// The converter reads no program state: most tests open it without the main window.
struct UnitConvFixture : TestSupport::ProgramFixture {
  // The fixture never deletes this window. After the shutdown test triggers the exit action the
  // pointer refers to a destroyed object and must not be followed.
  UnitConv* conv = nullptr;

  void SetUp() override {
    ProgramFixture::SetUp();
    conv = Forms::UnitConv();
  }
  // T has to be the widget's real class for its own calls, such as Caption() or ListIndex(), to be
  // available. Where names come from a table, the tests check the result against nullptr before
  // they use it.
  template <typename T = QWidget>
  T* find(const QString& name) {
    return TestSupport::findByName<T>(conv, name);
  }
  // Replaces a box's text as the user does: select all, then type.
  static void typeInto(Ui::TextBox* box, const QString& text) {
    // With everything selected, the first key replaces the old text. The box then passes through
    // each partial text, so typing "195" is converted as "1", "19" and "195".
    box->selectAll();
    if (text.isEmpty()) {
      // keyClicks with an empty string sends no key at all, so emptying the box needs a real
      // Delete on the selection.
      QTest::keyClick(box, Qt::Key_Delete);
    } else {
      QTest::keyClicks(box, text);
    }
  }
};

// The three widgets of one quantity, grouped so that loops can treat distance, mass, power and
// torque alike.
struct Row {
  Ui::TextBox* input;
  Ui::ComboBox* units;
  Ui::Label* output;
};

// Measures in pixels with the widget's own font, so the result can be compared directly with
// width().
int textWidth(const QWidget* w, const QString& text) { return QFontMetrics(w->font()).horizontalAdvance(text); }

}  // namespace

// Everything here is read before any input, so the values are those the window has straight after
// it is created.
TEST_F(UnitConvFixture, OpensInItsDesignState) {
  EXPECT_EQ(conv->objectName(), "UnitConv");
  EXPECT_EQ(conv->windowTitle(), "Quick Unit Converter");
  EXPECT_FALSE(conv->isVisible());  // created hidden
  // Wide enough for the widest result (the text-fit walk finds it).
  EXPECT_EQ(conv->size(), QSize(Ui::Px(5355), Ui::Px(3855)));
  // Without a parent it is a window of its own, and no parent widget's destruction takes it along.
  EXPECT_EQ(conv->parentWidget(), nullptr);

  EXPECT_EQ(find<Ui::Label>("UC_Title")->text(), "Quickly convert units...");
  EXPECT_DOUBLE_EQ(conv->UC_Title->font().pointSizeF(), 11.25);
  EXPECT_EQ(find<Ui::Frame>("ConvertFrame_0")->Caption(), "Convert Units");
  EXPECT_EQ(find<Ui::Frame>("ConvertFrame_1")->Caption(), "Convert Metric Tyre Sizes");
  EXPECT_EQ(find<QPushButton>("CloseConv")->text(), "Close");

  // One row of the upper frame: its caption, box, unit list with the entries in order, and the
  // result label with the text it carries until a unit is chosen.
  struct Design {
    const char* caption;
    const char* captionText;
    const char* input;
    const char* list;
    QStringList items;
    const char* output;
    const char* firstCaption;
  };
  const Design rows[] = {
      {"Label_Distance", "Distance:", "DistanceInput", "Select_DistanceUnits", {"cm", "mm", "in", "ft"},
       "DistanceOutput", "is ? m"},
      {"Label_Mass", "Mass:", "MassInput", "Select_MassUnits", {"t", "lb", "Slug", "Tons (Short)", "Tons (Long)"},
       "MassOutput", "is ? kg"},
      {"Label_Power", "Power:", "PowerInput", "Select_PowerUnits", {"ps", "hp", "ft lbf/s"}, "PowerOutput", "is ? kW"},
      {"Label_Torque", "Torque:", "TorqueInput", "Select_TorqueUnits", {"kgfm", "lbf ft", "lbf in"}, "TorqueOutput",
       "is ? Nm"},
  };
  for (const Design& d : rows) {
    // A fatal check: it leaves the test here, so the next line does not follow a null pointer when
    // a name is not found.
    ASSERT_NE(find<Ui::Label>(d.caption), nullptr) << d.caption;
    EXPECT_EQ(find<Ui::Label>(d.caption)->text(), d.captionText);
    auto* input = find<Ui::TextBox>(d.input);
    ASSERT_NE(input, nullptr) << d.input;
    EXPECT_EQ(input->Text(), "");
    // This limit binds typing and pasting. The paste test shows "987654321" cut to "98765".
    EXPECT_EQ(input->TypedLimit(), 5);
    auto* list = find<Ui::ComboBox>(d.list);
    ASSERT_NE(list, nullptr) << d.list;
    QStringList items;
    for (int i = 0; i < list->ListCount(); ++i) items << list->List(i);
    EXPECT_EQ(items, d.items);
    EXPECT_EQ(list->ListIndex(), -1) << d.list;  // no unit chosen
    EXPECT_EQ(list->Text(), "");
    ASSERT_NE(find<Ui::Label>(d.output), nullptr) << d.output;
    EXPECT_EQ(find<Ui::Label>(d.output)->text(), d.firstCaption);
  }

  struct TyreBox {
    const char* name;
    const char* text;
    const char* tip;
  };
  // These three sizes belong together: half of 585 - 380 is 102.5, which is 50 % of the width 205,
  // and 380 / 25.4 is 14.96, shown as R15. Changing one of them changes the result expected below.
  for (const TyreBox& b : {TyreBox{"TyreWidthInput", "205", "Input the tyre width in mm"},
                           TyreBox{"TyreHeightInput", "585", "Input the tyre height in mm"},
                           TyreBox{"RimSizeInput", "380", "Input the rim height in mm"}}) {
    auto* box = find<Ui::TextBox>(b.name);
    ASSERT_NE(box, nullptr) << b.name;
    EXPECT_EQ(box->Text(), b.text);
    EXPECT_EQ(box->toolTip(), b.tip);
    EXPECT_EQ(box->TypedLimit(), 4);
  }
  EXPECT_EQ(find<Ui::Label>("InputSlash")->text(), "/");
  EXPECT_EQ(find<Ui::Label>("InputR")->text(), "R");
  // The creation handler has already converted the design tyre size.
  EXPECT_EQ(find<Ui::Label>("TyreOutput")->text(), "205 / 50 R15");
  // The alignment value combines horizontal and vertical flags, so the horizontal one is tested by
  // itself instead of comparing the whole value.
  EXPECT_TRUE(find<Ui::Label>("TyreOutput")->alignment() & Qt::AlignHCenter);
  // The conversion done at creation passes the width, height and rim checks, so opening the window
  // shows no message.
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UnitConvFixture, ShowsModelessAtTheSystemsDefaultPosition) {
  conv->show();
  EXPECT_TRUE(conv->isVisible());
  EXPECT_FALSE(conv->isModal());
  EXPECT_FALSE(conv->testAttribute(Qt::WA_Moved));  // placed by the window system, not by the program
  EXPECT_EQ(Forms::UnitConv(), conv);               // one window for the program's life
}

TEST_F(UnitConvFixture, EveryUnitConvertsToItsInternalUnit) {
  struct Case {
    const char* row;
    const char* input;
    const char* unit;
    const char* result;
  };
  // Distances are rounded to two decimals and the other quantities to whole numbers: 10 ft is
  // 3.048 m and shows 3.05, 1000 lb is 453.59 kg and shows 454. Text is read up to the first
  // character that is not part of a number, so "12abc" counts as 12, and "abc" and "" count as 0.
  // The long tail of the last distance shows that the inch factor is not exactly 0.0254.
  const Case cases[] = {
      {"Distance", "100", "cm", "is 1 m"},        {"Distance", "1250", "mm", "is 1.25 m"},
      {"Distance", "12", "in", "is 0.3 m"},       {"Distance", "10", "ft", "is 3.05 m"},
      {"Mass", "2", "t", "is 2000 kg"},           {"Mass", "1000", "lb", "is 454 kg"},
      {"Mass", "10", "Slug", "is 146 kg"},        {"Mass", "1", "Tons (Short)", "is 907 kg"},
      {"Mass", "1", "Tons (Long)", "is 1016 kg"}, {"Power", "100", "ps", "is 74 kW"},
      {"Power", "100", "hp", "is 75 kW"},         {"Power", "73755", "ft lbf/s", "is 100 kW"},
      {"Torque", "10", "kgfm", "is 98 Nm"},       {"Torque", "100", "lbf ft", "is 136 Nm"},
      {"Torque", "1200", "lbf in", "is 136 Nm"},  {"Distance", "12abc", "in", "is 0.3 m"},
      {"Mass", "abc", "t", "is 0 kg"},            {"Power", "", "hp", "is 0 kW"},
      {"Torque", "-100", "lbf ft", "is -136 Nm"},  {"Distance", "1e99", "in", "is 2.54000000001016E+97 m"},
  };
  for (const Case& c : cases) {
    const QString row = QLatin1String(c.row);
    auto* input = find<Ui::TextBox>(row + QStringLiteral("Input"));
    // The three widget names are built from the row's name, "Mass" giving MassInput,
    // Select_MassUnits and MassOutput, so renaming a widget in the window breaks this lookup.
    auto* units = find<Ui::ComboBox>(QStringLiteral("Select_%1Units").arg(row));
    auto* output = find<Ui::Label>(row + QStringLiteral("Output"));
    ASSERT_TRUE(input && units && output) << c.row;
    // The unit goes in first, which may convert the text left by the previous case of the same
    // row. The label is compared after the new input is in, so that intermediate result does not
    // matter.
    units->SetText(QLatin1String(c.unit));
    input->SetText(QLatin1String(c.input));
    EXPECT_EQ(output->text(), c.result) << c.row << " " << c.input << " " << c.unit;
  }
}

TEST_F(UnitConvFixture, ValueTypedBeforeTheUnitConvertsWhenTheUnitIsChosen) {
  const std::vector<Row> rows = {{conv->DistanceInput, conv->Select_DistanceUnits, conv->DistanceOutput},
                                 {conv->MassInput, conv->Select_MassUnits, conv->MassOutput},
                                 {conv->PowerInput, conv->Select_PowerUnits, conv->PowerOutput},
                                 {conv->TorqueInput, conv->Select_TorqueUnits, conv->TorqueOutput}};
  const QStringList first = {"is ? m", "is ? kg", "is ? kW", "is ? Nm"};
  for (size_t i = 0; i < rows.size(); ++i) {
    QTest::keyClicks(rows[i].input, QStringLiteral("100"));
    EXPECT_EQ(rows[i].output->text(), first[static_cast<qsizetype>(i)]) << i;  // no unit yet: unchanged
  }
  // Choosing the unit is enough to convert the "100" typed earlier; the box is not touched again.
  conv->Select_DistanceUnits->SetText(QStringLiteral("cm"));
  EXPECT_EQ(conv->DistanceOutput->text(), "is 1 m");
  conv->Select_MassUnits->SetText(QStringLiteral("t"));
  EXPECT_EQ(conv->MassOutput->text(), "is 100000 kg");
  conv->Select_PowerUnits->SetText(QStringLiteral("hp"));
  EXPECT_EQ(conv->PowerOutput->text(), "is 75 kW");
  conv->Select_TorqueUnits->SetText(QStringLiteral("lbf ft"));
  EXPECT_EQ(conv->TorqueOutput->text(), "is 136 Nm");

  // From then on every keystroke converts at once.
  QTest::keyClick(conv->DistanceInput, Qt::Key_Backspace);
  EXPECT_EQ(conv->DistanceOutput->text(), "is 0.1 m");
  QTest::keyClick(conv->DistanceInput, Qt::Key_Backspace);
  EXPECT_EQ(conv->DistanceOutput->text(), "is 0.01 m");
  // Two backspaces have left "1", and typing goes on behind it, so the box now holds "150" and 150
  // cm is 1.5 m.
  QTest::keyClicks(conv->DistanceInput, QStringLiteral("50"));
  EXPECT_EQ(conv->DistanceOutput->text(), "is 1.5 m");
}

TEST_F(UnitConvFixture, TheUsersUnitChoiceConverts) {
  conv->show();
  conv->MassInput->SetText(QStringLiteral("2"));
  // No unit is chosen yet, index -1, so one step down lands on the first entry.
  QTest::keyClick(conv->Select_MassUnits, Qt::Key_Down);  // the first unit, "t"
  EXPECT_EQ(conv->Select_MassUnits->Text(), "t");
  EXPECT_EQ(conv->MassOutput->text(), "is 2000 kg");
  QTest::keyClick(conv->Select_MassUnits, Qt::Key_Down);  // "lb"
  // 2 lb is 0.91 kg, shown as 1 after rounding to a whole number.
  EXPECT_EQ(conv->MassOutput->text(), "is 1 kg");
  // Clearing the unit leaves the last result; the next keystroke converts nothing.
  conv->Select_MassUnits->SetText(QString());
  // The box now holds "20". Were "lb" still in force, the label would change to 9 kg, so the
  // unchanged text proves that nothing was converted.
  QTest::keyClicks(conv->MassInput, QStringLiteral("0"));
  EXPECT_EQ(conv->MassOutput->text(), "is 1 kg");
}

TEST_F(UnitConvFixture, TypingStopsAtTheBoxLimits) {
  // Keys beyond the limit are dropped and the first five stay, rather than later ones pushing
  // earlier ones out.
  QTest::keyClicks(conv->PowerInput, QStringLiteral("1234567"));
  EXPECT_EQ(conv->PowerInput->Text(), "12345");
  // The box opens holding "380", so the old text has to be selected and replaced for the new
  // digits to fill it from the start.
  typeInto(conv->RimSizeInput, QStringLiteral("38000"));
  EXPECT_EQ(conv->RimSizeInput->Text(), "3800");
}

// A paste is the user's input: the boxes' limits hold for it as for typing,
// and the result follows the text the box keeps.
TEST_F(UnitConvFixture, APasteKeepsTheLeadingCharactersEachBoxTakes) {
  // Both units are set before the pastes, so each paste converts at once and its result can be
  // checked straight away.
  conv->Select_MassUnits->SetText(QStringLiteral("t"));
  conv->Select_DistanceUnits->SetText(QStringLiteral("in"));
  struct Case {
    const char* box;
    const char* pasted;
    const char* kept;
    const char* output;
    const char* result;
  };
  // The tyre rows build on one another. Width 9987 with the design sizes gives 102.5 / 9987, or 1
  // %; height 5850 then gives 2735 / 9987, or 27 %; rim 3800 gives 1025 / 9987, or 10 %, and 3800
  // / 25.4 is 149.6, shown as R150. "1e999" lies beyond the range of a double and is held at the
  // largest finite one, which times 0.0254 is about 4.566E+306.
  const Case cases[] = {
      {"MassInput", "987654321", "98765", "MassOutput", "is 98765000 kg"},
      {"DistanceInput", "1e999999", "1e999", "DistanceOutput", "is 4.56614056256855E+306 m"},
      {"TyreWidthInput", "9987654321", "9987", "TyreOutput", "9987 / 1 R15"},
      {"TyreHeightInput", "58500", "5850", "TyreOutput", "9987 / 27 R15"},
      {"RimSizeInput", "3800000", "3800", "TyreOutput", "9987 / 10 R150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    auto* box = find<Ui::TextBox>(QLatin1String(c.box));
    QGuiApplication::clipboard()->setText(QLatin1String(c.pasted));
    box->selectAll();
    // The paste goes through the keyboard shortcut because SetText is not held to the typed limit,
    // as the rim rounding test shows.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), c.kept);
    EXPECT_EQ(find<Ui::Label>(QLatin1String(c.output))->text(), c.result);
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// The checks run in the order width, height, rim, and the first that fails shows its message and
// leaves the last good result standing.
TEST_F(UnitConvFixture, TyreSizesAndEachFailedCheckInItsOrder) {
  struct Step {
    const char* box;
    const char* text;
    const char* result;   // TyreOutput afterwards
    const char* message;  // "" for none
  };
  // Each step starts from the boxes as the step before left them, so rows cannot be reordered
  // alone. Rim 457 with height 634 and width 225 gives 88.5 / 225, or 39 %, and 457 / 25.4 is
  // 17.99, shown as R18. Height 300 below rim 380 gives -40 / 205, or -20 %. Rim 0.4 counts as
  // less than 1, and width 0.99 is not rounded up to pass.
  const Step steps[] = {
      {"TyreWidthInput", "225", "225 / 46 R15", ""},
      {"TyreHeightInput", "634", "225 / 56 R15", ""},
      {"RimSizeInput", "457", "225 / 39 R18", ""},
      {"TyreWidthInput", "", "225 / 39 R18", "Tyre Width cannot be less than 1mm"},  // emptied: at once
      {"TyreHeightInput", "", "225 / 39 R18", "Tyre Width cannot be less than 1mm"},  // width still first
      {"TyreWidthInput", "205", "225 / 39 R18", "Tyre Height cannot be less than 1mm"},
      {"RimSizeInput", "0.4", "225 / 39 R18", "Tyre Height cannot be less than 1mm"},
      {"TyreHeightInput", "585", "225 / 39 R18", "Rim Diameter cannot be less than 1mm"},
      {"RimSizeInput", "abc", "225 / 39 R18", "Rim Diameter cannot be less than 1mm"},
      {"RimSizeInput", "380", "205 / 50 R15", ""},
      {"TyreHeightInput", "300", "205 / -20 R15", ""},  // below the rim: no message
      {"TyreWidthInput", "0.99", "205 / -20 R15", "Tyre Width cannot be less than 1mm"},
      {"TyreWidthInput", "205mm", "205 / -20 R15", ""},
  };
  for (const Step& s : steps) {
    // Cleared before the text is set, so the list holds what this step alone caused.
    messages.clear();
    find<Ui::TextBox>(QLatin1String(s.box))->SetText(QLatin1String(s.text));
    EXPECT_EQ(conv->TyreOutput->text(), s.result) << s.box << " " << s.text;
    if (*s.message) {
      // Comparing the whole list also proves that one message appears even when several boxes are
      // invalid.
      EXPECT_EQ(messages, QStringList{QLatin1String(s.message)}) << s.box << " " << s.text;
    } else {
      EXPECT_TRUE(messages.isEmpty()) << s.box << " " << s.text << ": " << messages.join(' ').toStdString();
    }
  }
}

TEST_F(UnitConvFixture, EmptyingATyreBoxByKeyboardShowsItsMessageAtOnce) {
  conv->show();
  // Deleting the selected text is a single change, hence exactly one message.
  typeInto(conv->TyreWidthInput, QString());
  EXPECT_EQ(messages, QStringList{"Tyre Width cannot be less than 1mm"});
  EXPECT_EQ(conv->TyreOutput->text(), "205 / 50 R15");
  messages.clear();
  // The box is empty now, so the digits need no selection. Half of 585 - 380 over 195 is 52.6 %,
  // shown as 53.
  QTest::keyClicks(conv->TyreWidthInput, QStringLiteral("195"));
  EXPECT_TRUE(messages.isEmpty());  // "1" and "19" are widths of at least 1 mm
  EXPECT_EQ(conv->TyreOutput->text(), "195 / 53 R15");
}

// A rim size exactly between two whole numbers goes to the even one: 380.5 down to 380, 381.5 up
// to 382, 1.5 up to 2.
TEST_F(UnitConvFixture, RimSizeRoundsHalfToEven) {
  conv->RimSizeInput->SetText(QStringLiteral("380.5"));
  EXPECT_EQ(conv->RimSize, 380);
  // These five characters exceed the box's typed limit of four. SetText keeps them all, since a
  // cut "381." would give 381 and not 382.
  conv->RimSizeInput->SetText(QStringLiteral("381.5"));
  EXPECT_EQ(conv->RimSize, 382);
  // With rim 382 the side is 101.5, or 49.5 % of 205, shown as 50, and 382 / 25.4 is 15.04, so the
  // size reads the same as for 380.
  EXPECT_EQ(conv->TyreOutput->text(), "205 / 50 R15");
  conv->RimSizeInput->SetText(QStringLiteral("1.5"));
  EXPECT_EQ(conv->RimSize, 2);
  EXPECT_TRUE(messages.isEmpty());
}

// Exponent forms fit the short boxes; nothing overflows and nothing shows "inf".
TEST_F(UnitConvFixture, HugeInputsSaturateAndStayFinite) {
  // The rim size is held at the limits of a 16-bit integer instead of wrapping round. With 32767
  // the side is (585 - 32767) / 2 = -16091, which is -7849 % of 205, and 32767 / 25.4 is 1290.
  conv->RimSizeInput->SetText(QStringLiteral("9e9"));
  EXPECT_EQ(conv->RimSize, 32767);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(conv->TyreOutput->text(), "205 / -7849 R1290");
  conv->RimSizeInput->SetText(QStringLiteral("-9e9"));
  EXPECT_EQ(conv->RimSize, -32768);
  EXPECT_EQ(messages, QStringList{"Rim Diameter cannot be less than 1mm"});
  // A valid rim has to be back before the height is tried, otherwise the rim check would stop the
  // conversion.
  conv->RimSizeInput->SetText(QStringLiteral("380"));
  conv->TyreHeightInput->SetText(QStringLiteral("1e99"));
  // Unlike the rim, the height is not clamped: the full 1e99 is kept and enters the result.
  EXPECT_EQ(conv->TyreHeight, 1e99);
  EXPECT_EQ(conv->TyreOutput->text(), "205 / 2.4390243902439E+98 R15");

  conv->TorqueInput->SetText(QStringLiteral("1e99"));
  // The torque value is held at the largest finite float. No torque unit is chosen yet, so the
  // text alone sets the stored value.
  EXPECT_EQ(conv->TorqueIn, FLT_MAX);
  conv->TorqueInput->SetText(QStringLiteral("-1e99"));
  EXPECT_EQ(conv->TorqueIn, -FLT_MAX);

  const std::vector<Row> rows = {{conv->DistanceInput, conv->Select_DistanceUnits, conv->DistanceOutput},
                                 {conv->MassInput, conv->Select_MassUnits, conv->MassOutput},
                                 {conv->PowerInput, conv->Select_PowerUnits, conv->PowerOutput},
                                 {conv->TorqueInput, conv->Select_TorqueUnits, conv->TorqueOutput}};
  for (const Row& r : rows) {
    // The inputs cover both signs, a value beyond the range of a double, and one too small for a
    // float to tell from zero.
    for (const char* input : {"1e99", "-1e99", "9e999", "1e-99"}) {
      r.input->SetText(QLatin1String(input));
      for (int u = 0; u < r.units->ListCount(); ++u) {
        r.units->SetText(r.units->List(u));
        // Lower case lets one search catch "INF" as well as "inf". The result labels' own units,
        // m, kg, kW and Nm, contain neither word searched for below.
        const QString shown = r.output->text().toLower();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("is "))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("inf")) || shown.contains(QStringLiteral("nan")))
            << input << " " << r.units->List(u).toStdString() << ": " << shown.toStdString();
      }
    }
  }
  // The loop left the last mass unit chosen, so "t" is set again. The result 1E+102 is far above
  // the float range, so mass is not clamped the way torque is.
  conv->Select_MassUnits->SetText(QStringLiteral("t"));
  conv->MassInput->SetText(QStringLiteral("1e99"));
  EXPECT_EQ(conv->MassOutput->text(), "is 1E+102 kg");
}

TEST_F(UnitConvFixture, CloseAndTheCloseBoxHideTheWindowAndKeepItsState) {
  conv->show();
  conv->DistanceInput->SetText(QStringLiteral("12"));
  conv->Select_DistanceUnits->SetText(QStringLiteral("in"));
  conv->TyreWidthInput->SetText(QStringLiteral("225"));

  // close() returns false when the window refuses the close event, yet the window must be hidden
  // afterwards.
  EXPECT_FALSE(conv->close());  // the close box: hidden, not closed for good
  EXPECT_FALSE(conv->isVisible());
  EXPECT_TRUE(Forms::UnitConvExists());

  // Asking for the window again must give the same object with its texts, units and results, not a
  // fresh one in its design state.
  Forms::UnitConv()->show();
  EXPECT_EQ(Forms::UnitConv(), conv);
  EXPECT_TRUE(conv->isVisible());
  EXPECT_EQ(conv->DistanceInput->Text(), "12");
  EXPECT_EQ(conv->Select_DistanceUnits->Text(), "in");
  EXPECT_EQ(conv->DistanceOutput->text(), "is 0.3 m");
  EXPECT_EQ(conv->TyreOutput->text(), "225 / 46 R15");

  // The Close button has to end in the same state as the close box: hidden, still existing,
  // nothing reset.
  QTest::mouseClick(conv->CloseConv, Qt::LeftButton);
  EXPECT_FALSE(conv->isVisible());
  EXPECT_TRUE(Forms::UnitConvExists());
  conv->show();
  EXPECT_EQ(conv->DistanceOutput->text(), "is 0.3 m");
  EXPECT_EQ(conv->TyreWidthInput->Text(), "225");
}

TEST_F(UnitConvFixture, ShutdownDestroysTheConverterBeforeTheOptionsWindow) {
  RVD* main = Main();
  conv->show();
  // A QPointer turns null when its object is destroyed, so the end of the window can be checked
  // without touching conv.
  QPointer<UnitConv> watched(conv);
  QStringList destroyed;
  // The handlers append to a local list, so the order of the names in it is the order of
  // destruction.
  QObject::connect(conv, &QObject::destroyed, [&destroyed] { destroyed << QStringLiteral("UnitConv"); });
  QObject::connect(Forms::OptionsPanel(), &QObject::destroyed, [&destroyed] { destroyed << QStringLiteral("OptionsPanel"); });
  // The windows are gone by the time trigger() returns, so the checks follow without running an
  // event loop.
  main->FileExit->trigger();
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(destroyed, QStringList({"UnitConv", "OptionsPanel"}));
  EXPECT_FALSE(Forms::UnitConvExists());
  int16_t cancel = 0;
  main->Form_Unload(cancel);  // a second run finds nothing to close
  EXPECT_FALSE(Forms::UnitConvExists());
}

// Every caption, unit name and ordinary result shows whole, and the controls
// stay inside their frames and the window.
TEST_F(UnitConvFixture, EveryTextFitsItsControl) {
  conv->show();
  // A failure here is not fatal, so one run reports each text that is too wide, with its label's
  // name.
  auto fits = [](const QLabel* l) {
    EXPECT_LE(textWidth(l, l->text()), l->width()) << l->objectName().toStdString() << ": " << l->text().toStdString();
  };
  for (Ui::Label* l : {conv->UC_Title, conv->Label_Distance, conv->Label_Mass, conv->Label_Power, conv->Label_Torque,
                       conv->InputSlash, conv->InputR, conv->TyreOutput})
    fits(l);

  const std::vector<Row> rows = {{conv->DistanceInput, conv->Select_DistanceUnits, conv->DistanceOutput},
                                 {conv->MassInput, conv->Select_MassUnits, conv->MassOutput},
                                 {conv->PowerInput, conv->Select_PowerUnits, conv->PowerOutput},
                                 {conv->TorqueInput, conv->Select_TorqueUnits, conv->TorqueOutput}};
  for (const Row& r : rows) {
    fits(r.output);
    EXPECT_LE(r.units->sizeHint().width(), r.units->width()) << r.units->objectName().toStdString();
    // Five digits are the most the box takes by typing; 8 pixels are kept free beside them.
    EXPECT_LE(textWidth(r.input, QStringLiteral("99999")) + 8, r.input->width());
    // These are short inputs with long results. Each is tried with each unit of the row, because
    // the factor decides how many digits the label has to show.
    for (const char* input : {"99999", "-9999", "1e99", "9e99", "-9e99", "1e-99", "9e999"}) {
      r.input->SetText(QLatin1String(input));
      for (int u = 0; u < r.units->ListCount(); ++u) {
        r.units->SetText(r.units->List(u));
        fits(r.output);
      }
    }
    // The list type is spelled out because the three pointers have different classes and a plain
    // brace list would not deduce a common one. geometry() is relative to the parent, so comparing
    // it with the frame's rect() relies on the controls being direct children of that frame.
    for (QWidget* w : std::initializer_list<QWidget*>{r.input, r.units, r.output})
      EXPECT_TRUE(conv->ConvertFrame[0]->rect().contains(w->geometry())) << w->objectName().toStdString();
  }
  struct Tyre {
    const char *width, *height, *rim, *result;
  };
  // Long results reachable within four characters: (9999 - 1) / 2 over 1.25 is 399920 %, with 1 /
  // 25.4 rounding to R0; (1 - 9999) / 2 over 9999 is -50 %, with 9999 / 25.4 giving R394.
  for (const Tyre& t : {Tyre{"1.25", "9999", "1", "1.25 / 399920 R0"}, Tyre{"9999", "1", "9999", "9999 / -50 R394"}}) {
    conv->TyreWidthInput->SetText(QLatin1String(t.width));
    conv->TyreHeightInput->SetText(QLatin1String(t.height));
    conv->RimSizeInput->SetText(QLatin1String(t.rim));
    EXPECT_EQ(conv->TyreOutput->text(), t.result);
    fits(conv->TyreOutput);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{conv->TyreWidthInput, conv->TyreHeightInput, conv->RimSizeInput,
                                                    conv->InputSlash, conv->InputR, conv->TyreOutput})
    EXPECT_TRUE(conv->ConvertFrame[1]->rect().contains(w->geometry())) << w->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{conv->UC_Title, conv->ConvertFrame[0], conv->ConvertFrame[1],
                                                    conv->CloseConv})
    EXPECT_TRUE(conv->rect().contains(w->geometry())) << w->objectName().toStdString();
  // bottom() is the last pixel row inside a rectangle, so a strict comparison lets the frames
  // touch but not overlap.
  EXPECT_LT(conv->ConvertFrame[0]->geometry().bottom(), conv->ConvertFrame[1]->geometry().top());
  EXPECT_LT(conv->ConvertFrame[1]->geometry().bottom(), conv->CloseConv->geometry().top());
}
