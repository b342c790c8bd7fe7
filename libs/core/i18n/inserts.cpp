/*
 * Copies the pattern to the output piece by piece with the values between, so inserted text is
 * never searched for placeholders.
 */
#include "core/i18n/inserts.h"

namespace velk {

std::string with_inserts(std::string_view pattern, std::initializer_list<std::string_view> values) {
  constexpr std::string_view placeholder = "{}";
  std::string out;
  const std::string_view* next = values.begin();
  for (;;) {
    const std::size_t at = pattern.find(placeholder);
    // At npos this takes the whole rest.
    out.append(pattern.substr(0, at));
    if (at == std::string_view::npos) return out;
    if (next != values.end()) out.append(*next++);
    pattern.remove_prefix(at + placeholder.size());
  }
}

}  // namespace velk
