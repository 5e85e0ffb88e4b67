/*
 * Builds the main window, sets up the program's data and texts, and shuts everything down. The
 * constructor creates the widgets and connects their signals; Form_Load then fills the lists, sets
 * the English texts and loads options and language, in an order where later steps build on earlier
 * ones. The menu and list handlers switch pages and graphs or open the secondary windows, which
 * Forms creates on first access. Closing by menu and closing by window event meet in Form_Unload,
 * which restores the decimal symbol, destroys the secondary windows and ends the event loop.
 */
#include "app/rvd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

#include "app/custom_presets.h"
#include "app/document_texts.h"
#include "app/forms.h"
#include "app/locale_guard.h"
#include "gearing/gearing_stuff.h"
#include "lang/calc/language_lines.h"
#include "lang/language_list.h"
#include "lang/language_selection.h"
#include "model/aero_stuff.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "model/tyre_stuff.h"
#include "ui/artwork.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"
#include "units/file_io.h"
#include "units/options_panel.h"
#include "units/options_stuff.h"

namespace {

// The client area leaves a margin of 120 twips right of and below the pages: 120 + 9660 = 9780 of
// 9900 across, and 1275 + 7980 = 9255 of 9375 down. A change to the page rectangle in buildTopArea
// needs a matching change here.
constexpr int kClientWidth = 9900;   // twips
constexpr int kClientHeight = 9375;  // twips
// The list starts at 8160, so 8160 + 1620 = 9780, which is also the right edge of the pages.
constexpr int kCarListWidth = 1620;  // twips

// Tab stops of the acceleration table, in dialog units.
const std::vector<int> kAccTableTabStops = {28, 84, 132, 152, 200, 244, 280, 328, 364};

}  // namespace

QString RVD::DefaultAboutText() {
  // The language lines of the about text, without the build note that only a
  // language file puts under the version line.
  const auto& lines = LangLines::Lines();
  const auto line = [&lines](int n) { return QString::fromStdString(lines[static_cast<size_t>(n)].english); };
  const QString paragraphBreak = QStringLiteral("\r\n\r\n");
  QString about = line(LangLines::kAboutFirstLine);
  // Starting at offset 2 skips offset 1, the build note. If kAboutLines were 5, the text would
  // join offsets 0, 2, 3 and 4, with a blank line between them.
  for (int n = LangLines::kAboutFirstLine + 2; n < LangLines::kAboutFirstLine + LangLines::kAboutLines; ++n)
    about += paragraphBreak + line(n);
  return about;
}

// Form_Load has to follow before the window is of use: the car, graph and tyre lists get their
// entries there. buildTopArea runs before the page builders because it creates the Page objects.
RVD::RVD() {
  setObjectName(QStringLiteral("RVD"));
  setWindowTitle(QStringLiteral("KDR Ravendel"));
  // 32 pixels drawn for that size; 64 and 128 from the detailed drawing.
  QIcon icon;
  Ui::AddArtwork(icon, QStringLiteral(":/icons/window_icon.png"));
  Ui::AddArtwork(icon, QStringLiteral(":/icons/window_icon_64.png"));
  setWindowIcon(icon);

  buildMenus();
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("RVD_client"));
  client->setFixedSize(Ui::Px(kClientWidth), Ui::Px(kClientHeight));
  setCentralWidget(client);
  buildTopArea(client);
  buildInfoPage();
  buildGearingPage();
  buildTyresPage();
  buildAeroPage();
  // A fixed-size window: the client area plus the menu bar.
  setFixedSize(sizeHint());
  // Connecting comes last because the widget members are nullptr until their builder has run, and
  // a connect with a null sender makes no connection.
  connectHandlers();
}

RVD::~RVD() = default;

void RVD::buildMenus() {
  // The menu owns each action it creates; the members filled from the returned pointer only refer
  // to it.
  auto item = [this](QMenu* menu, const char* objName, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(objName));
    return a;
  };
  FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  FileOpen = item(FileMenu, "FileOpen", QStringLiteral("&Open"));
  FileSave = item(FileMenu, "FileSave", QStringLiteral("&Save"));
  FileSaveAs = item(FileMenu, "FileSaveAs", QStringLiteral("Save &As"));
  FileClose = item(FileMenu, "FileClose", QStringLiteral("&Close"));
  FileExit = item(FileMenu, "FileExit", QStringLiteral("E&xit"));

  ToolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
  ToolsMenu->setObjectName(QStringLiteral("ToolsMenu"));
  ToolsCustom = item(ToolsMenu, "ToolsCustom", QStringLiteral("Custom &Presets"));
  ToolsCustom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  ToolsOptions = item(ToolsMenu, "ToolsOptions", QStringLiteral("&Options"));
  // Ctrl+O belongs to Options here; File Open gets no shortcut of its own.
  ToolsOptions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  ToolsLanguage = item(ToolsMenu, "ToolsLanguage", QStringLiteral("Select &Language"));

  HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
  HelpUsage = item(HelpMenu, "HelpUsage", QStringLiteral("&Manual"));
}

void RVD::buildTopArea(QWidget* client) {
  KDRLogo = new Ui::ImageBox(client, QStringLiteral("KDRLogo"), true);
  Ui::Place(KDRLogo, 360, 120, 1500, 525);
  KDRLogo->SetPicture(Ui::Artwork(QStringLiteral(":/pictures/kdr_logo.png")));
  KDRLogo->setToolTip(QStringLiteral("Kedrasim"));

  TitleImage = new Ui::ImageBox(client, QStringLiteral("TitleImage"), true);
  Ui::Place(TitleImage, 2160, 0, 4800, 750);
  TitleImage->SetPicture(Ui::Artwork(QStringLiteral(":/pictures/title.png")));
  TitleImage->setToolTip(QStringLiteral("KDR Ravendel v2.5.1 - it's what you're using"));

  RVD_version = new Ui::Label(client, QStringLiteral("RVD_version"), QStringLiteral("v2.5.3"));
  // The font is copied, changed and set back, so only this label becomes bold and italic.
  QFont versionFont = RVD_version->font();
  versionFont.setBold(true);
  versionFont.setItalic(true);
  RVD_version->setFont(versionFont);
  Ui::Place(RVD_version, 6960, 120, 1080, 255);

  Label_Car = new Ui::Label(client, QStringLiteral("Label_Car"), QStringLiteral("Select your car:"));
  QFont bold = Label_Car->font();
  bold.setBold(true);
  Label_Car->setFont(bold);
  Ui::Place(Label_Car, 8160, 120, 1620, 255);

  Select_Car = new Ui::ComboBox(client, QStringLiteral("Select_Car"));
  // 1620 twips rather than 1455: the longest car name ("Valto Coupe Boost")
  // needs that much in any readable font; the list now ends flush with the
  // pages' right edge.
  Ui::Place(Select_Car, 8160, 360, kCarListWidth, 315);

  Select_Page = new Ui::TabStrip(client, QStringLiteral("Select_Page"));
  Select_Page->setIconSize(QSize(32, 32));
  QFont italic = Select_Page->font();
  italic.setItalic(true);
  Select_Page->setFont(italic);
  // The order of the AddTab calls has to match the Page array: Select_Page_Click maps the first
  // tab to Page[0] and the fourth to Page[3].
  Select_Page->AddTab(QStringLiteral("Info"), QStringLiteral("Displays various static information about the selected car"),
                      Ui::Artwork(QStringLiteral(":/icons/tab_info.png")));
  Select_Page->AddTab(QStringLiteral("Gearing"),
                      QStringLiteral("Anaylse how engine rpms and speeds, and acceleration changes depending on gearing"),
                      Ui::Artwork(QStringLiteral(":/icons/tab_gearing.png")));
  Select_Page->AddTab(QStringLiteral("Tyres"), QStringLiteral("Analyser how the tyre deforms at different pressures and loads"),
                      Ui::Artwork(QStringLiteral(":/icons/tab_tyres.png")));
  Select_Page->AddTab(QStringLiteral("Aerodynamics"),
                      QStringLiteral("Analyse all the forces on the car caused by the vehicles aerodynamic properties"),
                      Ui::Artwork(QStringLiteral(":/icons/tab_aero.png")));
  Ui::Place(Select_Page, 120, 720, 9175, 615);

  for (int i = 0; i < 4; ++i) {
    Page[i] = new Ui::Page(client, Ui::IndexedName("Page", i));
    // All four pages share one rectangle, so a page is chosen by stacking order and not by hiding
    // the others.
    Ui::Place(Page[i], 120, 1275, 9660, 7980);
  }
  Page[0]->BringToFront();
  // The strip reaches down to 720 + 615 = 1335 while the pages begin at 1275, an overlap of 60
  // twips. BringToFront on a page would cover that part of the tabs, so the strip is raised after
  // it.
  Select_Page->raise();  // the tabs stay above the pages they overlap
}

void RVD::connectHandlers() {
  connect(Select_Car, &Ui::ComboBox::Click, this, &RVD::Select_Car_Click);
  connect(Select_Page, &Ui::TabStrip::Click, this, &RVD::Select_Page_Click);
  connect(Select_Graphs, &Ui::ComboBox::Click, this, &RVD::Select_Graphs_Click);
  connect(FileOpen, &QAction::triggered, this, &RVD::FileOpen_Click);
  connect(FileSave, &QAction::triggered, this, &RVD::FileSave_Click);
  connect(FileSaveAs, &QAction::triggered, this, &RVD::FileSaveAs_Click);
  connect(FileClose, &QAction::triggered, this, &RVD::FileClose_Click);
  connect(FileExit, &QAction::triggered, this, &RVD::FileExit_Click);
  connect(HelpUsage, &QAction::triggered, this, &RVD::HelpUsage_Click);
  connect(ToolsOptions, &QAction::triggered, this, &RVD::ToolsOptions_Click);
  connect(ToolsCustom, &QAction::triggered, this, &RVD::ToolsCustom_Click);
  connect(ToolsLanguage, &QAction::triggered, this, &RVD::ToolsLanguage_Click);

  // Tyres and Aerodynamics pages.
  connect(Select_PressureF, &Ui::Slider::Change, this, &RVD::Select_PressureF_Change);
  connect(Select_PressureF, &Ui::Slider::Scroll, this, &RVD::Select_PressureF_Scroll);
  connect(Select_PressureR, &Ui::Slider::Change, this, &RVD::Select_PressureR_Change);
  connect(Select_PressureR, &Ui::Slider::Scroll, this, &RVD::Select_PressureR_Scroll);
  connect(FrontTyreAnal, &Ui::OptionButton::Click, this, &RVD::FrontTyreAnal_Click);
  connect(RearTyreAnal, &Ui::OptionButton::Click, this, &RVD::RearTyreAnal_Click);
  connect(Select_Tyres, &Ui::ComboBox::Click, this, &RVD::Select_Tyres_Click);
  connect(Select_Tyres2, &Ui::ComboBox::Click, this, &RVD::Select_Tyres2_Click);
  connect(BlowTyres, &Ui::CheckBox::Click, this, &RVD::BlowTyres_Click);
  connect(UseSliderSpeed, &Ui::OptionButton::Click, this, &RVD::UseSliderSpeed_Click);
  connect(UseFixedSpeed, &Ui::OptionButton::Click, this, &RVD::UseFixedSpeed_Click);
  connect(Select_FrontWingAngle, &Ui::Slider::Change, this, &RVD::Select_FrontWingAngle_Change);
  connect(Select_FrontWingAngle, &Ui::Slider::Scroll, this, &RVD::Select_FrontWingAngle_Scroll);
  connect(Select_RearWingAngle, &Ui::Slider::Change, this, &RVD::Select_RearWingAngle_Change);
  connect(Select_RearWingAngle, &Ui::Slider::Scroll, this, &RVD::Select_RearWingAngle_Scroll);
  // The two speed sliders are connected here by their Scroll signal alone, unlike the pressure and
  // wing sliders, which use Change as well.
  connect(Select_AeroSpeed, &Ui::Slider::Scroll, this, &RVD::Select_AeroSpeed_Scroll);
  connect(Select_AeroSpeed_TyreTab, &Ui::Slider::Scroll, this, &RVD::Select_AeroSpeed_TyreTab_Scroll);
  connect(ZoomCPS, &Ui::ScrollBar::Change, this, &RVD::ZoomCPS_Change);
  connect(ZoomCPS, &Ui::ScrollBar::Scroll, this, &RVD::ZoomCPS_Scroll);
  connect(ZoomSideOn, &Ui::ScrollBar::Change, this, &RVD::ZoomSideOn_Change);
  connect(ZoomSideOn, &Ui::ScrollBar::Scroll, this, &RVD::ZoomSideOn_Scroll);
  connectGearingHandlers();
}

// ---------------------------------------------------------------------------
void RVD::Form_Load() {
  // Loading stays true while the lists and default texts are put in place. It is cleared before
  // ShowAero, AnalyseTyres and the loading of options and language.
  GlobalStuff::Loading = true;

  Ui::CentreOnScreen(this);

  // SwitchDecimalSeparator is a toggle, so the flag is cleared first to make the switch below go
  // towards "." and not back. This comes before InitGlobals and the later steps, so they already
  // run with the "." symbol.
  Locale::DecimalChanged = false;
  Locale::GetDecimalSeparator();
  // ForcedDecimal is still empty at the first load, so the test holds whenever a symbol was read,
  // even if that was ".". DecimalChanged then becomes true and Form_Unload knows to switch back.
  // If nothing could be read, both texts are empty and the locale is left alone.
  if (Locale::ForcedDecimal != Locale::OriginalDecimal) Locale::SwitchDecimalSeparator();

  GlobalStuff::InitGlobals();

  for (const QString& car : GlobalStuff::CarNames) Select_Car->AddItem(car);
  // The start car is picked by name and not by position, so reordering CarNames does not change
  // it.
  Select_Car->SetText(QStringLiteral("Nerra Sprint"));

  AeroStuff::InitAero();
  AeroStuff::UpdateAero();

  // Unit names: the English defaults, then the twelve unit lists of the options
  // window (the first access creates that window, hidden).
  OptionsStuff::SetEnglishUnitNames();
  for (Units::DisplayQuantity q : Units::kAllQuantities) {
    Ui::ComboBox* list = Forms::OptionsPanel()->UnitList(q);
    for (const QString& unitName : OptionsStuff::Block(q).UnitNames) list->AddItem(unitName);
  }

  // Select_Graphs_Click recognises a choice by comparing its text with GraphNames, so the list
  // entries and this array must change together.
  for (int i = 0; i < 3; ++i) GearingStuff::GraphNames[i] = QString::fromUtf8(GearingStuff::kEnglishGraphNames[i]);
  for (const QString& graph : GearingStuff::GraphNames) Select_Graphs->AddItem(graph);
  Select_Graphs->SetText(GearingStuff::GraphNames[0]);

  TyreStuff::SetTyreTypeDefaults();
  for (const QString& tyre : TyreStuff::TyreTypeNames) {
    Select_Tyres->AddItem(tyre);
    Select_Tyres2->AddItem(tyre);
  }
  Select_Tyres->SetText(TyreStuff::TyreTypeNames[0]);

  // Drivetrain names.
  InfoStuff::TextFWD = QStringLiteral("Front Wheel Drive");
  InfoStuff::TextRWD = QStringLiteral("Rear Wheel Drive");
  InfoStuff::TextAWD = QStringLiteral("All Wheel Drive");
  // The preset editor's drivetrain lists (the first access creates that window, hidden).
  for (const QString* drivetrain : {&InfoStuff::TextFWD, &InfoStuff::TextRWD, &InfoStuff::TextAWD})
    Forms::CustomPresets()->NewDrivetrain->AddItem(*drivetrain);
  // Both lists run front, rear, all, the order of the drivetrain codes 0, 1 and 2 in preset files.
  // The three texts must be set before this, and LoadCustomPreset selects an entry by the same
  // texts.
  for (const QString* drivetrain : {&InfoStuff::TextFWD, &InfoStuff::TextRWD, &InfoStuff::TextAWD})
    Forms::CustomPresets()->EditDrivetrain->AddItem(*drivetrain);

  AccelerationData->SetTabStops(kAccTableTabStops);

  // The English texts are all set before LoadLanguageList, so that a stored language replaces
  // them; the other way round, they would overwrite the translation.
  GearingStuff::SetEnglishTexts();

  GlobalStuff::MsgManual = QStringLiteral("Full PDF manual available in the same folder as this program.");
  InfoStuff::TextFront = QStringLiteral("Front");
  InfoStuff::TextRear = QStringLiteral("Rear");
  File_IO::MsgNoOptionsFile = QStringLiteral("Error: Options.ini does not exist.");
  SetDocumentEnglishTexts();

  AboutRVD->SetCaption(DefaultAboutText());

  GlobalStuff::Loading = false;

  AeroStuff::ShowAero();
  TyreStuff::AnalyseTyres();
  File_IO::LoadOptions();
  InfoStuff::LoadCarPicture();
  // The list's first use of the language window creates it, and its creation
  // reads the list too: the stored language is applied twice.
  File_IO::LoadLanguageList();

  // No language chosen yet: the language window asks first.
  if (File_IO::LanguageIndex == 0) {
    // main() reads this flag through StartsHidden() and then skips its own show(). Without it, the
    // window hidden here would appear again at once.
    startsHidden_ = true;
    hide();
    ::LanguageSelection* language = Forms::LanguageSelection();
    language->show();  // modeless, without owner
    language->raise();
    language->activateWindow();
  }
}

void RVD::Form_Unload(int16_t& cancel) {
  (void)cancel;  // closing is never refused
  // The test makes a second run harmless: an unconditional toggle would set the symbol to "."
  // again just after it was restored.
  if (Locale::DecimalChanged) Locale::SwitchDecimalSeparator();
  // The secondary windows go first, the main window last.
  Forms::DestroyLanguageSelection();
  Forms::DestroyUnitConv();
  Forms::DestroyCustomPresets();
  Forms::DestroyOptionsPanel();
  if (!unloading_) {
    // Set before close(), because the close event calls this handler again; that run finds the
    // flag set and does not call close() once more.
    unloading_ = true;
    close();  // raises this handler once more through the close event; that run changes nothing
  }
  // main() turns off quitting on the last closed window, so the event loop ends only by an
  // explicit call such as this one. After it, main() runs Forms::DestroyAll.
  QCoreApplication::quit();
}

void RVD::closeEvent(QCloseEvent* event) {
  int16_t cancel = 0;
  // Form_Unload leaves cancel at 0, so the event is accepted and Qt goes on to hide the window.
  Form_Unload(cancel);
  if (cancel != 0) {
    event->ignore();
  } else {
    event->accept();
  }
}

// Calls the unload handler directly. From there close() raises closeEvent, which runs Form_Unload
// a second time with unloading_ already set and accepts the event; then the first run goes on to
// quit().
void RVD::FileExit_Click() {
  int16_t cancel = 0;
  Form_Unload(cancel);
}

// ---------------------------------------------------------------------------
void RVD::Select_Car_Click() { GlobalStuff::LoadCar(); }

void RVD::Select_Page_Click() {
  // The index counts from 1, so the Tyres tab gives 3 and shows Page[2]. A value outside 1 to 4
  // leaves the current page in front and keeps the array access in range.
  const int index = Select_Page->SelectedIndex();
  if (index < 1 || index > 4) return;
  Page[index - 1]->BringToFront();
  Select_Page->raise();  // the tabs keep the strip they share with the page's top edge
}

// Finds the chosen text in GraphNames and shows the views that belong to its position. A text that
// matches no name leaves the visible views as they are.
void RVD::Select_Graphs_Click() {
  const QString text = Select_Graphs->Text();
  int chosen = -1;
  for (int i = 0; i < 3; ++i) {
    if (text == GearingStuff::GraphNames[i]) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) return;
  // Each of the five views is set on each choice, so one group replaces another in full: 0 shows
  // the speed and torque plots, 1 the speed-time and tractive effort plots, 2 the acceleration
  // table alone.
  SpeedPlot->setVisible(chosen == 0);
  TorquePlot->setVisible(chosen == 0);
  SpeedTimeGraph->setVisible(chosen == 1);
  TractiveEffortPlot->setVisible(chosen == 1);
  AccelerationData->setVisible(chosen == 2);
}

// MsgManual is read at the click, so a translation assigned to it after start-up is shown without
// further work here.
void RVD::HelpUsage_Click() { Ui::MsgBox(GlobalStuff::MsgManual); }

void RVD::ToolsLanguage_Click() {
  ::LanguageSelection* language = Forms::LanguageSelection();
  language->show();  // modeless, without owner
  // show() changes nothing for a window that is already open; raising and activating it brings it
  // forward when the menu item is chosen again.
  language->raise();
  language->activateWindow();
}

void RVD::ToolsOptions_Click() {
  ::OptionsPanel* options = Forms::OptionsPanel();
  // Form_Load has already created this window, hidden, to fill its unit lists, so the first click
  // here shows a window that is ready.
  options->show();  // modeless, without owner
  options->raise();
  options->activateWindow();
}

void RVD::ToolsCustom_Click() {
  ::CustomPresets* presets = Forms::CustomPresets();
  // This window also exists since Form_Load, which filled its two drivetrain lists.
  presets->show();  // modeless, without owner
  presets->raise();
  presets->activateWindow();
}
