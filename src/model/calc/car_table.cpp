/*
 * Looks up built-in cars by row or name and derives tyre dimensions from tyre sizes. A failed name
 * search gives -1, which the row lookups answer with an empty record or name.
 */
#include "model/calc/car_table.h"

namespace CarTable {

namespace {
// Handed out by reference, so it must outlive the call.
constexpr CarPreset kNoCar{};
}  // namespace

const CarPreset& BuiltInCar(int row) {
  if (row < 0 || row >= kBuiltInCars) return kNoCar;
  return kBuiltInCarData[row];
}

const char* BuiltInCarName(int row) {
  if (row < 0 || row >= kBuiltInCars) return "";
  return kBuiltInCarNames[row];
}

int FindBuiltInCar(std::string_view name) {
  for (int row = 0; row < kBuiltInCars; ++row) {
    if (name == kBuiltInCarNames[row]) return row;
  }
  return -1;
}

TyreGeometry CalcTyreGeometry(float fWidth, float fProfile, int16_t fRim,
                              float rWidth, float rProfile, int16_t rRim) {
  TyreGeometry g{};
  const double fw = fWidth, fp = fProfile, fr = fRim;
  // 160 mm, 0.5 and 12 inches: (16 + 30.48) / 100 / 2 = 0.2324 m, leaving a sidewall of 0.08 m.
  g.fRadius = (fw * fp / 5.0 + fr * 2.54) / 100.0 / 2.0;
  g.fSidewall = g.fRadius - fr * 0.5 * 2.54 / 100.0;

  const float rr = static_cast<float>(rRim);
  g.rRadius = (rWidth * rProfile / 5.0f + rr * 2.54f) / 100.0f / 2.0f;
  g.rSidewall = g.rRadius - rr * 0.5f * 2.54f / 100.0f;
  return g;
}

}  // namespace CarTable
