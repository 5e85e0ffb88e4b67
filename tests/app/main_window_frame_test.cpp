// The main window's frame: where it opens, the blocks of its pages, the names
// its controls answer to, the about text and what the shutdown leaves behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetricsF>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>

#include <clocale>
#include <memory>

#include "app/forms.h"
#include "app/locale_guard.h"
#include "app/rvd.h"
#include "lang/calc/language_lines.h"
#include "support/gui_test.h"
#include "ui/geometry.h"
#include "units/options_panel.h"

namespace {

// Each test reaches controls through the main window: by object name with find, or through the
// pointers that the RVD object returned by Main() exposes.
struct FrameFixture : TestSupport::ProgramFixture {
  // The result can be null when no widget has the name, so callers check it before they use it.
  QWidget* find(const char* name) { return TestSupport::findByName(Main(), QLatin1String(name)); }
};

// One expected rectangle, looked up by object name. Width and height are left open independently:
// Select_Car fixes its width at 1620 but gives -1 for its height.
struct Block {
  const char* name;
  int left, top, width, height;  // twips in the container; -1: size not laid down
};

// The blocks of the main window, each relative to its container.
const Block kBlocks[] = {
    // top area
    {"KDRLogo", 360, 120, 1500, 525},
    {"TitleImage", 2160, 0, 4800, 750},
    {"RVD_version", 6960, 120, -1, -1},
    {"Label_Car", 8160, 120, -1, -1},
    {"Select_Car", 8160, 360, 1620, -1},  // wide enough for the longest car name
    {"Select_Page", 120, 720, 9175, 615},
    {"Page_0", 120, 1275, 9660, 7980},
    {"Page_1", 120, 1275, 9660, 7980},
    {"Page_2", 120, 1275, 9660, 7980},
    {"Page_3", 120, 1275, 9660, 7980},
    // Info
    {"InfoPanel_0", 120, 120, 4815, 1575},
    {"InfoPanel_1", 5040, 120, 4455, 1575},
    {"Info_CarPic", 120, 1800, 4780, 2610},
    {"TorquePowerPlot", 5040, 1800, 4455, 2655},
    {"InfoPanel_2", 120, 4560, 4815, 3255},
    {"AboutRVD", 120, 360, 4575, 2775},
    {"InfoPanel_3", 5040, 4560, 4455, 3255},
    // Gearing
    {"GearingDirection", 120, 0, 3975, 735},
    {"Select_Tyres2", 4320, 360, 1455, -1},
    {"Select_Graphs", 6000, 360, 3495, -1},
    {"CalcSpeeds", 120, 840, 7575, 3855},
    {"CalcRatios", 120, 840, 7575, 3855},
    {"ShowAcc", 7800, 840, 1695, 3855},
    {"SpeedPlot", 120, 4800, 4635, 3015},
    {"TorquePlot", 4845, 4800, 4635, 3015},
    {"TractiveEffortPlot", 120, 4800, 4635, 3015},
    {"SpeedTimeGraph", 4845, 4800, 4635, 3015},
    {"AccelerationData", 120, 4800, 9375, 3015},
    // Tyres
    {"TyreLabel_0", 240, 120, -1, -1},
    {"AeroSpeed_TyreTab", 2400, 120, -1, -1},
    {"Select_AeroSpeed_TyreTab", 120, 360, 3735, -1},
    {"BlowTyres", 3960, 120, -1, -1},
    {"TyreLabel_1", 5880, 120, -1, -1},
    {"TyreLabel_2", 5880, 720, -1, -1},
    {"Label_PressureF", 8160, 120, -1, -1},
    {"Label_PressureR", 8160, 720, -1, -1},
    {"Select_PressureF", 5760, 360, 3735, -1},
    {"Select_PressureR", 5760, 960, 3735, -1},
    {"Select_Tyres", 120, 840, 1455, -1},
    {"FrontTyreAnal", 1680, 840, -1, -1},
    {"RearTyreAnal", 3600, 840, -1, -1},
    {"TyreGraphAnal", 120, 1320, 9375, 3855},
    {"TyreNumAnal", 120, 5280, 9375, 2535},
    // Aerodynamics
    {"AeroLabel_0", 240, 120, -1, -1},
    {"AeroSpeed", 2400, 120, -1, -1},
    {"Select_AeroSpeed", 120, 360, 3735, -1},
    {"AeroPanel_0", 120, 840, 4455, 735},
    {"AeroLabel_1", 5880, 120, -1, -1},
    {"AeroLabel_2", 5880, 720, -1, -1},
    {"WingAngleFront", 8400, 120, -1, -1},
    {"WingAngleRear", 8400, 720, -1, -1},
    {"Select_FrontWingAngle", 5760, 360, 3735, -1},
    {"Select_RearWingAngle", 5760, 960, 3735, -1},
    {"AeroPanel_1", 120, 1680, -1, -1},
    {"AeroPanel_2", 6000, 1680, -1, -1},
    {"AeroPanel_3", 120, 3240, -1, -1},
    {"AeroPanel_4", 6000, 3240, -1, -1},
    {"AeroPanel_5", 120, 5160, -1, -1},
    {"AeroPanel_6", 3060, 5160, -1, -1},
    {"AeroPanel_7", 6000, 5160, -1, -1},
};

}  // namespace

// Walks the table and compares in pixels, sending each twip value through Ui::Px. The null check
// is an ASSERT because the lines after it dereference the widget, so a missing name ends the test
// there, while a wrong position or size is reported and the walk goes on.
TEST_F(FrameFixture, EveryBlockSitsWhereTheWindowPlacesIt) {
  for (const Block& b : kBlocks) {
    QWidget* c = find(b.name);
    ASSERT_NE(c, nullptr) << b.name;
    // QWidget::pos() is relative to the parent widget, which is why the table gives offsets within
    // the container and not within the window.
    EXPECT_EQ(c->pos(), QPoint(Ui::Px(b.left), Ui::Px(b.top))) << b.name;
    if (b.width >= 0) {
      EXPECT_EQ(c->width(), Ui::Px(b.width)) << b.name;
    }
    if (b.height >= 0) {
      EXPECT_EQ(c->height(), Ui::Px(b.height)) << b.name;
    }
  }
}

TEST_F(FrameFixture, CaptionsOfTheFramesAndTheTopArea) {
  struct Caption { const char* frame; const char* title; };
  // Titles are compared with the stored caption letter for letter, so the doubled ampersands count
  // as two characters. A change to a caption in the program needs the same change here.
  const Caption frames[] = {
      {"InfoPanel_0", "Body"}, {"InfoPanel_1", "Engine && Drivetrain"}, {"InfoPanel_2", "About KDR Ravendel"},
      {"InfoPanel_3", "Wheels && Tyres"}, {"ShowAcc", "Acceleration"}, {"TyreGraphAnal", "Graphical Analysis"},
      {"TyreNumAnal", "Numerical Analysis"}, {"AeroPanel_0", "Speed Selection"}, {"AeroPanel_1", "Totals"},
      {"AeroPanel_2", "Misc Info"}, {"AeroPanel_3", "Body Info"}, {"AeroPanel_4", "Force Distribution Info"},
      {"AeroPanel_5", "Undertay Info"}, {"AeroPanel_6", "Front Wing Info"}, {"AeroPanel_7", "Rear Wing Info"},
  };
  for (const Caption& c : frames) {
    // The cast gives null both for a missing widget and for one that is not a Ui::Frame, so the
    // single ASSERT below covers both cases.
    auto* frame = qobject_cast<Ui::Frame*>(find(c.frame));
    ASSERT_NE(frame, nullptr) << c.frame;
    EXPECT_EQ(frame->Caption(), QString::fromLatin1(c.title)) << c.frame;
  }
  RVD* w = Main();
  EXPECT_EQ(w->Label_Car->text(), "Select your car:");
  EXPECT_TRUE(w->Label_Car->font().bold());
  EXPECT_TRUE(w->RVD_version->font().bold() && w->RVD_version->font().italic());
  EXPECT_TRUE(w->Select_Page->font().italic());
  EXPECT_EQ(w->Select_Page->iconSize(), QSize(32, 32));
  EXPECT_EQ(w->TitleImage->toolTip(), "KDR Ravendel v2.5.1 - it's what you're using");
  // The pictures fill their blocks in the table above: at 15 twips to the pixel, 1500 by 525 twips
  // is 100 by 35 pixels, and 4800 by 750 is 320 by 50.
  EXPECT_EQ(w->KDRLogo->pixmap().size(), QSize(100, 35));
  EXPECT_EQ(w->TitleImage->pixmap().size(), QSize(320, 50));
  const char* tips[4] = {"Displays various static information about the selected car",
                         "Anaylse how engine rpms and speeds, and acceleration changes depending on gearing",
                         "Analyser how the tyre deforms at different pressures and loads",
                         "Analyse all the forces on the car caused by the vehicles aerodynamic properties"};
  // The loop runs over exactly four tips, so a page added or removed has to stop the test here and
  // not go unnoticed.
  ASSERT_EQ(w->Select_Page->count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w->Select_Page->tabToolTip(i), QString::fromLatin1(tips[i])) << i;
    EXPECT_FALSE(w->Select_Page->tabIcon(i).isNull()) << i;
  }
}

// Names must be unique because lookup by name can tell two controls apart only by them. The walk
// covers all descendants of the main window, at every depth, and collects the names met so far in
// a set.
TEST_F(FrameFixture, EveryControlAnswersToItsOwnName) {
  RVD* w = Main();
  QSet<QString> seen;
  int controls = 0;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    const char* cls = c->metaObject()->className();
    // The meta-object reports the class name with its namespace, so Ui::Frame is kept and a plain
    // QWidget is skipped.
    if (qstrncmp(cls, "Ui::", 4) != 0) continue;  // the toolkit's own parts
    ++controls;
    EXPECT_FALSE(c->objectName().isEmpty()) << cls;
    EXPECT_FALSE(seen.contains(c->objectName())) << c->objectName().toStdString();
    seen.insert(c->objectName());
  }
  // Keeps the loop from passing on nothing: if the prefix filter matched no class, none of the
  // checks above would have run.
  EXPECT_GT(controls, 300);
  for (QAction* a : w->findChildren<QAction*>()) {
    // An action that opens a menu is passed over because the name is expected on the menu itself,
    // which is looked up further down. Actions whose names start with qt_ are Qt's own.
    if (a->isSeparator() || a->menu() || a->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (a->text().isEmpty()) continue;
    EXPECT_FALSE(a->objectName().isEmpty()) << a->text().toStdString();
  }
  for (const char* menu : {"FileMenu", "ToolsMenu", "HelpMenu"}) EXPECT_NE(find(menu), nullptr) << menu;
  EXPECT_EQ(Forms::OptionsPanel()->objectName(), "OptionsPanel");
}

TEST_F(FrameFixture, AboutTextIsFiveParagraphsLedByTheVersionLine) {
  const QString about = RVD::DefaultAboutText();
  // The English language file applied at start-up puts its build note under
  // the version line; the built-in text has the version line alone.
  QString english = about;
  // The first CR LF ends the version line, so the note goes in right after it and stays in the
  // first paragraph: V, blank line, P becomes V, note, blank line, P. The insertion works on a
  // copy, which leaves the built-in text intact for the checks below.
  english.insert(about.indexOf(QStringLiteral("\r\n")),
                 QStringLiteral("\r\n") + QString::fromStdString(LangLines::Lines()[47].english));
  EXPECT_EQ(Main()->AboutRVD->Caption(), english);
  // The built-in text is split, not the English one, whose first paragraph also carries the note
  // and so spans more than one line.
  const QStringList paragraphs = about.split(QStringLiteral("\r\n\r\n"));
  ASSERT_EQ(paragraphs.size(), 5) << about.toStdString();
  EXPECT_TRUE(paragraphs[0].startsWith(QLatin1String("KDR Ravendel v2.5.3"))) << paragraphs[0].toStdString();
  EXPECT_FALSE(paragraphs[0].contains(QLatin1Char('\n')));  // one version line
  EXPECT_EQ(paragraphs[1], "Made to try and take the guesswork out of gearing");
  for (const QString& p : paragraphs) {
    EXPECT_FALSE(p.isEmpty());
    // A line feed without a carriage return raises only the left count: one CR LF and one bare LF
    // give 2 against 1.
    EXPECT_EQ(p.count(QLatin1Char('\n')), p.count(QStringLiteral("\r\n")));  // CR LF only
  }
}

// The options window is opened first and shown to exist, otherwise its absence after the exit
// would prove nothing. The main window is only expected to be hidden: its object is still read
// through w after FileExit has run.
TEST_F(FrameFixture, ShutdownClosesTheOptionsWindowAndTheMainWindow) {
  RVD* w = Main();
  w->show();
  w->ToolsOptions->trigger();
  ASSERT_TRUE(Forms::OptionsPanelExists());
  EXPECT_TRUE(Forms::OptionsPanel()->isVisible());
  w->FileExit->trigger();
  EXPECT_FALSE(Forms::OptionsPanelExists());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(locale.symbol, ".");  // the platform's own symbol was "."
  EXPECT_FALSE(Locale::DecimalChanged);
}

TEST_F(FrameFixture, StartUpSetsTheNineTabStopsOfTheAccelerationTable) {
  Ui::TableBox* table = Main()->AccelerationData;
  // The expected stops in horizontal dialog units, in rising order from the left.
  const int du[9] = {28, 84, 132, 152, 200, 244, 280, 328, 364};
  // A dialog unit is a quarter of the dialog base width: the average width of
  // the 52 letters, rounded as Windows rounds it.
  const int letters = QFontMetrics(table->font()).horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // All of this is integer arithmetic, converted to qreal only at the end, and that truncation
  // does the rounding. For a letter width of 340, 340 / 26 is 13, plus 1 is 14, halved is 7, where
  // the exact average is about 6.54.
  const qreal avg = (letters / 26 + 1) / 2;
  ASSERT_EQ(table->TabStopPixels().size(), 9u);
  // With an average of 7, the first stop is 28 * 7 / 4 = 49 pixels and the last 364 * 7 / 4 = 637.
  // The size is asserted beforehand because the loop indexes nine entries.
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(table->TabStopPixels()[i], du[i] * avg / 4) << i;
}

TEST_F(FrameFixture, MenusWithTheirAccessLetters) {
  RVD* w = Main();
  struct Item { QAction* action; const char* caption; };
  // QAction::text() keeps the ampersand that marks the access letter, so moving it to another
  // letter fails the comparison even though the visible words stay the same.
  const Item items[] = {
      {w->FileOpen, "&Open"}, {w->FileSave, "&Save"}, {w->FileSaveAs, "Save &As"}, {w->FileClose, "&Close"},
      {w->FileExit, "E&xit"}, {w->ToolsCustom, "Custom &Presets"}, {w->ToolsOptions, "&Options"},
      {w->ToolsLanguage, "Select &Language"}, {w->HelpUsage, "&Manual"},
  };
  for (const Item& i : items) EXPECT_EQ(i.action->text(), QString::fromLatin1(i.caption));
  EXPECT_EQ(w->FileMenu->title(), "&File");
  EXPECT_EQ(w->ToolsMenu->title(), "&Tools");
  EXPECT_EQ(w->HelpMenu->title(), "&Help");
  // The counts match the table above, five, three and one, and actions() includes separators, so
  // an extra entry or a dividing line in a menu fails here.
  EXPECT_EQ(w->FileMenu->actions().size(), 5);
  EXPECT_EQ(w->ToolsMenu->actions().size(), 3);
  EXPECT_EQ(w->HelpMenu->actions().size(), 1);
  EXPECT_TRUE(w->FileExit->isEnabled());
  EXPECT_TRUE(w->ToolsOptions->isEnabled());
  EXPECT_TRUE(w->HelpUsage->isEnabled());
}

// The guard on the process's own numeric locale puts back the locale it found,
// also one whose symbol already was ".".
TEST(ProcessLocaleGuard, PutsBackTheNumericLocaleItFound) {
  // The name is copied into a string because a later setlocale call may overwrite the buffer
  // behind the returned pointer.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // A null return means the request failed and the locale is unchanged, so the test can skip
  // without restoring anything.
  if (!std::setlocale(LC_NUMERIC, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  // Created only after the switch, so that C.UTF-8 is the locale it finds.
  const std::unique_ptr<Locale::Platform> p = Locale::NewProcessPlatform();
  EXPECT_EQ(p->QueryDecimal(), ".");
  p->SetDecimal(".");
  EXPECT_EQ(p->QueryDecimal(), ".");
  p->SetDecimal(".");  // the restore at shutdown
  // The symbol is "." in both C and C.UTF-8, so QueryDecimal cannot tell them apart; only the
  // locale's name shows that the one found came back.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.UTF-8");
  // The numeric locale belongs to the whole process, so it is put back for the tests that run
  // afterwards.
  std::setlocale(LC_NUMERIC, before.c_str());
}
