/*
 * Builds the options window and turns the user's choices into writes to the OptionsStuff
 * variables, followed by a recalculation or redraw. The constructor creates the controls with
 * their starting values and connects the handlers last. ApplyOptionsToPanel is the way back: it
 * writes the variables into the controls, and the resulting signals run the same handlers a user's
 * click would. It and the unit handlers do nothing while GlobalStuff::Loading is set. Changes take
 * effect at once, so saving is a separate step and closing merely hides the window.
 */
#include "units/options_panel.h"

#include "units/file_io.h"

#include <QCloseEvent>
#include <QFont>
#include <QMouseEvent>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "model/tyre_stuff.h"
#include "ui/geometry.h"
#include "units/calc/number_text.h"
#include "units/options_stuff.h"

using Units::DisplayQuantity;

namespace {

using Ui::IndexedName;

// The page width plus a 120 margin on each side: 120 + 7215 + 120 = 7455.
constexpr int kClientWidth = 7455;   // twips
// The pages end at 840 + 5175 = 6015; the buttons start 120 lower and are 375 high, so they end at
// 6510 and leave 105 below.
constexpr int kClientHeight = 6615;  // twips
constexpr int kPageLeft = 120, kPageTop = 840, kPageWidth = 7215, kPageHeight = 5175;
constexpr int kLabelHeight = 255;
constexpr int kListHeight = 315;
constexpr int kSliderHeight = 420;  // room for the ticks below

// A string_view need not end in a zero, so its length is passed along with the pointer.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A text read as a whole number: its leading number (0 when it has none),
// rounded half to even and held within the 32-bit range.
int32_t wholeNumber(const QString& s) { return NumText::RoundToInt32(NumText::LeadingNumber(s.toStdString())); }

// The words that name a quantity's controls (Select_<word>Units, Label_<word>Units).
const char* const kQuantityWords[Units::kQuantityCount] = {"Speed", "Distance", "Area",  "Pressure",
                                                           "Mass",  "Force",    "Stiffness", "Acc",
                                                           "Power", "Torque",   "P2W",   "T2W"};

// Read by the same index as kQuantityWords, so a quantity that is added or moved must change place
// in both tables.
const char* const kRowCaptions[Units::kQuantityCount] = {
    "Units of Speed:",  "Units of Distance:",  "Units of Area:",   "Units of Pressure:",
    "Units of Mass:",   "Units of Force:",     "Units of Stiffness:", "Units of Acceleration:",
    "Units of Power:",  "Units of Torque:",    "Units of Power-to-weight:", "Units of Torque-to-weight:"};

// The parent is handed to the widget, which makes Qt delete the label along with it; the returned
// pointer is for access, not ownership. The same goes for the three helpers below.
Ui::Label* makeLabel(QWidget* parent, const QString& objName, int left, int top, int width, const QString& caption) {
  auto* l = new Ui::Label(parent, objName, caption);
  Ui::Place(l, left, top, width, kLabelHeight);
  return l;
}

Ui::CheckBox* makeCheck(QWidget* parent, const char* objName, int left, int top, int width, const char* caption) {
  auto* c = new Ui::CheckBox(parent, QLatin1String(objName), QString::fromUtf8(caption));
  Ui::Place(c, left, top, width, kLabelHeight);
  return c;
}

Ui::OptionButton* makeOption(QWidget* parent, const char* objName, int left, int top, int width, const char* caption) {
  auto* b = new Ui::OptionButton(parent, QLatin1String(objName), QString::fromUtf8(caption));
  Ui::Place(b, left, top, width, kLabelHeight);
  return b;
}

QPushButton* makeButton(QWidget* parent, const char* objName, int left, int top, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QLatin1String(objName));
  // Keeps the button from becoming a dialog's automatic default, the one the Enter key would
  // press.
  b->setAutoDefault(false);
  Ui::Place(b, left, top, 1455, 375);
  return b;
}

// The construction data of one grid step slider and the unit label to its right. The rows are
// filled by position, so the order of the fields matters: range, small and large change, tick
// spacing, starting value.
struct GridSlider {
  const char* name;
  int min, max, small, large, tick, value;
  const char* unitName;
  const char* unitCaption;
};

}  // namespace

// The order of the steps counts. The pages must exist before the build functions use them as
// parents, and connectHandlers comes last so that the starting values set while building run none
// of the handlers, which would otherwise recalculate and write to the main window from a
// half-built panel.
OptionsPanel::OptionsPanel() : QWidget(nullptr) {
  setObjectName(QStringLiteral("OptionsPanel"));
  setWindowTitle(QStringLiteral("Options"));
  setFixedSize(Ui::Px(kClientWidth), Ui::Px(kClientHeight));

  Title_Options = new Ui::Label(this, QStringLiteral("Title_Options"), QStringLiteral("Customise Ravendel"));
  QFont titleFont(QStringLiteral("Arial"));
  titleFont.setPointSize(12);
  titleFont.setBold(true);
  Title_Options->setFont(titleFont);
  Title_Options->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  Ui::Place(Title_Options, 120, 60, 7215, 375);

  Select_Options = new Ui::TabStrip(this, QStringLiteral("Select_Options"));
  Select_Options->AddTab(QStringLiteral("Units"), QString(), QIcon());
  Select_Options->AddTab(QStringLiteral("Graphs"), QString(), QIcon());
  Select_Options->AddTab(QStringLiteral("Misc"), QString(), QIcon());
  // The strip takes the 360 twips between its own top at 480 and the top of the pages at 840.
  Ui::Place(Select_Options, kPageLeft, 480, kPageWidth, kPageTop - 480);

  for (int i = 0; i < 3; ++i) {
    OptionsPage[i] = new Ui::Page(this, IndexedName("OptionsPage", i));
    Ui::Place(OptionsPage[i], kPageLeft, kPageTop, kPageWidth, kPageHeight);
  }
  buildUnitsPage();
  buildGraphsPage();
  buildMiscPage();
  // The three pages lie on the same rectangle, so the one in front is the one the user sees. This
  // matches the first tab, "Units".
  OptionsPage[0]->BringToFront();

  const int buttonTop = kPageTop + kPageHeight + 120;
  OptionsLoad = makeButton(this, "OptionsLoad", 120, buttonTop, "Load Options");
  OptionsSave = makeButton(this, "OptionsSave", 1680, buttonTop, "Save Options");
  CloseOptions = makeButton(this, "CloseOptions", 5880, buttonTop, "Close");

  connectHandlers();
}

// The controls are deleted by their Qt parents, so there is nothing to release by hand.
OptionsPanel::~OptionsPanel() = default;

// One loop builds the twelve rows. The two tables hold the addresses of the named members, so each
// new control is stored both under its own name and in an array indexed by quantity. Both tables
// must keep the order of kQuantityWords, kRowCaptions and the handler table in connectHandlers; a
// swapped entry would tie a list to another quantity's label or handler.
void OptionsPanel::buildUnitsPage() {
  QWidget* page = OptionsPage[0];
  Ui::ComboBox** lists[Units::kQuantityCount] = {
      &Select_SpeedUnits, &Select_DistanceUnits, &Select_AreaUnits,   &Select_PressureUnits,
      &Select_MassUnits,  &Select_ForceUnits,    &Select_StiffnessUnits, &Select_AccUnits,
      &Select_PowerUnits, &Select_TorqueUnits,   &Select_P2WUnits,    &Select_T2WUnits};
  Ui::Label** labels[Units::kQuantityCount] = {
      &Label_SpeedUnits, &Label_DistanceUnits, &Label_AreaUnits,   &Label_PressureUnits,
      &Label_MassUnits,  &Label_ForceUnits,    &Label_StiffnessUnits, &Label_AccUnits,
      &Label_PowerUnits, &Label_TorqueUnits,   &Label_P2WUnits,    &Label_T2WUnits};
  for (int i = 0; i < Units::kQuantityCount; ++i) {
    // Rows are 360 apart: the first is at 240 and the twelfth at 240 + 11 * 360 = 4200, where its
    // list ends at 4515, inside the page height of 5175. The labels sit 30 lower to line up with
    // the taller lists.
    const int top = 240 + i * 360;
    const QString word = QLatin1String(kQuantityWords[i]);
    OptionsLabel[i] = makeLabel(page, IndexedName("OptionsLabel", i), 120, top + 30, 2295, QString::fromUtf8(kRowCaptions[i]));
    OptionsLabel[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Wide enough for the longest unit name ("Kilograms per Square Centimeter").
    auto* list = new Ui::ComboBox(page, QStringLiteral("Select_%1Units").arg(word));
    Ui::Place(list, 2490, top, 3300, kListHeight);
    *lists[i] = unitLists_[i] = list;

    // The caption is a placeholder that stands until a unit handler or ApplyOptionsToPanel writes
    // the label of the current unit.
    Ui::Label* unit = makeLabel(page, QStringLiteral("Label_%1Units").arg(word), 5880, top + 30, 1215, QStringLiteral("Meh"));
    *labels[i] = unitLabels_[i] = unit;
  }
}

// Builds the four plot frames from a table, each with a horizontal and a vertical slider, and then
// adds the check boxes to the frames they belong to. The tables frames, sliders and units are read
// with the same index f, so their rows must stay in step.
void OptionsPanel::buildGraphsPage() {
  QWidget* page = OptionsPage[1];
  struct FrameRow {
    int group;
    const char* caption;
    int top, height;
    GridSlider x, y;
  };
  // The first number is the frame's place in OptionsGroup; the graphs page uses 3 to 6 and the
  // misc page 0, 1, 2 and 7. Tops and heights leave 105 between frames, for example 60 + 1455 =
  // 1515 and the next top at 1620. The first slider runs from 10 to 50, moves by 5 or 10, has a
  // tick every 10 and starts at 20.
  const FrameRow frames[4] = {
      {3, "Speed Plot Options", 60, 1455,
       {"Select_XScale_SpeedPlot", 10, 50, 5, 10, 10, 20, "SpeedPlot_XUnits", "speed"},
       {"Select_YScale_SpeedPlot", 200, 2000, 100, 200, 500, 1000, "SpeedPlot_YUnits", "rpm"}},
      {4, "Torque Plot Options", 1620, 1215,
       {"Select_XScale_TorquePlot", 100, 1000, 100, 200, 250, 250, "TorquePlot_XUnits", "rpm"},
       {"Select_YScale_TorquePlot", 100, 2500, 100, 500, 500, 500, "TorquePlot_YUnits", "torque"}},
      {5, "Tractive Effort Plot Options", 2940, 1215,
       {"Select_XScale_TEPlot", 5, 20, 5, 10, 5, 10, "TEPlot_XUnits", "time"},
       {"Select_YScale_TEPlot", 200, 5000, 200, 500, 1000, 1000, "TEPlot_YUnits", "force"}},
      {6, "Speed vs. Time Graph Options", 4260, 855,
       {"Select_XScale_SpeedTimeGraph", 5, 20, 5, 10, 5, 10, "SpeedTimeGraph_XUnits", "time"},
       {"Select_YScale_SpeedTimeGraph", 10, 50, 5, 10, 10, 20, "SpeedTimeGraph_YUnits", "speed"}},
  };
  // Addresses of the member pointers, not the pointers themselves, since the members have no value
  // until the loop below assigns them.
  Ui::Slider** sliders[4][2] = {{&Select_XScale_SpeedPlot, &Select_YScale_SpeedPlot},
                                {&Select_XScale_TorquePlot, &Select_YScale_TorquePlot},
                                {&Select_XScale_TEPlot, &Select_YScale_TEPlot},
                                {&Select_XScale_SpeedTimeGraph, &Select_YScale_SpeedTimeGraph}};
  Ui::Label** units[4][2] = {{&SpeedPlot_XUnits, &SpeedPlot_YUnits},
                             {&TorquePlot_XUnits, &TorquePlot_YUnits},
                             {&TEPlot_XUnits, &TEPlot_YUnits},
                             {&SpeedTimeGraph_XUnits, &SpeedTimeGraph_YUnits}};

  for (int f = 0; f < 4; ++f) {
    const FrameRow& row = frames[f];
    auto* frame = new Ui::Frame(page, IndexedName("OptionsGroup", row.group), QString::fromUtf8(row.caption));
    Ui::Place(frame, 120, row.top, 6975, row.height);
    OptionsGroup[row.group] = frame;
    Label_XScale[f] = makeLabel(frame, IndexedName("Label_XScale", f), 120, 345, 1455, QStringLiteral("Horizontal Scale:"));
    Label_YScale[f] = makeLabel(frame, IndexedName("Label_YScale", f), 3570, 345, 1215, QStringLiteral("Vertical Scale:"));
    // Index 0 is the horizontal axis and 1 the vertical one, here and in the two position tables
    // that follow.
    const GridSlider* axes[2] = {&row.x, &row.y};
    const int sliderLeft[2] = {1575, 4785};
    const int unitLeft[2] = {2955, 6270};
    for (int a = 0; a < 2; ++a) {
      const GridSlider& g = *axes[a];
      auto* s = new Ui::Slider(frame, QLatin1String(g.name));
      Ui::Place(s, sliderLeft[a], 270, a == 0 ? 1335 : 1455, kSliderHeight);
      // The range is set before the value, because a slider holds its value within its range: a
      // start of 1000 written first would be cut to whatever maximum applied before.
      s->SetMin(g.min);
      s->SetMax(g.max);
      s->SetSmallChange(g.small);
      s->SetLargeChange(g.large);
      s->setTickPosition(QSlider::TicksBelow);
      s->setTickInterval(g.tick);
      s->SetValue(g.value);
      // Lets eventFilter see the mouse release on this slider, which runs its Click handler; moves
      // arrive separately through the Scroll signal.
      s->installEventFilter(this);
      *sliders[f][a] = s;
      *units[f][a] = makeLabel(frame, QLatin1String(g.unitName), unitLeft[a], 345, 615, QString::fromUtf8(g.unitCaption));
    }
  }

  // The loop above has filled OptionsGroup[3] to [6], so the check boxes can be created only after
  // it.
  Ui::Frame* speedFrame = OptionsGroup[3];
  EnablePowerLine = makeCheck(speedFrame, "EnablePowerLine", 240, 780, 3135, "Show Peak Power Line");
  EnableTorqueLine = makeCheck(speedFrame, "EnableTorqueLine", 3570, 780, 3135, "Show Peak Torque Line");
  EnableRedline = makeCheck(speedFrame, "EnableRedline", 240, 1080, 3135, "Show Rev Limiter Line");
  EnableAltGraph = makeCheck(speedFrame, "EnableAltGraph", 3570, 1080, 3135, "Alternate Graph Style");
  EnableEngineTorque = makeCheck(OptionsGroup[4], "EnableEngineTorque", 240, 780, 3135, "Show Engine Torque");
  EnableVLoads = makeCheck(OptionsGroup[5], "EnableVLoads", 240, 780, 4335, "Show Front/Rear Vertical Tyre Loads");
  EnablePowerLine->SetValue(1);
}

// Builds the frames for the rev options and the acceleration switch. The local helper creates a
// frame, places it and records it in OptionsGroup under its group number.
void OptionsPanel::buildMiscPage() {
  QWidget* page = OptionsPage[2];
  auto frame = [&](int group, const char* caption, int left, int top, int width, int height) {
    auto* f = new Ui::Frame(page, IndexedName("OptionsGroup", group), QString::fromUtf8(caption));
    Ui::Place(f, left, top, width, height);
    OptionsGroup[group] = f;
    return f;
  };
  Ui::Frame* revs = frame(0, "Top / Reverse Gear Max Revs", 120, 120, 3435, 1095);
  RevsP = makeOption(revs, "RevsP", 240, 360, 3015, "Peak Power");
  RevsR = makeOption(revs, "RevsR", 240, 690, 3015, "Redline");
  RevsR->SetValue(true);

  Ui::Frame* limiter = frame(1, "Rev Limiter", 3660, 120, 3435, 1095);
  RevLimitEnable = makeCheck(limiter, "RevLimitEnable", 240, 480, 3015, "Enable Rev Limiter");

  Ui::Frame* calc = frame(2, "Rev Calculation", 120, 1320, 6975, 1095);
  RC_Auto = makeOption(calc, "RC_Auto", 240, 360, 3015, "Automatic");
  RC_Fixed = makeOption(calc, "RC_Fixed", 240, 690, 1575, "Custom Fixed:");
  RC_FixedVal = new Ui::TextBox(calc, QStringLiteral("RC_FixedVal"), QStringLiteral("7000"));
  Ui::Place(RC_FixedVal, 1860, 660, 855, kListHeight);
  RC_FixedVal->SetTypedLimit(5);
  // Matches the Automatic choice made on the next line. No handler is connected yet, so the box
  // has to be disabled by hand here; later RC_Auto_Click and RC_Fixed_Click switch it.
  RC_FixedVal->setEnabled(false);
  RC_Auto->SetValue(true);

  Ui::Frame* performance = frame(7, "Performance Options", 120, 2520, 6975, 735);
  AccelerationTestingEnable =
      makeCheck(performance, "AccelerationTestingEnable", 240, 330, 6495, "Enable Acceleration Calculations (slow!)");
  AccelerationTestingEnable->SetValue(1);
}

// Must run once only: Qt keeps a second identical connection as well, and each handler would then
// run twice per signal.
void OptionsPanel::connectHandlers() {
  connect(Select_Options, &Ui::TabStrip::Click, this, &OptionsPanel::Select_Options_Click);
  connect(OptionsLoad, &QPushButton::clicked, this, &OptionsPanel::OptionsLoad_Click);
  connect(OptionsSave, &QPushButton::clicked, this, &OptionsPanel::OptionsSave_Click);
  connect(CloseOptions, &QPushButton::clicked, this, &OptionsPanel::CloseOptions_Click);

  using Handler = void (OptionsPanel::*)();
  // Entry i is connected to unitLists_[i], so the order has to be that of the tables in
  // buildUnitsPage. Speed has a handler body of its own; the other eleven go through chooseUnit.
  const Handler unitHandlers[Units::kQuantityCount] = {
      &OptionsPanel::Select_SpeedUnits_Click,     &OptionsPanel::Select_DistanceUnits_Click,
      &OptionsPanel::Select_AreaUnits_Click,      &OptionsPanel::Select_PressureUnits_Click,
      &OptionsPanel::Select_MassUnits_Click,      &OptionsPanel::Select_ForceUnits_Click,
      &OptionsPanel::Select_StiffnessUnits_Click, &OptionsPanel::Select_AccUnits_Click,
      &OptionsPanel::Select_PowerUnits_Click,     &OptionsPanel::Select_TorqueUnits_Click,
      &OptionsPanel::Select_P2WUnits_Click,       &OptionsPanel::Select_T2WUnits_Click};
  for (int i = 0; i < Units::kQuantityCount; ++i) connect(unitLists_[i], &Ui::ComboBox::Click, this, unitHandlers[i]);

  connect(AccelerationTestingEnable, &Ui::CheckBox::Click, this, &OptionsPanel::AccelerationTestingEnable_Click);
  connect(RevLimitEnable, &Ui::CheckBox::Click, this, &OptionsPanel::RevLimitEnable_Click);
  connect(RevsP, &Ui::OptionButton::Click, this, &OptionsPanel::RevsP_Click);
  connect(RevsR, &Ui::OptionButton::Click, this, &OptionsPanel::RevsR_Click);
  connect(RC_Auto, &Ui::OptionButton::Click, this, &OptionsPanel::RC_Auto_Click);
  connect(RC_Fixed, &Ui::OptionButton::Click, this, &OptionsPanel::RC_Fixed_Click);
  // Runs for text written by ApplyOptionsToPanel too, not just for typing.
  connect(RC_FixedVal, &Ui::TextBox::Change, this, &OptionsPanel::RC_FixedVal_Change);
  connect(EnablePowerLine, &Ui::CheckBox::Click, this, &OptionsPanel::EnablePowerLine_Click);
  connect(EnableTorqueLine, &Ui::CheckBox::Click, this, &OptionsPanel::EnableTorqueLine_Click);
  connect(EnableRedline, &Ui::CheckBox::Click, this, &OptionsPanel::EnableRedline_Click);
  connect(EnableAltGraph, &Ui::CheckBox::Click, this, &OptionsPanel::EnableAltGraph_Click);
  connect(EnableEngineTorque, &Ui::CheckBox::Click, this, &OptionsPanel::EnableEngineTorque_Click);
  connect(EnableVLoads, &Ui::CheckBox::Click, this, &OptionsPanel::EnableVLoads_Click);

  // Only the user's moves reach the grid steps; a value written by code runs nothing.
  connect(Select_XScale_SpeedPlot, &Ui::Slider::Scroll, this, &OptionsPanel::Select_XScale_SpeedPlot_Scroll);
  connect(Select_XScale_SpeedTimeGraph, &Ui::Slider::Scroll, this, &OptionsPanel::Select_XScale_SpeedTimeGraph_Scroll);
  connect(Select_XScale_TEPlot, &Ui::Slider::Scroll, this, &OptionsPanel::Select_XScale_TEPlot_Scroll);
  connect(Select_XScale_TorquePlot, &Ui::Slider::Scroll, this, &OptionsPanel::Select_XScale_TorquePlot_Scroll);
  connect(Select_YScale_SpeedPlot, &Ui::Slider::Scroll, this, &OptionsPanel::Select_YScale_SpeedPlot_Scroll);
  connect(Select_YScale_SpeedTimeGraph, &Ui::Slider::Scroll, this, &OptionsPanel::Select_YScale_SpeedTimeGraph_Scroll);
  connect(Select_YScale_TEPlot, &Ui::Slider::Scroll, this, &OptionsPanel::Select_YScale_TEPlot_Scroll);
  connect(Select_YScale_TorquePlot, &Ui::Slider::Scroll, this, &OptionsPanel::Select_YScale_TorquePlot_Scroll);
}

// Gives the sliders a Click: a left button release on one of the eight runs its handler before the
// slider itself gets the event. The event is then passed to the base class, whose answer lets the
// slider go on and finish its own handling; returning true instead would swallow the release and
// leave the slider pressed.
bool OptionsPanel::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the cast to QMouseEvent is valid only for a mouse event.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    using Handler = void (OptionsPanel::*)();
    const std::pair<QObject*, Handler> clicks[] = {
        {Select_XScale_SpeedPlot, &OptionsPanel::Select_XScale_SpeedPlot_Click},
        {Select_XScale_SpeedTimeGraph, &OptionsPanel::Select_XScale_SpeedTimeGraph_Click},
        {Select_XScale_TEPlot, &OptionsPanel::Select_XScale_TEPlot_Click},
        {Select_XScale_TorquePlot, &OptionsPanel::Select_XScale_TorquePlot_Click},
        {Select_YScale_SpeedPlot, &OptionsPanel::Select_YScale_SpeedPlot_Click},
        {Select_YScale_SpeedTimeGraph, &OptionsPanel::Select_YScale_SpeedTimeGraph_Click},
        {Select_YScale_TEPlot, &OptionsPanel::Select_YScale_TEPlot_Click},
        {Select_YScale_TorquePlot, &OptionsPanel::Select_YScale_TorquePlot_Click}};
    for (const auto& [slider, handler] : clicks) {
      if (watched == slider) {
        (this->*handler)();
        break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
void OptionsPanel::Form_Load() {
  Ui::CentreOnScreen(this);
  // Has no effect while the program is still loading, as the function returns at once in that
  // case.
  OptionsStuff::ApplyOptionsToPanel();
}

// The close is turned into a hide and the event is refused, so the panel object and its controls
// stay alive. ApplyOptionsToPanel writes to them even when the window is not on screen.
void OptionsPanel::closeEvent(QCloseEvent* event) {
  CloseOptions_Click();
  event->ignore();
}

void OptionsPanel::Select_Options_Click() {
  const int index = Select_Options->SelectedIndex();
  // Tabs count from 1 and the pages from 0, so tab 2, "Graphs", brings OptionsPage[1] forward. An
  // index that belongs to no tab leaves the current page in front.
  if (index < 1 || index > 3) return;
  OptionsPage[index - 1]->BringToFront();
}

// LoadOptions calls ApplyOptionsToPanel itself, so the controls of this window follow without
// further work here.
void OptionsPanel::OptionsLoad_Click() { File_IO::LoadOptions(); }

// What is saved are the variables, which the handlers keep current, and not the state of the
// controls.
void OptionsPanel::OptionsSave_Click() { File_IO::SaveOptions(); }

// Nothing is undone on closing, since each handler has already written its variable.
void OptionsPanel::CloseOptions_Click() { hide(); }

// ---------------------------------------------------------------------------
// Display units.

namespace {

// The unit a list's text names: the first equal name of the quantity's names
// table, or -1 when none matches. A name beyond the quantity's unit table (the
// names and the list items disagree) counts as no match.
int chosenUnit(const Ui::ComboBox* list, DisplayQuantity q) {
  // The comparison is exact, including case. The position in the names list doubles as the unit
  // index, which the callers use to subscript the unit table; the range check on the next line is
  // what makes that subscript valid.
  const int i = static_cast<int>(OptionsStuff::Block(q).UnitNames.indexOf(list->Text()));
  return (i >= 0 && i < Units::UnitCount(q)) ? i : -1;
}

}  // namespace

// Common body of the unit handlers other than speed: on a match the quantity's
// label and block take the chosen unit's row; otherwise nothing changes.
void OptionsPanel::chooseUnit(DisplayQuantity q) {
  const int i = chosenUnit(UnitList(q), q);
  if (i < 0) return;  // the block stays; the refreshes still run
  const Units::UnitRow& row = Units::UnitTable(q)[static_cast<size_t>(i)];
  UnitLabel(q)->SetCaption(text(row.label));
  // Units::UnitBlock and OptionsStuff::UnitBlock are different types, the first with a std::string
  // suffix and the second with a QString, so the fields are copied one by one.
  const Units::UnitBlock chosen = Units::BlockForUnit(q, i);
  OptionsStuff::UnitBlock& block = OptionsStuff::Block(q);
  block.Unit = chosen.unit;
  block.Suffix = QString::fromStdString(chosen.suffix);
  // A quantity without decimals or a factor of its own keeps whatever its block already holds in
  // that field.
  if (Units::QuantityHasOwnDecimals(q)) block.Decimals = chosen.decimals;
  if (Units::QuantityHasFactor(q)) block.Factor = chosen.factor;
}

// Speed does not use chooseUnit because the six target-speed boxes hold numbers in the chosen unit
// and have to be converted with it. The steps run in a fixed order: raise the slider limits,
// convert the boxes, update the block, refresh the pages, then set the final slider limits.
void OptionsPanel::Select_SpeedUnits_Click() {
  if (GlobalStuff::Loading) return;
  RVD* main = Forms::RVD();
  OptionsStuff::UnitBlock& speed = OptionsStuff::Speed;

  GlobalStuff::SuppressCalc = true;
  const int u = chosenUnit(Select_SpeedUnits, DisplayQuantity::Speed);
  if (u >= 0) {
    // The old unit has to be read before speed.Unit is overwritten below, as both the slider limit
    // and the conversion need the old and the new one.
    const int o = speed.Unit;
    const Units::UnitRow& row = Units::UnitTable(DisplayQuantity::Speed)[static_cast<size_t>(u)];
    Label_SpeedUnits->SetCaption(text(row.label));
    // The speed controls of the main window are used from index 1 to 6, not from 0.
    for (int k = 1; k <= 6; ++k) main->Label_SPD[k]->SetCaption(text(row.suffix));

    // Make room on the target-speed sliders before any box is converted, so
    // that a converted speed fits its slider. A maximum is only ever raised here.
    if (const std::optional<int32_t> max = Units::SpeedSliderMaxBeforeConversion(o, u)) {
      for (int k = 1; k <= 6; ++k) {
        if (main->Select_Speed[k]->Max() < *max) main->Select_Speed[k]->SetMax(*max);
      }
    }
    // Each write raises the box's change handler, which calculates nothing
    // while SuppressCalc is set.
    for (int k = 1; k <= 6; ++k) {
      // An empty result leaves the text of that box untouched.
      const std::optional<std::string> converted =
          Units::ConvertSpeedBoxText(main->B_Speed[k]->Text().toStdString(), o, u);
      if (converted) main->B_Speed[k]->SetText(QString::fromStdString(*converted));
    }

    const Units::UnitBlock chosen = Units::BlockForUnit(DisplayQuantity::Speed, u);
    speed.Unit = chosen.unit;
    speed.Suffix = QString::fromStdString(chosen.suffix);
    // Speed is shown with one decimal in every unit, so chosen.decimals is not used.
    speed.Decimals = 1;
    speed.Factor = chosen.factor;
  }
  // Runs even when no unit matched; the caption is then written again from the suffix already in
  // the block.
  SpeedPlot_XUnits->SetCaption(speed.Suffix);
  // The flag covers just the changes to the boxes and is down again before the refreshes that
  // follow.
  GlobalStuff::SuppressCalc = false;

  AeroStuff::ShowAero();
  GearingStuff::CheckCurrentDirection();
  InfoStuff::FillInfoPage();

  // Here a maximum may also go down, which is possible now that the boxes hold speeds in the new
  // unit. It depends on the unit in the block, so it is applied after an unmatched text too, for
  // the unit that was kept.
  if (const std::optional<int32_t> max = Units::SpeedSliderMaxAfterSelection(speed.Unit)) {
    for (int k = 1; k <= 6; ++k) main->Select_Speed[k]->SetMax(*max);
  }
}

// The remaining unit handlers share this shape: leave while loading, let chooseUnit update the
// block, then refresh. The block comes first so that a refresh reading it finds the new unit.
// ApplyOptionsToPanel reaches them as well, by writing the text of the lists.
void OptionsPanel::Select_DistanceUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Distance);
  TyreStuff::AnalyseTyres();
  InfoStuff::FillInfoPage();
}

void OptionsPanel::Select_AreaUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Area);
  AeroStuff::ShowAero();
  TyreStuff::AnalyseTyres();
  InfoStuff::FillInfoPage();
}

void OptionsPanel::Select_PressureUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Pressure);
  TyreStuff::AnalyseTyres();
  InfoStuff::FillInfoPage();
}

void OptionsPanel::Select_MassUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Mass);
  InfoStuff::FillInfoPage();
}

// The one unit handler that both repeats the acceleration test and redraws the graphs; the redraw
// comes last so that it follows the new test.
void OptionsPanel::Select_ForceUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Force);
  AeroStuff::ShowAero();
  InfoStuff::FillInfoPage();
  GearingStuff::RunAccelerationTest();  // enabled or not
  GearingStuff::DrawGraphs();
}

void OptionsPanel::Select_StiffnessUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Stiffness);
  TyreStuff::AnalyseTyres();
}

void OptionsPanel::Select_AccUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Acc);
  InfoStuff::FillInfoPage();
  GearingStuff::RunAccelerationTest();  // enabled or not
}

void OptionsPanel::Select_PowerUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Power);
  InfoStuff::FillInfoPage();
  InfoStuff::DrawTorquePowerPlot();
}

// Beyond the info page and the torque and power plot, a new torque unit also runs the gearing
// calculation again.
void OptionsPanel::Select_TorqueUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::Torque);
  InfoStuff::FillInfoPage();
  InfoStuff::DrawTorquePowerPlot();
  GearingStuff::CheckCurrentDirection();
}

void OptionsPanel::Select_P2WUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::P2W);
  InfoStuff::FillInfoPage();
}

void OptionsPanel::Select_T2WUnits_Click() {
  if (GlobalStuff::Loading) return;
  chooseUnit(DisplayQuantity::T2W);
  InfoStuff::FillInfoPage();
}

// ---------------------------------------------------------------------------
// Switches and rev options.

void OptionsPanel::AccelerationTestingEnable_Click() {
  // Unlike the unit handlers, this one does not look at GlobalStuff::Loading, and neither do the
  // switch and slider handlers below.
  RVD* main = Forms::RVD();
  if (AccelerationTestingEnable->Value() == 1) {
    main->ShowAcc->show();
    // Set before CheckCurrentDirection is called, so that the calculation already sees the test as
    // enabled.
    OptionsStuff::AccTesting = true;
    main->Select_Graphs->SetLocked(false);
    GearingStuff::CheckCurrentDirection();
  } else {
    // Switching off runs no new calculation; it hides the ShowAcc control, clears the graph
    // selection and locks the list so that none can be picked.
    main->ShowAcc->hide();
    OptionsStuff::AccTesting = false;
    main->Select_Graphs->SetText(QString());  // no graph selected, none switched
    main->Select_Graphs->SetLocked(true);
  }
}

void OptionsPanel::RevLimitEnable_Click() {
  OptionsStuff::RevLimit = RevLimitEnable->Value() == 1;
  GearingStuff::CheckCurrentDirection();
}

// RevsMax true stands for the "Peak Power" choice and false for "Redline", as RevsR_Click shows.
void OptionsPanel::RevsP_Click() {
  OptionsStuff::RevsMax = true;
  GearingStuff::CheckCurrentDirection();
}

void OptionsPanel::RevsR_Click() {
  OptionsStuff::RevsMax = false;
  GearingStuff::CheckCurrentDirection();
}

// CustomRevs is left alone, so the last fixed number stays in the variable while the automatic
// mode is on.
void OptionsPanel::RC_Auto_Click() {
  OptionsStuff::AutoRevs = true;
  RC_FixedVal->setEnabled(false);
  RevLimitEnable->setEnabled(true);
  GearingStuff::CheckCurrentDirection();
}

void OptionsPanel::RC_Fixed_Click() {
  OptionsStuff::AutoRevs = false;
  RC_FixedVal->setEnabled(true);
  RevLimitEnable->setEnabled(false);  // its tick and RevLimit stay as they are
  // The number is taken from the box at the moment of the choice, replacing whatever CustomRevs
  // held. ApplyOptionsToPanel has to fill the box first for this reason.
  OptionsStuff::CustomRevs = wholeNumber(RC_FixedVal->Text());
  GearingStuff::CheckCurrentDirection();
}

void OptionsPanel::RC_FixedVal_Change() {
  // Text with no leading number, an emptied box included, gives 0. Halves go to the even
  // neighbour: "62.5" gives 62 and "63.5" gives 64.
  OptionsStuff::CustomRevs = wholeNumber(RC_FixedVal->Text());
  GearingStuff::CheckCurrentDirection();
}

// This and the five line and style switches only change what is drawn, so they redraw the graphs
// without a new calculation. A value other than 1 counts as off.
void OptionsPanel::EnablePowerLine_Click() {
  OptionsStuff::PowerLine = EnablePowerLine->Value() == 1;
  GearingStuff::DrawGraphs();
}

void OptionsPanel::EnableTorqueLine_Click() {
  OptionsStuff::TorqueLine = EnableTorqueLine->Value() == 1;
  GearingStuff::DrawGraphs();
}

void OptionsPanel::EnableRedline_Click() {
  OptionsStuff::Redline = EnableRedline->Value() == 1;
  GearingStuff::DrawGraphs();
}

void OptionsPanel::EnableAltGraph_Click() {
  OptionsStuff::AltGraphStyle = EnableAltGraph->Value() == 1;
  GearingStuff::DrawGraphs();
}

void OptionsPanel::EnableEngineTorque_Click() {
  OptionsStuff::EngineTorque = EnableEngineTorque->Value() == 1;
  GearingStuff::DrawGraphs();
}

void OptionsPanel::EnableVLoads_Click() {
  OptionsStuff::VLoads = EnableVLoads->Value() == 1;
  GearingStuff::DrawGraphs();
}

// Grid steps: the Click and the Scroll handler of a slider do the same; each redraws the graphs.
void OptionsPanel::Select_XScale_SpeedPlot_Click() {
  // A drag gets here through Scroll while the slider moves and again through eventFilter when the
  // button is released, so a single drag can redraw several times.
  OptionsStuff::XScale_SpeedPlot = Select_XScale_SpeedPlot->Value();
  GearingStuff::DrawGraphs();
}
void OptionsPanel::Select_XScale_SpeedPlot_Scroll() { Select_XScale_SpeedPlot_Click(); }

void OptionsPanel::Select_XScale_SpeedTimeGraph_Click() {
  OptionsStuff::XScale_SpeedTimeGraph = Select_XScale_SpeedTimeGraph->Value();
  GearingStuff::DrawGraphs();
}
void OptionsPanel::Select_XScale_SpeedTimeGraph_Scroll() { Select_XScale_SpeedTimeGraph_Click(); }

void OptionsPanel::Select_XScale_TEPlot_Click() {
  OptionsStuff::XScale_TEPlot = Select_XScale_TEPlot->Value();
  GearingStuff::DrawGraphs();
}
void OptionsPanel::Select_XScale_TEPlot_Scroll() { Select_XScale_TEPlot_Click(); }

void OptionsPanel::Select_XScale_TorquePlot_Click() {
  OptionsStuff::XScale_TorquePlot = Select_XScale_TorquePlot->Value();
  GearingStuff::DrawGraphs();
}
void OptionsPanel::Select_XScale_TorquePlot_Scroll() { Select_XScale_TorquePlot_Click(); }

void OptionsPanel::Select_YScale_SpeedPlot_Click() {
  OptionsStuff::YScale_SpeedPlot = Select_YScale_SpeedPlot->Value();
  GearingStuff::DrawGraphs();
}
void OptionsPanel::Select_YScale_SpeedPlot_Scroll() { Select_YScale_SpeedPlot_Click(); }

void OptionsPanel::Select_YScale_SpeedTimeGraph_Click() {
  OptionsStuff::YScale_SpeedTimeGraph = Select_YScale_SpeedTimeGraph->Value();
  GearingStuff::DrawGraphs();
}
void OptionsPanel::Select_YScale_SpeedTimeGraph_Scroll() { Select_YScale_SpeedTimeGraph_Click(); }

void OptionsPanel::Select_YScale_TEPlot_Click() {
  // The step is converted to 16 bits before it is stored. The slider ends at 5000, well below the
  // 16-bit limit of 32767, so the number itself does not change.
  OptionsStuff::YScale_TEPlot = NumText::RoundToInt16(Select_YScale_TEPlot->Value());
  GearingStuff::DrawGraphs();
}
void OptionsPanel::Select_YScale_TEPlot_Scroll() { Select_YScale_TEPlot_Click(); }

void OptionsPanel::Select_YScale_TorquePlot_Click() {
  // Converted to 16 bits like the tractive effort step; the largest value here is 2500.
  OptionsStuff::YScale_TorquePlot = NumText::RoundToInt16(Select_YScale_TorquePlot->Value());
  GearingStuff::DrawGraphs();
}
void OptionsPanel::Select_YScale_TorquePlot_Scroll() { Select_YScale_TorquePlot_Click(); }

// ---------------------------------------------------------------------------
void OptionsStuff::ApplyOptionsToPanel() {
  // Leaves before anything is touched, so during loading the unit indices are not corrected
  // either. Callers that need the controls filled have to call again once loading is over.
  if (GlobalStuff::Loading) return;
  ::OptionsPanel* w = Forms::OptionsPanel();

  // An index outside its table (a damaged options file) is taken as the first
  // unit, for all twelve before any handler's refreshes read them.
  for (DisplayQuantity q : Units::kAllQuantities) Block(q).Unit = Units::NormaliseUnitIndex(q, Block(q).Unit);

  // Units: the label of the current unit, then the list's entry, which runs the
  // unit's handler with the old unit equal to the new one.
  for (DisplayQuantity q : Units::kAllQuantities) {
    // A reference to the live block: the handler started by SetText below writes to this same
    // block.
    UnitBlock& block = Block(q);
    // Without a label for this quantity and unit the caption stays as it is.
    if (const std::optional<std::string_view> label = Units::PanelLabelOnApply(q, block.Unit))
      w->UnitLabel(q)->SetCaption(text(*label));
    // The names list can be shorter than the unit table, so an index valid in the table is checked
    // against the names as well. If it has no name, the list keeps its entry and its handler is
    // not run from here.
    if (block.Unit < block.UnitNames.size()) w->UnitList(q)->SetText(block.UnitNames[block.Unit]);
  }

  // Switches: each control takes its variable's state; a write that changes a
  // control runs that control's handler.
  w->EnablePowerLine->SetValue(PowerLine ? 1 : 0);
  w->EnableTorqueLine->SetValue(TorqueLine ? 1 : 0);
  w->EnableRedline->SetValue(Redline ? 1 : 0);
  w->EnableAltGraph->SetValue(AltGraphStyle ? 1 : 0);
  w->EnableEngineTorque->SetValue(EngineTorque ? 1 : 0);
  w->EnableVLoads->SetValue(VLoads ? 1 : 0);
  if (RevsMax) {
    w->RevsP->SetValue(true);
  } else {
    w->RevsR->SetValue(true);
  }
  // Set before the rev calculation choice, whose handlers enable or disable this check box without
  // altering its tick.
  w->RevLimitEnable->SetValue(RevLimit ? 1 : 0);
  if (AutoRevs) {
    w->RC_Auto->SetValue(true);
  } else {
    // The text must be written before RC_Fixed is chosen, because RC_Fixed_Click reads CustomRevs
    // back from the box. With 6500 loaded and 7000 still in the box, the other order would first
    // set CustomRevs to 7000 and then write that 7000 as the text, losing the loaded number.
    w->RC_FixedVal->SetText(QString::number(CustomRevs));
    w->RC_Fixed->SetValue(true);
  }
  // If this changes the tick, the handler also shows or hides the ShowAcc control and unlocks or
  // locks the graph list in the main window.
  w->AccelerationTestingEnable->SetValue(AccTesting ? 1 : 0);

  // Grid steps: no handler runs for a value written by code. A slider shows a
  // step outside its range at its nearest end; the variable keeps its value.
  w->Select_XScale_SpeedPlot->SetValue(XScale_SpeedPlot);
  w->Select_XScale_TorquePlot->SetValue(XScale_TorquePlot);
  // This slider ends at 20, so a loaded step of 30 is shown at 20 while XScale_TEPlot remains 30
  // until the user moves or clicks the slider.
  w->Select_XScale_TEPlot->SetValue(XScale_TEPlot);
  w->Select_XScale_SpeedTimeGraph->SetValue(XScale_SpeedTimeGraph);
  w->Select_YScale_SpeedPlot->SetValue(YScale_SpeedPlot);
  w->Select_YScale_TorquePlot->SetValue(YScale_TorquePlot);
  w->Select_YScale_TEPlot->SetValue(YScale_TEPlot);
  w->Select_YScale_SpeedTimeGraph->SetValue(YScale_SpeedTimeGraph);
}
