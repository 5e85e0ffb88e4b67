#include "lang/calc/language_file.h"

#include "lang/calc/language_lines.h"
#include "units/calc/number_text.h"

namespace LangFile {

std::vector<std::string_view> SplitCrLf(std::string_view bytes) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = bytes.find("\r\n", start);
    if (at == std::string_view::npos) {
      parts.push_back(bytes.substr(start));
      return parts;
    }
    parts.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
}

namespace {

// Length of the valid UTF-8 sequence at bytes[i], or 0 when none starts there.
size_t utf8SequenceLength(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t len = 0;
  uint32_t cp = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

bool isValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Windows-1252 for 0x80 to 0x9F; its five unassigned bytes keep the C1 control
// character of the same number, so every byte stays a character of its own.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string decodeCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    appendUtf8(out, (c >= 0x80 && c <= 0x9F) ? kCp1252High[c - 0x80] : c);
  }
  return out;
}

// A part of a file whose whole content was found to be UTF-8 (or not).
std::string decodeLine(std::string_view part, bool fileIsUtf8) {
  return fileIsUtf8 ? std::string(part) : decodeCp1252(part);
}

}  // namespace

std::string DecodeEightBit(std::string_view bytes) {
  return isValidUtf8(bytes) ? std::string(bytes) : decodeCp1252(bytes);
}

LanguageFileResult ReadLanguageFile(std::string_view bytes) {
  LanguageFileResult result;
  const std::vector<std::string_view> parts = SplitCrLf(bytes);
  if (static_cast<int>(parts.size()) != LangLines::kLineCount) return result;
  // One decision for the whole file, as for every 8-bit file.
  const bool utf8 = isValidUtf8(bytes);
  result.lines.reserve(parts.size());
  for (std::string_view part : parts) result.lines.push_back(decodeLine(part, utf8));
  result.ok = true;
  return result;
}

bool IsSafeLanguageName(std::string_view name) {
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  // C1 control characters (U+0080 to U+009F) in UTF-8 form.
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (static_cast<unsigned char>(name[i]) == 0xC2) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return false;
    }
  }
  return true;
}

namespace {

// The last `count` characters of a UTF-8 text (all of it when shorter).
std::string_view lastCharacters(std::string_view s, int count) {
  size_t start = s.size();
  while (count > 0 && start > 0) {
    --start;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    --count;
  }
  return s.substr(start);
}

}  // namespace

LanguageList ReadLanguageList(std::string_view bytes) {
  LanguageList list;
  const std::string text = DecodeEightBit(bytes);
  const std::vector<std::string_view> parts = SplitCrLf(text);
  list.index = NumText::RoundToInt16(NumText::LeadingNumber(lastCharacters(parts[0], 2)));
  size_t last = parts.size() - 1;
  if (last >= 1 && parts[last].empty()) --last;  // a final CR LF makes no entry
  for (size_t i = 1; i <= last; ++i) list.names.emplace_back(parts[i]);
  return list;
}

std::string StoreLanguageChoice(std::string_view bytes, bool hasSelection, std::string_view selectedName) {
  const std::vector<std::string_view> parts = SplitCrLf(bytes);
  // Names are compared as decoded text, with the whole file's decoding rule;
  // only entries count (a final empty part, left by a final CR LF, is none).
  const bool utf8 = isValidUtf8(bytes);
  size_t last = parts.size() - 1;
  if (last >= 1 && parts[last].empty()) --last;
  size_t chosen = 0;
  if (hasSelection) {
    for (size_t i = 1; i <= last; ++i)
      if (decodeLine(parts[i], utf8) == selectedName) chosen = i;
  }
  std::string out = "Language: ";
  if (chosen > 0) out += std::to_string(chosen);
  for (size_t i = 1; i < parts.size(); ++i) {
    out += "\r\n";
    out.append(parts[i]);
  }
  if (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) out.resize(out.size() - 2);
  out += "\r\n";
  return out;
}

}  // namespace LangFile
