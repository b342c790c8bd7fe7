#pragma once
// Line splitting shared by the table parsers: lines end at "\n", a "\r" before it is dropped,
// and the last line need not end with "\n".
#include <string_view>

namespace velk {

template <class F>
void for_each_line(std::string_view text, F&& on_line) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    on_line(line);
  }
}

}  // namespace velk
