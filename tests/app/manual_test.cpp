// The PDF manual the build puts beside the program: it opens, carries its
// title, starts every main section of its source on a page of its own, and
// every picture the source names was taken, is embedded and is not blank.
// The PDF is read with poppler's pdftotext, pdfinfo and pdfimages.
#include <QDir>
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


namespace {

const QString kPdf = QStringLiteral(RVD_MANUAL_PDF);
const QString kShots = QStringLiteral(RVD_MANUAL_SHOTS);
const QString kSource = QStringLiteral(RVD_MANUAL_SOURCE);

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

}  // namespace
