// What the Gearing page shows, pinned byte for byte: the four graphs' pixels,
// the acceleration table's text, the result captions, and the table as it is
// painted, for several cars and set-ups and after slider moves in every view.
// The fingerprints were taken from the straightforward drawing and text paths
// (every line painted on its own, the table rebuilt whole on every run), so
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

struct GearingPictures : GearingPage {
  // The options a set-up changes come back as the start-up left them.
  void SetUp() override {
    GearingPage::SetUp();
    saved = {OptionsStuff::AltGraphStyle, OptionsStuff::VLoads, OptionsStuff::EngineTorque, OptionsStuff::Speed};
  }
  void TearDown() override {
    OptionsStuff::AltGraphStyle = saved.alt;
    OptionsStuff::VLoads = saved.vloads;
    OptionsStuff::EngineTorque = saved.engine;
    OptionsStuff::Speed = saved.speed;
    GearingPage::TearDown();
  }
  struct Saved {
    bool alt, vloads, engine;
    OptionsStuff::UnitBlock speed;
  } saved{};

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
       "7fafabe52338bbda 4a9e6a287ff578d2 c4d7b5700a6daa92 478cdf062dd1721a 2545b890810fb4f6 5a3a89b49095f739"},
      {"Nerra Sprint", true, true, true, 2,
       "32da5b843d61e87f 3e30f6e8a2693fbe f5e88b836f0503ca 0ed18ebcd7434e32 f9a3b3db1c5377d4 3a1e457cedb730c2"},
      {"Valto Coupe", false, true, false, 0,
       "984e613be5dd499a da5cfe80e22a2127 57b3e0c5b5ea1f2e 320d5c79a9957157 0fdd8bd6f73cc588 9c6aa74ce5dca170"},
      {"Strada Premier", true, false, true, 1,
       "ef6720e0f660f15f c30391a46bebfaa2 dd05b23ef2aafc89 a0fd9ecfccfd157a 66acbdce5b315312 d44ca0e0d476889c"},
      {"Mippa Mini", false, false, true, 4,
       "bf14cbd007619c4f 05356f09d9936cf9 4b05152ed6351b27 9fe7bfd9fd122fa2 dc6b64284c06e3dd 2453e8d5d1aee608"},
      {"Bolt Single", true, true, false, 3,
       "18465d7a73c40336 200e0269ed8b4a8a b6e49279b7046e86 7e5747b59ec4b87a 7e630f6ed80ab1b9 6d35715ca445367d"},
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
            "94dab39ae6fcafff cc8db96ed065395f 1060010d85e7237c ffd0574b91b53c2f e025f157bc8da560 a841991f18df4ef4\n"
            "104378e719260daf 660519f35c412b47 f8d8046cf9af8ac9 eba0ed4a8bda0dba a0162fd29c4a8ff3 c827e334f0676693\n"
            "3283dd6511310567 58fe9265df716bff eaf285e5370671d3 60f6dccc51daf57a dd936972ddf0103f d6919adc41b885d9\n"
            "a3765aabdec2bd66 4531f10d79ddc162 bb048d52389610fd eba0ed4a8bda0dba b8b75dab6183e6a9 685ac9e3a8253366\n"
            "4c2820a8c50fd496 24d184f7d0403cff e05a67890b1fd713 0c8bfe33f9b9f027 ab82a2110accf61a 7bc6efdff34043a7\n"
            "823c95e0c33d894e e7d02818e8e7fce2 a739c4e0e9eeae9a 44b4d3a700c1206a 8d8d976e248756a7 75b850785a7def28\n"
            "e6a6a5364c676ebb 7d182286a20969cf ede59ef1378c0e8a 53a8a6b73cb41f02 f69484140e0a71e5 e6204676a7979601\n"
            "8cc33444c7077486 639379fab346361f cdd9ae6ac9996c6e 0a4ebc937508cda7 0a71253fcc8aae34 4d4e192b0427ce3a\n"
            "89fadfb85f86e50a 3fcc581c959783ea a3dcc644ef351a84 4e13ba4959d50637 50a7defd61e1d74d 63629bffa307012c\n"
            "a571eac64e6c4837 c39256bf9cfe9c57 1ab840fda0a3fcf6 af36c504292e6d27 96265a8d5c886794 e15317f0a4125a02\n"
            "50d6d122bd0f88a6 2b4ce6cd4fd5bbd2 59077c8bdd9ee4d0 bcf0e94dce49f877 338dcf05f8120fd0 5f665e7c2c879ab8\n"
            "1c9687e109368b8b 3542314823c0ab6a d4cc686a5f73d120 8d675f75605cc8df 4c95a01e4e94f5f6 31d8e2547315c50f\n"
            "5a22a28454a1cf27 d4bbc7283b7a683f 9e45440f6918142e 699edccc099e8682 0181653415f58d42 0634852e0e82abb1\n"
            "37597f46fd5db9ce a24c97aa7303659a a65e08c3e107ddd8 44cfbbd914ceb92f aba115b41a83cd94 299ac65b072739d4\n"
            "98716119cae19446 3439a34f562111e2 31b2f7ccb8ff3d81 7e68710af1cc8c2a 849fc01c97b41654 5e4b29885afe6c7d\n");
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
