/*
 * Builds the language window and carries a chosen language into the running program. Form_Load
 * fills the list, and a click on a name leads to ChangeLanguage, which finds, reads and checks the
 * language file before handing its lines to ApplyLines. ApplyLines walks the table of language
 * lines in order, passes the targets to LanguageTexts, and refills lists as soon as the last line
 * they depend on has been written. Selections are carried over by position, because their texts
 * change with the language.
 */
#include "lang/language_selection.h"

#include <QCloseEvent>

#include <array>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "lang/calc/language_file.h"
#include "lang/calc/language_lines.h"
#include "lang/language_list.h"
#include "lang/language_texts.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "model/tyre_stuff.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"
#include "ui/whole_file.h"
#include "units/options_panel.h"
#include "units/options_stuff.h"

namespace {

constexpr int kClientWidth = 4200;   // twips
constexpr int kClientHeight = 2040;  // twips

// Centred in height like the values beside them, so each row's texts stand level.
Ui::Label* rightAligned(Ui::Label* label) {
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

LanguageSelection::LanguageSelection() {
  setObjectName(QStringLiteral("LanguageSelection"));
  setWindowTitle(QStringLiteral("Language Selection"));
  setFixedSize(Ui::Px(kClientWidth), Ui::Px(kClientHeight));

  const char* captions[3] = {"Current language:", "Select your language:", "Author:"};
  for (int i = 0; i < 3; ++i) {
    LanguageLabel[i] = rightAligned(
        new Ui::Label(this, Ui::IndexedName("LanguageLabel", i), QString::fromUtf8(captions[i])));
    // The row tops fall at 120, 600 and 1080 twips, the same tops as the value controls placed in
    // the right-hand column below.
    Ui::Place(LanguageLabel[i], 120, 120 + 480 * i, 2055, 255);
  }
  LanguageNow = new Ui::Label(this, QStringLiteral("LanguageNow"), QStringLiteral("English"));
  Ui::Place(LanguageNow, 2400, 120, 1575, 255);
  LanguageList = new Ui::ComboBox(this, QStringLiteral("LanguageList"));
  Ui::Place(LanguageList, 2400, 600, 1695, 315);
  // The starting text comes from entry 1 of the line table, so it holds until a language file has
  // been applied.
  LanguageAuthor = new Ui::Label(this, QStringLiteral("LanguageAuthor"),
                                 QString::fromStdString(LangLines::Lines()[1].english));
  Ui::Place(LanguageAuthor, 2400, 1080, 1575, 255);
  // Qt shows a doubled ampersand as one; a single one would turn the next character into a
  // keyboard shortcut.
  SaveLanguage = new QPushButton(QStringLiteral("Save && Close"), this);
  SaveLanguage->setObjectName(QStringLiteral("SaveLanguage"));
  Ui::Place(SaveLanguage, 2400, 1560, 1695, 375);
  setTabOrder(LanguageList, SaveLanguage);

  // The constructor leaves the list empty. This connection has to exist before Form_Load selects
  // the stored name, because the click handler is what applies it.
  connect(LanguageList, &Ui::ComboBox::Click, this, &LanguageSelection::LanguageList_Click);
  connect(SaveLanguage, &QPushButton::clicked, this, &LanguageSelection::SaveLanguage_Click);
}

LanguageSelection::~LanguageSelection() = default;

void LanguageSelection::Form_Load() { File_IO::LoadLanguageList(); }

void LanguageSelection::LanguageList_Click() { ChangeLanguage(); }

void LanguageSelection::SaveLanguage_Click() {
  File_IO::SaveLanguageChoice();
  hide();
  RVD* main = Forms::RVD();  // modeless, without owner
  main->show();
  main->raise();
  main->activateWindow();
}

void LanguageSelection::closeEvent(QCloseEvent* event) {
  event->accept();
  // The next use creates the window anew, reading the list again.
  Forms::DiscardLanguageSelection(this);
  // Deletion is put off to the event loop, since Qt is still inside this object's event handler
  // here.
  deleteLater();
  // The existence test comes first, so closing this window does not ask for a main window that is
  // not there.
  if (Forms::RVDExists() && Forms::RVD()->isHidden()) Forms::RVD()->show();
}

// Nothing is changed until the name, the file and its line count have passed their checks, so
// after a failure the program keeps its present texts and one message is shown. The name becomes
// part of the file name: "English" leads to language_English.txt in the start-up folder.
void LanguageSelection::ChangeLanguage() {
  const QString name = LanguageList->Text();
  const QString path = GlobalStuff::StartFolder + QStringLiteral("language_") + name + QStringLiteral(".txt");
  const QString missing = QStringLiteral("The language file cannot be found: ") + path;
  // A name that could reach outside the start-up folder names no language file.
  if (!LangFile::IsSafeLanguageName(name.toStdString()) || GlobalStuff::FileExists(path) != 1) {
    Ui::MsgBox(missing);
    return;
  }
  // A file that cannot be read, or is far too long to be a language file,
  // counts as missing.
  const Ui::FileRead file = Ui::ReadWholeFile(path, Ui::FileKind::LanguageFile);
  if (!file.ok() || file.bytes.isEmpty()) {
    Ui::MsgBox(missing);
    return;
  }
  const QByteArray& bytes = file.bytes;
  const LangFile::LanguageFileResult read =
      LangFile::ReadLanguageFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  if (!read.ok) {
    Ui::MsgBox(QStringLiteral("Language file does not have the correct number of lines. Loading failed."));
    return;
  }
  LanguageApply::ApplyLines(read.lines);
}

// ---------------------------------------------------------------------------
namespace LanguageApply {

namespace {

// Position of the last entry of `names` equal to `text`; 0 when none is.
template <size_t N>
int lastPosition(const QString (&names)[N], const QString& text) {
  // With the names A, B, A the text A gives 2. A result of 0 can mean the first entry or no match,
  // so an unknown text falls back to the first entry when the list is refilled.
  int found = 0;
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) found = static_cast<int>(i);
  return found;
}

// The preset editor's two drivetrain lists, refilled with no selection.
void refillDrivetrainLists() {
  QWidget* presets = LanguageTexts::WindowFor(LangLines::Window::Presets);
  if (!presets) return;
  for (const char* name : {"NewDrivetrain", "EditDrivetrain"}) {
    auto* list = presets->findChild<Ui::ComboBox*>(QLatin1String(name));
    // The lists are looked up by object name, so renaming one of these controls in the preset
    // window would silently leave its old entries in place.
    if (!list) continue;
    list->Clear();
    for (const QString* dt : {&InfoStuff::TextFWD, &InfoStuff::TextRWD, &InfoStuff::TextAWD}) list->AddItem(*dt);
  }
}

void refillTyreLists(int position) {
  RVD* main = Forms::RVD();
  main->Select_Tyres->Clear();
  main->Select_Tyres2->Clear();
  for (const QString& tyre : TyreStuff::TyreTypeNames) {
    main->Select_Tyres->AddItem(tyre);
    main->Select_Tyres2->AddItem(tyre);
  }
  // The position must have been taken with the old names. Only the first list gets its text set
  // here; the second is just refilled.
  main->Select_Tyres->SetText(TyreStuff::TyreTypeNames[position]);
}

// Same pattern as the tyre list: the position was found under the old names and now picks the
// translated name in the same place.
void refillGraphList(int position) {
  RVD* main = Forms::RVD();
  main->Select_Graphs->Clear();
  for (const QString& graph : GearingStuff::GraphNames) main->Select_Graphs->AddItem(graph);
  main->Select_Graphs->SetText(GearingStuff::GraphNames[position]);
}

// A unit list, refilled from its names and set to the quantity's unit; a
// unit index outside the list leaves it without a selection and runs nothing.
void refillUnitList(Units::DisplayQuantity q) {
  Ui::ComboBox* list = Forms::OptionsPanel()->UnitList(q);
  const OptionsStuff::UnitBlock& block = OptionsStuff::Block(q);
  list->Clear();
  for (const QString& unitName : block.UnitNames) list->AddItem(unitName);
  if (block.Unit >= 0 && block.Unit < block.UnitNames.size()) list->SetText(block.UnitNames[block.Unit]);
}

}  // namespace

void ApplyLines(const std::vector<std::string>& lines) {
  const std::vector<LangLines::Line>& table = LangLines::Lines();
  // Refuses a wrong count before any text is touched. The line numbers in the table index this
  // vector directly, so they must stay below the table's size.
  if (lines.size() != table.size()) return;
  const std::vector<LangLines::UnitNameLines>& unitTables = LangLines::UnitNameTables();
  std::array<std::string, LangLines::kAboutLines> about;
  int tyrePosition = 0;
  int graphPosition = 0;
  for (const LangLines::Line& line : table) {
    const int n = line.number;
    if (n == 64) tyrePosition = lastPosition(TyreStuff::TyreTypeNames, Forms::RVD()->Select_Tyres->Text());
    if (n == 70) graphPosition = lastPosition(GearingStuff::GraphNames, Forms::RVD()->Select_Graphs->Text());

    const std::string& raw = lines[static_cast<size_t>(n)];
    const QString text = QString::fromStdString(raw);
    for (const LangLines::Target& target : line.targets) {
      if (target.kind == LangLines::Kind::AboutPart) {
        // Parts of the about text are only collected here, without prefix or suffix, and joined
        // once the last one has arrived.
        about[static_cast<size_t>(target.index)] = raw;
      } else {
        LanguageTexts::SetTarget(target, text);
      }
    }

    // These line numbers are tied to the order of the table. If lines are inserted there, they
    // must move along, or a list is rebuilt while some of its names are still in the old language.
    if (n == 41) refillDrivetrainLists();
    if (n == 68) refillTyreLists(tyrePosition);
    if (n == 72) refillGraphList(graphPosition);
    // First line plus count minus one is the last line of the block: a block of 5 lines starting
    // at 100 is complete at 104.
    if (n == LangLines::kAboutFirstLine + LangLines::kAboutLines - 1)
      Forms::RVD()->AboutRVD->SetCaption(QString::fromStdString(LangLines::ComposeAbout(about)));
    for (size_t q = 0; q < unitTables.size(); ++q) {
      // One index serves both tables, so the unit name tables and kAllQuantities must keep the
      // same order; otherwise one quantity's list would be refilled when another's names are
      // finished.
      if (n == unitTables[q].first + unitTables[q].count - 1) refillUnitList(Units::kAllQuantities[q]);
    }
  }
  // These two come last because they should work with the finished set of texts, not a mixture of
  // two languages.
  InfoStuff::FillInfoPage();
  GearingStuff::CheckCurrentDirection();
}

}  // namespace LanguageApply
