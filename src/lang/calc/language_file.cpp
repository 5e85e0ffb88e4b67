#include "lang/calc/language_file.h"

#include "lang/calc/language_lines.h"
#include "units/calc/eight_bit_text.h"
#include "units/calc/number_text.h"

namespace LangFile {

namespace {

using EightBitText::SplitCrLf;

// A part of a file whose whole content was found to be UTF-8 (or not).
std::string decodeLine(std::string_view part, bool fileIsUtf8) {
  return fileIsUtf8 ? std::string(part) : EightBitText::FromWindows1252(part);
}

}  // namespace

LanguageFileResult ReadLanguageFile(std::string_view bytes) {
  LanguageFileResult result;
  const std::vector<std::string_view> parts = SplitCrLf(bytes);
  if (static_cast<int>(parts.size()) != LangLines::kLineCount) return result;
  // One decision for the whole file, as for every 8-bit file.
  const bool utf8 = EightBitText::IsUtf8(bytes);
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

namespace {

// The list's names decide how the whole list reads: line 0 is the program's
// own record, rewritten on every save, so what it holds never changes how the
// names read.
bool namesAreUtf8(std::string_view bytes) {
  const size_t firstEnd = bytes.find("\r\n");
  return firstEnd == std::string_view::npos || EightBitText::IsUtf8(bytes.substr(firstEnd + 2));
}

}  // namespace

LanguageList ReadLanguageList(std::string_view bytes) {
  LanguageList list;
  const bool utf8 = namesAreUtf8(bytes);
  const std::vector<std::string_view> parts = SplitCrLf(bytes);
  list.index = NumText::RoundToInt16(NumText::LeadingNumber(lastCharacters(decodeLine(parts[0], utf8), 2)));
  size_t last = parts.size() - 1;
  if (last >= 1 && parts[last].empty()) --last;  // a final CR LF makes no entry
  for (size_t i = 1; i <= last; ++i) list.names.push_back(decodeLine(parts[i], utf8));
  return list;
}

std::string StoreLanguageChoice(std::string_view bytes, bool hasSelection, std::string_view selectedName) {
  const std::vector<std::string_view> parts = SplitCrLf(bytes);
  // Names are compared as decoded text, read as the list reads them; only
  // entries count (a final empty part, left by a final CR LF, is none).
  const bool utf8 = namesAreUtf8(bytes);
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
