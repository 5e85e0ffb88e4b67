// The language list against any bytes: reading never goes past the end, every
// name is UTF-8, and storing a choice changes line 0 alone: every other line
// stays byte for byte, and reading the stored list back gives the same names
// and the chosen entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "lang/calc/language_file.h"
#include "units/calc/eight_bit_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the entry to choose (0: nothing selected).
  const unsigned pick = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const LangFile::LanguageList list = LangFile::ReadLanguageList(bytes);
  for (const std::string& name : list.names) {
    FUZZ_CHECK(EightBitText::IsUtf8(name));
    if (LangFile::IsSafeLanguageName(name)) {
      FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);
      FUZZ_CHECK(name.find('\0') == std::string::npos);
      for (unsigned char c : name) FUZZ_CHECK(c >= 0x20 && c != 0x7F);
    }
  }

  const bool selected = pick > 0 && pick <= list.names.size();
  const std::string name = selected ? list.names[pick - 1] : std::string();
  const std::string stored = LangFile::StoreLanguageChoice(bytes, selected, name);
  FUZZ_CHECK(stored.rfind("Language: ", 0) == 0);
  FUZZ_CHECK(stored.size() >= 2 && stored.compare(stored.size() - 2, 2, "\r\n") == 0);

  // Line 0 alone has changed.
  const auto before = EightBitText::SplitCrLf(bytes);
  const auto after = EightBitText::SplitCrLf(stored);
  FUZZ_CHECK(after.size() >= before.size());
  for (size_t i = 1; i < before.size(); ++i) {
    if (i + 1 == before.size() && before[i].empty()) break;  // the final CR LF's empty part
    FUZZ_CHECK(after[i] == before[i]);
  }

  const LangFile::LanguageList back = LangFile::ReadLanguageList(stored);
  FUZZ_CHECK(back.names == list.names);
  if (!selected) {
    FUZZ_CHECK(back.index == 0);
  } else {
    // The last entry of that name is stored; only two digits are read back.
    size_t last = 0;
    for (size_t i = 0; i < list.names.size(); ++i)
      if (list.names[i] == name) last = i + 1;
    if (last < 100) FUZZ_CHECK(static_cast<size_t>(back.index) == last);
  }
  return 0;
}
