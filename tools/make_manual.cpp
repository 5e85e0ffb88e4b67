// Builds the user manual: starts the program offscreen in a temporary folder,
// photographs its real windows and pages, and renders the manual's Markdown
// source with those pictures into a PDF.
//
//   make_manual --source docs/manual.md --picture assets/unknown.jpg
//               --language-tool <make_language_files>
//               --shots <folder for the PNGs and shots.txt> --output <the PDF>
//
// Without --shots the program is not started and the text, which then names
// no picture, is rendered alone.
//
// The pictures are named in the Markdown by their file name alone
// (![The Info page](main_info.png)); a picture the source names but the shot
// list does not take stops the build, and so does a shot that comes out blank.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "app/custom_presets.h"
#include "app/forms.h"
#include "app/rvd.h"
#include "lang/language_selection.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"
#include "units/calc/display_units.h"
#include "units/calc/unit_converter.h"
#include "units/options_panel.h"
#include "units/unit_conv.h"

namespace {

const QString kManualTitle = QStringLiteral("KDR Ravendel User Manual");

// ---------------------------------------------------------------------------
// The shots. Each entry names a picture, says in a few words the state it shows
// (written into the shot list beside the pictures, where the manual's test
// reads it), prepares the widget to photograph by bringing the program into
// that state, and reports the texts on screen that show the state was reached.
// A new window gets its picture by one more entry here.

struct Shot {
  QString name;
  QString state;
  std::function<QWidget*()> prepare;
  std::function<QString()> seen;
};

// The main window on page `tab` (1 Info, 2 Gearing, 3 Tyres, 4 Aerodynamics)
// with `car` chosen.
RVD* MainWindowAt(int tab, const QString& car) {
  RVD* w = Forms::RVD();
  if (w->Select_Car->Text() != car) w->Select_Car->SetText(car);
  w->Select_Page->SetSelectedIndex(tab);
  return w;
}

// The Gearing page in one direction with one entry of the graph list.
RVD* GearingPage(const QString& car, bool ratiosToSpeeds, int graph) {
  RVD* w = MainWindowAt(2, car);
  if (ratiosToSpeeds) {
    if (!w->Direction1->Value()) w->Direction1->SetValue(true);
  } else if (!w->Direction2->Value()) {
    w->Direction2->SetValue(true);
  }
  w->Select_Graphs->SetText(w->Select_Graphs->List(graph));
  return w;
}

void UseDistanceUnit(const QString& unit) {
  OptionsPanel* options = Forms::OptionsPanel();
  if (options->Select_DistanceUnits->Text() != unit) options->Select_DistanceUnits->SetText(unit);
}

// The Tyres page in millimetres, where a tyre's deformation of a few
// millimetres shows (in metres it rounds to 0 m).
RVD* TyresInMillimetres(const QString& car) {
  UseDistanceUnit(QStringLiteral("Millimeters"));
  RVD* w = MainWindowAt(3, car);
  if (!w->FrontTyreAnal->Value()) w->FrontTyreAnal->SetValue(true);
  return w;
}

OptionsPanel* OptionsAt(int tab) {
  OptionsPanel* w = Forms::OptionsPanel();
  w->Select_Options->SetSelectedIndex(tab);
  return w;
}

UnitConv* ConverterWithExamples() {
  UnitConv* w = Forms::UnitConv();
  w->PowerInput->SetText(QStringLiteral("150"));
  w->Select_PowerUnits->SetText(QStringLiteral("hp"));
  w->TorqueInput->SetText(QStringLiteral("200"));
  w->Select_TorqueUnits->SetText(QStringLiteral("lbf ft"));
  return w;
}

// The editor with a preset under way: a base car chosen and a name typed.
CustomPresets* PresetEditorWithExample() {
  CustomPresets* w = Forms::CustomPresets();
  w->NewCar->SetText(QStringLiteral("Valto Coupe"));
  w->NewName->SetText(QStringLiteral("Valto Coupe Turbo"));
  w->NewPower->SetText(QStringLiteral("120"));
  return w;
}

// "Name=text" pairs of what a window shows, joined by "; ".
QString Seen(std::initializer_list<std::pair<const char*, QString>> pairs) {
  QStringList parts;
  for (const auto& [name, text] : pairs) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    parts << QLatin1String(name) + QLatin1Char('=') + shown;
  }
  return parts.join(QStringLiteral("; "));
}

std::vector<Shot> Shots() {
  const QString roadCar = QStringLiteral("Nerra Sprint");
  const QString wingedCar = QStringLiteral("Strada Junior");
  auto main = [] { return Forms::RVD(); };
  auto gearingSeen = [main] {
    return Seen({{"Select_Car", main()->Select_Car->Text()}, {"Select_Graphs", main()->Select_Graphs->Text()},
                 {"Speed1", main()->Speed[1]->Caption()}});
  };
  return {
      {"main_info", "Info page, Nerra Sprint, English language file applied",
       [=] { return MainWindowAt(1, roadCar); },
       [=] { return Seen({{"Select_Car", main()->Select_Car->Text()}, {"AboutRVD", main()->AboutRVD->Caption()}}); }},
      {"main_gearing", "Gearing page, Ratios ==> Speeds, Nerra Sprint, Speed/Torque vs RPM, speeds in km/h",
       [=] { return GearingPage(roadCar, true, 0); }, gearingSeen},
      {"main_gearing_time", "Gearing page, Ratios ==> Speeds, Nerra Sprint, Tractive Effort/Speed vs Time",
       [=] { return GearingPage(roadCar, true, 1); }, gearingSeen},
      {"main_gearing_table", "Gearing page, Ratios ==> Speeds, Nerra Sprint, Acceleration Data Table",
       [=] { return GearingPage(roadCar, true, 2); }, gearingSeen},
      {"main_speeds_to_ratios", "Gearing page, Speeds ==> Ratios, Nerra Sprint, Speed/Torque vs RPM, speeds in km/h",
       [=] { return GearingPage(roadCar, false, 0); },
       [=] { return Seen({{"Select_Car", main()->Select_Car->Text()}, {"B_Speed1", main()->B_Speed[1]->Text()}}); }},
      {"main_tyres", "Tyres page, Strada Junior, front tyre analysed, distances in millimetres",
       [=] { return TyresInMillimetres(wingedCar); },
       [=] { return Seen({{"Select_Car", main()->Select_Car->Text()}, {"TD", main()->TD->Caption()}}); }},
      {"main_aero", "Aerodynamics page, Strada Junior, speeds in km/h",
       [=] { return MainWindowAt(4, wingedCar); },
       [=] { return Seen({{"Select_Car", main()->Select_Car->Text()}}); }},
      {"options_units", "Options window, Units page, Kilometers per Hour chosen", [] { return OptionsAt(1); },
       [] { return Seen({{"Select_SpeedUnits", Forms::OptionsPanel()->Select_SpeedUnits->Text()}}); }},
      {"options_graphs", "Options window, Graphs page, starting values", [] { return OptionsAt(2); },
       [] { return Seen({{"SpeedPlot_XUnits", Forms::OptionsPanel()->SpeedPlot_XUnits->Caption()}}); }},
      {"options_misc", "Options window, Misc page, starting values", [] { return OptionsAt(3); },
       [] { return Seen({{"RC_FixedVal", Forms::OptionsPanel()->RC_FixedVal->Text()}}); }},
      {"unit_converter", "Quick Unit Converter, 150 hp and 200 lbf ft typed", [] { return ConverterWithExamples(); },
       [] { return Seen({{"TyreOutput", Forms::UnitConv()->TyreOutput->Caption()}}); }},
      {"custom_presets", "Custom Presets window, a preset based on Valto Coupe under way",
       [] { return PresetEditorWithExample(); },
       [] { return Seen({{"NewCar", Forms::CustomPresets()->NewCar->Text()}}); }},
      {"language_selection", "Language Selection window, the build's language list with English applied",
       [] { return static_cast<QWidget*>(Forms::LanguageSelection()); },
       [] {
         ::LanguageSelection* w = Forms::LanguageSelection();
         return Seen({{"LanguageList", w->LanguageList->Text()},
                      {"entries", QString::number(w->LanguageList->count())},
                      {"LanguageNow", w->LanguageNow->Caption()}});
       }},
  };
}

// Shows the program in the state the pictures use: speeds in km/h, distances
// in metres (a shot may choose another distance unit for itself).
void PrepareProgram() {
  OptionsPanel* options = Forms::OptionsPanel();
  if (options->Select_SpeedUnits->Text() != QLatin1String("Kilometers per Hour"))
    options->Select_SpeedUnits->SetText(QStringLiteral("Kilometers per Hour"));
  UseDistanceUnit(QStringLiteral("Meters"));
}

bool IsBlank(const QImage& image) {
  if (image.isNull() || image.width() < 2 || image.height() < 2) return true;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] != first) return false;
    }
  }
  return true;
}

// Takes every shot; the pictures by name, or an empty map after a failure.
std::map<QString, QImage> TakeShots(const QString& folder) {
  std::map<QString, QImage> pictures;
  QDir().mkpath(folder);
  QStringList list;
  for (const Shot& shot : Shots()) {
    PrepareProgram();
    QWidget* w = shot.prepare();
    if (!w) {
      std::fprintf(stderr, "make_manual: the shot %s has no window\n", qPrintable(shot.name));
      return {};
    }
    w->show();
    QApplication::processEvents();
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (IsBlank(image)) {
      std::fprintf(stderr, "make_manual: the shot %s came out blank\n", qPrintable(shot.name));
      return {};
    }
    const QString path = QDir(folder).filePath(shot.name + QStringLiteral(".png"));
    if (!image.save(path, "PNG")) {
      std::fprintf(stderr, "make_manual: cannot write %s\n", qPrintable(path));
      return {};
    }
    pictures[shot.name + QStringLiteral(".png")] = image;
    list << shot.name + QStringLiteral(".png\t") + shot.state + QLatin1Char('\t') + shot.seen();
  }
  // The shot list: one line per picture, its name, its state and what it shows.
  QSaveFile file(QDir(folder).filePath(QStringLiteral("shots.txt")));
  if (!file.open(QIODevice::WriteOnly) || file.write((list.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 ||
      !file.commit()) {
    std::fprintf(stderr, "make_manual: cannot write the shot list in %s\n", qPrintable(folder));
    return {};
  }
  return pictures;
}

// ---------------------------------------------------------------------------
// The document.

// The widest a picture may stand on the page, in 96-dpi pixels.
constexpr double kMaxPictureWidth = 600.0;

struct PageGeometry {
  QSizeF body;          // the text area of a page, in the writer's device pixels
  double dotsPerPoint;  // writer device pixels per typographic point
  double dotsPerInch;   // the writer's resolution
};

QList<QTextBlock> MainSections(const QTextDocument& doc) {
  QList<QTextBlock> sections;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() == 1) sections << b;
  }
  return sections;
}

// Where the layout has to start a new page: before the blocks numbered here
// (paragraphs and list items kept whole, headings and lead-ins kept with what
// follows them) and before the tables numbered here (counted from 0 in the
// text: a table whose heading row would stand alone, also the rest of a split
// table). The rest of a split table needs no break of its own otherwise: the
// row it starts with no longer fitted on the page, so it goes on on the next
// one, and a break before it where the part above ends at the foot of a page
// would leave that next page blank.
struct PageBreaks {
  std::set<int> blocks;
  std::set<int> tables;
};

// The page a position of the layout lies on, counted from 0; a foot that
// ends exactly at the foot of a page still belongs to that page.
int PageOf(double y, double pageHeight) { return static_cast<int>(y / pageHeight); }
int PageOfFoot(double y, double pageHeight) { return PageOf(y - 0.5, pageHeight); }

// The top of a block's first line and the foot of its last, in the layout's
// coordinates (a line that would cross the foot of a page is moved to the
// next page inside its block, so the block's own rectangle does not tell).
std::pair<double, double> LinesSpan(const QTextDocument& doc, const QTextBlock& block) {
  const QRectF r = doc.documentLayout()->blockBoundingRect(block);
  const QTextLayout* layout = block.layout();
  if (!layout || layout->lineCount() == 0) return {r.top(), r.bottom()};
  const QTextLine first = layout->lineAt(0);
  const QTextLine last = layout->lineAt(layout->lineCount() - 1);
  return {r.top() + first.y(), r.top() + last.y() + last.height()};
}

// The top of a table row's text and the foot of it, over all its cells.
std::pair<double, double> RowSpan(const QTextDocument& doc, QTextTable* table, int row) {
  std::pair<double, double> span{1e300, -1e300};
  for (int col = 0; col < table->columns(); ++col) {
    const QTextTableCell cell = table->cellAt(row, col);
    span.first = std::min(span.first, LinesSpan(doc, cell.firstCursorPosition().block()).first);
    span.second = std::max(span.second, LinesSpan(doc, cell.lastCursorPosition().block()).second);
  }
  return span;
}

// What the laid-out text still needs, the first need in the text's order.
struct Need {
  enum Kind { None, BreakBeforeBlock, BreakBeforeTable, SplitTableBeforeRow } kind = None;
  int position = 0;  // in the document, to order the needs
  int number = 0;    // the block's number, or the table's (counted from 0)
  int row = 0;
  // A block's that takes the next block or table with it to the next page:
  // that block or table need not start a page of its own any more.
  int followerBlock = -1;
  int followerTable = -1;
  // A split's: the number of the block that begins the row the split moves,
  // the first block whose number the split changes.
  int firstMovedBlock = -1;
  // A split's that moves rows which still fitted on the page (so that three
  // rows go on): the rest then starts a page of its own.
  bool restStartsPage = false;
};

// The fewest rows a split table leaves on a page.
constexpr int kFewestRowsOnAPage = 3;

// The number of the table (counted from 0 in the text) that holds `block`,
// or -1 when the block stands outside every table.
int TableOf(const QTextDocument& doc, const QTextBlock& block) {
  int t = -1;
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    QTextTable* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    ++t;
    if (block.position() >= table->firstPosition() && block.position() <= table->lastPosition()) return t;
  }
  return -1;
}

// A block that introduces what follows it: a heading below the main sections,
// or a lead-in, a paragraph or list item that ends in a colon.
bool Introduces(const QTextBlock& block) {
  return block.blockFormat().headingLevel() >= 2 || block.text().trimmed().endsWith(QLatin1Char(':'));
}

// The blocks right before `table` that introduce it (headings and lead-ins),
// the first of them first; they go with the table to a new page.
QList<QTextBlock> Introduction(const QTextDocument& doc, QTextTable* table) {
  QList<QTextBlock> blocks;
  for (QTextBlock b = doc.findBlock(table->firstPosition()).previous();
       b.isValid() && doc.frameAt(b.position()) == doc.rootFrame() && Introduces(b); b = b.previous()) {
    blocks.prepend(b);
  }
  return blocks;
}

// Whether a page break before the blocks that introduce `table` already
// makes it start a page.
bool IntroductionStartsAPage(const QTextDocument& doc, QTextTable* table, const PageBreaks& breaks) {
  const QList<QTextBlock> intro = Introduction(doc, table);
  return std::any_of(intro.begin(), intro.end(), [&](const QTextBlock& b) { return breaks.blocks.count(b.blockNumber()); });
}

// Whether `table`, with the blocks that introduce it, starts its page:
// nothing but headings stands above them there (moved on, the table would
// leave a main section's heading alone).
bool StartsAPage(const QTextDocument& doc, QTextTable* table, double pageHeight) {
  const QList<QTextBlock> intro = Introduction(doc, table);
  const double text = intro.isEmpty() ? RowSpan(doc, table, 0).first : LinesSpan(doc, intro.front()).first;
  const int page = PageOf(text, pageHeight);
  QTextBlock b = intro.isEmpty() ? doc.findBlock(table->firstPosition()).previous() : intro.front().previous();
  for (; b.isValid(); b = b.previous()) {
    if (PageOfFoot(LinesSpan(doc, b).second, pageHeight) < page) return true;
    if (!b.text().isEmpty() && b.blockFormat().headingLevel() == 0) return false;
  }
  return true;
}

// Whether `table`, with the blocks that introduce it, would stand whole on
// one page: the height of its rows as laid out, without the room the layout
// leaves where it moves a row on to the next page.
bool FitsOnAPage(const QTextDocument& doc, QTextTable* table, double pageHeight) {
  const QList<QTextBlock> intro = Introduction(doc, table);
  const double top = intro.isEmpty() ? doc.documentLayout()->frameBoundingRect(table).top()
                                     : doc.documentLayout()->blockBoundingRect(intro.front()).top();
  const auto heading = RowSpan(doc, table, 0);
  // Between the text of two rows: the cells' padding and the rule.
  const double between = RowSpan(doc, table, 1).first - heading.second;
  double height = heading.first - top;
  for (int row = 0; row < table->rows(); ++row) {
    const auto [rowTop, rowFoot] = RowSpan(doc, table, row);
    height += rowFoot - rowTop + between;
  }
  // The margin below the table, given in 96-dpi pixels like the others.
  const QPaintDevice* device = doc.documentLayout()->paintDevice();
  height += table->format().bottomMargin() * (device ? device->logicalDpiY() : 96.0) / 96.0;
  return height <= pageHeight;
}

// A paragraph or list item whose lines would stand on two pages moves on
// whole (the layout draws the line beside a page's edge on the neighbouring
// page too, hidden under its margin, where it still counts as text); a
// heading or lead-in whose next block or table begins on a later page moves
// on with it; a table whose first row stands on a later page than its
// heading row moves on whole; a table row that would run over the foot of a
// page (the layout splits a row between its lines, or moves it on and leaves
// the box of the row above open) goes on on the next page in a table of its
// own under the heading row again; but a table that fits on a page with the
// headings and lead-in before it, or that would leave fewer than three rows
// on its first page, moves on whole instead, and a split leaves three rows or
// more for the next page where the table has them. A block without text (the
// one between the two parts of a split table) draws nothing and needs no page
// of its own.
// Needs further on in the text wait until the first one is met, since
// meeting it moves them.
Need FirstNeed(const QTextDocument& doc, double pageHeight, const PageBreaks& breaks) {
  Need first;
  auto consider = [&first](const Need& n) {
    if (first.kind == Need::None || n.position < first.position) first = n;
  };
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (breaks.blocks.count(b.blockNumber()) || doc.frameAt(b.position()) != doc.rootFrame() || b.text().isEmpty()) {
      continue;
    }
    const auto [top, foot] = LinesSpan(doc, b);
    const double blockTop = doc.documentLayout()->blockBoundingRect(b).top();
    const bool split = PageOf(top, pageHeight) != PageOfFoot(foot, pageHeight) && foot - top < pageHeight;
    const bool movedOn = PageOf(blockTop, pageHeight) < PageOf(top, pageHeight);
    const QTextBlock next = b.next();
    const bool alone = Introduces(b) && next.isValid() &&
                       PageOfFoot(foot, pageHeight) < PageOf(LinesSpan(doc, next).first, pageHeight);
    if (split || movedOn || alone) {
      Need n{Need::BreakBeforeBlock, b.position(), b.blockNumber()};
      if (alone) {
        const int table = TableOf(doc, next);
        if (table >= 0) {
          n.followerTable = table;
        } else {
          n.followerBlock = next.blockNumber();
        }
      }
      consider(n);
    }
  }
  int t = -1;
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    QTextTable* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    ++t;
    if (table->rows() < 2) continue;
    const int headingPage = PageOfFoot(RowSpan(doc, table, 0).second, pageHeight);
    if (headingPage < PageOf(RowSpan(doc, table, 1).first, pageHeight)) {
      if (!breaks.tables.count(t)) consider({Need::BreakBeforeTable, table->firstPosition(), t, 0});
      continue;
    }
    for (int row = 1; row < table->rows(); ++row) {
      const auto [top, foot] = RowSpan(doc, table, row);
      const bool crosses = PageOf(top, pageHeight) != PageOfFoot(foot, pageHeight) && foot - top < pageHeight;
      const bool movedOn = row > 1 && PageOf(top, pageHeight) > PageOfFoot(RowSpan(doc, table, row - 1).second, pageHeight);
      if (!crosses && !movedOn) continue;
      // The table goes on on the next page from `row`. One that fits on a
      // page with what introduces it, or that would leave fewer than three
      // rows here, moves on whole instead; once moved, it splits.
      const bool moved = breaks.tables.count(t) || IntroductionStartsAPage(doc, table, breaks) ||
                         StartsAPage(doc, table, pageHeight);
      if (!moved && (row - 1 < kFewestRowsOnAPage || FitsOnAPage(doc, table, pageHeight))) {
        consider({Need::BreakBeforeTable, table->firstPosition(), t, 0});
        break;
      }
      // Three rows or more go on to the next page too, where the rows here allow it.
      int at = row;
      const int last = table->rows() - 1;
      if (last - at + 1 < kFewestRowsOnAPage && last + 1 - kFewestRowsOnAPage - 1 >= kFewestRowsOnAPage) {
        at = last + 1 - kFewestRowsOnAPage;
      }
      Need n{Need::SplitTableBeforeRow, table->cellAt(at, 0).firstPosition(), t, at};
      n.firstMovedBlock = table->cellAt(at, 0).firstCursorPosition().block().blockNumber();
      n.restStartsPage = at < row;
      consider(n);
      break;
    }
  }
  return first;
}

// Splits Markdown table `tableNumber` before its row `rowNumber`: the rows from
// there on become a table of their own under the same heading row.
QString SplitTable(const QString& markdown, int tableNumber, int rowNumber) {
  QStringList lines = markdown.split(QLatin1Char('\n'));
  bool code = false;
  int t = -1;
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].startsWith(QLatin1String("```"))) code = !code;
    const bool row = !code && lines[i].startsWith(QLatin1Char('|'));
    const bool starts = row && (i == 0 || !lines[i - 1].startsWith(QLatin1Char('|')));
    if (!starts || ++t != tableNumber) continue;
    const int at = i + 1 + rowNumber;  // heading, rule, then the rows
    if (at >= lines.size() || i + 1 >= lines.size()) return markdown;
    lines.insert(at, lines[i + 1]);
    lines.insert(at, lines[i]);
    lines.insert(at, QString());
    return lines.join(QLatin1Char('\n'));
  }
  return markdown;
}

// The number of blocks the Markdown `text` reads into.
int BlockCount(const QString& markdown) {
  QTextDocument doc;
  doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  return doc.blockCount();
}

// Meets `need` in `breaks`, and in the Markdown `text` for a split; returns
// the text. A split adds blocks and a table before everything after it, so
// the breaks chosen further on are renumbered to stay on their blocks and
// tables.
QString Meet(const Need& need, const QString& text, PageBreaks* breaks) {
  switch (need.kind) {
    case Need::None:
      return text;
    case Need::BreakBeforeBlock:
      breaks->blocks.insert(need.number);
      breaks->blocks.erase(need.followerBlock);
      breaks->tables.erase(need.followerTable);
      return text;
    case Need::BreakBeforeTable:
      breaks->tables.insert(need.number);
      return text;
    case Need::SplitTableBeforeRow:
      break;
  }
  const QString split = SplitTable(text, need.number, need.row);
  const int added = BlockCount(split) - BlockCount(text);
  std::set<int> blocks;
  for (int b : breaks->blocks) blocks.insert(b >= need.firstMovedBlock ? b + added : b);
  breaks->blocks = blocks;
  std::set<int> tables;
  for (int t : breaks->tables) tables.insert(t > need.number ? t + 1 : t);
  if (need.restStartsPage) tables.insert(need.number + 1);
  breaks->tables = tables;
  return split;
}

// ---------------------------------------------------------------------------
// Words kept together on their line.

constexpr QChar kNoBreakSpace(0x00A0);

// The units a figure may carry: those of the program's unit lists, and the
// few it writes beside them (engine speeds, times, the air's density and
// temperature, rim sizes, percentages). Longest first, so that "m/s" is
// matched before "m".
const QStringList& UnitWords() {
  static const QStringList words = [] {
    QStringList list = {QStringLiteral("rpm"),    QStringLiteral("s"),    QStringLiteral("%"),
                        QStringLiteral("\u00b0C"), QStringLiteral("kg/m^3"), QStringLiteral("inch"),
                        QStringLiteral("inches"), QStringLiteral("m/s\u00b2")};
    for (const Units::DisplayQuantity q : Units::kAllQuantities) {
      for (const Units::UnitRow& row : Units::UnitTable(q)) {
        list << QString::fromUtf8(row.suffix.data(), static_cast<qsizetype>(row.suffix.size())).trimmed();
      }
    }
    for (const auto& units : {std::span<const std::string_view>(UnitConvCalc::kDistanceUnits),
                              std::span<const std::string_view>(UnitConvCalc::kPowerUnits),
                              std::span<const std::string_view>(UnitConvCalc::kTorqueUnits)}) {
      for (const std::string_view unit : units) list << QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
    }
    list.removeDuplicates();
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return list;
  }();
  return words;
}

// Whether `c` may go on a word, so that a unit followed by it is not the
// whole word ("m" of "mode", of "m/s" or of "m^2").
bool GoesOnAWord(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('/') || c == QLatin1Char('^') || c == QLatin1Char('-') ||
         c == QChar(0x00b2);
}

// The blanks of `text` that stand between a figure and its unit ("39.9 m/s",
// "1e99 mm", "150 lbf ft"), and the blanks inside such a unit, in order.
std::vector<int> BlanksOfFiguresAndUnits(const QString& text) {
  static const QRegularExpression figure(
      QStringLiteral("(?<![\\p{L}\\p{N}.,])[-+\u2212]?[0-9]+(?:[.,][0-9]+)*(?:[eE][-+]?[0-9]+)? "));
  std::vector<int> blanks;
  for (auto it = figure.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const int unitStart = static_cast<int>(m.capturedEnd());
    for (const QString& unit : UnitWords()) {
      const int unitEnd = unitStart + static_cast<int>(unit.size());
      if (!QStringView(text).mid(unitStart).startsWith(unit) || (unitEnd < text.size() && GoesOnAWord(text[unitEnd]))) {
        continue;
      }
      blanks.push_back(unitStart - 1);
      for (int i = unitStart; i < unitEnd; ++i) {
        if (text[i] == QLatin1Char(' ')) blanks.push_back(i);
      }
      break;
    }
  }
  return blanks;
}

// A figure and its unit never part at a line's end: the blanks between them
// become no-break spaces, which the layout does not break at and the PDF's
// text reads as plain blanks. A unit is one of the program's (UnitWords), not
// any word after a figure.
void BindFiguresToUnits(QTextDocument* doc) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (const int blank : BlanksOfFiguresAndUnits(b.text())) {
      QTextCursor c(doc);
      c.setPosition(b.position() + blank);
      c.setPosition(b.position() + blank + 1, QTextCursor::KeepAnchor);
      c.insertText(QString(kNoBreakSpace), c.charFormat());
    }
  }
}

// A code span short enough to be read at a glance, an example the user
// compares with the screen (a window title, a value as shown), stays whole.
constexpr int kShortCodeSpan = 40;

// The code spans of `block` (text in the fixed-pitch font), each as its start
// and end in the block.
std::vector<std::pair<int, int>> CodeSpans(const QTextBlock& block) {
  std::vector<std::pair<int, int>> spans;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!fragment.charFormat().fontFixedPitch()) continue;
    const int start = fragment.position() - block.position();
    const int end = start + fragment.length();
    if (!spans.empty() && spans.back().second == start) {
      spans.back().second = end;
    } else {
      spans.push_back({start, end});
    }
  }
  return spans;
}

// Where a word kept whole starts, when the layout ends a line at `end` of
// `text` inside it; -1 elsewhere. Kept whole are:
// - a short word with a slash (N/A, km/h, m/s², kg/kW: at most four letters
//   or digits before the slash, after a blank); long words and paths
//   (/dev/null) may break after a slash;
// - a word broken at a hyphen that leaves two letters or fewer on one of its
//   lines ("start-" and "up");
// - a short code span.
int StartOfBrokenKeptWord(const QString& text, int end, const std::vector<std::pair<int, int>>& codeSpans) {
  if (end < 1 || end >= text.size()) return -1;
  for (const auto& [spanStart, spanEnd] : codeSpans) {
    if (spanStart < end && end < spanEnd && spanEnd - spanStart <= kShortCodeSpan) return spanStart;
  }
  const QChar last = text[end - 1];
  if (last == QLatin1Char('/') && end >= 2 && text[end].isLetterOrNumber()) {
    int start = end - 1;
    while (start > 0 && text[start - 1].isLetterOrNumber()) --start;
    const int before = end - 1 - start;
    if (before < 1 || before > 4) return -1;
    // Marks that open the word, such as a quote or a bracket, go with it.
    while (start > 0 && !text[start - 1].isSpace() && text[start - 1] != QLatin1Char('/')) --start;
    if (start > 0 && text[start - 1] == QLatin1Char('/')) return -1;
    return start;
  }
  if (last == QLatin1Char('-') && end >= 2 && text[end - 2].isLetter() && text[end].isLetter()) {
    // The letters of the word on the line and on the next ("power-to-" and
    // "weight" are 7 and 6).
    int start = end - 1;
    int head = 0;
    for (; start > 0 && !text[start - 1].isSpace(); --start) head += text[start - 1].isLetter() ? 1 : 0;
    int tail = 0;
    for (int i = end; i < text.size() && !text[i].isSpace(); ++i) tail += text[i].isLetter() ? 1 : 0;
    return head > 2 && tail > 2 ? -1 : start;
  }
  return -1;
}

// The blank before the kept word that the line ending at `end` breaks, where
// that blank lies on the same line (a kept word that starts its line already
// is longer than the line and breaks where it must); -1 elsewhere. A figure
// bound to its unit by a no-break space goes with the unit.
int BlankBeforeBrokenKeptWord(const QString& text, int lineStart, int end,
                              const std::vector<std::pair<int, int>>& codeSpans) {
  int start = StartOfBrokenKeptWord(text, end, codeSpans);
  if (start < 0) return -1;
  // Marks that open the word, such as a bracket, go with it.
  while (start > 0 && !text[start - 1].isSpace()) --start;
  while (start > 0 && text[start - 1] == kNoBreakSpace) {
    --start;
    while (start > 0 && !text[start - 1].isSpace()) --start;
  }
  if (start - 1 <= lineStart || text[start - 1] != QLatin1Char(' ')) return -1;
  return start - 1;
}

// Words kept whole stay on one line: where the layout breaks one, the blank
// before it becomes a line break, and the word starts the next line. A block
// takes one such break at a time, since each moves the lines after it.
void KeepWordsWhole(QTextDocument* doc) {
  for (int round = 0; round < 40; ++round) {
    std::vector<int> blanks;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      doc->documentLayout()->blockBoundingRect(b);  // lays the block out
      const QTextLayout* layout = b.layout();
      if (!layout) continue;
      const QString text = b.text();
      const std::vector<std::pair<int, int>> codeSpans = CodeSpans(b);
      for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const int blank = BlankBeforeBrokenKeptWord(text, line.textStart(), line.textStart() + line.textLength(), codeSpans);
        if (blank >= 0) {
          blanks.push_back(b.position() + blank);
          break;
        }
      }
    }
    if (blanks.empty()) return;
    for (const int blank : blanks) {
      QTextCursor c(doc);
      c.setPosition(blank);
      c.setPosition(blank + 1, QTextCursor::KeepAnchor);
      c.insertText(QString(QChar::LineSeparator));
    }
    doc->markContentsDirty(0, doc->characterCount());
  }
}

// Sets code (spans and blocks, which the Markdown reader sets in the
// desktop's fixed-pitch font) in DejaVu Sans Mono, the fixed-pitch face of
// the body text's family: the pages then come out the same whatever other
// fonts the machine has.
void UseOneFixedPitchFont(QTextDocument* doc) {
  // A code span is marked fixed-pitch; a code block only has the font.
  const QStringList desktopFixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).families();
  std::vector<std::pair<int, int>> code;  // position and length
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.fontFixedPitch() || (!desktopFixed.isEmpty() && format.fontFamilies().toStringList() == desktopFixed))
        code.emplace_back(fragment.position(), fragment.length());
    }
  }
  QTextCharFormat mono;
  mono.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans Mono")});
  for (const auto& [position, length] : code) {
    QTextCursor c(doc);
    c.setPosition(position);
    c.setPosition(position + length, QTextCursor::KeepAnchor);
    c.mergeCharFormat(mono);
  }
}

// Builds the manual from its Markdown: the pictures as resources, each main
// section on a new page, and after the title page's text a list of contents
// with `pages` (one per main section after the title; "" while unknown), and
// new pages where `breaks` says.
std::unique_ptr<QTextDocument> BuildDocument(const QString& markdown, const std::map<QString, QImage>& pictures,
                                             QPaintDevice* device, const PageGeometry& page,
                                             const QStringList& pages, const PageBreaks& breaks,
                                             QStringList* missing) {
  auto doc = std::make_unique<QTextDocument>();
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(9.5);
  doc->setDefaultFont(font);
  doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  UseOneFixedPitchFont(doc.get());
  BindFiguresToUnits(doc.get());
  // After the text: reading Markdown clears the resources.
  for (const auto& [name, image] : pictures) doc->addResource(QTextDocument::ImageResource, QUrl(name), image);

  // Pictures: every one the text names must exist; wide ones are scaled down.
  // Sizes are given in 96-dpi pixels. The pictures are found first and sized
  // afterwards, since a format change splits and merges the text's fragments.
  struct Placed {
    int position;
    int length;
    QTextImageFormat format;
  };
  std::vector<Placed> placed;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().isImageFormat()) {
        placed.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
      }
    }
  }
  for (Placed& p : placed) {
    const auto found = pictures.find(p.format.name());
    if (found == pictures.end()) {
      *missing << p.format.name();
      continue;
    }
    const QSize size = found->second.size();
    const double width = std::min<double>(size.width(), kMaxPictureWidth);
    p.format.setWidth(width);
    p.format.setHeight(width * size.height() / size.width());
    QTextCursor c(doc.get());
    c.setPosition(p.position);
    c.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
    c.setCharFormat(p.format);
  }

  // Tables: thin grey rules between the cells; the heading row is the
  // table's header, which the layout repeats above the rest of a row taller
  // than a page (the only row it still splits).
  int tableIndex = -1;
  for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
    QTextTable* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    ++tableIndex;
    QTextTableFormat f = table->format();
    f.setBorder(1);
    f.setBorderBrush(QColor(150, 150, 150));
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(3);
    f.setTopMargin(4);
    f.setBottomMargin(6);
    f.setHeaderRowCount(1);
    if (breaks.tables.count(tableIndex)) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    table->setFormat(f);
    for (int col = 0; col < table->columns(); ++col) {
      QTextTableCell cell = table->cellAt(0, col);
      QTextCharFormat head = cell.format();
      head.setBackground(QColor(232, 232, 232));
      cell.setFormat(head);
    }
  }

  // The empty block between the two parts of a split table takes no room:
  // at the foot of a page it would otherwise stand alone on the page before
  // the second part's own new page.
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    const bool between = b.text().isEmpty() && doc->frameAt(b.position()) == doc->rootFrame() &&
                         b.previous().isValid() && b.next().isValid() &&
                         doc->frameAt(b.previous().position()) != doc->rootFrame() &&
                         doc->frameAt(b.next().position()) != doc->rootFrame();
    if (!between) continue;
    QTextBlockFormat f;
    f.setTopMargin(0);
    f.setBottomMargin(0);
    f.setLineHeight(0, QTextBlockFormat::FixedHeight);
    QTextCursor(b).mergeBlockFormat(f);
  }

  // Headings below the main sections keep some room above them (96-dpi pixels).
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    const int level = b.blockFormat().headingLevel();
    if (level < 2) continue;
    QTextBlockFormat f;
    f.setTopMargin(level == 2 ? 14 : 9);
    f.setBottomMargin(3);
    QTextCursor(b).mergeBlockFormat(f);
  }

  // Every main section after the title starts a page.
  QTextBlockFormat newPage;
  newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  const QList<QTextBlock> sections = MainSections(*doc);
  for (int i = 1; i < sections.size(); ++i) QTextCursor(sections[i]).mergeBlockFormat(newPage);

  // The list of contents closes the title page.
  if (sections.size() > 1) {
    QTextCursor c(doc.get());
    c.setPosition(sections[1].position() - 1);
    QTextBlockFormat heading;
    heading.setTopMargin(24);  // block margins, like picture sizes, are 96-dpi pixels
    heading.setBottomMargin(6);
    QTextCharFormat bold;
    bold.setFont(font);
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(12);
    c.insertBlock(heading, bold);
    c.insertText(QStringLiteral("Contents"));
    QTextBlockFormat entry;
    // Tab positions are given in 96-dpi pixels.
    entry.setTabPositions({QTextOption::Tab(page.body.width() * 96.0 / page.dotsPerInch, QTextOption::RightTab)});
    QTextCharFormat plain;
    plain.setFont(font);
    for (int i = 1; i < sections.size(); ++i) {
      c.insertBlock(entry, plain);
      c.insertText(sections[i].text() + QLatin1Char('\t') + (i - 1 < pages.size() ? pages[i - 1] : QString()));
    }
  }
  // So does every block the breaks name (numbered in the complete text).
  for (int number : breaks.blocks) QTextCursor(doc->findBlockByNumber(number)).mergeBlockFormat(newPage);

  // The pages are laid out once the text is complete: a layout that follows
  // the later edits piece by piece loses blocks.
  QTextFrameFormat root = doc->rootFrame()->frameFormat();
  root.setMargin(0);
  doc->rootFrame()->setFrameFormat(root);
  doc->documentLayout()->setPaintDevice(device);
  doc->setPageSize(page.body);
  doc->markContentsDirty(0, doc->characterCount());
  KeepWordsWhole(doc.get());
  return doc;
}

bool WritePdf(const QString& markdown, const std::map<QString, QImage>& pictures, const QString& output) {
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "make_manual: cannot write %s\n", qPrintable(output));
    return false;
  }
  QPdfWriter writer(&file);
  writer.setResolution(300);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(20, 18, 20, 20), QPageLayout::Millimeter);
  writer.setTitle(kManualTitle);
  writer.setCreator(QStringLiteral("KDR Ravendel"));

  PageGeometry page;
  page.body = writer.pageLayout().paintRectPixels(writer.resolution()).size();
  page.dotsPerPoint = writer.resolution() / 72.0;
  page.dotsPerInch = writer.resolution();

  // The main sections, and the pictures the text names that no shot took.
  QStringList missing;
  const int sectionCount = [&] {
    auto probe = BuildDocument(markdown, pictures, &writer, page, {}, {}, &missing);
    return static_cast<int>(MainSections(*probe).size());
  }();
  if (!missing.isEmpty()) {
    std::fprintf(stderr, "make_manual: the manual names pictures no shot takes: %s\n",
                 qPrintable(missing.join(QStringLiteral(", "))));
    return false;
  }
  QStringList placeholder;
  for (int i = 1; i < sectionCount; ++i) placeholder << QStringLiteral("00");

  // Each need met moves the text after it on, so the needs are met one by
  // one in the text's order.
  QString text = markdown;
  PageBreaks breaks;
  for (int pass = 0;; ++pass) {
    auto probe = BuildDocument(text, pictures, &writer, page, placeholder, breaks, &missing);
    const Need need = FirstNeed(*probe, page.body.height(), breaks);
    if (need.kind == Need::None) break;
    if (pass == 200) {
      std::fprintf(stderr, "make_manual: the page breaks do not settle\n");
      return false;
    }
    text = Meet(need, text, &breaks);
  }

  // The page of every main section; the last pass writes the numbers into
  // the room the placeholders held, so the pages do not move.
  QStringList pages;
  {
    auto probe = BuildDocument(text, pictures, &writer, page, placeholder, breaks, &missing);
    for (const QTextBlock& b : MainSections(*probe).mid(1)) {
      const QRectF r = probe->documentLayout()->blockBoundingRect(b);
      pages << QString::number(static_cast<int>(r.top() / page.body.height()) + 1);
    }
  }
  auto doc = BuildDocument(text, pictures, &writer, page, pages, breaks, &missing);

  QPainter painter(&writer);
  QFont footer(QStringLiteral("DejaVu Sans"));
  footer.setPointSizeF(8);
  const int pageCount = doc->pageCount();
  const double h = page.body.height();
  const double w = page.body.width();
  for (int i = 0; i < pageCount; ++i) {
    if (i > 0) writer.newPage();
    painter.save();
    painter.translate(0, -i * h);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // The layout draws every line that touches its clip, also one that
    // begins exactly at the foot of the page: a hair inside the page's edges
    // keeps the lines of the neighbouring pages out of this page's text.
    const double hair = 1;
    ctx.clip = QRectF(0, i * h + hair, w, h - 2 * hair);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    painter.setClipRect(QRectF(0, i * h, w, h));
    doc->documentLayout()->draw(&painter, ctx);
    painter.restore();
    painter.setFont(footer);
    painter.setPen(QColor(96, 96, 96));
    const double below = 8 * page.dotsPerPoint;
    painter.drawText(QRectF(0, h + below * 0.25, w, below * 1.5), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1 \u2014 page %2 of %3").arg(kManualTitle).arg(i + 1).arg(pageCount));
  }
  if (!painter.end()) {
    std::fprintf(stderr, "make_manual: the PDF could not be finished\n");
    return false;
  }
  // commit() does not look at its own flush: a write cut short shows here.
  if (!file.flush() || !file.commit()) {
    std::fprintf(stderr, "make_manual: cannot write %s\n", qPrintable(output));
    return false;
  }
  return true;
}

QString Argument(const QStringList& args, const QString& key) {
  const int i = args.indexOf(key);
  return (i >= 0 && i + 1 < args.size()) ? args[i + 1] : QString();
}

// Starts the program offscreen and takes every shot into `shotFolder`; the
// pictures by name, or an empty map after a failure.
std::map<QString, QImage> PhotographTheProgram(const QString& picture, const QString& languageTool,
                                               const QString& shotFolder) {
  // The program starts in a folder of its own, so that no options file or
  // language list of the user's changes the pictures, and nothing is left behind.
  QTemporaryDir folder;
  if (!folder.isValid()) {
    std::fprintf(stderr, "make_manual: no temporary folder\n");
    return {};
  }
  if (!picture.isEmpty()) QFile::copy(picture, QDir(folder.path()).filePath(QStringLiteral("unknown.jpg")));
  // The build's own language files (the English file and a new language
  // list), so that the program starts as from a fresh build folder.
  if (!languageTool.isEmpty()) {
    QProcess tool;
    tool.start(languageTool, {folder.path()});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
      std::fprintf(stderr, "make_manual: %s did not write the language files\n", qPrintable(languageTool));
      return {};
    }
  }
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder.path());
  // Messages (a missing options file) and file dialogs answer themselves.
  Ui::SetMessageBoxHandler([](const QString&, const QString&) {});
  Ui::SetFileDialogHandler([](const Ui::FileDialogRequest&) { return QString(); });

  std::map<QString, QImage> pictures = TakeShots(shotFolder);
  Forms::DestroyAll();
  QDir::setCurrent(previous);
  return pictures;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Q_INIT_RESOURCE(assets);
  QApplication app(argc, argv);
  Ui::ApplyProgramFont();
  QApplication::setQuitOnLastWindowClosed(false);

  const QStringList args = QApplication::arguments();
  const QString source = Argument(args, QStringLiteral("--source"));
  const QString picture = Argument(args, QStringLiteral("--picture"));
  const QString languageTool = Argument(args, QStringLiteral("--language-tool"));
  const QString shots = Argument(args, QStringLiteral("--shots"));
  const QString output = QFileInfo(Argument(args, QStringLiteral("--output"))).absoluteFilePath();
  if (source.isEmpty() || Argument(args, QStringLiteral("--output")).isEmpty()) {
    std::fprintf(stderr, "usage: make_manual --source manual.md [--picture unknown.jpg] [--language-tool make_language_files]"
                 " [--shots DIR] --output FILE.pdf\n");
    return 2;
  }
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make_manual: cannot read %s\n", qPrintable(source));
    return 1;
  }
  const QString markdown = QString::fromUtf8(in.readAll());

  // Without a shot folder the program is not started and no window is
  // photographed: a text that names no picture still becomes a PDF.
  std::map<QString, QImage> pictures;
  if (!shots.isEmpty()) {
    pictures = PhotographTheProgram(picture, languageTool, QFileInfo(shots).absoluteFilePath());
    if (pictures.empty()) return 1;
  }
  return WritePdf(markdown, pictures, output) ? 0 : 1;
}
