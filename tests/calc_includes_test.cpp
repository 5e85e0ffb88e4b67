// The computing library (every file under src/<room>/calc/) is plain C++: it
// includes only the C++ standard library and calc headers, and its rooms
// include one way, each only from its own room and the rooms below it:
//   ui/calc <- units/calc <- model/calc <- gearing/calc <- the file formats
//   (app/calc, lang/calc, side by side).
// This test reads every such file and names each include that breaks the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef RVD_SOURCE_DIR
#error "RVD_SOURCE_DIR names the folder of the program's sources"
#endif

namespace {

// Scans the text of source files for include lines and judges each one against a one-way order of
// rooms. The first test walks src/, keeps the files that calcRoomOf places in a room and hands
// their text to includeFaults, which reads it line by line and passes each header name to
// includeFault. That function tidies quoted paths with normalised, finds the target's room and
// compares levels. Results are plain strings, where an empty string or an empty list means no
// fault, and the other two tests feed the same functions made-up text.
struct Room {
  std::string_view name;
  int level;  // a room may include rooms of a lower level
};

// The equal level of app and lang bars each from including the other. The tree test also expects
// at least one file from every room listed here, so an entry without a calc folder in src/ fails
// it.
constexpr Room kRooms[] = {
    {"ui", 0}, {"units", 1}, {"model", 2}, {"gearing", 3}, {"app", 4}, {"lang", 4},
};

// Returns a copy whose name points at a string literal, so it stays valid after the caller's path
// is gone. An unknown name gives nullopt, and so does the empty one that calcRoomOf returns for a
// path outside the calc folders.
std::optional<Room> findRoom(std::string_view name) {
  for (const Room& r : kRooms)
    if (r.name == name) return r;
  return std::nullopt;
}

// The headers of the C++20 standard library, with the C library's <c...> forms.
const std::set<std::string_view>& standardHeaders() {
  // Built once, on the first call. The views point at string literals, so they never dangle, and a
  // lookup needs the exact spelling: "vector" is found, "vector.h" is not.
  static const std::set<std::string_view> names = {
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "charconv", "chrono", "codecvt",
      "compare", "complex", "concepts", "condition_variable", "coroutine", "deque", "exception", "execution",
      "filesystem", "format", "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip",
      "ios", "iosfwd", "iostream", "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory",
      "memory_resource", "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random",
      "ranges", "ratio", "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location",
      "span", "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream",
      "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map",
      "unordered_set", "utility", "valarray", "variant", "vector", "version",
      "cassert", "cctype", "cerrno", "cfenv", "cfloat", "cinttypes", "climits", "clocale", "cmath", "csetjmp",
      "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar",
      "cwctype",
  };
  return names;
}

// The room of a path "room/calc/..." (relative to src/), or "" when the path
// does not lie in a calc folder.
std::string_view calcRoomOf(std::string_view path) {
  // Only the second step may be "calc": "units/calc/a.cpp" gives "units", while "units/a.h" and
  // "calc/a.h" give nothing. The result is a view into the argument, so the caller must keep that
  // string alive.
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos || slash == 0) return {};
  if (path.substr(slash + 1).substr(0, 5) != "calc/") return {};
  return path.substr(0, slash);
}

// A quoted include's path (relative to src/) with its "." and ".." steps and
// empty steps taken out, so that it is judged by the file it names; nothing
// when a ".." climbs out of src/.
std::optional<std::string> normalised(std::string_view header) {
  // Works as a stack: a name is pushed and ".." pops the last one.
  // "units/calc/../../gearing/calc/acceleration.h" pushes two names, pops both and ends as
  // "gearing/calc/acceleration.h".
  std::vector<std::string_view> steps;
  while (!header.empty()) {
    const size_t slash = header.find('/');
    const std::string_view step = header.substr(0, slash);
    // Without a slash this was the last step, and emptying the view ends the loop. The case needs
    // its own branch because npos + 1 wraps to 0, which would keep the whole text and loop
    // forever.
    header = slash == std::string_view::npos ? std::string_view{} : header.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      // Gives up at once, even if later steps would lead back in, as in
      // "../src/units/calc/number_text.h".
      if (steps.empty()) return std::nullopt;
      steps.pop_back();
      continue;
    }
    steps.push_back(step);
  }
  std::string path;
  for (const std::string_view step : steps) {
    if (!path.empty()) path += '/';
    path += step;
  }
  return path;
}

// What is wrong with including `header` (`angled`: written <header>) from a
// file of `room`; empty when nothing is.
std::string includeFault(const Room& room, std::string_view header, bool angled) {
  // Comes before the split into angled and quoted, so both "QPainter" and <QString> get the Qt
  // message. The test is for a capital Q, so <qglobal.h> falls through to the standard header
  // lookup instead.
  if (!header.empty() && header.front() == 'Q') return "a Qt header";
  if (angled) return standardHeaders().count(header) ? "" : "not a header of the C++ standard library";
  const std::optional<std::string> path = normalised(header);
  if (!path) return "a path that climbs out of src/";
  // The view points into path, which lives until the function returns.
  const std::string_view target = calcRoomOf(*path);
  if (target.empty()) return "a program-layer header, not a calc header";
  const std::optional<Room> other = findRoom(target);
  if (!other) return "a calc room outside the order of the computing rooms";
  // Must come before the level checks: a room's level equals its own, so an include within the
  // room would otherwise be reported as one beside it.
  if (other->name == room.name) return "";
  if (other->level > room.level) return "a calc room later in the order";
  if (other->level == room.level) return "a calc room beside this one, not below it";
  return "";
}

// Every fault of one file: "path:line: #include ...: what is wrong". `path` is
// relative to src/.
std::vector<std::string> includeFaults(std::string_view path, std::string_view text) {
  std::vector<std::string> faults;
  // The room comes from the file's own path and is the same for all its lines. An unknown room has
  // no level to compare with, so the file gets one fault without a line number and its text is not
  // read.
  const std::optional<Room> room = findRoom(calcRoomOf(path));
  if (!room) {
    faults.push_back(std::string(path) + ": a calc room outside the order of the computing rooms");
    return faults;
  }
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // A view that is shortened from the front as the line is parsed, while line itself stays whole
    // for the message. skipBlanks captures it by reference so that its cuts take effect here.
    std::string_view rest = line;
    auto skipBlanks = [&rest] {
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    };
    skipBlanks();
    // The first character after blanks must be '#', so an include behind "//" is passed over.
    // Blanks are skipped again after the '#', which lets "  #  include" be recognised.
    if (rest.empty() || rest.front() != '#') continue;
    rest.remove_prefix(1);
    skipBlanks();
    if (rest.substr(0, 7) != "include") continue;
    rest.remove_prefix(7);
    skipBlanks();
    const std::string where = std::string(path) + ":" + std::to_string(number) + ": " + line + ": ";
    const char open = rest.empty() ? '\0' : rest.front();
    // For a macro name such as HEADER, or for nothing at all, there is no closing character, and
    // the include is reported as unreadable rather than passed over.
    const char close = open == '<' ? '>' : open == '"' ? '"' : '\0';
    // The search starts at 1 because the opening and closing quotes are the same character, and
    // from 0 it would find the opening one. For "<vector>" end is 7, and substr(1, 6) below yields
    // "vector".
    const size_t end = close ? rest.find(close, 1) : std::string_view::npos;
    if (end == std::string_view::npos) {
      faults.push_back(where + "an include this test cannot read");
      continue;
    }
    const std::string fault = includeFault(*room, rest.substr(1, end - 1), open == '<');
    if (!fault.empty()) faults.push_back(where + fault);
  }
  return faults;
}

// Puts one fault on each line for the failure messages.
std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

}  // namespace

TEST(CalcIncludes, TheComputingLibraryIncludesOnlyTheStandardLibraryAndRoomsBelow) {
  const std::filesystem::path src = std::filesystem::path(RVD_SOURCE_DIR) / "src";
  // Stops the test here, since the directory iterator below would throw on a missing folder.
  ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
  std::vector<std::string> faults;
  // The transparent std::less<> lets count take a string_view or a C string without first building
  // a std::string.
  std::set<std::string, std::less<>> roomsSeen;
  std::set<std::string, std::less<>> filesSeen;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    // generic_string gives forward slashes on every platform, which calcRoomOf relies on. The path
    // must be a named string because room below is a view into it.
    const std::string path = entry.path().lexically_relative(src).generic_string();
    const std::string_view room = calcRoomOf(path);
    if (room.empty()) continue;
    roomsSeen.emplace(room);
    filesSeen.insert(path);
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::string& f : includeFaults(path, text)) faults.push_back(std::move(f));
  }
  // A scan that found no calc file would also leave this list empty, so the checks that follow are
  // needed to give the result meaning.
  EXPECT_TRUE(faults.empty()) << joined(faults);
  // The scan reached the tree: every room of the order and files that
  // include across rooms.
  for (const Room& r : kRooms) EXPECT_TRUE(roomsSeen.count(r.name)) << r.name;
  for (const char* known : {"ui/calc/draw_command.h", "units/calc/number_text.cpp", "gearing/calc/gearing_graphs.h"})
    EXPECT_TRUE(filesSeen.count(known)) << known;
}

TEST(CalcIncludes, EveryKindOfBadIncludeIsNamedWithFileAndLine) {
  struct Case {
    const char* path;
    const char* include;
    const char* fault;  // nullptr: allowed
  } const cases[] = {
      {"units/calc/a.cpp", "#include <QString>", "a Qt header"},
      {"units/calc/a.cpp", "#include <QtCore/QString>", "a Qt header"},
      {"model/calc/a.h", "#include \"QPainter\"", "a Qt header"},
      {"model/calc/a.h", "#include <qglobal.h>", "not a header of the C++ standard library"},
      {"gearing/calc/a.h", "#include <gtest/gtest.h>", "not a header of the C++ standard library"},
      {"gearing/calc/a.h", "#include <unistd.h>", "not a header of the C++ standard library"},
      {"units/calc/a.cpp", "#include \"units/options_stuff.h\"", "a program-layer header, not a calc header"},
      {"app/calc/a.cpp", "#include \"ui/controls.h\"", "a program-layer header, not a calc header"},
      {"app/calc/a.cpp", "#include \"settings_file.h\"", "a program-layer header, not a calc header"},
      {"ui/calc/a.h", "#include \"units/calc/number_text.h\"", "a calc room later in the order"},
      {"units/calc/a.cpp", "#include \"model/calc/car_table.h\"", "a calc room later in the order"},
      {"model/calc/a.cpp", "#include \"gearing/calc/acceleration.h\"", "a calc room later in the order"},
      {"gearing/calc/a.cpp", "  #  include \"app/calc/settings_file.h\"", "a calc room later in the order"},
      {"gearing/calc/a.cpp", "#include \"lang/calc/language_lines.h\"", "a calc room later in the order"},
      {"app/calc/a.cpp", "#include \"lang/calc/language_lines.h\"", "a calc room beside this one, not below it"},
      {"lang/calc/a.cpp", "#include \"app/calc/preset_file.h\"", "a calc room beside this one, not below it"},
      {"model/calc/a.cpp", "#include \"tools/calc/x.h\"", "a calc room outside the order of the computing rooms"},
      {"model/calc/a.cpp", "#include HEADER", "an include this test cannot read"},
      {"model/calc/a.cpp", "#include <vector", "an include this test cannot read"},
      // A path is judged by the file it names, whatever its steps.
      {"units/calc/a.cpp", "#include \"units/calc/../../gearing/calc/acceleration.h\"",
       "a calc room later in the order"},
      {"model/calc/a.cpp", "#include \"model/calc/../../ui/controls.h\"", "a program-layer header, not a calc header"},
      {"model/calc/a.cpp", "#include \"model/calc/../car_table.h\"", "a program-layer header, not a calc header"},
      {"gearing/calc/a.cpp", "#include \"./app//calc/settings_file.h\"", "a calc room later in the order"},
      {"units/calc/a.cpp", "#include \"../src/units/calc/number_text.h\"", "a path that climbs out of src/"},
      {"units/calc/a.cpp", "#include \"units/calc/../../../x.h\"", "a path that climbs out of src/"},
      // What the rule allows.
      {"units/calc/a.cpp", "#include <queue>", nullptr},
      {"units/calc/a.cpp", "#include <cstdint>", nullptr},
      {"units/calc/a.cpp", "#include \"units/calc/number_text.h\"", nullptr},
      {"units/calc/a.cpp", "#include \"ui/calc/draw_command.h\"", nullptr},
      {"gearing/calc/a.cpp", "#include \"model/calc/car_table.h\"", nullptr},
      {"app/calc/a.cpp", "#include \"gearing/calc/acceleration.h\"", nullptr},
      {"lang/calc/a.cpp", "#include \"units/calc/eight_bit_text.h\"", nullptr},
      {"model/calc/a.cpp", "// #include <QString> in a comment is no include", nullptr},
      {"gearing/calc/a.cpp", "#include \"gearing/calc/../calc/./gearing_types.h\"", nullptr},
      {"gearing/calc/a.cpp", "#include \"gearing/../units/calc/number_text.h\"", nullptr},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("#pragma once\n\n") + c.include + "\n#include <string>\n";
    const std::vector<std::string> faults = includeFaults(c.path, text);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.path << " " << c.include << "\n" << joined(faults);
      continue;
    }
    // ASSERT rather than EXPECT, because faults[0] is read next and must exist.
    ASSERT_EQ(faults.size(), 1u) << c.path << " " << c.include << "\n" << joined(faults);
    EXPECT_EQ(faults[0], std::string(c.path) + ":3: " + c.include + ": " + c.fault);
  }
}

TEST(CalcIncludes, AFileOfARoomOutsideTheOrderIsNamed) {
  // The include itself is allowed, so the single fault can come only from the file's room.
  const std::vector<std::string> faults = includeFaults("tools/calc/a.cpp", "#include <string>\n");
  ASSERT_EQ(faults.size(), 1u) << joined(faults);
  EXPECT_EQ(faults[0], "tools/calc/a.cpp: a calc room outside the order of the computing rooms");
}
