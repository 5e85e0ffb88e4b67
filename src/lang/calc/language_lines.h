#pragma once
// The lines of a language file: for each of the 339 lines, its English default
// and every text it replaces. This table is the one source of the generated
// English language file and of the application of any language file.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace LangLines {

inline constexpr int kLineCount = 339;

// The window a target lives in, by its one-letter tag; Text is a program-wide
// text variable rather than a control.
enum class Window : char {
  Main = 'M',
  Presets = 'P',
  Options = 'O',
  Converter = 'C',
  Language = 'L',
  Text = 'T',
};

// What a target sets.
enum class Kind : char {
  Caption,    // a control's caption (label, frame, button, check box, option button, menu, menu item)
  ToolTip,    // a control's tooltip
  Tab,        // the caption of tab `index` (counted from 1) of a tab strip
  Title,      // the window's title
  Text,       // a program-wide text, or entry `index` of a text table
  AboutPart,  // part `index` (0 to 5) of the about text of the Info page
};

struct Target {
  Window window = Window::Text;
  Kind kind = Kind::Caption;
  std::string name;  // control or text name; empty for a title
  int index = -1;    // control array member, text table entry, tab number or about part; -1: none
  // The value set is prefix + line + suffix.
  std::string prefix;
  std::string suffix;
  // The target's design text where it differs from the line's English default
  // (as composed with prefix and suffix).
  std::optional<std::string> design;

  // The control's objectName: the name, or "Name_N" for a member of an array.
  std::string ObjectName() const;
};

struct Line {
  int number = 0;
  std::string english;  // the English default, as stored in a language file
  std::vector<Target> targets;
};

// All 339 lines, in line order (Lines()[n].number == n).
const std::vector<Line>& Lines();

// The lines of the about text, in order, and the about text they make: the
// first line, CR LF, the second, then each further line after CR LF CR LF.
inline constexpr int kAboutFirstLine = 46;
inline constexpr int kAboutLines = 6;
std::string ComposeAbout(const std::array<std::string, kAboutLines>& parts);

// The English language file: every line's English default, joined by CR LF,
// with nothing after the last line.
std::string EnglishFileText();

}  // namespace LangLines

namespace LangLines {

// The lines of one unit-name table: `count` lines from `first`, for entries
// 0 to count - 1. The tables come in display-quantity order.
struct UnitNameLines {
  std::string name;  // "SpeedUnitNames" ... "T2WUnitNames"
  int first = 0;
  int count = 0;
};
const std::vector<UnitNameLines>& UnitNameTables();

}  // namespace LangLines
