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
#include <map>
#include <set>

#include "lang/calc/language_lines.h"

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

TEST(ManualTest, EveryContinuedTableStartsWithItsHeadingRow) {
  const std::vector<Table> tables = Tables(SourceText());
  ASSERT_GE(tables.size(), 15u) << "the source has lost its tables";
  QString raw;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), kPdf, QStringLiteral("-")},
                      &raw));
  static const QRegularExpression brokenAfterHyphen(QStringLiteral("-\\s*\\n\\s*"));
  QStringList rawPages;
  for (const QString& page : raw.split(QLatin1Char('\f'))) rawPages << Plain(QString(page).replace(brokenAfterHyphen, QStringLiteral("-")));
  const std::vector<Page> pages = PdfPages();
  ASSERT_GE(pages.size(), 10u);
  int continued = 0;
  for (const Table& table : tables) {
    // The pages that hold one of the table's rows whole, in order.
    std::set<int> holding;
    for (const QStringList& cells : table.rows) {
      for (int p = 0; p < rawPages.size(); ++p) {
        if (std::all_of(cells.begin(), cells.end(), [&](const QString& c) { return rawPages[p].contains(c); })) {
          holding.insert(p);
          break;
        }
      }
    }
    if (holding.size() < 2) continue;
    for (auto it = std::next(holding.begin()); it != holding.end(); ++it) {
      ++continued;
      ASSERT_LT(static_cast<size_t>(*it), pages.size());
      const std::vector<Line>& body = pages[static_cast<size_t>(*it)].body;
      ASSERT_FALSE(body.empty());
      EXPECT_EQ(body.front().text, table.heading) << "the table \"" << table.heading.toStdString() << "\" goes on on page "
                                                  << *it + 1 << " without its heading row";
    }
  }
  EXPECT_GE(continued, 1) << "no table runs on to another page: this test sees nothing";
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
