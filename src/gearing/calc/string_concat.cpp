#include "gearing/calc/string_concat.h"

StringConcat::StringConcat(std::size_t allocSize) { SetAllocSize(allocSize); }

void StringConcat::SetAllocSize(std::size_t allocSize) { allocSize_ = allocSize < 1 ? 1 : allocSize; }

void StringConcat::Add(std::string_view strAddString) {
  const std::size_t n = strAddString.size();
  if (n == 0) return;
  if (used_ + n > allocated_) {
    // The smallest whole number of blocks that exceeds the shortfall.
    const std::size_t shortfall = used_ + n - allocated_;
    const std::size_t blocks = shortfall / allocSize_ + 1;
    const std::size_t room = strBuffer_.max_size() - allocated_;
    std::size_t grow = shortfall;  // a block too large to hold: grow just enough
    if (allocSize_ <= room / blocks) grow = blocks * allocSize_;
    strBuffer_.append(grow, ' ');
    allocated_ += grow;
  }
  strBuffer_.replace(used_, n, strAddString);
  used_ += n;
}

std::string StringConcat::GetStr() const { return strBuffer_.substr(0, used_); }
