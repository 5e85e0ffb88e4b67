/*
 * Converts between raw 8-bit file bytes and UTF-8 text, and cuts text into lines. The strict
 * decoder decodeUtf8 serves both directions: reading uses it to choose between keeping the bytes
 * and mapping them through kCp1252High, and writing uses it to get code points and to test how the
 * new bytes would read back. The line functions return views into the caller's text, so that text
 * must outlive them.
 */
#include "units/calc/eight_bit_text.h"

#include <cstdint>

namespace EightBitText {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Windows-1252 for 0x80 to 0x9F; the five unassigned bytes stand for the C1
// control character of the same number.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes strict UTF-8 into code points (when `out` is given); false at the
// first invalid sequence.
bool decodeUtf8(std::string_view s, std::u32string* out) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    char32_t c;
    size_t len;
    if (b0 < 0x80) {
      c = b0;
      len = 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      c = b0 & 0x1F;
      len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      c = b0 & 0x0F;
      len = 3;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      c = b0 & 0x07;
      len = 4;
    } else {
      return false;
    }
    // This has to come before the loop, which reads s[i + k] without a bounds check of its own.
    if (len > s.size() - i) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates show only once the value is assembled: E0 80 80 gives 0, below
    // 0x800, and fails. Two-byte forms need no such test because the leads C0 and C1 were already
    // refused.
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    if (out) out->push_back(c);
    i += len;
  }
  return true;
}

}  // namespace

bool IsUtf8(std::string_view bytes) { return decodeUtf8(bytes, nullptr); }

std::string Decode(std::string_view bytes) { return IsUtf8(bytes) ? std::string(bytes) : FromWindows1252(bytes); }

std::string FromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    appendUtf8(out, b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : static_cast<char32_t>(b));
  }
  return out;
}

std::string Encode(std::string_view utf8) {
  std::u32string chars;
  if (!decodeUtf8(utf8, &chars)) return std::string(utf8);
  std::string bytes;
  bytes.reserve(chars.size());
  // Pure ASCII reads back the same either way, so it skips the final check. Other bytes need it:
  // U+00C3 U+00A9 would become C3 A9, which reads back as the single character U+00E9, so the
  // UTF-8 is returned instead.
  bool ascii = true;
  for (const char32_t c : chars) {
    // U+0080 to U+009F must go through the table: U+0081 is in it, but U+0080 is not and makes the
    // whole text stay UTF-8.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes += static_cast<char>(c);
      ascii = ascii && c < 0x80;
      continue;
    }
    int found = -1;
    for (int k = 0; k < 32 && found < 0; ++k) {
      if (kCp1252High[k] == c) found = k;
    }
    if (found < 0) return std::string(utf8);  // no byte for it: UTF-8
    bytes += static_cast<char>(0x80 + found);
    ascii = false;
  }
  // Bytes that would read back as different (UTF-8) text stay UTF-8.
  if (!ascii && IsUtf8(bytes)) return std::string(utf8);
  return bytes;
}

std::vector<std::string_view> SplitCrLf(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(kCrLf, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + kCrLf.size();
  }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines = SplitCrLf(text);
  // SplitCrLf returns at least one piece, so back() is valid even for empty text, which ends up
  // with no lines. Only one empty piece is dropped: "a\r\n\r\n" gives "a" and "".
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

std::string_view FromChar(std::string_view line, size_t c) {
  size_t at = 0;
  // Comparing skipped + 1 with c avoids the wrap that c - 1 would have at 0; c of 0 or 1 gives the
  // whole line.
  for (size_t skipped = 0; skipped + 1 < c; ++skipped) {
    if (at >= line.size()) return {};
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return line.substr(at);
}

}  // namespace EightBitText
