// The compiled-in icons and pictures: each one is present under its resource
// path, at the size the windows lay out for it, with real transparency.
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct Asset {
  // gtest prints a parameter in failure messages; keep it readable.
  friend void PrintTo(const Asset& a, std::ostream* os) { *os << a.path; }

  const char* path;
  int width;
  int height;
  int ratio = 1;  // 2 for a picture drawn at twice the size
};

const Asset kAssets[] = {
    {":/icons/window_icon.png", 32, 32},
    {":/icons/window_icon_64.png", 64, 64},
    {":/icons/tab_info.png", 32, 32},
    {":/icons/tab_gearing.png", 32, 32},
    {":/icons/tab_tyres.png", 32, 32},
    {":/icons/tab_aero.png", 32, 32},
    {":/pictures/kdr_logo.png", 100, 35},
    {":/pictures/title.png", 320, 50},
    // The same at twice the size, for scaled screens.
    {":/icons/window_icon@2x.png", 64, 64, 2},
    {":/icons/window_icon_64@2x.png", 128, 128, 2},
    {":/icons/tab_info@2x.png", 64, 64, 2},
    {":/icons/tab_gearing@2x.png", 64, 64, 2},
    {":/icons/tab_tyres@2x.png", 64, 64, 2},
    {":/icons/tab_aero@2x.png", 64, 64, 2},
    {":/pictures/kdr_logo@2x.png", 200, 70, 2},
    {":/pictures/title@2x.png", 640, 100, 2},
};

class AssetTest : public ::testing::TestWithParam<Asset> {};

TEST_P(AssetTest, LoadsAtItsSizeWithAlpha) {
  const Asset& a = GetParam();
  QImage img(QString::fromLatin1(a.path));
  ASSERT_FALSE(img.isNull()) << a.path;
  EXPECT_EQ(img.width(), a.width) << a.path;
  EXPECT_EQ(img.height(), a.height) << a.path;
  EXPECT_TRUE(img.hasAlphaChannel()) << a.path;
  // Corners are see-through (round badge corners, icons on nothing).
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << a.path;
  // Something is drawn in the middle (the middle pixel of the picture at its
  // own size, which covers ratio x ratio pixels of a larger one).
  int alpha = 0;
  const int x0 = a.width / a.ratio / 2 * a.ratio, y0 = a.height / a.ratio / 2 * a.ratio;
  for (int y = y0; y < y0 + a.ratio; ++y)
    for (int x = x0; x < x0 + a.ratio; ++x) alpha = std::max(alpha, qAlpha(img.pixel(x, y)));
  EXPECT_GT(alpha, 0) << a.path;
}

// Named by file, e.g. All/AssetTest.LoadsAtItsSizeWithAlpha/tab_info (and
// tab_info_2x for tab_info@2x.png).
std::string assetName(const ::testing::TestParamInfo<Asset>& info) {
  std::string name = QString::fromLatin1(info.param.path).section('/', -1).section('.', 0, 0).toStdString();
  for (char& c : name)
    if (c == '@') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(All, AssetTest, ::testing::ValuesIn(kAssets), assetName);

}  // namespace
