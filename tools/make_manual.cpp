// Builds the user manual: starts the program offscreen in a temporary folder,
// photographs its real windows and pages, and renders the manual's Markdown
// source with those pictures into a PDF.
//
//   make_manual --source docs/manual.md --picture assets/unknown.jpg
//               --shots <folder for the PNGs> --output <the PDF>
//
// The pictures are named in the Markdown by their file name alone
// (![The Info page](main_info.png)); a picture the source names but the shot
// list does not take stops the build, and so does a shot that comes out blank.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/custom_presets.h"
#include "app/forms.h"
#include "app/rvd.h"
#include "lang/language_selection.h"
#include "ui/dialogs.h"
#include "ui/geometry.h"
#include "units/options_panel.h"
#include "units/unit_conv.h"

namespace {

const QString kManualTitle = QStringLiteral("KDR Ravendel User Manual");

// ---------------------------------------------------------------------------
// The shots. Each entry names a picture and prepares the widget to photograph:
// it brings the program into the state the picture shows and returns the
// window. A new window gets its picture by one more line here.

struct Shot {
  QString name;
  std::function<QWidget*()> prepare;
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

std::vector<Shot> Shots() {
  const QString roadCar = QStringLiteral("Nerra Sprint");
  const QString wingedCar = QStringLiteral("Strada Junior");
  return {
      {"main_info", [=] { return MainWindowAt(1, roadCar); }},
      {"main_gearing", [=] { return GearingPage(roadCar, true, 0); }},
      {"main_gearing_time", [=] { return GearingPage(roadCar, true, 1); }},
      {"main_gearing_table", [=] { return GearingPage(roadCar, true, 2); }},
      {"main_speeds_to_ratios", [=] { return GearingPage(roadCar, false, 0); }},
      {"main_tyres", [=] { return MainWindowAt(3, wingedCar); }},
      {"main_aero", [=] { return MainWindowAt(4, wingedCar); }},
      {"options_units", [] { return OptionsAt(1); }},
      {"options_graphs", [] { return OptionsAt(2); }},
      {"options_misc", [] { return OptionsAt(3); }},
      {"unit_converter", [] { return ConverterWithExamples(); }},
      {"custom_presets", [] { return PresetEditorWithExample(); }},
      {"language_selection", [] { return static_cast<QWidget*>(Forms::LanguageSelection()); }},
  };
}

// Shows the program in the state the pictures use: speeds in km/h.
void PrepareProgram() {
  OptionsPanel* options = Forms::OptionsPanel();
  options->Select_SpeedUnits->SetText(QStringLiteral("Kilometers per Hour"));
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
  PrepareProgram();
  for (const Shot& shot : Shots()) {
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

// Builds the manual from its Markdown: the pictures as resources, each main
// section on a new page, and after the title page's text a list of contents
// with `pages` (one per main section after the title; "" while unknown).
std::unique_ptr<QTextDocument> BuildDocument(const QString& markdown, const std::map<QString, QImage>& pictures,
                                             QPaintDevice* device, const PageGeometry& page,
                                             const QStringList& pages, QStringList* missing) {
  auto doc = std::make_unique<QTextDocument>();
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(9.5);
  doc->setDefaultFont(font);
  doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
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

  // Tables: thin grey rules between the cells.
  for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
    QTextTable* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    QTextTableFormat f = table->format();
    f.setBorder(1);
    f.setBorderBrush(QColor(150, 150, 150));
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(3);
    f.setTopMargin(4);
    f.setBottomMargin(6);
    table->setFormat(f);
    for (int col = 0; col < table->columns(); ++col) {
      QTextTableCell cell = table->cellAt(0, col);
      QTextCharFormat head = cell.format();
      head.setBackground(QColor(232, 232, 232));
      cell.setFormat(head);
    }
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
  const QList<QTextBlock> sections = MainSections(*doc);
  for (int i = 1; i < sections.size(); ++i) {
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(sections[i]).mergeBlockFormat(f);
  }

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
  // The pages are laid out once the text is complete: a layout that follows
  // the later edits piece by piece loses blocks.
  QTextFrameFormat root = doc->rootFrame()->frameFormat();
  root.setMargin(0);
  doc->rootFrame()->setFrameFormat(root);
  doc->documentLayout()->setPaintDevice(device);
  doc->setPageSize(page.body);
  doc->markContentsDirty(0, doc->characterCount());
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

  // First pass: find the page of every main section; the second pass writes
  // the numbers into the same room, so the pages do not move.
  QStringList missing;
  const int sectionCount = [&] {
    auto probe = BuildDocument(markdown, pictures, &writer, page, {}, &missing);
    return static_cast<int>(MainSections(*probe).size());
  }();
  if (!missing.isEmpty()) {
    std::fprintf(stderr, "make_manual: the manual names pictures no shot takes: %s\n",
                 qPrintable(missing.join(QStringLiteral(", "))));
    return false;
  }
  QStringList placeholder;
  for (int i = 1; i < sectionCount; ++i) placeholder << QStringLiteral("00");
  QStringList pages;
  {
    auto probe = BuildDocument(markdown, pictures, &writer, page, placeholder, &missing);
    for (const QTextBlock& b : MainSections(*probe).mid(1)) {
      const QRectF r = probe->documentLayout()->blockBoundingRect(b);
      pages << QString::number(static_cast<int>(r.top() / page.body.height()) + 1);
    }
  }
  auto doc = BuildDocument(markdown, pictures, &writer, page, pages, &missing);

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
    ctx.clip = QRectF(0, i * h, w, h);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    painter.setClipRect(ctx.clip);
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
  const QString shotFolder = QFileInfo(Argument(args, QStringLiteral("--shots"))).absoluteFilePath();
  const QString output = QFileInfo(Argument(args, QStringLiteral("--output"))).absoluteFilePath();
  if (source.isEmpty() || Argument(args, QStringLiteral("--shots")).isEmpty() ||
      Argument(args, QStringLiteral("--output")).isEmpty()) {
    std::fprintf(stderr, "usage: make_manual --source manual.md [--picture unknown.jpg] --shots DIR --output FILE.pdf\n");
    return 2;
  }
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make_manual: cannot read %s\n", qPrintable(source));
    return 1;
  }
  const QString markdown = QString::fromUtf8(in.readAll());

  // The program starts in a folder of its own, so that no options file or
  // language list of the user's changes the pictures, and nothing is left behind.
  QTemporaryDir folder;
  if (!folder.isValid()) {
    std::fprintf(stderr, "make_manual: no temporary folder\n");
    return 1;
  }
  if (!picture.isEmpty()) QFile::copy(picture, QDir(folder.path()).filePath(QStringLiteral("unknown.jpg")));
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder.path());
  // Messages (a missing options file) and file dialogs answer themselves.
  Ui::SetMessageBoxHandler([](const QString&, const QString&) {});
  Ui::SetFileDialogHandler([](const Ui::FileDialogRequest&) { return QString(); });

  const std::map<QString, QImage> pictures = TakeShots(shotFolder);
  Forms::DestroyAll();
  QDir::setCurrent(previous);
  if (pictures.empty()) return 1;
  return WritePdf(markdown, pictures, output) ? 0 : 1;
}
