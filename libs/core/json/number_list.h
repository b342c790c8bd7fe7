#pragma once
// The numbers of a number list (an array the reader kept as its text, see value.h), read one after
// another with the reader's own rules, so that each number has the kind `parse` gives it.
#include <cstddef>
#include <string_view>

#include "core/json/text_source.h"

namespace velk::json {

// Arrays of numbers only at least this long are kept as their text.
inline constexpr std::size_t number_list_min_count = 1024;

class NumberListReader {
 public:
  // `text` is a number list's text, which must outlive the reader.
  explicit NumberListReader(std::string_view text);
  // The next number into `out`; false after the last.
  bool next(Value& out);

 private:
  TextSource src_;
};

}  // namespace velk::json
