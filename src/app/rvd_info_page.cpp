// The Info page of the main window.
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include "app/rvd.h"
#include "app/rvd_page_helpers.h"

using namespace RvdPages;
using Ui::IndexedName;

namespace {

constexpr int kRowHeight = 255;  // one line of text, twips

// A caption of the label array InfoLabel, written from the top of its row as
// the value beside it is, so that both stand on the same line.
Ui::Label* infoCaption(Ui::Label** array, int index, QWidget* parent, int left, int top, const char* caption,
                       int width) {
  array[index] = MakeLabel(parent, IndexedName("InfoLabel", index), left, top, QString::fromUtf8(caption), width);
  array[index]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return array[index];
}

// A value label that breaks a text too long for one line at its last blank
// that lets the first line fit (a plain word wrap would also break after the
// "/" inside a unit such as "kg/cm^2").
class BlankWrapLabel : public Ui::Label {
 public:
  using Ui::Label::Label;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect area = contentsRect();
    const QFontMetrics fm(font());
    const QString t = text();
    QStringList lines{t};
    if (fm.horizontalAdvance(t) > area.width()) {
      for (qsizetype i = t.lastIndexOf(QLatin1Char(' ')); i > 0; i = t.lastIndexOf(QLatin1Char(' '), i - 1)) {
        if (fm.horizontalAdvance(t.left(i)) <= area.width()) {
          lines = {t.left(i), t.mid(i + 1)};
          break;
        }
      }
    }
    QRect line(area.left(), area.top(), area.width(), fm.height());
    for (const QString& l : lines) {
      style()->drawItemText(&p, line, Qt::AlignLeft | Qt::AlignTop, palette(), isEnabled(), l, foregroundRole());
      line.translate(0, fm.lineSpacing());
    }
  }
};

// A value label, empty until the page is filled.
Ui::Label* infoValue(QWidget* parent, const char* objName, int left, int top, int width, int lines = 1,
                     bool wrapAtBlank = false) {
  Ui::Label* l = wrapAtBlank ? new BlankWrapLabel(parent, QLatin1String(objName))
                             : new Ui::Label(parent, QLatin1String(objName));
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Ui::Place(l, left, top, width, kRowHeight * lines);
  return l;
}

}  // namespace

void RVD::buildInfoPage() {
  QWidget* page = Page[0];
  const char* captions[4] = {"Body", "Engine && Drivetrain", "About KDR Ravendel", "Wheels && Tyres"};
  const int places[4][4] = {{120, 120, 4815, 1575}, {5040, 120, 4455, 1575}, {120, 4560, 4815, 3255},
                            {5040, 4560, 4455, 3255}};
  for (int i = 0; i < 4; ++i) {
    InfoPanel[i] = new Ui::Frame(page, IndexedName("InfoPanel", i), QString::fromUtf8(captions[i]));
    Ui::Place(InfoPanel[i], places[i][0], places[i][1], places[i][2], places[i][3]);
  }

  // "Body": four rows on the left, the two-line weight distribution on the right.
  {
    QWidget* p = InfoPanel[0];
    const int captionX = 120, captionW = 1440, valueX = 1620, valueW = 1320;
    const int rows[4] = {300, 540, 780, 1020};
    infoCaption(InfoLabel, 0, p, captionX, rows[0], "Mass:", captionW);
    Info_Mass = infoValue(p, "Info_Mass", valueX, rows[0], valueW);
    infoCaption(InfoLabel, 1, p, captionX, rows[1], "Weight:", captionW);
    Info_Weight = infoValue(p, "Info_Weight", valueX, rows[1], valueW);
    infoCaption(InfoLabel, 3, p, captionX, rows[2], "Power to weight:", captionW);
    Info_P2W = infoValue(p, "Info_P2W", valueX, rows[2], valueW);
    infoCaption(InfoLabel, 4, p, captionX, rows[3], "Torque to weight:", captionW);
    Info_T2W = infoValue(p, "Info_T2W", valueX, rows[3], valueW);
    infoCaption(InfoLabel, 2, p, 3060, rows[0], "Weight Distribution:", 1635);
    Info_WD = infoValue(p, "Info_WD", 3060, rows[1], 1635, 2);
  }

  // "Engine && Drivetrain": five rows.
  {
    QWidget* p = InfoPanel[1];
    const int captionX = 120, captionW = 1320, valueX = 1500, valueW = 2835;
    const char* names[5] = {"Power:", "Torque:", "Drivetrain:", "No. of Gears:", "Efficiency:"};
    Ui::Label** values[5] = {&Info_Power, &Info_Torque, &Info_DT, &Info_Gears, &Info_Efficiency};
    const char* valueNames[5] = {"Info_Power", "Info_Torque", "Info_DT", "Info_Gears", "Info_Efficiency"};
    for (int k = 0; k < 5; ++k) {
      const int top = 300 + 240 * k;
      infoCaption(InfoLabel, 5 + k, p, captionX, top, names[k], captionW);
      *values[k] = infoValue(p, valueNames[k], valueX, top, valueW);
    }
  }

  Info_CarPic = new Ui::ImageBox(page, QStringLiteral("Info_CarPic"), true);
  Ui::Place(Info_CarPic, 120, 1800, 4780, 2610);
  TorquePowerPlot = WhiteSurface(page, "TorquePowerPlot", 5040, 1800, 4455, 2655,
                                 QStringLiteral("This graph shows both engine power and torque vs. engine rpm"));
  AboutRVD = new Ui::Label(InfoPanel[2], QStringLiteral("AboutRVD"));
  AboutRVD->setWordWrap(true);
  AboutRVD->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Ui::Place(AboutRVD, 120, 360, 4575, 2775);

  // "Wheels && Tyres": a front and a rear column under their headings; the
  // wheelbase alone on the last row.
  {
    QWidget* p = InfoPanel[3];
    const int captionX = 120, captionW = 1320, frontX = 1500, rearX = 2970, valueW = 1440;
    QFont heading = p->font();
    heading.setBold(true);
    infoCaption(InfoLabel, 10, p, frontX, 300, "Front", valueW)->setFont(heading);
    infoCaption(InfoLabel, 11, p, rearX, 300, "Rear", valueW)->setFont(heading);
    const char* names[7] = {"Rim diameter:", "Tyre width:", "Tyre profile:", "Tyre height:",
                            "Pressure range:", "Track:", "Wheelbase:"};
    Ui::Label** front[6] = {&Info_RimF, &Info_TWF, &Info_TPF, &Info_THF, &Info_PRF, &Info_TrackF};
    Ui::Label** rear[6] = {&Info_RimR, &Info_TWR, &Info_TPR, &Info_THR, &Info_PRR, &Info_TrackR};
    const char* frontNames[6] = {"Info_RimF", "Info_TWF", "Info_TPF", "Info_THF", "Info_PRF", "Info_TrackF"};
    const char* rearNames[6] = {"Info_RimR", "Info_TWR", "Info_TPR", "Info_THR", "Info_PRR", "Info_TrackR"};
    // A pressure range in the longer units needs two lines: it breaks at its
    // blank, and the rows below it leave room for that.
    constexpr int kPressureRow = 4;
    for (int k = 0; k < 7; ++k) {
      const int top = 600 + 360 * k + (k > kPressureRow ? 120 : 0);
      infoCaption(InfoLabel, 12 + k, p, captionX, top, names[k], captionW);
      if (k < 6) {
        const bool pressure = k == kPressureRow;
        *front[k] = infoValue(p, frontNames[k], frontX, top, valueW, pressure ? 2 : 1, pressure);
        *rear[k] = infoValue(p, rearNames[k], rearX, top, valueW, pressure ? 2 : 1, pressure);
      } else {
        Info_WB = infoValue(p, "Info_WB", frontX, top, valueW);
      }
    }
  }
}
