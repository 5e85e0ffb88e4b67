// Every text the windows show fits its control: captions, values, button and
// option texts, list entries closed and open, on every page, with every car
// and in every unit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include <functional>

#include "app/custom_presets.h"
#include "app/forms.h"
#include "app/rvd.h"
#include "lang/language_selection.h"
#include "gearing/gearing_stuff.h"
#include "support/gui_test.h"
#include "support/text_fit.h"
#include "units/calc/display_units.h"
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
