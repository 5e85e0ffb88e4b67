// The Info page procedures on the running main window: the page texts, the
// engine torque fit and its plot, and the car picture.
#include "model/info_stuff.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/rvd.h"
#include "model/calc/car_table.h"
#include "model/global_stuff.h"
#include "support/file_traps.h"
#include "support/gui_test.h"
#include "ui/whole_file.h"
#include "units/calc/display_units.h"
#include "units/options_stuff.h"

namespace {

using namespace CarTable;

// A picture of one colour.
bool savePicture(const QString& path, QColor colour) {
  QImage img(64, 40, QImage::Format_RGB32);
  img.fill(colour);
  return img.save(path, "JPG");
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct InfoFixture : TestSupport::ProgramFixture {
  QStringList startupMessages;
  RVD* w = nullptr;

  void SetUp() override {
    ProgramFixture::SetUp();
    w = Main();
    startupMessages = messages;
    messages.clear();
  }

  Ui::Label* label(const char* name) {
    auto* l = TestSupport::findByName<Ui::Label>(w, QLatin1String(name));
    EXPECT_NE(l, nullptr) << name;
    return l;
  }
  QString caption(const char* name) {
    Ui::Label* l = label(name);
    return l ? l->Caption() : QString();
  }

  // Pixels of the plot whose colour is pure red, blue or green.
  struct CurvePixels {
    int red = 0, blue = 0, green = 0;
  };
  CurvePixels curvePixels() const {
    CurvePixels n;
    const QImage& img = w->TorquePowerPlot->Image();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, y) & 0xFFFFFF;
        if (c == 0xFF0000) ++n.red;
        if (c == 0x0000FF) ++n.blue;
        if (c == 0x00FF00) ++n.green;
      }
    return n;
  }
  // Colour of the plot in the middle of the torque line below the peak.
  uint32_t torqueLineColour() const {
    using InfoStuff::TqPlotX;
    using InfoStuff::TqPlotY;
    return w->TorquePowerPlot->PointColor(200 + (TqPlotX[0] + TqPlotX[1]) / 2, 2405 - (TqPlotY[0] + TqPlotY[1]) / 2);
  }

  // The centre colour of the car picture.
  QColor pictureColour() const {
    const QImage img = w->Info_CarPic->pixmap().toImage();
    return img.isNull() ? QColor() : img.pixelColor(img.width() / 2, img.height() / 2);
  }
};

bool isRed(QColor c) { return c.isValid() && c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool isBlue(QColor c) { return c.isValid() && c.blue() > 200 && c.red() < 60 && c.green() < 60; }
bool isGreen(QColor c) { return c.isValid() && c.green() > 200 && c.red() < 60 && c.blue() < 60; }

// A "-0" that is a number's sign, not the "-" of a range.
bool hasMinusZero(const QString& text) {
  for (qsizetype i = text.indexOf("-0"); i >= 0; i = text.indexOf("-0", i + 1))
    if (i == 0 || !text[i - 1].isDigit()) return true;
  return false;
}

const char* const kValueLabels[] = {"Info_Power",  "Info_Torque", "Info_DT",     "Info_Gears",  "Info_Mass",
                                    "Info_Weight", "Info_WD",     "Info_P2W",    "Info_T2W",    "Info_TPF",
                                    "Info_TPR",    "Info_THF",    "Info_TWF",    "Info_RimF",   "Info_THR",
                                    "Info_TWR",    "Info_RimR",   "Info_TrackF", "Info_TrackR", "Info_WB",
                                    "Info_PRF",    "Info_PRR",    "Info_Efficiency"};

}  // namespace

// ---------------------------------------------------------------------------
// The page's controls

TEST_F(InfoFixture, PageCarriesItsCaptionsAndValueLabelsInTheirPanels) {
  const char* captions[19] = {"Mass:",         "Weight:",      "Weight Distribution:", "Power to weight:",
                              "Torque to weight:", "Power:",   "Torque:",              "Drivetrain:",
                              "No. of Gears:", "Efficiency:",  "Front",                "Rear",
                              "Rim diameter:", "Tyre width:",  "Tyre profile:",        "Tyre height:",
                              "Pressure range:", "Track:",     "Wheelbase:"};
  for (int i = 0; i < 19; ++i) {
    const QString name = QStringLiteral("InfoLabel_%1").arg(i);
    auto* l = TestSupport::findByName<Ui::Label>(w, name);
    ASSERT_NE(l, nullptr) << name.toStdString();
    EXPECT_EQ(l, w->InfoLabel[i]);
    EXPECT_EQ(l->text(), QString::fromUtf8(captions[i])) << i;
  }
  struct Panel { int index; std::vector<const char*> values; };
  const Panel panels[] = {
      {0, {"Info_Mass", "Info_Weight", "Info_WD", "Info_P2W", "Info_T2W"}},
      {1, {"Info_Power", "Info_Torque", "Info_DT", "Info_Gears", "Info_Efficiency"}},
      {3, {"Info_RimF", "Info_TWF", "Info_TPF", "Info_THF", "Info_PRF", "Info_TrackF", "Info_RimR", "Info_TWR",
           "Info_TPR", "Info_THR", "Info_PRR", "Info_TrackR", "Info_WB"}},
  };
  for (const Panel& p : panels)
    for (const char* v : p.values) {
      Ui::Label* l = label(v);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->parentWidget(), w->InfoPanel[p.index]) << v;
      // Every value label lies inside its panel.
      EXPECT_TRUE(w->InfoPanel[p.index]->rect().contains(l->geometry())) << v;
    }
  EXPECT_EQ(w->InfoPanel[3]->title(), "Wheels && Tyres");
}

// The first row of a label's rectangle that holds dark (text) pixels, in
// pixels of the page picture; -1 when it shows nothing.
int inkTop(const QImage& page, const QWidget* pageWidget, const QWidget* label) {
  const QRect r(label->mapTo(pageWidget, QPoint(0, 0)), label->size());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (page.rect().contains(x, y) && qGray(page.pixel(x, y)) < 100) return y;
  return -1;
}

TEST_F(InfoFixture, CaptionsAndValuesShareTheirLines) {
  ChooseCar("Nerra Sprint");
  w->Select_Page->SetSelectedIndex(1);
  w->show();
  QWidget* page = w->Page[0];
  const QImage img = page->grab().toImage();
  const std::pair<int, const char*> rows[] = {
      {0, "Info_Mass"},   {1, "Info_Weight"},     {3, "Info_P2W"},  {4, "Info_T2W"},     {5, "Info_Power"},
      {6, "Info_Torque"}, {7, "Info_DT"},         {8, "Info_Gears"}, {9, "Info_Efficiency"}, {12, "Info_RimF"},
      {13, "Info_TWF"},   {14, "Info_TPF"},       {15, "Info_THF"}, {16, "Info_PRF"},     {17, "Info_TrackF"},
      {18, "Info_WB"}};
  for (const auto& [index, value] : rows) {
    const int captionTop = inkTop(img, page, w->InfoLabel[index]);
    const int valueTop = inkTop(img, page, label(value));
    ASSERT_GE(captionTop, 0) << index;
    ASSERT_GE(valueTop, 0) << value;
    // Capitals, digits and ascenders start within a pixel of each other.
    EXPECT_LE(std::abs(captionTop - valueTop), 1) << value << ": caption at " << captionTop << ", value at " << valueTop;
  }
  // The rear column stands on the front column's lines.
  for (const auto& [front, rear] : {std::pair{"Info_RimF", "Info_RimR"}, {"Info_PRF", "Info_PRR"}, {"Info_TrackF", "Info_TrackR"}})
    EXPECT_LE(std::abs(inkTop(img, page, label(front)) - inkTop(img, page, label(rear))), 1) << rear;
}

// Whether a value label shows its whole text: every line within the label's
// width, a pressure range broken at a blank where it is too long for one line.
bool fitsItsLabel(const Ui::Label* l, int lines) {
  const QFontMetrics fm = l->fontMetrics();
  const int width = l->contentsRect().width();
  const QStringList parts = l->text().split(QStringLiteral("\r\n"));
  if (parts.size() > lines) return false;
  for (const QString& part : parts) {
    if (fm.horizontalAdvance(part) <= width) continue;
    if (lines < 2) return false;
    bool broken = false;
    for (qsizetype i = part.lastIndexOf(' '); i > 0 && !broken; i = part.lastIndexOf(' ', i - 1))
      broken = fm.horizontalAdvance(part.left(i)) <= width && fm.horizontalAdvance(part.mid(i + 1)) <= width;
    if (!broken) return false;
  }
  return true;
}

TEST_F(InfoFixture, EveryValueFitsItsLabelInEveryUnit) {
  for (const char* car : kBuiltInCarNames) {
    ChooseCar(QString::fromUtf8(car));
    for (int unit = 0; unit < 7; ++unit) {
      for (Units::DisplayQuantity q : Units::kAllQuantities) {
        const Units::UnitBlock b = Units::BlockForUnit(q, std::min(unit, Units::UnitCount(q) - 1));
        OptionsStuff::UnitBlock& block = OptionsStuff::Block(q);
        block.Unit = b.unit;
        block.Suffix = QString::fromStdString(b.suffix);
        block.Decimals = b.decimals;
        block.Factor = b.factor;
      }
      InfoStuff::FillInfoPage();
      for (const char* name : kValueLabels) {
        const Ui::Label* l = label(name);
        const int lines = l->height() / 17;
        EXPECT_TRUE(fitsItsLabel(l, lines)) << car << ", unit " << unit << ", " << name << ": " << l->text().toStdString();
      }
    }
  }
}

// ---------------------------------------------------------------------------
// FillInfoPage

TEST_F(InfoFixture, NerraSprintWithTheFirstUnitOfEveryQuantity) {
  ChooseCar("Nerra Sprint");
  InfoStuff::FillInfoPage();
  const std::pair<const char*, const char*> expected[] = {
      {"Info_Power", "86 kW @ 7033 rpm"},  {"Info_Torque", "130 Nm @ 5456 rpm"}, {"Info_DT", "Front Wheel Drive"},
      {"Info_Gears", "5"},                 {"Info_Mass", "1027 kg"},             {"Info_Weight", "10071 N"},
      {"Info_WD", "56.1% Front /\r\n43.9% Rear"},                                {"Info_P2W", "84 kW/t"},
      {"Info_T2W", "127 Nm/t"},            {"Info_TPF", "50%"},                  {"Info_TPR", "50%"},
      {"Info_THF", "0.57 m"},              {"Info_TWF", "0.18 m"},               {"Info_RimF", "0.38 m"},
      {"Info_THR", "0.57 m"},              {"Info_TWR", "0.18 m"},               {"Info_RimR", "0.38 m"},
      {"Info_TrackF", "1.38 m"},           {"Info_TrackR", "1.36 m"},            {"Info_WB", "2.33 m"},
      {"Info_PRF", "126-380 kPa"},         {"Info_PRR", "106-320 kPa"},          {"Info_Efficiency", "80%"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(caption(name), QString::fromUtf8(text)) << name;
}

TEST_F(InfoFixture, ValtoCoupeShowsItsHalfKilowattRoundedToEven) {
  ChooseCar("Valto Coupe");
  InfoStuff::FillInfoPage();
  EXPECT_EQ(caption("Info_Power"), "104 kW @ 6017 rpm");
  EXPECT_EQ(caption("Info_Torque"), "186 Nm @ 4531 rpm");
  EXPECT_EQ(caption("Info_DT"), "Rear Wheel Drive");
  EXPECT_EQ(caption("Info_TPF"), "55%");
  EXPECT_EQ(caption("Info_Efficiency"), "82%");
}

TEST_F(InfoFixture, PageFollowsTheUnitBlocksAndTheLanguageTexts) {
  ChooseCar("Nerra Sprint");
  OptionsStuff::Power.Suffix = " PS";
  OptionsStuff::Power.Factor = 1.35962;
  OptionsStuff::Distance.Suffix = " mm";
  OptionsStuff::Distance.Decimals = 0;
  OptionsStuff::Distance.Factor = 1000;
  OptionsStuff::P2W.Unit = 6;
  OptionsStuff::P2W.Suffix = " lb/hp";
  InfoStuff::TextFWD = "Frontantrieb";
  InfoStuff::TextFront = "Vorne";
  InfoStuff::TextRear = "Hinten";
  InfoStuff::FillInfoPage();
  EXPECT_EQ(caption("Info_Power"), "117 PS @ 7033 rpm");
  EXPECT_EQ(caption("Info_THF"), "566 mm");
  EXPECT_EQ(caption("Info_WB"), "2333 mm");
  EXPECT_EQ(caption("Info_P2W"), "19.6 lb/hp");
  EXPECT_EQ(caption("Info_DT"), "Frontantrieb");
  EXPECT_EQ(caption("Info_WD"), "56.1% Vorne /\r\n43.9% Hinten");

  // A drivetrain code or power-to-weight index outside its table leaves the label as it was.
  GlobalStuff::Drivetrain = 3;
  OptionsStuff::P2W.Unit = 7;
  GlobalStuff::Mass = 2000;
  InfoStuff::FillInfoPage();
  EXPECT_EQ(caption("Info_DT"), "Frontantrieb");
  EXPECT_EQ(caption("Info_P2W"), "19.6 lb/hp");
  EXPECT_EQ(caption("Info_Mass"), "2000 kg");
}

// A custom record with zeros, negative zeros and figures the engine model has
// no fit for: the page shows plain numbers and the plot a red safe curve.
TEST_F(InfoFixture, DegenerateCustomRecordShowsPlainNumbersAndARedSafeCurve) {
  struct Case { const char* what; float power, powerRpm, torque, torqueRpm, idle, mass; bool curveLength; };
  const Case cases[] = {
      {"all zero", 0, 0, 0, 0, 0, 0, false},
      {"torque peak at the power peak", 100, 6000, 200, 6000, 1000, 1000, true},
      {"torque peak at idle", 100, 6000, 200, 1000, 1000, 1000, true},
      {"negative zeros", -0.0f, 6000, -0.0f, 4000, 1000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float record[kCarFields] = {};
    record[F_Power] = c.power;
    record[F_PowerRPM] = c.powerRpm;
    record[F_Torque] = c.torque;
    record[F_TorqueRPM] = c.torqueRpm;
    record[F_IdleRPM] = c.idle;
    record[F_Mass] = c.mass;
    record[F_Dist] = -0.0f;
    record[F_FTrack] = -0.001f;
    ChooseCustomCar(QString::fromUtf8(c.what), record);
    InfoStuff::FillInfoPage();
    for (const char* name : kValueLabels) {
      const QString text = caption(name);
      EXPECT_FALSE(hasMinusZero(text)) << name << ": " << text.toStdString();
      EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive)) << name << ": " << text.toStdString();
      EXPECT_FALSE(text.contains("inf", Qt::CaseInsensitive)) << name << ": " << text.toStdString();
    }

    InfoStuff::DrawTorquePowerPlot();
    EXPECT_TRUE(InfoStuff::TqFitFailed);
    for (double rpm : {0.0, 1000.0, 4000.0, 6000.0, 8000.0}) EXPECT_TRUE(std::isfinite(InfoStuff::EngineTorque(rpm)));
    for (int i = 0; i < 18; ++i) EXPECT_TRUE(std::isfinite(InfoStuff::TqPlotX[i]) && std::isfinite(InfoStuff::TqPlotY[i]));
    for (int i = 0; i < 34; ++i) EXPECT_TRUE(std::isfinite(InfoStuff::PwPlotX[i]) && std::isfinite(InfoStuff::PwPlotY[i]));
    const CurvePixels px = curvePixels();
    if (c.curveLength) {
      EXPECT_GT(px.red, 0);
    }
    EXPECT_EQ(px.blue, 0);
    EXPECT_EQ(px.green, 0);
    EXPECT_TRUE(w->TorquePowerPlot->isVisibleTo(w));
  }
}

// ---------------------------------------------------------------------------
// The torque fit and the plot

TEST_F(InfoFixture, NerraSprintFitsAndDrawsBlueTorqueAndGreenPower) {
  ChooseCar("Nerra Sprint");
  InfoStuff::DrawTorquePowerPlot();
  EXPECT_FALSE(InfoStuff::TqFitFailed);
  EXPECT_EQ(InfoStuff::TorquePowerConst, 9552);
  EXPECT_EQ(InfoStuff::TqFitRpmMul, 1.012);
  EXPECT_EQ(InfoStuff::TqFitPowerMul, 0.9985f);
  EXPECT_DOUBLE_EQ(InfoStuff::EngineTorque(1000), 81.25);
  EXPECT_FLOAT_EQ(InfoStuff::EngineTorque(5456), 130.0f);
  EXPECT_NEAR(InfoStuff::EngineTorque(7033) * 7033 / 9552, 86.0, 0.086);
  EXPECT_NEAR(InfoStuff::EngineTorque(1.2 * 7033), 74.0, 0.5);

  EXPECT_EQ(torqueLineColour(), 0xFF0000u);  // blue, as 0x00BBGGRR
  const CurvePixels px = curvePixels();
  EXPECT_GT(px.blue, 100);
  EXPECT_GT(px.green, 100);
  EXPECT_EQ(px.red, 0);
  // The grid in the surface's foreground colour: the left edge of the value range.
  EXPECT_EQ(w->TorquePowerPlot->PointColor(200, 1200), 0u);
  EXPECT_TRUE(w->TorquePowerPlot->isVisibleTo(w));
}

TEST_F(InfoFixture, StradaPremierIsDrawnRed) {
  ChooseCar("Strada Premier");
  InfoStuff::DrawTorquePowerPlot();
  EXPECT_TRUE(InfoStuff::TqFitFailed);
  EXPECT_EQ(torqueLineColour(), 0x0000FFu);
  const CurvePixels px = curvePixels();
  EXPECT_GT(px.red, 100);
  EXPECT_EQ(px.blue, 0);
  EXPECT_EQ(px.green, 0);

  // The next car starts its fit afresh and is drawn in its own colours again.
  ChooseCar("Nerra Sprint");
  InfoStuff::DrawTorquePowerPlot();
  EXPECT_FALSE(InfoStuff::TqFitFailed);
  EXPECT_EQ(curvePixels().red, 0);
}

TEST_F(InfoFixture, PlotScaleComesFromTheLargerPeakInDisplayUnits) {
  ChooseCar("Nerra Sprint");
  // Torque in kgfm: 13.3 against 86 kW, so power sets the scale.
  OptionsStuff::Torque.Factor = 1 / 9.80665;
  InfoStuff::DrawTorquePowerPlot();
  const double ys = 2405 / (1.1 * 86);
  EXPECT_NEAR(InfoStuff::TqPlotY[1], 130 / 9.80665 * ys, 0.01);
  EXPECT_NEAR(InfoStuff::TqPlotX[1], 5456 * 4330 / (1.25 * 7033), 0.01);
  // In newton metres the torque's 130 sets it.
  OptionsStuff::Torque.Factor = 1;
  InfoStuff::DrawTorquePowerPlot();
  EXPECT_NEAR(InfoStuff::TqPlotY[1], 2405 / 1.1, 0.01);
}

TEST_F(InfoFixture, OnePassOfTheCubicUsesTheFitParametersAsTheyStand) {
  ChooseCar("Nerra Sprint");
  InfoStuff::TqFitSlopeMul = 1.09;
  InfoStuff::FitTorqueCubic();
  const double a = InfoStuff::TqCoefA;
  EXPECT_NEAR(InfoStuff::EngineTorque(5456.01), 130.0, 1e-3);  // meets the line at the peak
  InfoStuff::TqFitSlopeMul = 1.2;
  InfoStuff::FitTorqueCubic();
  EXPECT_NE(InfoStuff::TqCoefA, a);

  // No solution: a flat curve at peak torque.
  GlobalStuff::TorqueRPM = GlobalStuff::PowerRPM;
  InfoStuff::FitTorqueCubic();
  EXPECT_DOUBLE_EQ(InfoStuff::EngineTorque(8000), 130.0);
}

// A custom preset made from "Valto Coupe" with a turbo-like engine (120 kW at
// 6500 rpm, 250 N m at 4000 rpm): its cubic stops falling at about 7370 rpm,
// and from there on the query and the plot keep the torque of that point.
TEST_F(InfoFixture, TurboPresetTorqueStaysFlatAboveItsTurningPoint) {
  float record[kCarFields];
  std::copy_n(GlobalStuff::CarData[2], kCarFields, record);
  ASSERT_EQ(GlobalStuff::CarNames[2], "Valto Coupe");
  record[F_Power] = 120;
  record[F_PowerRPM] = 6500;
  record[F_Torque] = 250;
  record[F_TorqueRPM] = 4000;
  ChooseCustomCar(QStringLiteral("Valto Coupe Turbo"), record);
  EXPECT_FALSE(InfoStuff::TqFitFailed);

  const double held = InfoStuff::EngineTorque(7400);
  EXPECT_NEAR(held, 161.55, 0.01);
  for (double rpm : {7500.0, 1.2 * 6500, 1.5 * 6500, 2.0 * 6500, 30000.0})
    EXPECT_DOUBLE_EQ(InfoStuff::EngineTorque(rpm), held) << rpm;
  EXPECT_GT(InfoStuff::EngineTorque(7300), held);  // still falling below the turning point
  EXPECT_NEAR(InfoStuff::EngineTorque(6500) * 6500 / 9552, 120.0, 0.12);

  // The plot's last two torque points (7562.5 and 7800 rpm) lie above the
  // turning point: the line ends flat at its lowest value, never bending up.
  const double ys = 2405 / (1.1 * 250);
  EXPECT_EQ(InfoStuff::TqPlotY[16], InfoStuff::TqPlotY[17]);
  EXPECT_NEAR(InfoStuff::TqPlotY[17], held * ys, 1e-3);
  for (int i = 2; i < 17; ++i) EXPECT_LE(InfoStuff::TqPlotY[i + 1], InfoStuff::TqPlotY[i]) << i;
  // Power rises in proportion to the speed there.
  EXPECT_NEAR(InfoStuff::PwPlotY[33] / InfoStuff::PwPlotY[32], 7800 / 7562.5, 1e-5);
  const CurvePixels px = curvePixels();
  EXPECT_GT(px.blue, 100);
  EXPECT_EQ(px.red, 0);
}

// ---------------------------------------------------------------------------
// LoadCarPicture

struct PictureFixture : InfoFixture {
  QTemporaryDir dir;
  QString folder;
  void SetUp() override {
    InfoFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    folder = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    GlobalStuff::StartFolder = folder;
  }
  QString at(const QString& file) const { return folder + file; }
};

TEST_F(PictureFixture, OwnPictureFirstThenTheFallback) {
  ASSERT_TRUE(savePicture(at("Nerra Sprint.jpg"), Qt::red));
  ASSERT_TRUE(savePicture(at("unknown.jpg"), Qt::blue));
  ChooseCar("Nerra Sprint");
  InfoStuff::LoadCarPicture();
  EXPECT_TRUE(isRed(pictureColour()));

  ChooseCar("Valto Coupe");  // no picture of its own
  InfoStuff::LoadCarPicture();
  EXPECT_TRUE(isBlue(pictureColour()));

  // The name must match as the list has it.
  ASSERT_TRUE(savePicture(at("nerra sprint.jpg"), Qt::green));
  ChooseCar("Nerra Sprint");
  InfoStuff::LoadCarPicture();
  EXPECT_TRUE(isRed(pictureColour()));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PictureFixture, APictureFileWrittenAgainShowsItsNewContent) {
  ChooseCar("Nerra Sprint");
  messages.clear();  // no picture existed yet
  for (Qt::GlobalColor colour : {Qt::red, Qt::green, Qt::red, Qt::blue}) {
    ASSERT_TRUE(savePicture(at("Nerra Sprint.jpg"), colour));
    for (int again = 0; again < 2; ++again) {  // the second load meets a picture already decoded
      InfoStuff::LoadCarPicture();
      const QColor shown = pictureColour();
      EXPECT_TRUE(colour == Qt::red ? isRed(shown) : colour == Qt::green ? isGreen(shown) : isBlue(shown)) << colour;
    }
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PictureFixture, EmptyOrUndecodableOwnPictureFallsBack) {
  ASSERT_TRUE(savePicture(at("unknown.jpg"), Qt::blue));
  ChooseCar("Nerra Sprint");
  for (const QByteArray& bytes : {QByteArray(), QByteArray("not a picture at all"), QByteArray("\xFF\xD8\xFF\xE0", 4)}) {
    ASSERT_TRUE(writeBytes(at("Nerra Sprint.jpg"), bytes));
    w->Info_CarPic->ClearPicture();
    InfoStuff::LoadCarPicture();
    EXPECT_TRUE(isBlue(pictureColour())) << bytes.toStdString();
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PictureFixture, NoUsablePictureGivesTheMessageAndKeepsTheLastOne) {
  ASSERT_TRUE(savePicture(at("Nerra Sprint.jpg"), Qt::green));
  ChooseCar("Nerra Sprint");
  InfoStuff::LoadCarPicture();
  ASSERT_TRUE(isGreen(pictureColour()));

  ChooseCar("Valto Coupe");
  messages.clear();
  InfoStuff::LoadCarPicture();  // nothing to show at all
  EXPECT_EQ(messages, QStringList{"Unknown car picture is missing."});
  EXPECT_TRUE(isGreen(pictureColour()));

  // An empty fallback and one that does not decode count as missing.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("garbage")}) {
    ASSERT_TRUE(writeBytes(at("unknown.jpg"), bytes));
    messages.clear();
    InfoStuff::LoadCarPicture();
    EXPECT_EQ(messages, QStringList{"Unknown car picture is missing."});
    EXPECT_TRUE(isGreen(pictureColour()));
  }
}

// A FIFO, a device, a folder or a file far too long in a picture's place is
// no picture, at once: the car's own falls back, the fallback gives the message.
TEST_F(PictureFixture, OnlyARegularFileOfPictureSizeIsReadAndNothingWaits) {
  ChooseCar("Nerra Sprint");
  for (const TestSupport::Trap trap : TestSupport::kTraps) {
    const char* what = TestSupport::Describe(trap);
    const long long limit = Ui::ReadLimit(Ui::FileKind::Picture);
    ASSERT_TRUE(savePicture(at("unknown.jpg"), Qt::blue));
    ASSERT_TRUE(TestSupport::MakeTrap(trap, at("Nerra Sprint.jpg"), limit)) << what;
    w->Info_CarPic->ClearPicture();
    messages.clear();
    {
      const TestSupport::Watchdog watchdog(std::string("Loading ") + what + " as the car's picture");
      InfoStuff::LoadCarPicture();
    }
    EXPECT_TRUE(isBlue(pictureColour())) << what;
    EXPECT_TRUE(messages.isEmpty()) << what;

    ASSERT_TRUE(savePicture(at("Valto Coupe.jpg"), Qt::green));
    ChooseCar("Valto Coupe");
    ASSERT_TRUE(isGreen(pictureColour()));
    TestSupport::RemovePath(at("unknown.jpg"));
    ASSERT_TRUE(TestSupport::MakeTrap(trap, at("unknown.jpg"), limit)) << what;
    {
      const TestSupport::Watchdog watchdog(std::string("Loading ") + what + " as the fallback picture");
      ChooseCar("Nerra Sprint");  // the car loader looks for the picture too
      messages.clear();
      InfoStuff::LoadCarPicture();
    }
    EXPECT_EQ(messages, QStringList{"Unknown car picture is missing."}) << what;
    EXPECT_TRUE(isGreen(pictureColour())) << what;
    TestSupport::RemovePath(at("Nerra Sprint.jpg"));
    TestSupport::RemovePath(at("Valto Coupe.jpg"));
    TestSupport::RemovePath(at("unknown.jpg"));
  }
}

TEST_F(PictureFixture, NameThatCannotBeAFileNameGetsOnlyTheFallback) {
  // A picture one folder up and one in a sub-folder, both reachable only
  // through a separator in the name.
  QDir(dir.path()).mkdir("sub");
  ASSERT_TRUE(savePicture(at("Nerra Sprint.jpg"), Qt::red));
  ASSERT_TRUE(savePicture(at("sub") + QDir::separator() + "x.jpg", Qt::red));
  ASSERT_TRUE(savePicture(at("sub") + QDir::separator() + "unknown.jpg", Qt::blue));
  GlobalStuff::StartFolder = at("sub") + QDir::separator();
  const QString names[] = {QStringLiteral("../Nerra Sprint"), QStringLiteral("..\\Nerra Sprint"),
                           QString::fromUtf8("x\0tail", 6), QStringLiteral("/x")};
  for (const QString& name : names) {
    w->Select_Car->AddItem(name);
    w->Select_Car->SetText(name);
    ASSERT_EQ(w->Select_Car->Text(), name);
    w->Info_CarPic->ClearPicture();
    InfoStuff::LoadCarPicture();
    EXPECT_TRUE(isBlue(pictureColour())) << name.toStdString();
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(InfoFixture, StartUpShowsTheFallbackPictureBesideTheProgram) {
  // The program's folder holds the fallback picture; "Nerra Sprint" has none there.
  EXPECT_TRUE(w->Info_CarPic->HasPicture());
  EXPECT_FALSE(startupMessages.contains("Unknown car picture is missing."));
  EXPECT_EQ(InfoStuff::TextFWD, "Front Wheel Drive");
  EXPECT_EQ(InfoStuff::TextRWD, "Rear Wheel Drive");
  EXPECT_EQ(InfoStuff::TextAWD, "All Wheel Drive");
  EXPECT_EQ(InfoStuff::TextFront, "Front");
  EXPECT_EQ(InfoStuff::TextRear, "Rear");
}
