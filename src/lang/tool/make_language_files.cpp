// Writes the English language file and, unless one is there already, the
// language list into a folder (the build folder): both come from the table of
// language lines. A list the user has saved is never replaced.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "lang/calc/language_lines.h"

namespace fs = std::filesystem;

namespace {

bool sameContent(const fs::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == text;
}

// Writes a temporary file beside the target, then renames it into place.
bool writeReplacing(const fs::path& path, const std::string& text) {
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();  // a write cut short shows only when the buffer is flushed
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const fs::path folder(argv[1]);
  const fs::path english = folder / "language_English.txt";
  const std::string text = LangLines::EnglishFileText();
  if (!sameContent(english, text) && !writeReplacing(english, text)) {
    std::fprintf(stderr, "cannot write %s\n", english.string().c_str());
    return 1;
  }
  const fs::path list = folder / "languages.lst";
  std::error_code ec;
  if (!fs::exists(list, ec) && !writeReplacing(list, "Language: 0\r\nEnglish\r\n")) {
    std::fprintf(stderr, "cannot write %s\n", list.string().c_str());
    return 1;
  }
  return 0;
}
