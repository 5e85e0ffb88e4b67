/*
 * Writes single language lines to the places where they are shown or kept. SetTarget adds the
 * prefix and suffix, then either stores the result in a program-wide string found through the
 * registry, or finds a window by its tag and a control in it by object name. The kind of target
 * and the control's class decide which setter is called. A lookup that fails ends in a null
 * pointer and the line is skipped without a message, so a misspelt name shows up only as an
 * untranslated text.
 */
#include "lang/language_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QTabBar>
#include <QTextDocument>

#include <map>
#include <functional>

#include "app/custom_presets.h"
#include "app/document_texts.h"
#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "lang/language_selection.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "model/tyre_stuff.h"
#include "ui/controls.h"
#include "units/file_io.h"
#include "units/options_panel.h"
#include "units/options_stuff.h"
#include "units/unit_conv.h"

namespace LanguageTexts {

// The return after the switch covers a value outside the listed tags, so callers have to test for
// null in any case.
QWidget* WindowFor(LangLines::Window window) {
  switch (window) {
    case LangLines::Window::Main: return Forms::RVD();
    case LangLines::Window::Options: return Forms::OptionsPanel();
    case LangLines::Window::Language: return Forms::LanguageSelection();
    case LangLines::Window::Presets: return Forms::CustomPresets();
    case LangLines::Window::Converter: return Forms::UnitConv();
    case LangLines::Window::Text: return nullptr;
  }
  return nullptr;
}

namespace {

using TextLookup = std::function<QString*(int index)>;

// Accepts only a negative index, the mark for a text that is not a table. The string is captured
// by reference, so the caller gets the live variable to write to; it must last as long as the
// registry, which holds for the static strings entered below.
TextLookup single(QString& s) {
  return [&s](int index) { return index < 0 ? &s : nullptr; };
}
// The size is taken from the array's type, so it follows when a table grows: an array of 5 accepts
// 0 to 4 and gives null for -1 or 5.
template <size_t N>
TextLookup table(QString (&a)[N]) {
  return [&a](int index) { return index >= 0 && static_cast<size_t>(index) < N ? &a[index] : nullptr; };
}
// The list is looked up at each call, not when the registry is built, so its current length
// counts. The returned pointer leads into the list and is good only until that list is changed.
TextLookup unitNames(int quantity) {
  return [quantity](int index) -> QString* {
    QStringList& names = OptionsStuff::Blocks[quantity].UnitNames;
    return index >= 0 && index < names.size() ? &names[index] : nullptr;
  };
}

// Built at the first call and kept from then on, so it does not depend on the order in which
// global objects are set up. The keys must be spelled exactly like the target names in the table
// of language lines.
const std::map<std::string, TextLookup>& registry() {
  static const std::map<std::string, TextLookup> texts = [] {
    using namespace PresetTexts;
    std::map<std::string, TextLookup> m = {
        {"TitleOpenSettings", single(File_IO::TitleOpenSettings)},
        {"FilterSettings", single(File_IO::FilterSettings)},
        {"TitleSaveSettings", single(File_IO::TitleSaveSettings)},
        {"MsgCarNotSupported", single(File_IO::MsgCarNotSupported)},
        {"MsgTryCustomPresets", single(File_IO::MsgTryCustomPresets)},
        {"TitleLoadPreset", single(File_IO::TitleLoadPreset)},
        {"TitleSavePreset", single(File_IO::TitleSavePreset)},
        {"MsgNoOptionsFile", single(File_IO::MsgNoOptionsFile)},
        {"MsgManual", single(GlobalStuff::MsgManual)},
        {"TextFront", single(InfoStuff::TextFront)},
        {"TextRear", single(InfoStuff::TextRear)},
        {"TextFWD", single(InfoStuff::TextFWD)},
        {"TextRWD", single(InfoStuff::TextRWD)},
        {"TextAWD", single(InfoStuff::TextAWD)},
        {"TyreTypeNames", table(TyreStuff::TyreTypeNames)},
        {"GraphNames", table(GearingStuff::GraphNames)},
        {"GearNames", table(GearingStuff::GearNames)},
        {"RpmSuffix", single(GearingStuff::RpmSuffix)},
        {"MsgGearing", table(GearingStuff::MsgGearing)},
        {"MsgSpeedOrder", single(GearingStuff::MsgSpeedOrder)},
        {"AccTableHeads", table(GearingStuff::AccTableHeads)},
        {"AccTableHeadLoads", single(GearingStuff::AccTableHeadLoads)},
        {"LabelFrontWheelTyreSize", single(LabelFrontWheelTyreSize)},
        {"LabelWheelTyreSize", single(LabelWheelTyreSize)},
        {"MsgNameUsed", single(MsgNameUsed)},
        {"MsgPresetLimit", single(MsgPresetLimit)},
        {"MsgNoName", single(MsgNoName)},
        {"MsgNoBaseCar", single(MsgNoBaseCar)},
        {"MsgBadPower", single(MsgBadPower)},
        {"MsgBadPowerRPM", single(MsgBadPowerRPM)},
        {"MsgBadTorque", single(MsgBadTorque)},
        {"MsgBadTorqueRPM", single(MsgBadTorqueRPM)},
        {"MsgIdleTooLow", single(MsgIdleTooLow)},
        {"MsgIdleTooHigh", single(MsgIdleTooHigh)},
        {"MsgNoDrivetrain", single(MsgNoDrivetrain)},
        {"MsgNoGears", single(MsgNoGears)},
        {"MsgBadMass", single(MsgBadMass)},
        {"MsgBadUnsprungMass", single(MsgBadUnsprungMass)},
        {"MsgDistTooLow", single(MsgDistTooLow)},
        {"MsgDistTooHigh", single(MsgDistTooHigh)},
        {"MsgBadCd", single(MsgBadCd)},
        {"MsgBadFTyreWidth", single(MsgBadFTyreWidth)},
        {"MsgBadFTyreProfile", single(MsgBadFTyreProfile)},
        {"MsgBadFRimSize", single(MsgBadFRimSize)},
        {"MsgBadRTyreWidth", single(MsgBadRTyreWidth)},
        {"MsgBadRTyreProfile", single(MsgBadRTyreProfile)},
        {"MsgBadRRimSize", single(MsgBadRRimSize)},
        {"MsgBadFTrack", single(MsgBadFTrack)},
        {"MsgBadRTrack", single(MsgBadRTrack)},
        {"MsgBadWheelbase", single(MsgBadWheelbase)},
        {"MsgPresetAdded", single(MsgPresetAdded)},
        {"MsgPresetUpdated", single(MsgPresetUpdated)},
    };
    // The counter pairs the first unit name table with Blocks[0], the second with Blocks[1] and so
    // on, so both must keep the same order. A name already entered above would keep its first
    // lookup, because emplace does not overwrite.
    int quantity = 0;
    for (const LangLines::UnitNameLines& t : LangLines::UnitNameTables()) m.emplace(t.name, unitNames(quantity++));
    return m;
  }();
  return texts;
}

QObject* findControl(QWidget* window, const QString& name) {
  // findChild searches only below the window, so a target that names the window itself has to be
  // matched here.
  if (window->objectName() == name) return window;
  return window->findChild<QObject*>(name);
}

// Tries the known classes in turn, as each has its own setter. Ui::Label comes before the plain
// QLabel, so that its own SetCaption receives the value. A control of another class is left as it
// is.
void setCaption(QObject* control, const QString& value) {
  if (auto* label = qobject_cast<Ui::Label*>(control)) {
    label->SetCaption(value);
  } else if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(value);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(value);
  } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    frame->setTitle(value);
  } else if (auto* plain = qobject_cast<QLabel*>(control)) {
    plain->setText(value);
  }
}

// Tooltips guess rich text: one that looks like markup is shown escaped, as typed.
QString plainToolTip(const QString& value) {
  if (!Qt::mightBeRichText(value)) return value;
  // The paragraph tag makes Qt treat the result as rich text, so the escaped characters are shown
  // as typed: <b> is escaped to &lt;b&gt; and appears as <b> again. The pre style keeps spaces and
  // line breaks.
  return QStringLiteral("<p style='white-space:pre'>") + value.toHtmlEscaped() + QStringLiteral("</p>");
}

void setToolTip(QObject* control, const QString& value) {
  // A QAction is not a QWidget, so menu entries need a branch of their own.
  if (auto* action = qobject_cast<QAction*>(control)) {
    action->setToolTip(plainToolTip(value));
  } else if (auto* widget = qobject_cast<QWidget*>(control)) {
    widget->setToolTip(plainToolTip(value));
  }
}

}  // namespace

// Gives null for an unknown name and also when the lookup refuses the index, such as -1 for a
// table or 0 for a single text.
QString* TextFor(const std::string& name, int index) {
  const auto& texts = registry();
  const auto it = texts.find(name);
  return it == texts.end() ? nullptr : it->second(index);
}

void SetTarget(const LangLines::Target& target, const QString& line) {
  using LangLines::Kind;
  const QString value = QString::fromStdString(target.prefix) + line + QString::fromStdString(target.suffix);
  // Program-wide texts and about parts are dealt with before WindowFor is called, as they belong
  // to no window and should not cause one to be created.
  if (target.kind == Kind::Text) {
    if (QString* text = TextFor(target.name, target.index)) *text = value;
    return;
  }
  if (target.kind == Kind::AboutPart) return;  // the about text is put together from all its lines
  QWidget* window = WindowFor(target.window);
  if (!window) return;
  // A title belongs to the window itself, so it is set before any control is looked for.
  if (target.kind == Kind::Title) {
    window->setWindowTitle(value);
    return;
  }
  QObject* control = findControl(window, QString::fromStdString(target.ObjectName()));
  if (!control) return;
  switch (target.kind) {
    case Kind::Caption: setCaption(control, value); break;
    case Kind::ToolTip: setToolTip(control, value); break;
    case Kind::Tab:
      // Tab targets count from 1 and QTabBar from 0: index 1 sets tab 0, and with 4 tabs index 5
      // is skipped.
      if (auto* tabs = qobject_cast<QTabBar*>(control); tabs && target.index >= 1 && target.index <= tabs->count())
        tabs->setTabText(target.index - 1, value);
      break;
    default: break;
  }
}

}  // namespace LanguageTexts
