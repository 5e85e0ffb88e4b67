// What the Gearing page shows after a calculation: the result labels, the
// error reports, the acceleration table and results, and the graphs.
#include "gearing/gearing_fixture.h"
#include "model/info_stuff.h"
#include "model/tyre_stuff.h"
#include "units/options_panel.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace GearingTest;
using GearingResults = GearingPage;

constexpr uint32_t kRed = 255;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kButtonText = 0x80000012;

QStringList tableLines(RVD* w) { return w->AccelerationData->Text().split(QLatin1Char('\n')); }

bool clean(const QString& text) {
  return !text.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
         !text.contains(QLatin1String("inf"), Qt::CaseInsensitive) && !text.startsWith(QLatin1String("-0"));
}

// ---------------------------------------------------------------------------
TEST_F(GearingResults, StartupCarFiguresInTwoSpeedUnits) {
  // Nerra Sprint, ratios 3.5 2.4 1.7 1.35 1.15 and final drive 4, five
  // gears (the hidden sixth holds the ratio 0.5), front tyres loaded to
  // 0.2783 m: the shift rpm follow the 0.44-power rule, the top gear and
  // reverse run to 1.15 x 7033 rpm.
  struct Row {
    const char* label;
    const char* ms;
    const char* kmh;
  };
  const Row speeds[] = {{"Speed1", "17.1 m/s", "61.6 km/h"},  {"Speed2", "24.6 m/s", "88.6 km/h"},
                        {"Speed3", "33 m/s", "118.9 km/h"},   {"Speed4", "40.3 m/s", "145.2 km/h"},
                        {"Speed5", "50.7 m/s", "182.6 km/h"}, {"Speed6", "116.7 m/s", "420 km/h"},
                        {"SpeedR", "7.8 m/s", "28 km/h"},     {"SpeedR2", "7.8 m/s", "28 km/h"}};
  const std::pair<const char*, const char*> fixed[] = {
      {"RPM1", "8303 rpm"},  {"RPM2", "8185 rpm"},   {"RPM3", "7784 rpm"},   {"RPM4", "7547 rpm"},
      {"RPM5", "8088 rpm"},  {"RPM6", "8088 rpm"},   {"RPMR", "8088 rpm"},   {"RPMR2", "8088 rpm"},
      {"RAC1", "5694 rpm"},  {"RAC2", "5798 rpm"},   {"RAC3", "6181 rpm"},   {"RAC4", "6429 rpm"},
      {"Torque1", "1456 Nm"}, {"Torque2", "998 Nm"}, {"Torque3", "707 Nm"}, {"Torque5", "478 Nm"},
      {"TorqueR", "3120 Nm"}};
  for (int unit : {0, 1}) {
    useSpeedUnit(unit);
    GearingStuff::CheckRatioInputs();
    for (const Row& r : speeds) EXPECT_EQ(caption(r.label), unit == 0 ? r.ms : r.kmh) << r.label;
    for (const auto& [label, text] : fixed) EXPECT_EQ(caption(label), text) << label;
  }
  // Above the drag-limited top speed (about 53.6 m/s) a speed is red.
  EXPECT_GT(AeroStuff::TopSpeed, 50.8f);
  EXPECT_LT(AeroStuff::TopSpeed, 58.3f);
  EXPECT_EQ(colour("Speed5"), kBlack);
  EXPECT_EQ(colour("Speed4"), kBlack);
  EXPECT_EQ(colour("Speed6"), kRed);
  EXPECT_EQ(colour("RPM1"), kButtonText);
  EXPECT_EQ(colour("RAC1"), kButtonText);  // 5694 rpm stays above the torque peak at 5456
}

TEST_F(GearingResults, AfterShiftBelowTheTorquePeakIsBlue) {
  w->Gear[2]->SetText(QStringLiteral("1.9"));  // 3.5 -> 1.9 drops far below 5456 rpm
  EXPECT_EQ(colour("RAC1"), kBlue);
  EXPECT_EQ(colour("RAC2"), kButtonText);
}

TEST_F(GearingResults, RevLimitedGearIsCappedAndNotRed) {
  w->Gear[1]->SetText(QStringLiteral("7"));  // 7033 x (7 / 2.4)^0.44 is about 11264 rpm
  EXPECT_EQ(caption("RPM1"), "11264 rpm");
  EXPECT_EQ(colour("RPM1"), kRed);
  OptionsStuff::RevLimit = true;
  GearingStuff::CheckRatioInputs();
  EXPECT_EQ(caption("RPM1"), "8932 rpm");  // 1.27 x 7033
  EXPECT_EQ(colour("RPM1"), kButtonText);
}

TEST_F(GearingResults, ReverseWithoutGearingKeepsItsSpeed) {
  GlobalStuff::ReverseRatio = 0;
  GearingStuff::CheckRatioInputs();
  EXPECT_EQ(caption("SpeedR"), "7.8 m/s");
  EXPECT_EQ(caption("SpeedR2"), "7.8 m/s");
  EXPECT_EQ(caption("TorqueR"), "0 Nm");
}

// ---------------------------------------------------------------------------
// The report on TorquePlot, line by line: red text where a line has text,
// nothing on the empty lines, each line as wide as its text.
void expectReport(RVD* w, const QStringList& expected) {
  const Ui::DrawingSurface* plot = w->TorquePlot;
  const QImage& img = plot->Image();
  const double lineHeight = plot->TextHeight() / Ui::kTwipsPerPixel;
  ASSERT_GT(lineHeight, 0);
  for (int line = 0; line <= expected.size(); ++line) {
    int right = -1;
    bool other = false;
    const int top = static_cast<int>(std::floor(line * lineHeight));
    const int bottom = static_cast<int>(std::floor((line + 1) * lineHeight));
    for (int y = top; y < bottom && y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c == Qt::white) continue;
        if (c.red() > c.green() && c.green() == c.blue())  // red, or red blended into white
          right = std::max(right, x);
        else
          other = true;
      }
    }
    EXPECT_FALSE(other) << "line " << line << " holds something that is not red";
    const QString text = line < expected.size() ? expected[line] : QString();
    if (text.isEmpty()) {
      EXPECT_EQ(right, -1) << "line " << line << " should be empty";
    } else {
      const double width = std::min(plot->TextWidth(text) / Ui::kTwipsPerPixel, img.width() - 1.0);  // clipped at the edge
      EXPECT_NEAR(right, width, 5) << "line " << line << ": " << text.toStdString();
    }
  }
}

TEST_F(GearingResults, RatioErrorReportLineByLine) {
  const QString speed1 = caption("Speed1");
  w->Select_Graphs->SetText(GearingStuff::GraphNames[2]);
  ASSERT_TRUE(w->TorquePlot->isHidden());
  w->Gear[4]->SetText(QStringLiteral("1.8"));  // 4th above 3rd
  w->Gear[2]->SetText(QStringLiteral("3.6"));  // 2nd above 1st
  expectReport(w, {"Speeds have NOT been updated", "because of the following 2 error(s):", "",
                   "The ratio for 2nd cannot be shorter than the ratio for 1st", "",
                   "The ratio for 4th cannot be shorter than the ratio for 3rd", ""});
  EXPECT_EQ(w->Select_Graphs->Text(), GearingStuff::GraphNames[0]);
  EXPECT_FALSE(w->TorquePlot->isHidden());
  EXPECT_FALSE(w->SpeedPlot->isHidden());
  EXPECT_TRUE(w->AccelerationData->isHidden());
  EXPECT_EQ(caption("Speed1"), speed1);  // the results stay as they were
  EXPECT_EQ(w->TorquePlot->ForeColor(), 0u);
}

TEST_F(GearingResults, FillerAboveTheTopGearIsCheckedToo) {
  w->Gear[5]->SetText(QStringLiteral("0.45"));  // five gears: 6th holds the filler 0.5
  expectReport(w, {"Speeds have NOT been updated", "because of the following 1 error(s):", "",
                   "The ratio for 6th cannot be shorter than the ratio for 5th", ""});
}

TEST_F(GearingResults, SpeedErrorReportLineByLineWithColouredBoxes) {
  w->Direction2->SetValue(true);
  w->B_Speed[5]->SetText(QStringLiteral("60"));  // above the top speed: red, and in order
  EXPECT_EQ(w->B_Speed[5]->ForeColor(), kRed);
  const QString ratio1 = caption("B_Gear1");
  w->B_Speed[2]->SetText(QStringLiteral("10"));
  expectReport(w, {"Ratios have NOT been updated", "because of the following 1 error(s):", "",
                   "The speed for 2nd cannot be less than that of 1st", ""});
  EXPECT_EQ(caption("B_Gear1"), ratio1);
  EXPECT_EQ(w->B_Speed[5]->ForeColor(), kRed);
  EXPECT_EQ(w->B_Speed[1]->ForeColor(), kBlack);
}

TEST_F(GearingResults, ReplacedGearNamesAppearInTheReport) {
  GearingStuff::GearNames[1] = QStringLiteral("erste");
  GearingStuff::GearNames[2] = QStringLiteral("zweite");
  w->Gear[2]->SetText(QStringLiteral("3.6"));
  expectReport(w, {"Speeds have NOT been updated", "because of the following 1 error(s):", "",
                   "The ratio for zweite cannot be shorter than the ratio for erste", ""});
}

TEST_F(GearingResults, UnusableInputsStartNoCalculation) {
  // The final-drive box runs the tyre model too: start from its state.
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckRatioInputs();
  const QString speed1 = caption("Speed1");
  // Each passes the order check but cannot be calculated with.
  for (const char* text : {"0", "-4", "x", "1e39"}) {
    EXPECT_EQ(calculations([&] { w->GearF->SetText(QString::fromLatin1(text)); }), 0) << text;
    EXPECT_EQ(caption("Speed1"), speed1) << text;
    EXPECT_TRUE(allWhite(w->TorquePlot) == false) << text;  // no report either
    w->GearF->SetText(QStringLiteral("4"));
  }
  // On a five-gear car the sixth box is not read; on a six-gear car its 0
  // stops the calculation.
  EXPECT_EQ(calculations([&] { w->Gear[6]->SetText(QStringLiteral("0")); }), 1);
  GlobalStuff::Gears = 6;
  EXPECT_EQ(calculations([] { GearingStuff::CheckRatioInputs(); }), 0);
  EXPECT_EQ(caption("Speed1"), speed1);
}

// ---------------------------------------------------------------------------
// The table is written out when it is first read; the rows it stands for
// before that are the rows its text has, in every speed unit and for runs of
// every length.
TEST_F(GearingResults, TheTableHasTheRowsItPromisedBeforeItWasRead) {
  Ui::ComboBox* units = Forms::OptionsPanel()->Select_SpeedUnits;
  for (const char* car : {"Nerra Sprint", "Valto Coupe Boost", "Dorne Coupe"}) {
    ChooseCar(QString::fromUtf8(car));
    for (int unit = 0; unit < units->ListCount(); ++unit) {
      SCOPED_TRACE(std::string(car) + " speed unit " + std::to_string(unit));
      units->SetText(units->List(unit));
      const QAbstractItemModel* model = w->AccelerationData->model();
      const int promised = model->rowCount();
      const QString text = w->AccelerationData->Text();  // written out here
      EXPECT_EQ(model->rowCount(), promised);
      EXPECT_EQ(text.count(QLatin1Char('\n')) + 1, promised);
      EXPECT_EQ(model->data(model->index(promised - 1, 0)).toString(), "");  // the line after the last CR LF
    }
  }
  units->SetText(units->List(0));
}

TEST_F(GearingResults, AccelerationTableFirstAndLastRows) {
  const QStringList lines = tableLines(w);
  EXPECT_EQ(lines[0], "Time\tSpeed\tEngine RPM\tGear\tDriving Force\tResistance\tNet Force\tAcceleration\tF/R Vert. "
                      "Wheel Loads");
  // The first step: half the torque at 2.5 x idle, no load transfer.
  EXPECT_EQ(lines[1], "0s\t0.1 m/s\t2500 rpm\t1\t1965 N\t101 N\t1864 N\t1.82 m/s^2\t5650 N\t4421 N");
  const int steps = GearingStuff::AccSteps;
  ASSERT_GT(steps, 100);
  const int rows = steps / 2 + 1;
  ASSERT_EQ(lines.size(), rows + 2);  // heading, rows, and the empty text after the last line end
  EXPECT_TRUE(lines.back().isEmpty());
  const QStringList last = lines[rows].split(QLatin1Char('\t'));
  ASSERT_EQ(last.size(), 10);
  const int i = rows * 2 - 2;
  EXPECT_EQ(last[0], QString::fromStdString(NumText::RoundedText(i * 0.05, 2)) + "s");
  EXPECT_EQ(last[1], OptionsStuff::Shown(Units::DisplayQuantity::Speed, GearingStuff::AccData[i].Speed));
  EXPECT_EQ(last[3], "5");  // the run ends in top gear
  EXPECT_EQ(last[4], OptionsStuff::Shown(Units::DisplayQuantity::Force, GearingStuff::AccData[i].DrivingForce));
  for (const QString& line : lines) EXPECT_TRUE(clean(line)) << line.toStdString();

  // Captions of the targets in m/s, then in km/h.
  EXPECT_EQ(caption("GearingLabel_30"), "0-15 m/s:");
  EXPECT_EQ(caption("GearingLabel_34"), "0-75 m/s:");
  EXPECT_EQ(caption("GearingLabel_36"), "0-500m:");
  EXPECT_EQ(caption("GearingLabel_37"), "0-1000m:");
  EXPECT_EQ(caption("AccDataLabel_4"), "N/A");  // 75 m/s is beyond this car
  EXPECT_TRUE(caption("AccDataLabel_0").endsWith("s"));
  EXPECT_EQ(colour("AccDataLabel_5"), kBlack);
  EXPECT_TRUE(caption("AccDataLabel_7").startsWith("@ "));
  useSpeedUnit(1);
  GearingStuff::CheckRatioInputs();
  EXPECT_EQ(caption("GearingLabel_30"), "0-50 km/h:");
  EXPECT_EQ(caption("GearingLabel_34"), "0-250 km/h:");
  EXPECT_EQ(tableLines(w)[1].split('\t')[1], "0.3 km/h");
  useSpeedUnit(2);
  GearingStuff::CheckRatioInputs();
  EXPECT_EQ(caption("GearingLabel_36"), "Quarter mile ET:");
  EXPECT_EQ(caption("GearingLabel_37"), "Mile ET:");
}

// Where each tab-separated field of a line of the table starts, in pixels:
// the line read from the box's model, laid out as its row shows it.
std::vector<qreal> fieldStarts(Ui::TableBox* box, int line) {
  const QString text = box->model()->data(box->model()->index(line, 0)).toString();
  QTextLayout layout(text);
  box->LayOutLine(layout);
  const QTextLine textLine = layout.lineAt(0);
  std::vector<qreal> starts{textLine.cursorToX(0)};
  for (int i = 0; i < text.size(); ++i)
    if (text[i] == QLatin1Char('\t')) starts.push_back(textLine.cursorToX(i + 1));
  return starts;
}

TEST_F(GearingResults, TableHeadingsStandOverTheirColumns) {
  for (int unit : {0, 1, 2}) {
    SCOPED_TRACE(unit);
    useSpeedUnit(unit);
    GearingStuff::CheckRatioInputs();
    Ui::TableBox* box = w->AccelerationData;
    const std::vector<qreal> heads = fieldStarts(box, 0);
    ASSERT_EQ(heads.size(), 9u);
    // Every heading starts on its own tab stop, none pushed on to the next one.
    const std::vector<qreal>& stops = box->TabStopPixels();
    ASSERT_EQ(stops.size(), 9u);
    for (int k = 1; k < 9; ++k) EXPECT_NEAR(heads[k] - heads[0], stops[k - 1], 0.5) << "heading " << k;
    const int rows = box->model()->rowCount() - 1;  // the text ends in a line end
    for (int row : {1, rows / 2, rows - 1}) {
      const std::vector<qreal> fields = fieldStarts(box, row);
      ASSERT_EQ(fields.size(), 10u) << row;
      for (int k = 0; k < 9; ++k) EXPECT_NEAR(fields[k], heads[k], 0.5) << "row " << row << ", field " << k;
      EXPECT_NEAR(fields[9] - fields[0], stops[8], 0.5) << "row " << row;
    }
  }
}

// The span a label's text covers across its frame, in pixels.
struct TextSpan {
  QString name;
  int left, right, top, bottom;
};
TextSpan textSpan(const Ui::Label* l) {
  const QRect g = l->geometry();
  const int width = l->fontMetrics().horizontalAdvance(l->text());
  const int left = (l->alignment() & Qt::AlignRight) ? g.right() + 1 - width : g.left();
  return {l->objectName(), left, left + width, g.top(), g.bottom()};
}

TEST_F(GearingResults, AccelerationResultsStayClearOfTheirHeadingsInEverySpeedUnit) {
  for (const char* car : {"Nerra Sprint", "Strada Premier"}) {
    ChooseCar(QString::fromUtf8(car));
    for (int unit = 0; unit <= 4; ++unit) {
      SCOPED_TRACE(std::string(car) + ", speed unit " + std::to_string(unit));
      useSpeedUnit(unit);
      GearingStuff::CheckRatioInputs();
      std::vector<TextSpan> spans;
      for (const Ui::Label* l : w->ShowAcc->findChildren<Ui::Label*>())
        if (!l->text().isEmpty()) spans.push_back(textSpan(l));
      ASSERT_EQ(spans.size(), 18u);
      const int frameWidth = w->ShowAcc->width();
      for (const TextSpan& a : spans) {
        // Inside the frame, clear of its border.
        EXPECT_GE(a.left, 2) << a.name.toStdString();
        EXPECT_LE(a.right, frameWidth - 2) << a.name.toStdString();
        for (const TextSpan& b : spans) {
          if (&a == &b || a.bottom < b.top || b.bottom < a.top) continue;
          // Texts on one line keep a gap between them.
          EXPECT_TRUE(a.right + 2 <= b.left || b.right + 2 <= a.left)
              << a.name.toStdString() << " [" << a.left << ", " << a.right << "] and " << b.name.toStdString() << " ["
              << b.left << ", " << b.right << "]";
        }
      }
    }
  }
}

TEST_F(GearingResults, RunToTheTimeLimitKeepsACaretBeyondSixteenBits) {
  GlobalStuff::AccelTargets[0][6] = 1e7f;  // a target distance no run reaches
  const Units::UnitBlock force = Units::BlockForUnit(Units::DisplayQuantity::Force, 4);  // " lb ft/ton": long rows
  OptionsStuff::Force.Suffix = QString::fromStdString(force.suffix);
  OptionsStuff::Force.Factor = force.factor;
  GearingStuff::CheckRatioInputs();
  ASSERT_EQ(GearingStuff::AccSteps, 1800);
  EXPECT_EQ(tableLines(w).size(), 901 + 2);
  EXPECT_EQ(colour("AccDataLabel_5"), kBlue);
  const qint64 length = w->AccelerationData->TextLength();
  ASSERT_GT(length, 66000);
  w->AccelerationData->SetCaret(66000);
  w->Gear[3]->SetText(QStringLiteral("1.72"));
  EXPECT_EQ(w->AccelerationData->SelEnd(), 66000);

  // A shorter table puts the caret at its end.
  GlobalStuff::AccelTargets[0][6] = 1000;
  GearingStuff::CheckRatioInputs();
  EXPECT_EQ(w->AccelerationData->SelEnd(), w->AccelerationData->TextLength());
  EXPECT_EQ(w->AccelerationData->TextLength(), w->AccelerationData->Text().size());
}

// Slider steps with the table out of sight write no table, wherever the
// caret stands: at the start, put somewhere by the program, or at a row the
// user picked. Read afterwards, the table and the caret are those of a table
// read after every step.
TEST_F(GearingResults, StepsWithTheTableOutOfSightWriteNoTableWhereverTheCaretStands) {
  Ui::TableBox* box = w->AccelerationData;
  ASSERT_TRUE(box->isHidden());
  Ui::Slider* slider = w->Select_Ratio[3];
  const int start = slider->Value();
  enum class Put { Caret, Row };
  struct Case {
    Put how;
    int at;  // the caret, or the row picked
  };
  const Case cases[] = {{Put::Caret, 0}, {Put::Caret, 2000}, {Put::Row, 40}};
  const int steps[] = {10, 10, -30, 25};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how == Put::Row ? "row " : "caret ") + std::to_string(c.at));
    const auto put = [&] {
      slider->SetValue(start);
      if (c.how == Put::Caret) return box->SetCaret(c.at);
      box->selectionModel()->setCurrentIndex(box->model()->index(c.at, 0), QItemSelectionModel::ClearAndSelect);
    };
    put();
    for (int step : steps) {
      slider->SetValue(slider->Value() + step);
      (void)box->Text();
    }
    const QString table = box->Text();
    const qint64 caret = box->SelEnd();
    const int row = box->currentIndex().row();
    ASSERT_EQ(caret > 0, c.at > 0);

    put();
    QSignalSpy made(&box->Lines(), &Ui::TextLines::TextMade);
    for (int step : steps) EXPECT_EQ(calculations([&] { slider->SetValue(slider->Value() + step); }), 1);
    EXPECT_EQ(made.count(), 0);
    EXPECT_TRUE(box->Lines().Pending());
    EXPECT_EQ(box->SelEnd(), caret);
    EXPECT_EQ(box->Text(), table);
    EXPECT_EQ(box->currentIndex().row(), row);
    EXPECT_FALSE(box->selectionModel()->hasSelection());
    EXPECT_EQ(made.count(), 1);
  }
  slider->SetValue(start);
}

TEST_F(GearingResults, CarThatDoesNotMoveShowsOneRowAndNoStaleResults) {
  ASSERT_GT(GearingStuff::AccSteps, 100);  // a full run left its rows
  TyreStuff::TyreGrip = 0;
  GearingStuff::CheckRatioInputs();
  EXPECT_EQ(GearingStuff::AccSteps, 1);
  const QStringList lines = tableLines(w);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[1].startsWith("0s\t"));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(caption(QStringLiteral("AccDataLabel_%1").arg(k)), "N/A");
  EXPECT_EQ(caption("AccDataLabel_5"), "0 m/s");  // it rolls back a hair: never "-0"
  EXPECT_EQ(caption("AccDataLabel_6"), "0s");
  EXPECT_EQ(caption("AccDataLabel_7"), "@ 0 m/s");
  // The speed graph has no scale and stays blank; the forces keep their grid only.
  EXPECT_TRUE(allWhite(w->SpeedTimeGraph));
  EXPECT_FALSE(colourNear(w->TractiveEffortPlot, 200 + 0.025 * (4540 - 220) / 0.05, 2000, Drawing::kGreen, 50));
}

// ---------------------------------------------------------------------------
TEST_F(GearingResults, GraphPixelsAtKnownPoints) {
  constexpr double W = 4540, H = 2715;
  // SpeedPlot: the top gear (5th, 50.73 m/s) ends 20 twips short of the frame.
  const double xs = (W - 220) / GearingStuff::GearSpeeds[0][5];
  const double ys = H / (1.3 * 7033);
  EXPECT_TRUE(colourNear(w->SpeedPlot, 4400, H - 7033 * ys, Drawing::kGreen));  // the peak-power line
  const double v1 = GearingStuff::GearSpeeds[0][1], n1 = GearingStuff::ShiftRPM[0][1];
  EXPECT_TRUE(colourNear(w->SpeedPlot, 200 + 0.5 * v1 * xs, H - 0.5 * n1 * ys, Drawing::kBlack, 1));
  EXPECT_TRUE(colourNear(w->SpeedPlot, 200 + 0.9 * v1 * xs, H - 0.9 * n1 * ys, Drawing::kBlack, 1));
  EXPECT_FALSE(colourNear(w->SpeedPlot, 200 + 0.5 * v1 * xs - 150, H - 0.5 * n1 * ys - 150, Drawing::kBlack, 1));

  // TorquePlot: first gear at idle, where the engine gives 62.5 % of its peak torque.
  const double txs = W / (1.3 * 7033 / 1.15 / 4);
  const double tys = H / (1.05 * 130 * 3.5 * 4 * 0.8);
  EXPECT_TRUE(colourNear(w->TorquePlot, 200 + 1000 / 14.0 * txs, H - 0.625 * 130 * 0.8 * 14 * tys, Drawing::kBlack, 1));

  // The time graphs: the speed curve's last segment and the driving force's first.
  const int steps = GearingStuff::AccSteps;
  const double axs = (W - 220) / (steps * 0.05);
  int last = 0;
  while (last + 8 < steps - 8) last += 8;
  const double sys = H / (1.1 * GearingStuff::AccData[steps].Speed);
  EXPECT_TRUE(colourNear(w->SpeedTimeGraph, 200 + (last + 8) * 0.05 * axs,
                         H - GearingStuff::AccData[last + 8].Speed * sys, Drawing::kBlack, 1));
  const double fmax = std::min(130 * 0.8 * 3.5 * 4 / (0.95 * GlobalStuff::FTyreRadius), 1.6 * AeroStuff::FrontWheelForce);
  const GearingCalc::AccSample& a = GearingStuff::AccData[3];
  const GearingCalc::AccSample& b = GearingStuff::AccData[6];
  EXPECT_TRUE(colourNear(w->TractiveEffortPlot, 200 + 0.225 * axs, H - (a.DrivingForce + b.DrivingForce) / 2 * H / fmax,
                         Drawing::kGreen, 1));
  EXPECT_TRUE(colourNear(w->TractiveEffortPlot, 200 + 0.225 * axs, H - (a.Resistance + b.Resistance) / 2 * H / fmax,
                         Drawing::kRed, 1));
}

TEST_F(GearingResults, GraphWithABadScaleIsLeftBlank) {
  ASSERT_FALSE(allWhite(w->TorquePlot));
  GlobalStuff::Torque = 0;
  GearingStuff::CheckRatioInputs();
  EXPECT_TRUE(allWhite(w->TorquePlot));
  EXPECT_FALSE(allWhite(w->SpeedPlot));
}

TEST_F(GearingResults, SelectorDecidesWhichPairEndsVisible) {
  struct Case {
    int entry;
    bool speedTorque, timeGraphs, table;
  };
  for (const Case& c : {Case{1, false, true, false}, Case{2, false, false, true}, Case{0, true, false, false}}) {
    w->Select_Graphs->SetText(GearingStuff::GraphNames[c.entry]);
    GearingStuff::CheckRatioInputs();
    EXPECT_EQ(!w->SpeedPlot->isHidden(), c.speedTorque) << c.entry;
    EXPECT_EQ(!w->TorquePlot->isHidden(), c.speedTorque) << c.entry;
    EXPECT_EQ(!w->SpeedTimeGraph->isHidden(), c.timeGraphs) << c.entry;
    EXPECT_EQ(!w->TractiveEffortPlot->isHidden(), c.timeGraphs) << c.entry;
    EXPECT_EQ(!w->AccelerationData->isHidden(), c.table) << c.entry;
  }
}

TEST_F(GearingResults, WithoutAccelerationTheTimeGraphsStayClearedAndTheTableStays) {
  const QString table = w->AccelerationData->Text();
  OptionsStuff::AccTesting = false;
  w->Gear[3]->SetText(QStringLiteral("1.6"));
  EXPECT_TRUE(allWhite(w->SpeedTimeGraph));
  EXPECT_TRUE(allWhite(w->TractiveEffortPlot));
  EXPECT_EQ(w->AccelerationData->Text(), table);
  EXPECT_FALSE(allWhite(w->SpeedPlot));
}

TEST_F(GearingResults, UnitAndTyreChangesRunTheTestAlsoWhenItIsSwitchedOff) {
  OptionsStuff::AccTesting = false;
  ::OptionsPanel* options = Forms::OptionsPanel();
  // The force unit: the table and the results in kiloponds.
  EXPECT_EQ(calculations([&] { options->Select_ForceUnits->SetText(QStringLiteral("Kiloponds")); }), 1);
  EXPECT_TRUE(tableLines(w)[1].split('\t')[4].endsWith(" kp"));
  // The acceleration unit.
  EXPECT_EQ(calculations([&] { options->Select_AccUnits->SetText(QStringLiteral("Gal")); }), 1);
  EXPECT_TRUE(tableLines(w)[1].split('\t')[7].endsWith(" gal"));
  // A tyre type with less grip: a slower launch.
  const QString before = caption("AccDataLabel_0");
  EXPECT_EQ(calculations([&] { w->Select_Tyres2->SetText(TyreStuff::TyreTypeNames[3]); }), 1);
  EXPECT_NE(caption("AccDataLabel_0"), before);
  // A change that recalculates the gearing leaves the test alone.
  EXPECT_EQ(calculations([&] { w->Gear[3]->SetText(QStringLiteral("1.6")); }), 0);
}

// A custom preset made from "Valto Coupe" with a turbo-like engine (120 kW at
// 6500 rpm, 250 N m at 4000 rpm) whose top gear runs past the speed where its
// torque cubic turns upward (about 7370 rpm): the torque stays flat there, so
// the run ends close to the drag-limited top speed instead of at revs and
// speeds twice as high.
TEST_F(GearingResults, TurboPresetRunEndsNearTheAerodynamicTopSpeed) {
  float record[CarTable::kCarFields];
  std::copy_n(GlobalStuff::CarData[2], CarTable::kCarFields, record);
  record[CarTable::F_Power] = 120;
  record[CarTable::F_PowerRPM] = 6500;
  record[CarTable::F_Torque] = 250;
  record[CarTable::F_TorqueRPM] = 4000;
  ChooseCustomCar(QStringLiteral("Valto Coupe Turbo"), record);
  ASSERT_GT(AeroStuff::TopSpeed, 55.0f);

  const GearingCalc::AccSample& last = GearingStuff::AccData[GearingStuff::AccSteps];
  EXPECT_EQ(last.Gear, 5.0f);
  EXPECT_GT(last.EngineRPM, 7400.0f);  // the top gear runs past the turning point
  EXPECT_LT(last.EngineRPM, 1.5f * 6500);
  EXPECT_GT(last.Speed, AeroStuff::TopSpeed);
  EXPECT_LT(last.Speed, 1.1f * AeroStuff::TopSpeed);
  EXPECT_EQ(caption("AccDataLabel_5"), "63 m/s");
  // Every step above the turning point drives with the same engine torque.
  const double held = InfoStuff::EngineTorque(7400);
  for (int row = 1; row <= GearingStuff::AccSteps; ++row) {
    const GearingCalc::AccSample& s = GearingStuff::AccData[row];
    if (s.EngineRPM > 7400) {
      EXPECT_EQ(InfoStuff::EngineTorque(s.EngineRPM), held) << row;
    }
  }
}

TEST_F(GearingResults, ZeroCarAtStartUpShowsCleanTexts) {
  const auto expectClean = [this] {
    for (const char* name : {"Speed1", "Speed6", "RPM1", "RAC1", "Torque1", "SpeedR", "AccDataLabel_5", "AccDataLabel_7"})
      EXPECT_TRUE(clean(caption(name))) << name << ": " << caption(name).toStdString();
    EXPECT_TRUE(clean(w->AccelerationData->Text()));
  };
  Forms::DestroyAll();
  GlobalStuff::Power = GlobalStuff::PowerRPM = GlobalStuff::Torque = GlobalStuff::TorqueRPM = 0;
  GlobalStuff::Mass = 0;
  GlobalStuff::Gears = 0;
  GlobalStuff::FTyreRadius = GlobalStuff::FSidewall = 0;
  w = Main();
  expectClean();

  // The start-up loads its own car over those zeros: a record of zeros chosen
  // in the car list is the zero car.
  const float nothing[CarTable::kCarFields] = {};
  ChooseCustomCar(QStringLiteral("Nothing"), nothing);
  EXPECT_EQ(GlobalStuff::Power, 0.0f);
  EXPECT_EQ(GlobalStuff::FTyreRadius, 0.0);
  expectClean();
}

}  // namespace
