// Every text the windows show fits its control: captions, values, button and
// option texts, list entries closed and open, on every page, with every car
// and in every unit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/custom_presets.h"
#include "app/forms.h"
#include "app/rvd.h"
#include "lang/language_selection.h"
#include "gearing/gearing_stuff.h"
#include "support/gui_test.h"
#include "support/text_fit.h"
#include "units/calc/display_units.h"
#include "units/calc/unit_converter.h"
#include "units/options_panel.h"
#include "units/unit_conv.h"

namespace {

// The windows the walk covers, each opened through its accessor.
struct WindowCase {
  const char* name;
  std::function<QWidget*()> open;
};
const WindowCase kWindows[] = {
    {"RVD", [] { return static_cast<QWidget*>(Forms::RVD()); }},
    {"OptionsPanel", [] { return static_cast<QWidget*>(Forms::OptionsPanel()); }},
    {"CustomPresets", [] { return static_cast<QWidget*>(Forms::CustomPresets()); }},
    {"UnitConv", [] { return static_cast<QWidget*>(Forms::UnitConv()); }},
    {"LanguageSelection", [] { return static_cast<QWidget*>(Forms::LanguageSelection()); }},
};

struct TextFitFixture : TestSupport::ProgramFixture {
  TextFit::Report report;
  TextFit::Walker walker{report};

  // Every page of a window: each tab of each tab strip in turn.
  void CheckEveryPage(QWidget* window) {
    window->show();
    const QList<Ui::TabStrip*> strips = window->findChildren<Ui::TabStrip*>();
    if (strips.isEmpty()) walker.Check(window);
    for (Ui::TabStrip* strip : strips) {
      const int selected = strip->SelectedIndex();
      for (int tab = 1; tab <= strip->count(); ++tab) {
        strip->SetSelectedIndex(tab);
        walker.Check(window);
      }
      strip->SetSelectedIndex(selected);
    }
  }

  // The Gearing page in both directions and with each graph.
  void CheckGearingPage() {
    RVD* w = Main();
    w->Select_Page->SetSelectedIndex(2);
    for (Ui::OptionButton* direction : {w->Direction2, w->Direction1}) {
      direction->SetValue(true);
      walker.Check(w);
    }
    for (int g = w->Select_Graphs->ListCount() - 1; g >= 0; --g) {
      w->Select_Graphs->SetText(w->Select_Graphs->List(g));
      walker.Check(w);
    }
  }

  // Chooses unit `index` (or the last one it has) of every quantity in the
  // options window's lists, as the user does.
  void ChooseUnits(int index) {
    for (Units::DisplayQuantity q : Units::kAllQuantities) {
      Ui::ComboBox* list = Forms::OptionsPanel()->UnitList(q);
      list->SetText(list->List(std::min(index, list->ListCount() - 1)));
    }
  }

  void ExpectNoMisfits() {
    for (const QString& line : report.Summary()) ADD_FAILURE() << line.toStdString();
  }
};

}  // namespace

TEST_F(TextFitFixture, TheProgramFontIsChosenByName) {
  Main();
  const QFontInfo used(QApplication::font());
  EXPECT_EQ(used.family(), QApplication::font().family()) << "the program's font is not installed";
  EXPECT_FALSE(used.family().isEmpty());
}

TEST_F(TextFitFixture, EveryWindowOnEveryPage) {
  Main();
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    CheckEveryPage(c.open());
  }
  CheckGearingPage();
  ExpectNoMisfits();
}

// The unit lists with each unit chosen; with it the Info and Gearing pages of
// every car, the car list with each car and the options window's pages.
TEST_F(TextFitFixture, EveryCarInEveryUnit) {
  RVD* w = Main();
  int units = 0;
  for (Units::DisplayQuantity q : Units::kAllQuantities) units = std::max(units, Forms::OptionsPanel()->UnitList(q)->ListCount());
  ASSERT_GT(units, 1);
  w->show();
  for (int unit = 0; unit < units; ++unit) {
    ChooseUnits(unit);
    CheckEveryPage(Forms::OptionsPanel());
    for (int car = 0; car < w->Select_Car->ListCount(); ++car) {
      ChooseCar(w->Select_Car->List(car));
      for (int page : {1, 2}) {
        w->Select_Page->SetSelectedIndex(page);
        walker.Check(w);
      }
      // The acceleration table.
      w->Select_Graphs->SetText(GearingStuff::GraphNames[2]);
      walker.Check(w);
      w->Select_Graphs->SetText(GearingStuff::GraphNames[0]);
    }
  }
  ExpectNoMisfits();
}

// The walker itself finds a text that does not fit, names its control and
// says by how much.
TEST(TextFitWalker, NamesTheControlAndTheTextThatDoesNotFit) {
  QWidget window;
  window.resize(300, 200);
  auto* label = new Ui::Label(&window, QStringLiteral("Narrow"), QStringLiteral("A caption far too long for its label"));
  label->setGeometry(10, 10, 40, 17);
  auto* list = new Ui::ComboBox(&window, QStringLiteral("Short_List"));
  list->AddItem(QStringLiteral("Fits"));
  list->AddItem(QStringLiteral("An entry much wider than the list"));
  list->setGeometry(10, 40, 80, 21);
  auto* check = new Ui::CheckBox(&window, QStringLiteral("Tight_Check"), QStringLiteral("Tick this long option"));
  check->setGeometry(10, 70, 40, 17);
  auto* fits = new Ui::Label(&window, QStringLiteral("Roomy"), QStringLiteral("Ok"));
  fits->setGeometry(10, 100, 200, 17);
  auto* under = new Ui::Label(&window, QStringLiteral("Under"), QStringLiteral("Beneath a slider"));
  under->setGeometry(10, 130, 200, 17);
  auto* slider = new Ui::Slider(&window, QStringLiteral("Over"));
  slider->setGeometry(0, 125, 300, 25);
  window.show();

  TextFit::Report report;
  TextFit::Walker(report).Check(&window);
  QStringList found;
  for (const TextFit::Misfit& m : report.Misfits()) found << m.control + QLatin1Char('|') + m.text;
  EXPECT_TRUE(found.contains("Narrow|A caption far too long for its label")) << found.join(", ").toStdString();
  EXPECT_TRUE(found.contains("Short_List|An entry much wider than the list")) << found.join(", ").toStdString();
  EXPECT_TRUE(found.contains("Tight_Check|Tick this long option")) << found.join(", ").toStdString();
  EXPECT_TRUE(found.contains("Under|Beneath a slider")) << found.join(", ").toStdString();
  EXPECT_FALSE(found.contains("Roomy|Ok"));
  EXPECT_FALSE(found.contains("Short_List|Fits"));
}

// The converter with the widest result every unit can show: each unit box
// takes five characters, so every value it can hold is searched for the
// widest result text; the tyre result with the widest width, ratio and rim
// texts together. No result reads "inf", "nan" or "-0".
TEST_F(TextFitFixture, TheConverterWithTheWidestResultOfEveryUnit) {
  UnitConv* conv = Forms::UnitConv();
  conv->show();
  using Convert = std::optional<std::string> (*)(std::string_view, std::string_view);
  struct Row {
    Ui::TextBox* input;
    Ui::ComboBox* units;
    Ui::Label* output;
    Convert convert;
  };
  const Row rows[] = {
      {conv->DistanceInput, conv->Select_DistanceUnits, conv->DistanceOutput, UnitConvCalc::ConvertDistance},
      {conv->MassInput, conv->Select_MassUnits, conv->MassOutput, UnitConvCalc::ConvertMass},
      {conv->PowerInput, conv->Select_PowerUnits, conv->PowerOutput, UnitConvCalc::ConvertPower},
      {conv->TorqueInput, conv->Select_TorqueUnits, conv->TorqueOutput, UnitConvCalc::ConvertTorque},
  };
  // "is ", a number of digits, sign, point and exponent that is not "-0", a suffix.
  auto readable = [](const std::string& text) {
    const size_t blank = text.rfind(' ');
    if (text.compare(0, 3, "is ") != 0 || blank == std::string::npos || blank <= 3) return false;
    const std::string number = text.substr(3, blank - 3);
    return number.find_first_not_of("0123456789-.E+") == std::string::npos && number != "-0" &&
           number.find_first_of("0123456789") == 0 + (number[0] == '-');
  };
  const std::vector<std::string> inputs = TextFit::Converter::EveryValue(5);
  for (const Row& r : rows) {
    ASSERT_EQ(r.input->TypedLimit(), 5);
    const QFontMetrics fm(r.output->font());
    const int widestChar = TextFit::Converter::WidestChar(fm, QStringLiteral("0123456789-.E+ ismkgWN"));
    for (int u = 0; u < r.units->ListCount(); ++u) {
      const std::string unit = r.units->List(u).toStdString();
      SCOPED_TRACE(unit);
      QStringList unreadable;
      const TextFit::Converter::Widest widest = TextFit::Converter::WidestText(
          inputs,
          [&](const std::string& input) {
            const std::string text = *r.convert(input, unit);
            if (!readable(text) && unreadable.size() < 5)
              unreadable << QString::fromStdString(input + " -> " + text);
            return text;
          },
          fm, widestChar);
      EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QStringLiteral(", ")).toStdString();
      r.input->SetText(QString::fromStdString(widest.input));
      r.units->SetText(r.units->List(u));
      EXPECT_EQ(r.output->text().toStdString(), widest.text) << "from " << widest.input;
      walker.Check(conv);
    }
  }

  // The tyre result is "width / ratio Rrim". The widest has a width of 15
  // digits ("3e14") and a ratio of 15 significant digits with an exponent
  // (a height with an exponent), and a rim of at least 32767 mm (its 16-bit
  // limit: "R1290"). Every width, with heights of that kind, is searched.
  const std::vector<std::string> widths = TextFit::Converter::EveryInput(conv->TyreWidthInput->TypedLimit());
  const QFontMetrics fm(conv->TyreOutput->font());
  const int widestChar = TextFit::Converter::WidestChar(fm, QStringLiteral("0123456789-.E+ /R"));
  for (const char* height : {"9e99", "7e99", "1e99", "1e28", "9999"}) {
    SCOPED_TRACE(height);
    QStringList unreadable;
    const TextFit::Converter::Widest widest = TextFit::Converter::WidestText(
        widths,
        [&](const std::string& width) {
          std::string text = UnitConvCalc::ConvertTyreSize(width, height, "9e99").text;
          if (text.find_first_not_of("0123456789-.E+ /R") != std::string::npos && unreadable.size() < 5)
            unreadable << QString::fromStdString(width + " -> " + text);
          return text;
        },
        fm, widestChar);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QStringLiteral(", ")).toStdString();
    conv->TyreWidthInput->SetText(QString::fromStdString(widest.input));
    conv->TyreHeightInput->SetText(QLatin1String(height));
    conv->RimSizeInput->SetText(QStringLiteral("9e99"));
    EXPECT_EQ(conv->TyreOutput->text().toStdString(), widest.text);
    walker.Check(conv);
  }
  ExpectNoMisfits();
}
