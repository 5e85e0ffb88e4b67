// The settings file reader against any bytes: it never reads past the end, a
// file it does not take whole gives no values, every value it gives is number
// text the boxes can show, and a set-up it reads is written and read back the
// same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/calc/settings_file.h"
#include "fuzz/fuzz_check.h"
#include "units/calc/eight_bit_text.h"
#include "units/calc/number_text.h"

namespace {

// A box text the reader gives: a finite number's own text.
void checkNumberText(const std::string& s) {
  FUZZ_CHECK(!s.empty());
  FUZZ_CHECK(s.find("inf") == std::string::npos && s.find("nan") == std::string::npos);
  FUZZ_CHECK(s != "-0");
  FUZZ_CHECK(std::isfinite(NumText::LeadingNumber(s)));
  FUZZ_CHECK(NumText::DoubleText(NumText::LeadingNumber(s)) == s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace SettingsFile;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const SettingsReadResult r = ReadSettingsText(bytes);
  FUZZ_CHECK(r.lineCount >= 0);
  FUZZ_CHECK(EightBitText::IsUtf8(r.carName));
  FUZZ_CHECK(r.complete == (r.lineCount >= kLineCount));
  if (!r.complete) {
    FUZZ_CHECK(r.values == SettingsValues{});
    return 0;
  }
  const SettingsValues& v = r.values;
  FUZZ_CHECK(v.CarName == r.carName);
  checkNumberText(v.GearF);
  checkNumberText(v.Final);
  for (const std::string& g : v.Gear) checkNumberText(g);
  for (const std::string& s : v.Speed) checkNumberText(s);

  // Saved and opened again, the set-up is the same.
  const std::string text = WriteSettingsText(v);
  const SettingsReadResult back = ReadSettingsText(text);
  FUZZ_CHECK(back.complete);
  FUZZ_CHECK(back.lineCount == kLineCount);
  FUZZ_CHECK(back.values == v);
  return 0;
}
