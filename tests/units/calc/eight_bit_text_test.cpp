#include "units/calc/eight_bit_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace EightBitText;

namespace {

std::string everyByte() {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  return all;
}

size_t characters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

TEST(EightBitText, Utf8WhenValidElseWindows1252) {
  struct Case {
    const char* bytes;
    const char* text;
  } const cases[] = {
      {"Fran\xC3\xA7" "ais", "Fran\xC3\xA7" "ais"},               // valid UTF-8 stays
      {"Fran\xE7" "ais", "Fran\xC3\xA7" "ais"},                   // 0xE7 in Windows-1252
      {"\x80\x9F\x81", "\xE2\x82\xAC\xC5\xB8\xC2\x81"},           // euro, Y diaeresis, a kept C1 byte
      {"\xC3\xA7\xFF", "\xC3\x83\xC2\xA7\xC3\xBF"},               // one bad byte makes all of it Windows-1252
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                           // an overlong form is not UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},           // nor is a surrogate
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},  // nor beyond U+10FFFF
      {"ok\xC3", "ok\xC3\x83"},                                   // nor a sequence cut at the end
      {"\xF0\x9F\x9A\x97", "\xF0\x9F\x9A\x97"},                   // four-byte UTF-8 stays
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.text) << c.bytes;
}

TEST(EightBitText, EveryByteSurvivesAsACharacterOfItsOwn) {
  const std::string decoded = Decode(everyByte());
  EXPECT_TRUE(IsUtf8(decoded));
  EXPECT_EQ(characters(decoded), 255u);
  EXPECT_EQ(Decode(decoded), decoded);
  EXPECT_EQ(Encode(decoded), everyByte());
}

TEST(EightBitText, EncodeWritesWindows1252WhereItCanAndReadsBackTheSameText) {
  EXPECT_EQ(Encode("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xE9 \x80");
  EXPECT_EQ(Encode("\xD0\x96uk"), "\xD0\x96uk");          // no Windows-1252 byte for it: UTF-8
  EXPECT_EQ(Encode("\xC3\x83\xC2\xA9"), "\xC3\x83\xC2\xA9");  // its bytes would read as other UTF-8
  EXPECT_EQ(Encode("plain"), "plain");
  for (const char* text : {"Caf\xC3\xA9 \xE2\x82\xAC", "\xD0\x96uk", "\xC3\x83\xC2\xA9", "x\xC2\x81y"})
    EXPECT_EQ(Decode(Encode(text)), text) << text;
}

TEST(EightBitText, LinesSplitAtCrLfOnly) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(SplitCrLf("a\r\nb\r\n"), (V{"a", "b", ""}));
  EXPECT_EQ(SplitLines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(SplitLines("a\r\nb"), (V{"a", "b"}));
  EXPECT_EQ(SplitLines("a\nb\rc"), (V{"a\nb\rc"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (V{"a", ""}));
  EXPECT_EQ(SplitLines(""), V{});
  EXPECT_EQ(SplitCrLf(""), V{""});
}

TEST(EightBitText, FromCharCountsCharactersNotBytes) {
  EXPECT_EQ(FromChar("Name: X", 7), "X");
  EXPECT_EQ(FromChar("Nam\xC3\xA9: X", 7), "X");
  EXPECT_EQ(FromChar("Name: ", 7), "");
  EXPECT_EQ(FromChar("Nam", 7), "");
  EXPECT_EQ(FromChar("", 1), "");
  EXPECT_EQ(FromChar("\xE2\x82\xAC" "ab", 2), "ab");
}
