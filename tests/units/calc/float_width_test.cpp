// The program's shown digits depend on values being rounded to 32-bit floats
// where they are stored as such; this pins the build against optimisations
// that keep the wider value.
#include <gtest/gtest.h>

namespace {
struct Pair {
  double a, b;
};

__attribute__((noinline)) Pair storedAsFloats(double x, double y) {
  const float fx = static_cast<float>(x * 1.1);
  const float fy = static_cast<float>(y * 1.3);
  return Pair{fx, fy};
}
}  // namespace

TEST(FloatWidth, NeighbouringFloatStoresAreRounded) {
  const Pair p = storedAsFloats(0.1, 0.2);
  EXPECT_EQ(p.a, static_cast<double>(static_cast<float>(0.1 * 1.1)));
  EXPECT_EQ(p.b, static_cast<double>(static_cast<float>(0.2 * 1.3)));
}
