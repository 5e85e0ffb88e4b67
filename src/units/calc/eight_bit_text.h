#pragma once
// The program's 8-bit text files (settings, presets, language list and
// language files) as text: read as bytes, split at CR LF only, and decoded as
// UTF-8 when the whole file is valid UTF-8, otherwise as Windows-1252, so that
// every byte survives as a character of its own.
#include <string>
#include <string_view>
#include <vector>

namespace EightBitText {

// True when `bytes` is strict UTF-8: no overlong forms, no surrogates, nothing
// beyond U+10FFFF, no sequence cut short.
bool IsUtf8(std::string_view bytes);

// The bytes of a whole file as UTF-8: unchanged when they are UTF-8, otherwise
// every byte taken as a Windows-1252 character (its five unassigned bytes keep
// the control character of the same number).
std::string Decode(std::string_view bytes);

// Every byte taken as a Windows-1252 character, as UTF-8 (for a part of a
// file that as a whole is not UTF-8).
std::string FromWindows1252(std::string_view bytes);

// UTF-8 text as the bytes written: Windows-1252 when every character has a
// byte there and those bytes do not read back as other UTF-8 text; otherwise
// the UTF-8 itself. Decode(Encode(t)) == t for every UTF-8 text t.
std::string Encode(std::string_view utf8);

// Every piece between CR LFs, the one after the last CR LF included (empty
// when the text ends with CR LF). A bare CR or LF is part of its line.
std::vector<std::string_view> SplitCrLf(std::string_view text);

// The lines of a text: split at CR LF only; the CR LF after the last line
// starts no line of its own, a final line without one counts.
std::vector<std::string_view> SplitLines(std::string_view text);

// A UTF-8 line from its c-th character (counted from 1) to its end; a line of
// fewer characters gives "". Characters are counted, not bytes.
std::string_view FromChar(std::string_view line, size_t c);

}  // namespace EightBitText
