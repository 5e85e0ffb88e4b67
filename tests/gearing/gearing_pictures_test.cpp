// What the Gearing page shows, pinned byte for byte: the four graphs' pixels,
// the acceleration table's text, the result captions, and the table as it is
// painted, for several cars and set-ups and after slider moves in every view.
// The fingerprints were taken from the straightforward drawing and text paths
// (every line drawn on its own, the table rebuilt whole on every run), so
// any shortcut taken on the way must leave exactly the same picture.
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <cstdio>
#include <string>

#include "gearing/gearing_fixture.h"

namespace GearingTest {
namespace {

// FNV-1a over bytes: a stable fingerprint of a picture or a text.
uint64_t fnv(const void* data, std::size_t size, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

uint64_t pictureHash(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  uint64_t h = fnv(nullptr, 0);
  for (int y = 0; y < rgb.height(); ++y)
    h = fnv(rgb.constScanLine(y), static_cast<std::size_t>(rgb.width()) * 4, h);
  return h;
}

uint64_t textHash(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return fnv(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

struct GearingPictures : GearingPageKeepingGraphOptions {
  // One fingerprint of everything the page shows: the four pictures, the
  // table text and the captions of the Acceleration frame and the panels.
  std::string fingerprint() {
    std::string s;
    for (Ui::DrawingSurface* p : {w->SpeedPlot, w->TorquePlot, w->TractiveEffortPlot, w->SpeedTimeGraph})
      s += hex(pictureHash(p->Image())) + " ";
    s += hex(textHash(w->AccelerationData->Text())) + " ";
    QString captions;
    for (int k = 0; k < 10; ++k) captions += w->AccDataLabel[k]->Caption() + QLatin1Char('|');
    for (int k = 30; k <= 37; ++k) captions += w->GearingLabel[k]->Caption() + QLatin1Char('|');
    for (int g = 1; g <= 6; ++g)
      captions += w->RPM[g]->Caption() + w->Speed[g]->Caption() + w->Torque[g]->Caption() + QLatin1Char('|');
    s += hex(textHash(captions));
    return s;
  }

  // The table as painted on the shown window.
  std::string paintedTable() {
    QApplication::processEvents();
    return hex(pictureHash(w->AccelerationData->grab().toImage()));
  }
};

TEST_F(GearingPictures, GraphsTableAndCaptionsOfSeveralSetUps) {
  struct SetUp {
    const char* car;
    bool alt, vloads, engine;
    int speedUnit;
    const char* expected;
  };
  const SetUp cases[] = {
      {"Nerra Sprint", false, false, false, 1,
       "aae52046ac7cb39f 53cecef6320bf912 8d59310bfd663338 454c87cb1897dca2 2545b890810fb4f6 5a3a89b49095f739"},
      {"Nerra Sprint", true, true, true, 2,
       "d88a5c34c47021a7 8cde6ea3e0fc32b3 81f7cb87dd81e871 107227510d824aba f9a3b3db1c5377d4 3a1e457cedb730c2"},
      {"Valto Coupe", false, true, false, 0,
       "7892292747bf7eff def5f37e0974037f 3a160e8b3d4178b5 121cec64f1a6a83a 0fdd8bd6f73cc588 9c6aa74ce5dca170"},
      {"Strada Premier", true, false, true, 1,
       "bda9d20bc18e1927 6f032f7c1656b863 cede57d52ac89bd5 62943f0c27ac8e77 66acbdce5b315312 d44ca0e0d476889c"},
      {"Mippa Mini", false, false, true, 4,
       "6906ed6499135e97 ae6540b3c5067301 e6b141fe6e1906c9 b8742ca57883ca17 dc6b64284c06e3dd 2453e8d5d1aee608"},
      {"Bolt Single", true, true, false, 3,
       "d8decfe1bdc9df5e 9c64c1404eeb5fb2 7acbca26cb7d6082 e1325233feadca1f 7e630f6ed80ab1b9 6d35715ca445367d"},
  };
  for (const SetUp& c : cases) {
    SCOPED_TRACE(c.car);
    ChooseCar(QString::fromUtf8(c.car));
    OptionsStuff::AltGraphStyle = c.alt;
    OptionsStuff::VLoads = c.vloads;
    OptionsStuff::EngineTorque = c.engine;
    useSpeedUnit(c.speedUnit);
    GearingStuff::CheckRatioInputs();
    EXPECT_EQ(fingerprint(), c.expected);
  }
}

TEST_F(GearingPictures, SliderStepsInEveryViewOfTheShownWindow) {
  w->show();
  w->Select_Page->SetSelectedIndex(2);
  std::string seen;
  for (int view = 0; view < 3; ++view) {
    w->Select_Graphs->SetText(GearingStuff::GraphNames[view]);
    QApplication::processEvents();
    for (int step : {10, 10, -30, 25}) {
      w->Select_Ratio[3]->SetValue(w->Select_Ratio[3]->Value() + step);
      QApplication::processEvents();
      seen += fingerprint() + "\n";
    }
    w->Select_FinalDrive1->SetValue(w->Select_FinalDrive1->Value() + 40);
    QApplication::processEvents();
    seen += fingerprint() + "\n";
  }
  EXPECT_EQ(seen,
            "8085bc074695fe8a ecf378a82c00fb62 f2bebdf1a3cf9516 0ecdf84564df84b7 e025f157bc8da560 a841991f18df4ef4\n"
            "62f41177fbb05fca 19eb65b562e0985a 4cd728d1f553d927 bd81edf320a8a442 a0162fd29c4a8ff3 c827e334f0676693\n"
            "e56d4088bb9444b7 082f1f305862fd92 92fe4ab1192b4ccc a753d865f286b002 dd936972ddf0103f d6919adc41b885d9\n"
            "b723b316c72768e6 adba9cb8a1aa2a1a 5c5daa8e41b51ca7 bd81edf320a8a442 b8b75dab6183e6a9 685ac9e3a8253366\n"
            "5e80223adf2bbb46 48a116e320a9add7 ba0553679510b731 68203780983d1d77 ab82a2110accf61a 7bc6efdff34043a7\n"
            "af653aded0e611e6 8b3382a27e5743c2 e037f560e55ccf68 49745ab35e172d87 8d8d976e248756a7 75b850785a7def28\n"
            "07e851f6cb59095e b24eba5063f1c0fa 69856838b9619396 62171d0d2fb9e7b2 f69484140e0a71e5 e6204676a7979601\n"
            "1bd0708c65f9fa23 d37434c5dc31e6df 82f38ec653038bd8 ccb568b3cadb86f7 0a71253fcc8aae34 4d4e192b0427ce3a\n"
            "52905c05df8e4a2f 5f668e3b36d287fa a58573a1ad707d90 49745ab35e172d87 50a7defd61e1d74d 63629bffa307012c\n"
            "598e573e5278d132 8cee4dd79ed107ca 7022f57daa0864fa 2f5883b7e4771527 96265a8d5c886794 e15317f0a4125a02\n"
            "b131f69d3f12589b 31c1f3be7a47ff8f 34b54b98a5882ba6 b01bb0a4e2f03382 338dcf05f8120fd0 5f665e7c2c879ab8\n"
            "5b12ee46b37dcc46 e1012b114bc0e907 0275079dacd85802 11bacea5004e3ea2 4c95a01e4e94f5f6 31d8e2547315c50f\n"
            "a0b2b28c75002042 f881f91011e851d2 2cb9a479f1a08fc2 8f202519db053ad2 0181653415f58d42 0634852e0e82abb1\n"
            "bea9848e807799bb e4ae50f5ace75b17 e0696c72c5514f99 44cfbbd914ceb92f aba115b41a83cd94 299ac65b072739d4\n"
            "2575b72983a07e53 7111107c6695958f eee32ed402096d60 7845f75a09e53172 849fc01c97b41654 5e4b29885afe6c7d\n");
}

TEST_F(GearingPictures, PaintedTableAfterStepsAndCaretMoves) {
  w->show();
  w->Select_Page->SetSelectedIndex(2);
  w->Select_Graphs->SetText(GearingStuff::GraphNames[2]);
  std::string seen = paintedTable() + " ";
  // Steps while the table is shown, with the caret at the start, in the
  // middle of the table and beyond its end.
  for (qint64 caret : {0, 2000, 400000}) {
    w->AccelerationData->SetCaret(caret);
    w->Select_Ratio[3]->SetValue(w->Select_Ratio[3]->Value() + 15);
    seen += paintedTable() + " ";
    seen += std::to_string(w->AccelerationData->SelEnd()) + " ";
  }
  // Steps while the graphs are shown, then the table again: the view stays
  // where it was left (at the end) and brings the caret's row in from there.
  w->Select_Graphs->SetText(GearingStuff::GraphNames[0]);
  w->AccelerationData->SetCaret(1500);
  w->Select_Ratio[3]->SetValue(w->Select_Ratio[3]->Value() - 40);
  w->Select_Ratio[4]->SetValue(w->Select_Ratio[4]->Value() + 40);
  QApplication::processEvents();
  w->Select_Graphs->SetText(GearingStuff::GraphNames[2]);
  seen += paintedTable() + " " + std::to_string(w->AccelerationData->SelEnd()) + " ";
  // A car change while the table is shown.
  ChooseCar(QStringLiteral("Strada Premier"));
  seen += paintedTable() + " " + std::to_string(w->AccelerationData->SelEnd());
  EXPECT_EQ(seen, "984e7d60d321da30 984e7d60d321da30 0 8b8c69168bd80247 2000 be9a39106a0e44ca 49532 482c4dc10123369d 1500 2028ca62c102b47f 1500");
}

}  // namespace
}  // namespace GearingTest
