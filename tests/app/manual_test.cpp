// The PDF manual the build puts beside the program: it opens, carries its
// title, starts every main section of its source on a page of its own, keeps
// every table row whole on one page, and every picture the source names was
// taken, is embedded and is not blank. Its pages read cleanly: nothing but
// the footer stands in the footer's band, no line stands on two pages, no
// page ends with a heading or a table's heading row, and a table continued on
// a page starts there with its heading row.
// The PDF is read with poppler's pdftotext, pdfinfo and pdfimages.
//
// The source keeps to what the program has: every text it quotes in double
// quotes is one of the program's own texts (a language line's English default
// or a text written in the program's sources), and every picture it names was
// taken in the state named here.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "lang/calc/language_lines.h"
#include "units/calc/display_units.h"

namespace {

const QString kPdf = QStringLiteral(RVD_MANUAL_PDF);
const QString kTool = QStringLiteral(RVD_MANUAL_TOOL);
const QString kShots = QStringLiteral(RVD_MANUAL_SHOTS);
const QString kSource = QStringLiteral(RVD_MANUAL_SOURCE);
const QString kProgramSources = QStringLiteral(RVD_PROGRAM_SOURCES);

// Runs a poppler tool; its standard output, or a failure naming what went wrong.
::testing::AssertionResult RunTool(const QString& tool, const QStringList& args, QString* out) {
  const QString exe = QStandardPaths::findExecutable(tool);
  if (exe.isEmpty()) return ::testing::AssertionFailure() << tool.toStdString() << " is not installed (poppler-utils)";
  QProcess p;
  p.start(exe, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    return ::testing::AssertionFailure() << tool.toStdString() << " failed: " << p.readAllStandardError().toStdString();
  }
  *out = QString::fromUtf8(p.readAllStandardOutput());
  return ::testing::AssertionSuccess();
}

QString SourceText() {
  QFile f(kSource);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << kSource.toStdString();
  return QString::fromUtf8(f.readAll());
}

// The main section headings ("# ...") of the source, outside code blocks.
QStringList MainSections(const QString& source) {
  QStringList headings;
  bool code = false;
  for (const QString& line : source.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("```"))) code = !code;
    if (!code && line.startsWith(QLatin1String("# "))) headings << line.mid(2).trimmed();
  }
  return headings;
}

// The picture files the source names: ![caption](name.png).
QStringList Pictures(const QString& source) {
  QStringList names;
  static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
  for (auto it = image.globalMatch(source); it.hasNext();) names << it.next().captured(1);
  return names;
}

// Ligatures and the like as plain letters, runs of white space as one blank.
QString Plain(const QString& s) { return s.normalized(QString::NormalizationForm_KC).simplified(); }

bool IsBlank(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const QRgb first = rgb.pixel(0, 0);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      if (rgb.pixel(x, y) != first) return false;
    }
  }
  return true;
}

TEST(ManualTest, ThePdfBesideTheProgramCarriesTheTitle) {
  ASSERT_TRUE(QFileInfo(kPdf).isFile()) << kPdf.toStdString();
  QString info;
  ASSERT_TRUE(RunTool(QStringLiteral("pdfinfo"), {kPdf}, &info));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+KDR Ravendel User Manual")))) << info.toStdString();

  QString text;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), kPdf, QStringLiteral("-")}, &text));
  const QStringList pages = text.split(QLatin1Char('\f'));
  ASSERT_GE(pages.size(), 2);
  EXPECT_TRUE(Plain(pages[0]).startsWith(QStringLiteral("KDR Ravendel User Manual"))) << pages[0].left(200).toStdString();
}

TEST(ManualTest, EveryMainSectionStartsAPageOfItsOwnInOrder) {
  const QStringList sections = MainSections(SourceText());
  ASSERT_GE(sections.size(), 10) << "the source has lost its main sections";
  QString text;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), kPdf, QStringLiteral("-")}, &text));
  const QStringList pages = text.split(QLatin1Char('\f'));

  int previous = 0;  // the title page
  for (const QString& section : sections.mid(1)) {
    int found = -1;
    for (int p = previous + 1; p < pages.size() && found < 0; ++p) {
      const QString firstLine = Plain(pages[p].trimmed().section(QLatin1Char('\n'), 0, 0));
      if (firstLine == Plain(section)) found = p;
    }
    ASSERT_GE(found, 0) << "no page after page " << previous + 1 << " starts with \"" << section.toStdString() << "\"";
    previous = found;
  }
  // The title page lists the main sections as its contents.
  for (const QString& section : sections.mid(1)) {
    EXPECT_TRUE(Plain(pages[0]).contains(Plain(section))) << section.toStdString();
  }
}

TEST(ManualTest, EveryPictureTheManualNamesWasTakenAndIsNotBlank) {
  const QStringList pictures = Pictures(SourceText());
  ASSERT_GE(pictures.size(), 8) << "the source has lost its pictures";
  for (const QString& name : pictures) {
    const QString path = QDir(kShots).filePath(name);
    QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_GE(image.width(), 200) << path.toStdString();
    EXPECT_GE(image.height(), 100) << path.toStdString();  // the language window is the smallest
    EXPECT_FALSE(IsBlank(image)) << path.toStdString();
  }
}

// The manual is set in the DejaVu faces the build installs, code included,
// so its pages come out the same on any machine, whatever other fonts (a
// desktop's own fixed-pitch choice) it has; each font is embedded.
TEST(ManualTest, ThePdfIsSetInTheDejaVuFacesOnlyEachEmbedded) {
  QString list;
  ASSERT_TRUE(RunTool(QStringLiteral("pdffonts"), {kPdf}, &list));
  int fonts = 0;
  for (const QString& row : list.split(QLatin1Char('\n')).mid(2)) {
    const QStringList cols = row.simplified().split(QLatin1Char(' '));
    if (cols.size() < 7) continue;
    ++fonts;
    EXPECT_TRUE(cols[0].startsWith(QLatin1String("DejaVuSans"))) << row.toStdString();
    EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << "not embedded: " << row.toStdString();
  }
  EXPECT_GE(fonts, 4) << list.toStdString();  // plain, bold, oblique and fixed-pitch
}

TEST(ManualTest, ThePdfEmbedsEveryPictureAndNoneIsBlank) {
  QStringList pictures = Pictures(SourceText());
  pictures.removeDuplicates();
  QString list;
  ASSERT_TRUE(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), kPdf}, &list));
  // Rows: page num type width height color comp bpc enc interp object ID ...;
  // soft masks are listed apart, and a picture drawn on two pages (clipped
  // away on one of them) is one object.
  QStringList imageNumbers;
  QStringList objects;
  for (const QString& row : list.split(QLatin1Char('\n'))) {
    const QStringList cols = row.simplified().split(QLatin1Char(' '));
    if (cols.size() < 12 || cols[2] != QLatin1String("image") || objects.contains(cols[10])) continue;
    objects << cols[10];
    imageNumbers << cols[1];
  }
  EXPECT_EQ(objects.size(), pictures.size()) << list.toStdString();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString ignored;
  ASSERT_TRUE(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), kPdf, dir.filePath(QStringLiteral("img"))}, &ignored));
  for (const QString& num : imageNumbers) {
    const QString path = dir.filePath(QStringLiteral("img-%1.png").arg(num.toInt(), 3, 10, QLatin1Char('0')));
    QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_GE(image.width(), 200) << path.toStdString();
    EXPECT_FALSE(IsBlank(image)) << "embedded picture " << num.toStdString() << " is one colour";
  }
}

// Where the text sends the reader to a picture on a page ("the picture of the
// Gearing page on page 6"), that page holds a picture whose caption begins
// with the name given.
TEST(ManualTest, APictureNamedWithItsPageIsOnThatPage) {
  const QString source = SourceText();
  QStringList captions;
  static const QRegularExpression image(QStringLiteral(R"(!\[([^\]]*)\]\([^)\s]+\))"));
  for (auto it = image.globalMatch(source); it.hasNext();) captions << it.next().captured(1);
  QString list;
  ASSERT_TRUE(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), kPdf}, &list));
  std::vector<int> pages;  // the first page of each picture, in the order of the source
  QStringList objects;
  for (const QString& row : list.split(QLatin1Char('\n'))) {
    const QStringList cols = row.simplified().split(QLatin1Char(' '));
    if (cols.size() < 12 || cols[2] != QLatin1String("image") || objects.contains(cols[10])) continue;
    objects << cols[10];
    pages.push_back(cols[0].toInt());
  }
  ASSERT_EQ(pages.size(), static_cast<size_t>(captions.size())) << list.toStdString();
  static const QRegularExpression reference(QStringLiteral(R"(picture of (?:the )?(.+?) on page (\d+))"));
  int references = 0;
  for (auto it = reference.globalMatch(source); it.hasNext();) {
    const auto m = it.next();
    ++references;
    const QString name = m.captured(1);
    const int page = m.captured(2).toInt();
    bool found = false;
    for (size_t i = 0; i < pages.size(); ++i) {
      QString caption = captions[static_cast<qsizetype>(i)];
      if (caption.startsWith(QLatin1String("The "))) caption.remove(0, 4);
      found = found || (pages[i] == page && caption.startsWith(name, Qt::CaseInsensitive));
    }
    EXPECT_TRUE(found) << "\"" << m.captured(0).toStdString() << "\": page " << page << " holds no such picture";
  }
  EXPECT_GE(references, 1) << "the source names no picture by its page";
}

// The source's table rows, each as its cells' texts without Markdown marks,
// the heading rows included and the rules left out.
std::vector<QStringList> TableRows(const QString& source) {
  std::vector<QStringList> rows;
  bool code = false;
  static const QRegularExpression rule(QStringLiteral("^\\|[-| ]+\\|$"));
  static const QRegularExpression marks(QStringLiteral("[*`]"));
  for (const QString& line : source.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("```"))) code = !code;
    if (code || !line.startsWith(QLatin1Char('|')) || rule.match(line).hasMatch()) continue;
    QStringList cells;
    for (QString cell : line.mid(1, line.size() - 2).split(QLatin1Char('|'))) {
      cell = Plain(cell.remove(marks));
      if (!cell.isEmpty()) cells << cell;
    }
    rows.push_back(cells);
  }
  return rows;
}

TEST(ManualTest, EveryTableRowStandsWholeOnOnePage) {
  const std::vector<QStringList> rows = TableRows(SourceText());
  ASSERT_GE(rows.size(), 100u) << "the source has lost its tables";
  // -raw keeps the text in the order it is drawn: cell after cell.
  QString text;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), kPdf, QStringLiteral("-")},
                      &text));
  static const QRegularExpression brokenAfterHyphen(QStringLiteral("-\\s*\\n\\s*"));
  QStringList pages;
  for (const QString& page : text.split(QLatin1Char('\f'))) pages << Plain(QString(page).replace(brokenAfterHyphen, QStringLiteral("-")));
  for (const QStringList& cells : rows) {
    bool whole = false;
    for (const QString& page : pages) {
      whole = std::all_of(cells.begin(), cells.end(), [&](const QString& cell) { return page.contains(cell); });
      if (whole) break;
    }
    EXPECT_TRUE(whole) << "no page holds the whole row: " << cells.join(QStringLiteral(" | ")).toStdString();
  }
}

// ---------------------------------------------------------------------------
// Pages as they read: the words of each page where they stand.

struct Word {
  double top, bottom, left;
  QString text;
};

// One line of a page: words whose tops lie close together, left to right.
struct Line {
  double top, bottom;
  QString text;
};

// A page's lines from top to bottom, and its footer apart.
struct Page {
  std::vector<Line> body;  // every line but the footer
  bool hasFooter = false;
  Line footer;
};

QString Unescaped(QString s) {
  s.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
  s.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
  return s.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// Words to lines: a word whose top lies within `close` points of the line's
// first word joins that line (text in another font sits a little higher or
// lower on the same line).
std::vector<Line> Lines(std::vector<Word> words, double close = 1.5) {
  std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.top < b.top; });
  std::vector<std::vector<Word>> grouped;
  for (const Word& w : words) {
    if (grouped.empty() || w.top - grouped.back().front().top > close) grouped.emplace_back();
    grouped.back().push_back(w);
  }
  std::vector<Line> lines;
  for (std::vector<Word>& g : grouped) {
    std::sort(g.begin(), g.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
    Line line{g.front().top, g.front().bottom, QString()};
    QStringList texts;
    for (const Word& w : g) {
      line.top = std::min(line.top, w.top);
      line.bottom = std::max(line.bottom, w.bottom);
      texts << w.text;
    }
    line.text = Plain(texts.join(QLatin1Char(' ')));
    lines.push_back(line);
  }
  return lines;
}

// Every page of a PDF, the manual unless told (pdftotext -bbox gives each
// word with its box, in points from the page's top). The footer is the last
// line reading "KDR Ravendel User Manual — page N of M".
std::vector<Page> PdfPages(const QString& pdf = kPdf) {
  std::vector<Page> pages;
  QString xml;
  if (!RunTool(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}, &xml)) {
    ADD_FAILURE() << "pdftotext -bbox failed";
    return pages;
  }
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  static const QRegularExpression footer(QStringLiteral("^KDR Ravendel User Manual \u2014 page [0-9]+ of [0-9]+$"));
  const QStringList pageTexts = xml.split(QStringLiteral("<page "));
  for (const QString& pageText : pageTexts.mid(1)) {
    std::vector<Word> words;
    for (auto it = word.globalMatch(pageText); it.hasNext();) {
      const auto m = it.next();
      words.push_back({m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(1).toDouble(), Unescaped(m.captured(4))});
    }
    Page page;
    std::vector<Line> lines = Lines(words);
    if (!lines.empty() && footer.match(lines.back().text).hasMatch()) {
      page.hasFooter = true;
      page.footer = lines.back();
      lines.pop_back();
    }
    page.body = lines;
    pages.push_back(page);
  }
  return pages;
}

// The text of a heading or table cell as the PDF shows it: without the
// Markdown marks.
QString WithoutMarks(const QString& s) {
  static const QRegularExpression marks(QStringLiteral("[*`]"));
  return Plain(QString(s).remove(marks));
}

// The headings below the main sections ("## ..." and deeper), outside code blocks.
QStringList SubHeadings(const QString& source) {
  QStringList headings;
  bool code = false;
  static const QRegularExpression heading(QStringLiteral("^#{2,6} (.*)$"));
  for (const QString& line : source.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("```"))) code = !code;
    const auto m = heading.match(line);
    if (!code && m.hasMatch()) headings << WithoutMarks(m.captured(1));
  }
  return headings;
}

// The source's tables: each as its heading row's text and its rows' cells.
struct Table {
  QString heading;                // the heading row's cells joined by blanks
  std::vector<QStringList> rows;  // the cells of each further row
};

std::vector<Table> Tables(const QString& source) {
  std::vector<Table> tables;
  bool code = false;
  bool inTable = false;
  static const QRegularExpression rule(QStringLiteral("^\\|[-| ]+\\|$"));
  for (const QString& line : source.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("```"))) code = !code;
    const bool row = !code && line.startsWith(QLatin1Char('|'));
    if (!row) {
      inTable = false;
      continue;
    }
    if (rule.match(line).hasMatch()) continue;
    QStringList cells;
    for (const QString& cell : line.mid(1, line.size() - 2).split(QLatin1Char('|'))) {
      if (!WithoutMarks(cell).isEmpty()) cells << WithoutMarks(cell);
    }
    if (!inTable) {
      tables.push_back({cells.join(QLatin1Char(' ')), {}});
      inTable = true;
    } else {
      tables.back().rows.push_back(cells);
    }
  }
  return tables;
}

TEST(ManualTest, NothingButTheFooterStandsInTheFootersBand) {
  const std::vector<Page> pages = PdfPages();
  ASSERT_GE(pages.size(), 10u);
  for (size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    ASSERT_TRUE(page.hasFooter) << "page " << p + 1 << " has no footer";
    EXPECT_EQ(page.footer.text, Plain(QStringLiteral("KDR Ravendel User Manual \u2014 page %1 of %2").arg(p + 1).arg(pages.size())));
    for (const Line& line : page.body) {
      EXPECT_LE(line.bottom, page.footer.top) << "page " << p + 1 << ": \"" << line.text.toStdString()
                                              << "\" reaches into the footer";
    }
  }
}

// A line drawn beside a page's edge on the neighbouring page too stands there
// hidden under the margin: it is that page's first or last line then, and
// reads the same as the line it copies.
TEST(ManualTest, NoLineOfAPageStandsOnItsNeighbourToo) {
  const std::vector<Page> pages = PdfPages();
  ASSERT_GE(pages.size(), 10u);
  for (size_t p = 0; p + 1 < pages.size(); ++p) {
    if (pages[p].body.empty() || pages[p + 1].body.empty()) continue;
    EXPECT_NE(pages[p].body.back().text, pages[p + 1].body.front().text)
        << "pages " << p + 1 << " and " << p + 2 << " both hold \"" << pages[p].body.back().text.toStdString() << "\"";
  }
}

TEST(ManualTest, NoPageEndsWithAHeadingOrATableHeadingRow) {
  const QString source = SourceText();
  const QStringList headings = SubHeadings(source);
  ASSERT_GE(headings.size(), 30) << "the source has lost its headings";
  std::set<QString> ends(headings.begin(), headings.end());
  for (const Table& t : Tables(source)) ends.insert(t.heading);
  const std::vector<Page> pages = PdfPages();
  ASSERT_GE(pages.size(), 10u);
  for (size_t p = 0; p < pages.size(); ++p) {
    if (pages[p].body.empty()) continue;
    const QString last = pages[p].body.back().text;
    EXPECT_FALSE(ends.count(last)) << "page " << p + 1 << " ends with \"" << last.toStdString() << "\"";
  }
}

// The text of each page of a PDF in the order it is drawn, cell after cell,
// with words broken at a hyphen joined again.
QStringList RawPages(const QString& pdf) {
  QString raw;
  if (!RunTool(QStringLiteral("pdftotext"),
               {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}, &raw)) {
    ADD_FAILURE() << "pdftotext -raw failed";
    return {};
  }
  static const QRegularExpression brokenAfterHyphen(QStringLiteral("(\\p{L})-\\s*\\n\\s*"));
  QStringList pages;
  for (const QString& page : raw.split(QLatin1Char('\f'))) {
    pages << Plain(QString(page).replace(brokenAfterHyphen, QStringLiteral("\\1-")));
  }
  return pages;
}

// The page (counted from 0) that holds each row of `table` whole, its cells
// drawn one after the other; a row is looked for from the page of the row
// before it on. -1 for a row no page holds so.
std::vector<int> RowPages(const Table& table, const QStringList& rawPages) {
  std::vector<int> at;
  int from = 0;
  for (const QStringList& cells : table.rows) {
    const QString row = cells.join(QLatin1Char(' '));
    int found = -1;
    for (int p = from; p < rawPages.size() && found < 0; ++p) {
      if (rawPages[p].contains(row)) found = p;
    }
    at.push_back(found);
    if (found >= 0) from = found;
  }
  return at;
}

// Checks that each page a table of `tables` goes on on starts with the
// table's heading row; the number of such pages.
int CheckContinuedTables(const std::vector<Table>& tables, const QString& pdf) {
  const QStringList rawPages = RawPages(pdf);
  const std::vector<Page> pages = PdfPages(pdf);
  int continued = 0;
  for (const Table& table : tables) {
    const std::vector<int> at = RowPages(table, rawPages);
    std::set<int> holding(at.begin(), at.end());
    holding.erase(-1);
    if (holding.size() < 2) continue;
    for (auto it = std::next(holding.begin()); it != holding.end(); ++it) {
      ++continued;
      if (static_cast<size_t>(*it) >= pages.size() || pages[static_cast<size_t>(*it)].body.empty()) {
        ADD_FAILURE() << "page " << *it + 1 << " is missing or empty";
        continue;
      }
      EXPECT_EQ(pages[static_cast<size_t>(*it)].body.front().text, table.heading)
          << "the table \"" << table.heading.toStdString() << "\" goes on on page " << *it + 1 << " without its heading row";
    }
  }
  return continued;
}

TEST(ManualTest, EveryContinuedTableStartsWithItsHeadingRow) {
  const std::vector<Table> tables = Tables(SourceText());
  ASSERT_GE(tables.size(), 15u) << "the source has lost its tables";
  // The manual's tables each fit on a page, so none may go on (see
  // TablesOfUpToAPageStandOnOnePage); the tool's own text has one that does.
  CheckContinuedTables(tables, kPdf);
}

// Where the tables of `tables` stand in a PDF: each page's share of rows, and
// the height the table takes over its pages (in points) where it goes on.
struct PlacedTable {
  const Table* table;
  std::map<int, int> rowsOnPage;  // page (from 0): rows
  double height = 0;              // where the table stands on more than one page
  bool whole = true;              // every row stands whole on a page
};

std::vector<PlacedTable> PlaceTables(const std::vector<Table>& tables, const QString& pdf, double* bodyHeight) {
  const QStringList rawPages = RawPages(pdf);
  const std::vector<Page> pages = PdfPages(pdf);
  // The text area: from the highest first line of a page to the footer.
  double bodyTop = 1e9, footerTop = 0;
  for (const Page& page : pages) {
    if (!page.body.empty()) bodyTop = std::min(bodyTop, page.body.front().top);
    if (page.hasFooter) footerTop = std::max(footerTop, page.footer.top);
  }
  *bodyHeight = footerTop - bodyTop;
  std::vector<PlacedTable> placed;
  for (const Table& table : tables) {
    PlacedTable t{&table, {}, 0, true};
    for (const int p : RowPages(table, rawPages)) {
      if (p < 0) t.whole = false;
      else ++t.rowsOnPage[p];
    }
    if (t.rowsOnPage.size() >= 2 && t.whole) {
      // The table runs from its last heading row on its first page to that
      // page's foot, over any page between, and on its last page from the
      // top down to its last line, the last one of the lines from the top
      // whose words all are words of the table.
      const int first = t.rowsOnPage.begin()->first;
      const int last = t.rowsOnPage.rbegin()->first;
      double headingTop = footerTop;
      for (const Line& line : pages[static_cast<size_t>(first)].body) {
        if (line.text == table.heading) headingTop = line.top;
      }
      QStringList words{table.heading};
      for (const QStringList& cells : table.rows) words << cells;
      const QString text = words.join(QLatin1Char(' '));
      double foot = bodyTop;
      for (const Line& line : pages[static_cast<size_t>(last)].body) {
        const QStringList lineWords = line.text.split(QLatin1Char(' '));
        if (!std::all_of(lineWords.begin(), lineWords.end(), [&](const QString& w) { return text.contains(w); })) break;
        foot = line.bottom;
      }
      t.height = (footerTop - headingTop) + (last - first - 1) * *bodyHeight + (foot - bodyTop);
    }
    placed.push_back(t);
  }
  return placed;
}

// A table short enough for one page stands on one page; a longer one leaves
// three rows or more on each page it goes over. `room` is what may stand
// with the table on its page, the headings and lead-in that introduce it.
void CheckTablePages(const std::vector<Table>& tables, const QString& pdf, double room) {
  double bodyHeight = 0;
  for (const PlacedTable& t : PlaceTables(tables, pdf, &bodyHeight)) {
    const std::string name = t.table->heading.toStdString();
    EXPECT_TRUE(t.whole) << "the table \"" << name << "\" has a row that stands on no page whole";
    if (t.rowsOnPage.size() < 2) continue;
    EXPECT_GT(t.height, bodyHeight - room)
        << "the table \"" << name << "\" fits on one page (" << t.height << " pt of " << bodyHeight << ") but stands on "
        << t.rowsOnPage.size();
    for (const auto& [page, rows] : t.rowsOnPage) {
      EXPECT_GE(rows, 3) << "the table \"" << name << "\" leaves " << rows << " rows on page " << page + 1;
    }
  }
}

TEST(ManualTest, TablesOfUpToAPageStandOnOnePage) {
  const std::vector<Table> tables = Tables(SourceText());
  ASSERT_GE(tables.size(), 15u) << "the source has lost its tables";
  // Room for a heading and a lead-in of a few lines: eight lines.
  CheckTablePages(tables, kPdf, 8 * 11.3);
}

// The pages of a PDF drawn in grey at `dpi`, in order.
std::vector<QImage> PageImages(const QString& pdf, const QTemporaryDir& dir, int dpi) {
  std::vector<QImage> images;
  QString ignored;
  if (!RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                            QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))},
               &ignored)) {
    ADD_FAILURE() << "pdftoppm failed";
    return images;
  }
  QStringList files = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
  for (const QString& file : files) images.push_back(QImage(dir.filePath(file)));
  return images;
}

// Whether anything is drawn on `image` above `foot` (in pixels from the top).
bool InkAbove(const QImage& image, int foot) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < std::min(foot, grey.height()); ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) {
      if (line[x] < 200) return true;
    }
  }
  return false;
}

TEST(ManualTest, EveryPageHoldsTextOrAPictureBesideItsFooter) {
  const std::vector<Page> pages = PdfPages();
  ASSERT_GE(pages.size(), 10u);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const int dpi = 24;
  const std::vector<QImage> images = PageImages(kPdf, dir, dpi);
  ASSERT_EQ(images.size(), pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    ASSERT_TRUE(pages[p].hasFooter) << "page " << p + 1 << " has no footer";
    // A picture counts as it is drawn: one clipped away on this page leaves it blank.
    const int footerTop = static_cast<int>(pages[p].footer.top * dpi / 72.0) - 1;
    EXPECT_TRUE(InkAbove(images[p], footerTop)) << "page " << p + 1 << " holds nothing but its footer";
  }
}

TEST(ManualTest, NoPageEndsWithALeadIn) {
  const std::vector<Page> pages = PdfPages();
  ASSERT_GE(pages.size(), 10u);
  for (size_t p = 0; p < pages.size(); ++p) {
    if (pages[p].body.empty()) continue;
    const QString last = pages[p].body.back().text;
    EXPECT_FALSE(last.endsWith(QLatin1Char(':'))) << "page " << p + 1 << " ends with \"" << last.toStdString()
                                                  << "\", which introduces what stands on the next page";
  }
}

// A word the layout broke after the slash of a short word: "N/" of "N/A",
// "km/" of "km/h", at most four letters or digits before the slash. A path
// ("/home/") may break after a slash.
bool BrokenAfterShortWordsSlash(const QString& word) {
  static const QRegularExpression broken(QStringLiteral("(^|[^\\p{L}\\p{N}/])[\\p{L}\\p{N}]{1,4}/$"));
  return broken.match(word).hasMatch();
}

TEST(ManualTest, AWordBrokenAfterAShortWordsSlashIsSeen) {
  const std::pair<const char*, bool> cases[] = {
      {"N/", true},        {"\"N/", true},    {"km/", true},      {"(kg/", true},     {"Lift/", true},
      {"m/s\u00b2", false}, {"N/A", false},   {"radius/", false}, {"/", false},       {"17.4", false},
      {"(/home/", false},  {"/dev/", false},  {"me/cars/", false}, {"shows", false}};
  for (const auto& [word, broken] : cases) {
    EXPECT_EQ(BrokenAfterShortWordsSlash(QString::fromUtf8(word)), broken) << word;
  }
}

TEST(ManualTest, NoShortWordBreaksAfterItsSlash) {
  const std::vector<Page> pages = PdfPages();
  ASSERT_GE(pages.size(), 10u);
  int slashWords = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const Line& line : pages[p].body) {
      for (const QString& word : line.text.split(QLatin1Char(' '))) {
        if (word.contains(QLatin1Char('/'))) ++slashWords;
        EXPECT_FALSE(BrokenAfterShortWordsSlash(word))
            << "page " << p + 1 << ": \"" << line.text.toStdString() << "\" breaks \"" << word.toStdString() << "\"";
      }
    }
  }
  EXPECT_GE(slashWords, 20) << "the PDF has lost its units: this test sees nothing";
}

// ---------------------------------------------------------------------------
// Line breaks: where the layout ended a line inside a paragraph or a cell.

struct BoxWord {
  double top, bottom, left;
  QString text;
};

// The words of every page of a PDF in the order they are drawn: a paragraph's
// or a cell's lines one after the other, cell after cell (pdftotext -raw -bbox).
std::vector<std::vector<BoxWord>> DrawnWords(const QString& pdf) {
  std::vector<std::vector<BoxWord>> pages;
  QString xml;
  if (!RunTool(QStringLiteral("pdftotext"),
               {QStringLiteral("-raw"), QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                QStringLiteral("-")},
               &xml)) {
    ADD_FAILURE() << "pdftotext -raw -bbox failed";
    return pages;
  }
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (const QString& pageText : xml.split(QStringLiteral("<page ")).mid(1)) {
    std::vector<BoxWord> words;
    for (auto it = word.globalMatch(pageText); it.hasNext();) {
      const auto m = it.next();
      words.push_back({m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(1).toDouble(),
                       Plain(Unescaped(m.captured(4)))});
    }
    pages.push_back(words);
  }
  return pages;
}

// Two words with a line break between them: `last` ends a line, `first`
// starts the next line of the same paragraph or cell.
struct Break {
  size_t page;
  QString last, first;
  QString line;  // the line `last` ends
};

// The line breaks of the drawn words: a word that follows one line down (the
// lines of a paragraph or cell lie closer together than paragraphs and table
// rows) at the left edge of a word of the line before, the first word of the
// line or of a cell on it (a new cell starts higher up, or on the same line
// further right).
std::vector<Break> Breaks(const std::vector<std::vector<BoxWord>>& pages) {
  std::vector<Break> breaks;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<BoxWord>& words = pages[p];
    std::vector<BoxWord> line;
    for (const BoxWord& w : words) {
      if (!line.empty()) {
        const BoxWord& prev = line.back();
        const double height = prev.bottom - prev.top;
        const double down = w.top - prev.top;
        if (std::abs(down) <= 0.6 * height) {
          line.push_back(w);
          continue;
        }
        const bool underAWord = std::any_of(line.begin(), line.end(), [&](const BoxWord& above) {
          return std::abs(above.left - w.left) < 1.0 && above.left <= prev.left;
        });
        if (down < 1.3 * height && underAWord) {
          QStringList texts;
          for (const BoxWord& above : line) texts << above.text;
          breaks.push_back({p, prev.text, w.text, texts.join(QLatin1Char(' '))});
        }
      }
      line = {w};
    }
  }
  return breaks;
}

TEST(ManualTest, LineBreaksAreReadInsideParagraphsAndCellsOnly) {
  // Drawn order: a paragraph of two lines, the next paragraph, then a table
  // row whose second cell (drawn after the first, on its line) has two lines,
  // and the next row.
  const std::vector<std::vector<BoxWord>> pages = {{{50, 61, 57, "first"},     {50, 61, 80, "line"},
                                                    {61.3, 72.3, 57, "second"}, {77, 88, 57, "next"},
                                                    {100, 111, 60, "cell"},     {100, 111, 100, "other"},
                                                    {111.3, 122.3, 100, "cell's"}, {127, 138, 60, "row"}}};
  QStringList found;
  for (const Break& b : Breaks(pages)) found << b.line + QLatin1Char('|') + b.first;
  EXPECT_EQ(found, QStringList({"first line|second", "cell other|cell's"}));
}

// The units a figure may carry: the suffixes of the program's unit lists, and
// the few units the program writes beside them. A unit of two words counts by
// its first.
std::set<QString> UnitWords() {
  std::set<QString> units = {"rpm", "s", "%", "\u00b0C", "kg/m^3", "inch", "inches", "m/s\u00b2"};
  for (const Units::DisplayQuantity q : Units::kAllQuantities) {
    for (const Units::UnitRow& row : Units::UnitTable(q)) {
      units.insert(QString::fromStdString(std::string(row.suffix)).simplified().section(QLatin1Char(' '), 0, 0));
    }
  }
  return units;
}

// A word that is a figure, such as "39.9", "(150", "-3" or "1e99".
bool IsFigure(const QString& word) {
  static const QRegularExpression figure(
      QStringLiteral("^[(\"@]?[-+\u2212]?[0-9]+([.,][0-9]+)*([eE][-+]?[0-9]+)?$"));
  return figure.match(word).hasMatch();
}

// A word that is a unit, with the marks that may close it.
bool IsUnit(const QString& word, const std::set<QString>& units) {
  static const QRegularExpression closing(QStringLiteral("[.,;:)\"!?]+$"));
  return units.count(QString(word).remove(closing)) > 0;
}

TEST(ManualTest, FiguresAndUnitsAreSeen) {
  const std::set<QString> units = UnitWords();
  EXPECT_TRUE(IsFigure("39.9") && IsFigure("(150") && IsFigure("1e99") && IsFigure("-3") && IsFigure("1,204"));
  EXPECT_FALSE(IsFigure("19.9s") || IsFigure("0.") || IsFigure("x2") || IsFigure("1.25."));
  EXPECT_TRUE(IsUnit("m/s", units) && IsUnit("km/h.", units) && IsUnit("kg/m^3", units) && IsUnit("kW)", units) &&
              IsUnit("lbf", units) && IsUnit("inch", units) && IsUnit("rpm;", units) && IsUnit("m.", units));
  EXPECT_FALSE(IsUnit("metres", units) || IsUnit("times", units) || IsUnit("rows", units) || IsUnit("mode", units));
}

// Every break of the PDF where a figure ends a line and its unit starts the next.
std::vector<Break> FiguresTornFromTheirUnits(const QString& pdf, int* figuresWithUnits) {
  const std::set<QString> units = UnitWords();
  const std::vector<std::vector<BoxWord>> pages = DrawnWords(pdf);
  *figuresWithUnits = 0;
  for (const std::vector<BoxWord>& words : pages) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      if (IsFigure(words[i].text) && IsUnit(words[i + 1].text, units)) ++*figuresWithUnits;
    }
  }
  std::vector<Break> torn;
  for (const Break& b : Breaks(pages)) {
    if (IsFigure(b.last) && IsUnit(b.first, units)) torn.push_back(b);
  }
  return torn;
}

TEST(ManualTest, NoLineEndsWithAFigureWhoseUnitStartsTheNextLine) {
  int figuresWithUnits = 0;
  for (const Break& b : FiguresTornFromTheirUnits(kPdf, &figuresWithUnits)) {
    ADD_FAILURE() << "page " << b.page + 1 << ": \"" << b.line.toStdString() << "\" ends with \"" << b.last.toStdString()
                  << "\", its unit \"" << b.first.toStdString() << "\" starts the next line";
  }
  EXPECT_GE(figuresWithUnits, 30) << "the PDF has lost its figures: this test sees nothing";
}

// Where the layout broke a word at its hyphen, the letters of the word on
// the line and on the next: "start-" and "up);" are 5 and 2, "power-to-" and
// "weight" 7 and 6; {0, 0} for a break elsewhere.
std::pair<int, int> HyphenParts(const QString& last, const QString& first) {
  static const QRegularExpression broken(QStringLiteral("\\p{L}-$"));
  if (!broken.match(last).hasMatch() || first.isEmpty() || !first[0].isLetter()) return {0, 0};
  auto letters = [](const QString& s) { return static_cast<int>(std::count_if(s.begin(), s.end(), [](QChar c) { return c.isLetter(); })); };
  return {letters(last), letters(first)};
}

TEST(ManualTest, HyphenBreaksAreSeenWithTheirParts) {
  EXPECT_EQ(HyphenParts("start-", "up);"), std::make_pair(5, 2));
  EXPECT_EQ(HyphenParts("power-to-", "weight"), std::make_pair(7, 6));
  EXPECT_EQ(HyphenParts("-", "the"), std::make_pair(0, 0));
  EXPECT_EQ(HyphenParts("0-", "1000"), std::make_pair(0, 0));
  EXPECT_EQ(HyphenParts("front", "wheel"), std::make_pair(0, 0));
}

TEST(ManualTest, NoHyphenBreakLeavesTwoLettersOrFewerOnALine) {
  const std::vector<std::vector<BoxWord>> pages = DrawnWords(kPdf);
  int hyphenated = 0;
  static const QRegularExpression withHyphen(QStringLiteral("\\p{L}-\\p{L}"));
  for (const std::vector<BoxWord>& words : pages) {
    for (const BoxWord& w : words) hyphenated += w.text.contains(withHyphen) ? 1 : 0;
  }
  EXPECT_GE(hyphenated, 20) << "the PDF has lost its words with a hyphen: this test sees nothing";
  for (const Break& b : Breaks(pages)) {
    const auto [head, tail] = HyphenParts(b.last, b.first);
    if (head == 0) continue;
    EXPECT_TRUE(head > 2 && tail > 2) << "page " << b.page + 1 << ": \"" << b.line.toStdString() << "\" / \""
                                      << b.first.toStdString() << "\" leaves two letters or fewer on a line";
  }
}

// The source's code spans (`...`) outside code blocks.
QStringList CodeSpans(const QString& source) {
  QStringList spans;
  bool code = false;
  static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
  for (const QString& line : source.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("```"))) code = !code;
    if (code) continue;
    for (auto it = span.globalMatch(line); it.hasNext();) spans << it.next().captured(1);
  }
  return spans;
}

TEST(ManualTest, EveryShortCodeSpanStandsOnOneLine) {
  // An example the user compares with the screen, such as a window's title,
  // is read whole: a span of up to 40 characters is never broken.
  QStringList spans = CodeSpans(SourceText());
  spans.removeDuplicates();
  ASSERT_GE(spans.size(), 30) << "the source has lost its code spans";
  const std::vector<Page> pages = PdfPages();
  ASSERT_GE(pages.size(), 10u);
  int checked = 0;
  for (const QString& span : spans) {
    if (span.size() > 40 || !span.contains(QRegularExpression(QStringLiteral("[ /-]")))) continue;
    ++checked;
    // Words in another font (a bracket beside the code) read apart.
    const QString whole = Plain(span).remove(QLatin1Char(' '));
    const bool found = std::any_of(pages.begin(), pages.end(), [&](const Page& page) {
      return std::any_of(page.body.begin(), page.body.end(),
                         [&](const Line& line) { return QString(line.text).remove(QLatin1Char(' ')).contains(whole); });
    });
    EXPECT_TRUE(found) << "no line holds the code span \"" << span.toStdString() << "\" whole";
  }
  EXPECT_GE(checked, 10);
}

// ---------------------------------------------------------------------------
// The tool on a text of its own.

// Runs the manual's tool on `markdown` alone (the program is not started and
// no picture taken) and writes the PDF into `dir`; its path in `pdf`.
::testing::AssertionResult MakePdf(const QString& markdown, const QTemporaryDir& dir, QString* pdf) {
  const QString source = dir.filePath(QStringLiteral("text.md"));
  QFile f(source);
  if (!f.open(QIODevice::WriteOnly) || f.write(markdown.toUtf8()) < 0) return ::testing::AssertionFailure() << "cannot write " << source.toStdString();
  f.close();
  *pdf = dir.filePath(QStringLiteral("text.pdf"));
  QProcess p;
  p.start(kTool, {QStringLiteral("--source"), source, QStringLiteral("--output"), *pdf});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    return ::testing::AssertionFailure() << kTool.toStdString() << " failed: " << p.readAllStandardError().toStdString();
  }
  return ::testing::AssertionSuccess();
}

// Paragraph `n` of about `lines` lines, from "Paragraph n begins" to "paragraph n ends.".
QString NumberedParagraph(int n, int lines) {
  QStringList words;
  for (int i = 0; i < lines * 15; ++i) words << QStringLiteral("word");
  return QStringLiteral("Paragraph %1 begins %2 paragraph %1 ends.\n\n").arg(n).arg(words.join(QLatin1Char(' ')));
}

TEST(ManualTest, AParagraphMovedOnAfterASplitTableStartsThePageItWasMovedTo) {
  // A table of rows of three lines that goes on over page edges, then
  // paragraphs of several lines that stand on more pages, where page edges
  // fall inside paragraphs.
  QString markdown;
  for (int n = 1; n <= 8; ++n) markdown += NumberedParagraph(n, 3);
  markdown += QStringLiteral("The values:\n\n| item | value |\n|---|---|\n");
  const QString threeLines = QStringLiteral("text ").repeated(44).trimmed();
  for (int row = 1; row <= 40; ++row) markdown += QStringLiteral("| item %1 | value %1 %2 |\n").arg(row).arg(threeLines);
  markdown += QLatin1Char('\n');
  const int last = 40;
  for (int n = 9; n <= last; ++n) markdown += NumberedParagraph(n, 7);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString pdf;
  ASSERT_TRUE(MakePdf(markdown, dir, &pdf));
  const std::vector<Page> pages = PdfPages(pdf);
  ASSERT_GE(pages.size(), 4u);

  static const QRegularExpression begins(QStringLiteral("^Paragraph ([0-9]+) begins"));
  static const QRegularExpression ends(QStringLiteral("paragraph ([0-9]+) ends\\.$"));
  std::map<int, size_t> begun, ended;
  std::set<size_t> tablePages;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<Line>& body = pages[p].body;
    ASSERT_FALSE(body.empty()) << "page " << p + 1 << " holds nothing but its footer";
    for (const Line& line : body) {
      if (const auto m = begins.match(line.text); m.hasMatch()) begun[m.captured(1).toInt()] = p;
      if (const auto m = ends.match(line.text); m.hasMatch()) ended[m.captured(1).toInt()] = p;
      if (line.text == QLatin1String("item value")) tablePages.insert(p);
    }
    // A page after the first starts with a paragraph or the table's heading row.
    if (p > 0) {
      EXPECT_TRUE(begins.match(body.front().text).hasMatch() || body.front().text == QLatin1String("item value"))
          << "page " << p + 1 << " starts with \"" << body.front().text.toStdString() << "\"";
    }
  }
  ASSERT_GE(tablePages.size(), 2u) << "the table does not go on on another page";
  for (int n = 1; n <= last; ++n) {
    ASSERT_TRUE(begun.count(n) && ended.count(n)) << "paragraph " << n << " is missing";
    EXPECT_EQ(begun[n], ended[n]) << "paragraph " << n << " stands on two pages";
  }
  // The paragraphs after the table stand on more than one page, so at least
  // one page edge fell among them.
  EXPECT_GT(ended[last], begun[9]);
}

TEST(ManualTest, TheToolKeepsFiguresWithTheirUnitsAndShortExamplesWhole) {
  // The same sentences, each paragraph one letter further on, so that the
  // line ends fall everywhere in them: between each figure and its unit,
  // inside the code spans and in "start-up" before its two last letters.
  QString markdown;
  for (int n = 0; n < 40; ++n) {
    markdown += QStringLiteral("A%1 car reaches 200 km/h, at 39.9 m/s with 1.204 kg/m^3 of air, 150 lbf ft, "
                               "tyres of 205 mm on rims of 15 inch; the title reads "
                               "`KDR Ravendel (/home/me/cars/sprint.rvd)` at start-up; a result (`is 2.54E+97 m`) "
                               "at start-up, 0 m.\n\n")
                    .arg(QString(n, QLatin1Char('x')));
  }
  // Words with a hyphen at every place of a line: "start-up" may not break,
  // "power-to-weight" may.
  for (int n = 0; n < 10; ++n) {
    markdown += QStringLiteral("A%1 %2\n\n").arg(QString(n, QLatin1Char('x')),
                                                QStringLiteral("twice at start-up; the power-to-weight; ").repeated(15));
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString pdf;
  ASSERT_TRUE(MakePdf(markdown, dir, &pdf));

  int figuresWithUnits = 0;
  for (const Break& b : FiguresTornFromTheirUnits(pdf, &figuresWithUnits)) {
    ADD_FAILURE() << "\"" << b.line.toStdString() << "\" ends with \"" << b.last.toStdString() << "\", its unit \""
                  << b.first.toStdString() << "\" starts the next line";
  }
  EXPECT_GE(figuresWithUnits, 40 * 7);
  int hyphenBreaks = 0;
  for (const Break& b : Breaks(DrawnWords(pdf))) {
    const auto [head, tail] = HyphenParts(b.last, b.first);
    if (head == 0) continue;
    ++hyphenBreaks;
    EXPECT_TRUE(head > 2 && tail > 2) << "\"" << b.line.toStdString() << "\" / \"" << b.first.toStdString() << "\"";
  }
  EXPECT_GE(hyphenBreaks, 1) << "no word is broken at its hyphen: the text does not try the rule";
  // A bracket and the code it holds read as words of their own.
  int titles = 0, results = 0;
  for (const Page& page : PdfPages(pdf)) {
    for (const Line& line : page.body) {
      const QString text = QString(line.text).remove(QLatin1Char(' '));
      titles += text.count(QStringLiteral("KDRRavendel(/home/me/cars/sprint.rvd)"));
      results += text.count(QStringLiteral("(is2.54E+97m)"));
    }
  }
  EXPECT_EQ(titles, 40) << "a window title is broken";
  EXPECT_EQ(results, 40) << "a short code span is broken";
}

// Table `n` of rows "| sNN | rNN |" under the heading row "| section | row |",
// after its lead-in.
QString NumberedTable(int n, int rows) {
  QString table = QStringLiteral("The values:\n\n| section | row |\n|---|---|\n");
  for (int r = 1; r <= rows; ++r) {
    table += QStringLiteral("| s%1 | r%2 |\n").arg(n, 2, 10, QLatin1Char('0')).arg(r, 2, 10, QLatin1Char('0'));
  }
  return table + QLatin1Char('\n');
}

TEST(ManualTest, TheToolKeepsAShortTableOnOnePageAndThreeRowsOfALongOneOnEach) {
  // Each part starts a page: lines of text down to near the foot of the page,
  // then a table of 8 rows that fits on a page, or one of 60 rows that does
  // not; or, at the top of the page, a table just over a page long.
  QString markdown = QStringLiteral("# Tables\n\n");
  int n = 0;
  auto part = [&](int lines, int rows) {
    markdown += QStringLiteral("# Part %1\n\n").arg(++n);
    for (int i = 0; i < lines; ++i) markdown += QStringLiteral("Line %1 of part %2.\n\n").arg(i + 1).arg(n);
    markdown += NumberedTable(n, rows);
  };
  for (const int lines : {36, 38, 40, 42}) part(lines, 8);
  for (const int lines : {40, 41, 42, 43}) part(lines, 60);
  for (const int rows : {40, 41, 42, 43, 44, 45, 46, 47}) part(0, rows);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString pdf;
  ASSERT_TRUE(MakePdf(markdown, dir, &pdf));

  const std::vector<Table> tables = Tables(markdown);
  ASSERT_EQ(tables.size(), static_cast<size_t>(n));
  CheckTablePages(tables, pdf, 3 * 11.3);
  EXPECT_GE(CheckContinuedTables(tables, pdf), 9);
  const std::vector<Page> pages = PdfPages(pdf);
  for (size_t p = 0; p < pages.size(); ++p) {
    ASSERT_FALSE(pages[p].body.empty()) << "page " << p + 1 << " holds nothing but its footer";
    EXPECT_NE(pages[p].body.back().text, QStringLiteral("The values:")) << "page " << p + 1 << " ends with a lead-in";
    // The title page ends with its list of contents.
    EXPECT_TRUE(p == 0 || !pages[p].body.back().text.startsWith(QLatin1String("Part ")))
        << "page " << p + 1 << " ends with a heading";
  }
}

TEST(ManualTest, WordsOfOneLineStayTogetherAndLinesApart) {
  const std::vector<Line> lines = Lines({{100, 110, 50, "second"}, {90.2, 101, 60, "a"}, {89.5, 100, 40, "line"},
                                         {89.6, 100, 20, "first"}, {100.8, 110, 5, "then"}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "first line a");
  EXPECT_EQ(lines[1].text, "then second");
  EXPECT_DOUBLE_EQ(lines[0].top, 89.5);
  EXPECT_DOUBLE_EQ(lines[0].bottom, 101);
}

// ---------------------------------------------------------------------------
// Quoted texts.

// The string literals of one C++ source text, adjacent literals joined
// ("a" "b" is "ab"); comments, character literals and raw strings are skipped.
QStringList StringLiterals(const QString& code) {
  QStringList literals;
  const qsizetype n = code.size();
  qsizetype i = 0;
  auto skipQuoted = [&](QChar quote, QString* into) {  // i at the opening quote
    for (++i; i < n && code[i] != quote; ++i) {
      if (code[i] == QLatin1Char('\\') && i + 1 < n) {
        const QChar e = code[++i];
        if (!into) continue;
        if (e == QLatin1Char('n')) *into += QLatin1Char('\n');
        else if (e == QLatin1Char('r')) *into += QLatin1Char('\r');
        else if (e == QLatin1Char('t')) *into += QLatin1Char('\t');
        else *into += e;
      } else if (into) {
        *into += code[i];
      }
    }
    ++i;  // past the closing quote
  };
  while (i < n) {
    const QChar c = code[i];
    if (c == QLatin1Char('/') && i + 1 < n && code[i + 1] == QLatin1Char('/')) {
      while (i < n && code[i] != QLatin1Char('\n')) ++i;
    } else if (c == QLatin1Char('/') && i + 1 < n && code[i + 1] == QLatin1Char('*')) {
      const qsizetype end = code.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? n : end + 2;
    } else if (c == QLatin1Char('R') && i + 1 < n && code[i + 1] == QLatin1Char('"')) {
      const qsizetype open = code.indexOf(QLatin1Char('('), i);
      const QString delimiter = QLatin1Char(')') + code.mid(i + 2, open - i - 2) + QLatin1Char('"');
      const qsizetype end = open < 0 ? -1 : code.indexOf(delimiter, open);
      i = end < 0 ? n : end + delimiter.size();
    } else if (c == QLatin1Char('\'')) {
      skipQuoted(c, nullptr);
    } else if (c == QLatin1Char('"')) {
      QString text;
      for (;;) {
        skipQuoted(c, &text);
        qsizetype next = i;
        while (next < n && code[next].isSpace()) ++next;
        if (next < n && code[next] == QLatin1Char('"')) {
          i = next;
          continue;
        }
        break;
      }
      literals << text;
    } else {
      ++i;
    }
  }
  return literals;
}

// A caption as shown: "&" marks the access key, "&&" shows one "&".
QString Shown(const QString& caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += QLatin1Char('&'), ++i;
      continue;
    }
    out += caption[i];
  }
  return out;
}

// Every text the program has: each language line's English default, as
// stored, as shown and as composed into its targets, and every string literal
// of the program's sources; each also without its surrounding blanks.
std::set<QString> ProgramTexts() {
  std::set<QString> texts;
  auto add = [&](const QString& t) {
    texts.insert(t);
    texts.insert(t.trimmed());
  };
  for (const LangLines::Line& line : LangLines::Lines()) {
    const QString english = QString::fromStdString(line.english);
    add(english);
    add(Shown(english));
    for (const LangLines::Target& target : line.targets) {
      add(QString::fromStdString(target.prefix) + english + QString::fromStdString(target.suffix));
      if (target.design) add(QString::fromStdString(*target.design));
    }
  }
  QDirIterator it(kProgramSources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << f.fileName().toStdString();
      continue;
    }
    for (const QString& literal : StringLiterals(QString::fromUtf8(f.readAll()))) add(literal);
  }
  return texts;
}

struct Quote {
  int line;
  QString text;
};

// The texts the source quotes in double quotes, outside code blocks and
// outside `code` spans, with the number of their line.
std::vector<Quote> Quotes(const QString& source) {
  std::vector<Quote> quotes;
  bool code = false;
  const QStringList lines = source.split(QLatin1Char('\n'));
  static const QRegularExpression codeSpan(QStringLiteral("`[^`]*`"));
  static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
  for (int n = 0; n < lines.size(); ++n) {
    if (lines[n].startsWith(QLatin1String("```"))) code = !code;
    if (code) continue;
    QString line = lines[n];
    line.replace(codeSpan, QStringLiteral("`"));
    for (auto it = quoted.globalMatch(line); it.hasNext();) quotes.push_back({n + 1, it.next().captured(1)});
  }
  return quotes;
}

TEST(ManualTest, EveryQuotedTextIsOneOfTheProgramsOwn) {
  const std::set<QString> texts = ProgramTexts();
  ASSERT_TRUE(texts.count(QStringLiteral("The language file cannot be found: ")))
      << "the program's fixed messages were not found in " << kProgramSources.toStdString();
  const std::vector<Quote> quotes = Quotes(SourceText());
  ASSERT_GE(quotes.size(), 50u) << "the source has lost its quotes";
  for (const Quote& q : quotes) {
    EXPECT_TRUE(texts.count(q.text)) << "docs/manual.md:" << q.line << " quotes \"" << q.text.toStdString()
                                     << "\", which the program does not have";
  }
}

TEST(ManualTest, QuotesAreFoundInsideTheirLinesOnly) {
  const std::vector<Quote> quotes = Quotes(QStringLiteral(
      "a \"First\" and \"Second\"\n`not \"this\"` but \"that\"\n```\n\"code\"\n```\n\"last\""));
  QStringList found;
  for (const Quote& q : quotes) found << QString::number(q.line) + QLatin1Char(':') + q.text;
  EXPECT_EQ(found, QStringList({"1:First", "1:Second", "2:that", "6:last"}));
}

TEST(ManualTest, StringLiteralsOfTheSourcesAreReadWhole) {
  const QStringList literals = StringLiterals(QStringLiteral(
      "f(\"one \\\"two\\\"\"); // \"comment\"\n"
      "char c = '\"'; /* \"block\" */ g(\"joined \"\n  \"text\", R\"x(raw \"y\")x\", \"last\");"));
  EXPECT_EQ(literals, QStringList({"one \"two\"", "joined text", "last"}));
}

// ---------------------------------------------------------------------------
// Pictures and the states they are taken in.

// The shot list the build writes beside the pictures: per picture, its state
// and what its window showed.
struct ShotEntry {
  QString state;
  QString seen;
};

std::map<QString, ShotEntry> ShotList() {
  std::map<QString, ShotEntry> shots;
  QFile f(QDir(kShots).filePath(QStringLiteral("shots.txt")));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList cols = line.split(QLatin1Char('\t'));
    EXPECT_EQ(cols.size(), 3) << line.toStdString();
    if (cols.size() == 3) shots[cols[0]] = {cols[1], cols[2]};
  }
  return shots;
}

// Each picture the manual may name, the state it is taken in, and what its
// window must show in that state.
struct NamedShot {
  const char* picture;
  const char* state;
  QString seen;  // a pattern the shot list's "seen" column must match
};

std::vector<NamedShot> NamedShots() {
  const QString about = QRegularExpression::escape(QString::fromStdString(LangLines::Lines()[47].english));
  const QString speedsInKmh = QStringLiteral("Select_Car=Nerra Sprint; Select_Graphs=%1; Speed1=[0-9.]+ km/h");
  return {
      {"main_info.png", "Info page, Nerra Sprint, English language file applied",
       QStringLiteral("Select_Car=Nerra Sprint; AboutRVD=.* / ") + about + QStringLiteral(" / .*")},
      {"main_gearing.png", "Gearing page, Ratios ==> Speeds, Nerra Sprint, Speed/Torque vs RPM, speeds in km/h",
       speedsInKmh.arg(QStringLiteral("Speed/Torque vs RPM"))},
      {"main_gearing_time.png", "Gearing page, Ratios ==> Speeds, Nerra Sprint, Tractive Effort/Speed vs Time",
       speedsInKmh.arg(QStringLiteral("Tractive Effort/Speed vs Time"))},
      {"main_gearing_table.png", "Gearing page, Ratios ==> Speeds, Nerra Sprint, Acceleration Data Table",
       speedsInKmh.arg(QStringLiteral("Acceleration Data Table"))},
      {"main_speeds_to_ratios.png", "Gearing page, Speeds ==> Ratios, Nerra Sprint, Speed/Torque vs RPM, speeds in km/h",
       QStringLiteral("Select_Car=Nerra Sprint; B_Speed1=[0-9.]+")},
      // A deformation of a few millimetres, not the "0 m" of metres.
      {"main_tyres.png", "Tyres page, Strada Junior, front tyre analysed, distances in millimetres",
       QStringLiteral("Select_Car=Strada Junior; TD=[1-9][0-9]* mm")},
      {"main_aero.png", "Aerodynamics page, Strada Junior, speeds in km/h", QStringLiteral("Select_Car=Strada Junior")},
      {"options_units.png", "Options window, Units page, Kilometers per Hour chosen",
       QStringLiteral("Select_SpeedUnits=Kilometers per Hour")},
      {"options_graphs.png", "Options window, Graphs page, starting values", QStringLiteral("SpeedPlot_XUnits= km/h")},
      {"options_misc.png", "Options window, Misc page, starting values", QStringLiteral("RC_FixedVal=7000")},
      {"unit_converter.png", "Quick Unit Converter, 150 hp and 200 lbf ft typed",
       QStringLiteral("TyreOutput=205 / 50 R15")},
      {"custom_presets.png", "Custom Presets window, a preset based on Valto Coupe under way",
       QStringLiteral("NewCar=Valto Coupe")},
      // The list a user meets: the build's own, which offers English.
      {"language_selection.png", "Language Selection window, the build's language list with English applied",
       QStringLiteral("LanguageList=English; entries=1; LanguageNow=English")},
  };
}

TEST(ManualTest, EveryPictureIsTakenInTheStateNamedForIt) {
  const std::map<QString, ShotEntry> taken = ShotList();
  std::map<QString, NamedShot> named;
  for (const NamedShot& shot : NamedShots()) named.emplace(QString::fromLatin1(shot.picture), shot);
  const QStringList pictures = Pictures(SourceText());
  ASSERT_GE(pictures.size(), 8) << "the source has lost its pictures";
  for (const QString& picture : pictures) {
    const auto n = named.find(picture);
    ASSERT_NE(n, named.end()) << picture.toStdString() << " is named in the manual but has no state named here";
    const auto t = taken.find(picture);
    ASSERT_NE(t, taken.end()) << picture.toStdString() << " is missing from the shot list";
    EXPECT_EQ(t->second.state, QString::fromLatin1(n->second.state)) << picture.toStdString();
    const QRegularExpression seen(QRegularExpression::anchoredPattern(n->second.seen));
    EXPECT_TRUE(seen.match(t->second.seen).hasMatch())
        << picture.toStdString() << " shows " << t->second.seen.toStdString() << "; expected "
        << n->second.seen.toStdString();
  }
}

}  // namespace
