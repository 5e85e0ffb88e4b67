#pragma once
// An append-only text buffer for building a long text out of many short
// pieces. The buffer grows by whole blocks of blanks, so an append copies only
// the new piece except when the reserve runs out.
#include <cstddef>
#include <string>
#include <string_view>

class StringConcat {
 public:
  static constexpr std::size_t kDefaultAllocSize = 1000;

  // An empty builder growing in blocks of `allocSize` characters (at least 1).
  explicit StringConcat(std::size_t allocSize = kDefaultAllocSize);

  // Appends `strAddString`; an empty text changes nothing, not even the reserve.
  void Add(std::string_view strAddString) {
    const std::size_t n = strAddString.size();
    if (n == 0) return;
    if (used_ + n > allocated_) grow(n);
    // The piece overwrites blanks of the reserve: a plain copy.
    std::char_traits<char>::copy(strBuffer_.data() + used_, strAddString.data(), n);
    used_ += n;
  }

  // The text appended so far; the builder stays usable.
  std::string GetStr() const;

  // Characters held by the buffer (used part plus blank reserve).
  std::size_t lngAllocated() const { return allocated_; }
  // Characters of the buffer that hold appended text.
  std::size_t lngUsed() const { return used_; }
  // Growth block in characters.
  std::size_t lngAllocSize() const { return allocSize_; }
  // Sets the growth block; 0 counts as 1.
  void SetAllocSize(std::size_t allocSize);

 private:
  // Extends the reserve so that `n` more characters fit.
  void grow(std::size_t n);
  std::size_t allocated_ = 0;
  std::size_t used_ = 0;
  std::size_t allocSize_ = kDefaultAllocSize;
  std::string strBuffer_;  // every character from used_ on is a blank
};
