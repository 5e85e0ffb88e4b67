#pragma once
// Reading language files and the language list, and rewriting the list's
// stored choice: bytes in, parsed result or refusal out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace LangFile {

// A language file: exactly 339 lines, decoded. `ok` false: the file does not
// split into 339 lines (lines is then empty).
struct LanguageFileResult {
  bool ok = false;
  std::vector<std::string> lines;
};
LanguageFileResult ReadLanguageFile(std::string_view bytes);

// True when a name from the language list can name a file in the start-up
// folder: no folder separator ("/" or "\"), no NUL and no other control
// character. A name that is not valid UTF-8 has been decoded already.
bool IsSafeLanguageName(std::string_view utf8Name);

// The language list: the stored choice from the last two characters of line 0
// and the names of lines 1 to the end (a final empty part, left by a final
// CR LF, makes no entry). The names decide the decoding: UTF-8 when lines 1 to
// the end are UTF-8, otherwise Windows-1252, whatever line 0 holds, so that
// rewriting line 0 never changes how the names read.
struct LanguageList {
  int16_t index = 0;
  std::vector<std::string> names;  // decoded
};
LanguageList ReadLanguageList(std::string_view bytes);

// The list file after storing a choice: line 0 becomes "Language: " and the
// largest line number (1 to n) whose name equals `selectedName` (nothing when
// none does or nothing is selected; only entries count, so never the empty
// part a final CR LF leaves); every other line is kept byte for byte, and the
// text ends with exactly one CR LF.
std::string StoreLanguageChoice(std::string_view bytes, bool hasSelection, std::string_view selectedName);

}  // namespace LangFile
