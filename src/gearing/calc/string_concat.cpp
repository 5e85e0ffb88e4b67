#include "gearing/calc/string_concat.h"

StringConcat::StringConcat(std::size_t allocSize) { SetAllocSize(allocSize); }

void StringConcat::SetAllocSize(std::size_t allocSize) { allocSize_ = allocSize < 1 ? 1 : allocSize; }

void StringConcat::grow(std::size_t n) {
  // The smallest whole number of blocks that exceeds the shortfall.
  const std::size_t shortfall = used_ + n - allocated_;
  const std::size_t blocks = shortfall / allocSize_ + 1;
  const std::size_t room = strBuffer_.max_size() - allocated_;
  std::size_t extra = shortfall;  // a block too large to hold: grow just enough
  if (allocSize_ <= room / blocks) extra = blocks * allocSize_;
  strBuffer_.append(extra, ' ');
  allocated_ += extra;
}

std::string StringConcat::GetStr() const { return strBuffer_.substr(0, used_); }
