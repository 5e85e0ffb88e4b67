/*
 * Checks a string builder that grows its reserve in whole blocks and counts reserved and used
 * characters separately, so the tests can see when it grows and by how much.
 */
#include "gearing/calc/string_concat.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringConcat, NewBuilderIsEmpty) {
  StringConcat b;
  EXPECT_EQ(b.GetStr(), "");
  EXPECT_EQ(b.lngAllocated(), 0u);
  EXPECT_EQ(b.lngUsed(), 0u);
  EXPECT_EQ(b.lngAllocSize(), 1000u);
}

TEST(StringConcat, EmptyAppendKeepsTheReserve) {
  StringConcat b;
  b.Add("");
  EXPECT_EQ(b.lngAllocated(), 0u);
  b.Add("abc");
  b.Add("");
  EXPECT_EQ(b.lngAllocated(), 1000u);
  EXPECT_EQ(b.lngUsed(), 3u);
  EXPECT_EQ(b.GetStr(), "abc");
}

TEST(StringConcat, GrowsByTheSmallestBlockCountThatExceedsTheShortfall) {
  StringConcat b;
  b.Add(std::string(1000, 'x'));
  // The empty builder is 1000 short, and the added blocks must exceed that, so it takes two.
  EXPECT_EQ(b.lngAllocated(), 2000u);
  b.Add("y");
  EXPECT_EQ(b.lngAllocated(), 2000u);
  b.Add(std::string(999, 'z'));  // exactly fills the reserve
  EXPECT_EQ(b.lngAllocated(), 2000u);
  b.Add("w");
  EXPECT_EQ(b.lngAllocated(), 3000u);
  EXPECT_EQ(b.lngUsed(), 2001u);
}

TEST(StringConcat, BlockSizeIsAtLeastOne) {
  StringConcat zero(0);
  EXPECT_EQ(zero.lngAllocSize(), 1u);
  zero.Add("abcd");
  EXPECT_EQ(zero.GetStr(), "abcd");
  // Four characters short with blocks of 1 means five blocks.
  EXPECT_EQ(zero.lngAllocated(), 5u);

  StringConcat b;
  b.SetAllocSize(0);
  EXPECT_EQ(b.lngAllocSize(), 1u);
  b.Add("q");
  EXPECT_EQ(b.GetStr(), "q");
}

TEST(StringConcat, HugeBlockDoesNotOverflowTheGrowth) {
  // With the largest size_t as block, rounding up by adding to it would wrap round.
  StringConcat b(static_cast<std::size_t>(-1));
  b.Add("abc");
  EXPECT_EQ(b.GetStr(), "abc");
  EXPECT_GE(b.lngAllocated(), b.lngUsed());
}

TEST(StringConcat, ManyAppendsEqualPlainConcatenation) {
  StringConcat b(7);
  std::string plain;
  for (int i = 0; i < 12000; ++i) {
    const std::string piece = std::to_string(i * 37) + (i % 3 == 0 ? "\t" : "\r\n");
    b.Add(piece);
    plain += piece;
  }
  EXPECT_EQ(b.GetStr(), plain);
  EXPECT_EQ(b.lngUsed(), plain.size());
  EXPECT_EQ(b.lngAllocated() % 7, 0u);
  // Confirms the text outgrew a 16-bit length, so the comparison above covers that range.
  EXPECT_GT(plain.size(), 65535u);
}
