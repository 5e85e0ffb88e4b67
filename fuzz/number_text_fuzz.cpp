// The number reader and writer against any text: the leading number is always
// finite, and no number the program writes shows "inf", "nan" or "-0". With
// them the 8-bit text decoding: any bytes decode to UTF-8 with every byte a
// character of its own (unless they were UTF-8 already), and text written
// back decodes to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "units/calc/eight_bit_text.h"
#include "units/calc/number_text.h"

namespace {

void checkShown(const std::string& s) {
  FUZZ_CHECK(!s.empty());
  FUZZ_CHECK(s != "-0");
  FUZZ_CHECK(s.find("inf") == std::string::npos && s.find("nan") == std::string::npos);
  FUZZ_CHECK(s.find(',') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double v = NumText::LeadingNumber(text);
  FUZZ_CHECK(std::isfinite(v));

  const std::string d = NumText::DoubleText(v);
  checkShown(d);
  // A double's text reads back within its 15 significant digits.
  const double back = NumText::LeadingNumber(d);
  FUZZ_CHECK(std::isfinite(back));
  FUZZ_CHECK(std::fabs(back - v) <= std::fabs(v) * 1e-14);

  checkShown(NumText::FloatText(static_cast<float>(v)));
  checkShown(NumText::IntText(NumText::RoundToInt32(v)));
  (void)NumText::RoundToInt16(v);
  (void)NumText::TruncToInt32(v);
  for (int decimals = 0; decimals <= 4; ++decimals) checkShown(NumText::RoundedText(v, decimals));

  const std::string decoded = EightBitText::Decode(text);
  FUZZ_CHECK(EightBitText::IsUtf8(decoded));
  if (EightBitText::IsUtf8(text)) {
    FUZZ_CHECK(decoded == text);
  } else {
    size_t characters = 0;
    for (unsigned char c : decoded) characters += (c & 0xC0) != 0x80;
    FUZZ_CHECK(characters == size);
  }
  FUZZ_CHECK(EightBitText::Decode(EightBitText::Encode(decoded)) == decoded);
  FUZZ_CHECK(EightBitText::Decode(decoded) == decoded);

  // Raw bit patterns too: every float and double, NaN and infinity included.
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    checkShown(NumText::DoubleText(raw));
    checkShown(NumText::RoundedText(raw, static_cast<int>(data[0] % 5)));
    (void)NumText::RoundToInt32(raw);
    (void)NumText::TruncToInt32(raw);
  }
  if (size >= sizeof(float)) {
    float raw;
    std::memcpy(&raw, data, sizeof raw);
    checkShown(NumText::FloatText(raw));
  }
  return 0;
}
