#pragma once
// A started main window with the start-up car chosen, and helpers to read
// what the Gearing page shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>

#include <cstdint>
#include <ostream>
#include <string>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/global_stuff.h"
#include "support/gui_test.h"
#include "ui/calc/draw_command.h"
#include "ui/geometry.h"
#include "units/calc/display_units.h"
#include "units/calc/number_text.h"
#include "units/options_stuff.h"

namespace GearingTest {

struct GearingPage : TestSupport::ProgramFixture {
  RVD* w = nullptr;

  // The start-up car chosen in the car list, both axles at 200 kPa.
  void SetUp() override {
    ProgramFixture::SetUp();
    w = Main();
    ChooseCar(QStringLiteral("Nerra Sprint"));
    w->Select_PressureF->SetValue(200);
    w->Select_PressureR->SetValue(200);
  }

  template <typename T = QWidget>
  T* find(const QString& name) {
    T* found = TestSupport::findByName<T>(w, name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QString caption(const QString& label) { return find<Ui::Label>(label)->Caption(); }
  uint32_t colour(const QString& label) { return find<Ui::Label>(label)->ForeColor(); }

  // The display speed unit of the given index, as the options window sets it.
  static void useSpeedUnit(int unit) {
    const Units::UnitBlock b = Units::BlockForUnit(Units::DisplayQuantity::Speed, unit);
    OptionsStuff::Speed.Unit = b.unit;
    OptionsStuff::Speed.Suffix = QString::fromStdString(b.suffix);
    OptionsStuff::Speed.Decimals = b.decimals;
    OptionsStuff::Speed.Factor = b.factor;
  }

  // How many times the acceleration table is rewritten while `action` runs:
  // once for every gearing calculation (acceleration calculations are on).
  template <typename Action>
  int calculations(Action action) {
    QSignalSpy spy(w->AccelerationData, &Ui::TableBox::Change);
    action();
    return static_cast<int>(spy.count());
  }
};

// The gearing page with the graph options a test changes put back as the
// start-up left them.
struct GearingPageKeepingGraphOptions : GearingPage {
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
};

// Pixels of a surface's picture, in twips.
inline uint32_t bgr(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
         (static_cast<uint32_t>(c.blue()) << 16);
}

// True when some pixel within `radius` pixels of (x, y) twips has exactly `colour`.
inline bool colourNear(const Ui::DrawingSurface* s, double x, double y, uint32_t colour, int radius = 2) {
  const QImage& img = s->Image();
  const int px = static_cast<int>(x / Ui::kTwipsPerPixel);
  const int py = static_cast<int>(y / Ui::kTwipsPerPixel);
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (img.rect().contains(px + dx, py + dy) && bgr(img.pixelColor(px + dx, py + dy)) == colour) return true;
  return false;
}

inline bool allWhite(const Ui::DrawingSurface* s) {
  const QImage& img = s->Image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (bgr(img.pixelColor(x, y)) != 0xFFFFFF) return false;
  return true;
}

inline double number(const QString& text) { return NumText::LeadingNumber(text.toStdString()); }

}  // namespace GearingTest
