/*
 * Tests two layers: the table that says which control each numbered line of a language file fills,
 * and the functions that read language files and the list of languages. The table tests pin the
 * fixed count of 339 lines, the targets and the unit names, and check that the built-in English
 * text passes the same reader as a file would. The reader tests work on byte strings in memory,
 * mostly built by the two helpers below. The list tests go both ways: the stored choice and names
 * are read, then a new choice is written back and compared byte by byte.
 */
#include "lang/calc/language_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "lang/calc/language_lines.h"
#include "units/calc/eight_bit_text.h"

using namespace LangFile;

namespace {

// `count` CR LF and nothing else: count + 1 empty lines.
std::string emptyLines(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "\r\n";
  return s;
}

std::string joined(int lines, const std::string& sep = "\r\n") {
  std::string out;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) out += sep;
    out += "line " + std::to_string(i);
  }
  return out;
}

TEST(LanguageLines, TableHoldsEveryLineInOrderWithTargets) {
  const auto& lines = LangLines::Lines();
  ASSERT_EQ(lines.size(), 339u);
  std::set<std::string> controls;
  for (size_t n = 0; n < lines.size(); ++n) {
    EXPECT_EQ(lines[n].number, static_cast<int>(n));
    EXPECT_FALSE(lines[n].targets.empty()) << n;
    for (const LangLines::Target& t : lines[n].targets) {
      // Several lines share the one About caption, so the rule of a single writer cannot be asked
      // of those parts.
      if (t.kind == LangLines::Kind::Text || t.kind == LangLines::Kind::AboutPart) continue;
      // No control is written by two lines.
      const std::string key = std::string(1, static_cast<char>(t.window)) + ":" + t.ObjectName() + ":" +
                              std::to_string(static_cast<int>(t.kind)) + ":" +
                              (t.kind == LangLines::Kind::Tab ? std::to_string(t.index) : "");
      // insert().second is false when the key is already in the set. The index is part of the key
      // only for tabs, since the tabs of one control share its object name and kind.
      EXPECT_TRUE(controls.insert(key).second) << key << " on line " << n;
    }
  }
  EXPECT_EQ(lines[82 + 2].targets[2].name, "GearNames");
  EXPECT_EQ(lines[84].targets[0].ObjectName(), "GearingLabel_10");
  EXPECT_EQ(lines[26].targets[0].ObjectName(), "Select_Page");
  EXPECT_EQ(lines[189].targets[0].prefix, "% ");
  EXPECT_EQ(lines[68].targets[3].suffix, " R4");
  EXPECT_EQ(lines[89].targets[0].prefix, " ");
}

TEST(LanguageLines, UnitNameTablesFollowTheQuantities) {
  const auto& tables = LangLines::UnitNameTables();
  const int counts[12] = {5, 5, 5, 5, 6, 5, 2, 5, 4, 4, 7, 6};
  ASSERT_EQ(tables.size(), 12u);
  int first = 251;
  for (size_t q = 0; q < 12; ++q) {
    EXPECT_EQ(tables[q].first, first);
    EXPECT_EQ(tables[q].count, counts[q]);
    first += counts[q];
  }
  EXPECT_EQ(first, 310);
  EXPECT_EQ(tables.front().name, "SpeedUnitNames");
  EXPECT_EQ(tables.back().name, "T2WUnitNames");
}

TEST(LanguageLines, EnglishFileHas339LinesAndNoFinalLineEnd) {
  const std::string text = LangLines::EnglishFileText();
  const auto parts = EightBitText::SplitCrLf(text);
  ASSERT_EQ(parts.size(), 339u);
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");
  // 339 parts have 338 separators between them, so exactly 338 line feeds means that each belongs
  // to a CR LF pair.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 338);  // no bare LF
  EXPECT_EQ(parts[0], "English");
  EXPECT_EQ(parts[21], "Save && Close");
  EXPECT_EQ(parts[338], "Save Options");
  for (int n : {1, 46, 47, 49, 50, 51}) {
    const std::string_view line = parts[static_cast<size_t>(n)];
    EXPECT_FALSE(line.empty()) << n;
    for (const char* banned : {"@", "http", "www", ".com"}) EXPECT_EQ(line.find(banned), std::string::npos) << line;
  }
  const LanguageFileResult read = ReadLanguageFile(text);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.lines[172], "Undertay Info");
}

TEST(LanguageLines, AboutTextPutsOneLineBreakAfterTheFirstLineAndEmptyLinesBetweenTheRest) {
  EXPECT_EQ(LangLines::ComposeAbout({"a", "b", "c", "d", "e", "f"}), "a\r\nb\r\n\r\nc\r\n\r\nd\r\n\r\ne\r\n\r\nf");
}

TEST(LanguageFile, OnlyExactly339CrLfLinesAreAccepted) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
  };
  // A final CR LF opens one more, empty line, which makes 340. Text with LF or CR alone is one
  // single line, because only the pair separates. A refused file must also hand back no lines at
  // all.
  const Case cases[] = {
      {"339 lines", joined(339), true},
      {"338 lines", joined(338), false},
      {"340 lines", joined(340), false},
      {"339 lines and a final CR LF", joined(339) + "\r\n", false},
      {"LF line ends", joined(339, "\n"), false},
      {"CR line ends", joined(339, "\r"), false},
      {"no bytes", "", false},
      {"339 empty lines", emptyLines(338), true},
  };
  for (const Case& c : cases) {
    const LanguageFileResult r = ReadLanguageFile(c.bytes);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    EXPECT_EQ(r.lines.size(), c.ok ? 339u : 0u) << c.what;
  }
}

TEST(LanguageFile, LinesKeepBlanksAndLoneLineBreakCharacters) {
  std::string text = joined(339);
  text.replace(0, 6, "  a\rb\n ");
  const LanguageFileResult r = ReadLanguageFile(text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.lines[0], "  a\rb\n ");
}

TEST(LanguageFile, FileThatIsNotUtf8IsReadAsWindows1252OnEveryLine) {
  std::string text = joined(339);
  text.replace(0, 6, "Espa\xF1ol");
  // The literal is split because a hex escape takes every hex digit that follows, and the "a" of
  // "ais" is one.
  const std::string second = "Fran\xC3\xA7" "ais";  // valid UTF-8 on its own
  text.replace(text.find("line 1"), 6, second);
  const LanguageFileResult r = ReadLanguageFile(text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.lines[0], "Espa\xC3\xB1ol");
  EXPECT_EQ(r.lines[1], "Fran\xC3\x83\xC2\xA7" "ais");
}

TEST(LanguageFile, NamesThatCouldLeaveTheStartFolderAreRefused) {
  for (const char* ok : {"English", "Espa\xC3\xB1ol", "", "..", "Deutsch (Schweiz)"}) EXPECT_TRUE(IsSafeLanguageName(ok)) << ok;
  // The explicit length 3 keeps the NUL byte inside the string; without it the name would end as
  // plain "a". The bytes C2 85 are a control character in UTF-8, refused like the tab and the CR.
  for (const std::string& bad : {std::string("../English"), std::string("a\\b"), std::string("a\0b", 3),
                                std::string("a\tb"), std::string("a\rb"), std::string("a\x7f"),
                                std::string("a\xC2\x85"), std::string("/etc/passwd")})
    EXPECT_FALSE(IsSafeLanguageName(bad)) << bad;
}

TEST(LanguageList, StoredChoiceComesFromTheLastTwoCharactersOfLineZero) {
  struct Case {
    const char* line0;
    int16_t index;
  };
  // "Language: 123" ends in "23" and gives 23, while "Language:3" ends in ":3", which is no number
  // and gives 0. A line shorter than two characters also gives 0, and -1 is passed on unchanged,
  // so callers have to check the range.
  const Case cases[] = {{"Language: 3", 3},  {"Language: 12", 12}, {"Language: 123", 23}, {"Language:3", 0},
                        {"Language: 0", 0},  {"Language: ", 0},    {"Wort: 2", 2},        {"", 0},
                        {"Language: -1", -1}, {"Language: x", 0},  {"L", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLanguageList(std::string(c.line0) + "\r\nA\r\nB").index, c.index) << c.line0;
  }
}

TEST(LanguageList, NamesFollowLineZeroAndAFinalLineEndMakesNoEntry) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ReadLanguageList("Language: 2\r\nA\r\nB\r\n").names, (V{"A", "B"}));
  EXPECT_EQ(ReadLanguageList("Language: 2\r\nA\r\nB").names, (V{"A", "B"}));
  EXPECT_EQ(ReadLanguageList("Language: 2\r\nA\r\n\r\nB\r\n").names, (V{"A", "", "B"}));
  EXPECT_EQ(ReadLanguageList("Language: 1").names, V{});
  EXPECT_EQ(ReadLanguageList("Language: 1\r\n").names, V{});
  EXPECT_EQ(ReadLanguageList("Language: 1\r\nFran\xE7" "ais\r\n").names, V{"Fran\xC3\xA7" "ais"});
}

TEST(LanguageList, StoringAChoiceRewritesLineZeroOnly) {
  struct Case {
    const char* what;
    std::string before;
    bool selected;
    std::string name;
    std::string after;
  };
  const Case cases[] = {
      {"same choice, same bytes", "Language: 2\r\nA\r\nB\r\n", true, "B", "Language: 2\r\nA\r\nB\r\n"},
      {"a final line end is added", "Language: 0\r\nA\r\nB", true, "A", "Language: 1\r\nA\r\nB\r\n"},
      {"a name on two lines stores the later", "Language: 0\r\nA\r\nB\r\nA\r\n", true, "A",
       "Language: 3\r\nA\r\nB\r\nA\r\n"},
      {"a name no longer in the file", "Language: 1\r\nA\r\n", true, "Z", "Language: \r\nA\r\n"},
      {"nothing selected", "Language: 1\r\nA\r\nB\r\n", false, "", "Language: \r\nA\r\nB\r\n"},
      {"blank entry, never the final empty part", "Language: 1\r\nA\r\n\r\nB\r\n", true, "",
       "Language: 2\r\nA\r\n\r\nB\r\n"},
      {"line 0 only", "Language: 5", true, "A", "Language: \r\n"},
      {"other bytes kept", "Lang\xE9: 1\r\nFran\xE7" "ais\r\nX\n", true, "Fran\xC3\xA7" "ais",
       "Language: 1\r\nFran\xE7" "ais\r\nX\n\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(StoreLanguageChoice(c.before, c.selected, c.name), c.after) << c.what;
}

// Line 0 is rewritten on every save: a stray byte there must not decide how
// the names read, or a save would rename every language.
TEST(LanguageList, TheNamesDecideHowTheListReads) {
  const std::string list = "Language:\xE0 1\r\nFran\xC3\xA7" "ais\r\nEnglish\r\n";
  const LanguageList before = ReadLanguageList(list);
  EXPECT_EQ(before.names, (std::vector<std::string>{"Fran\xC3\xA7" "ais", "English"}));
  const std::string stored = StoreLanguageChoice(list, true, "Fran\xC3\xA7" "ais");
  EXPECT_EQ(stored, "Language: 1\r\nFran\xC3\xA7" "ais\r\nEnglish\r\n");
  EXPECT_EQ(ReadLanguageList(stored).names, before.names);
  EXPECT_EQ(ReadLanguageList(stored).index, 1);
  // Names that are not UTF-8 read as Windows-1252 whatever line 0 holds.
  EXPECT_EQ(ReadLanguageList("Language: 1\r\nFran\xE7" "ais\r\n").names,
            std::vector<std::string>{"Fran\xC3\xA7" "ais"});
}

}  // namespace
