// The language file reader against any bytes: it takes a file of exactly 339
// CR LF lines and nothing else, never reads past the end, and every line it
// gives is UTF-8 text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "lang/calc/language_file.h"
#include "lang/calc/language_lines.h"
#include "units/calc/eight_bit_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LangFile::LanguageFileResult r = LangFile::ReadLanguageFile(bytes);
  const bool fits = EightBitText::SplitCrLf(bytes).size() == static_cast<size_t>(LangLines::kLineCount);
  FUZZ_CHECK(r.ok == fits);
  if (!r.ok) {
    FUZZ_CHECK(r.lines.empty());
    return 0;
  }
  FUZZ_CHECK(r.lines.size() == static_cast<size_t>(LangLines::kLineCount));
  for (const std::string& line : r.lines) {
    FUZZ_CHECK(EightBitText::IsUtf8(line));
    FUZZ_CHECK(line.find("\r\n") == std::string::npos);
  }
  return 0;
}
