/*
 * Walks a JSON object with the text reader and takes out only the members asked for, passing over
 * the rest without building them. Each object is read to its closing brace even after a match,
 * because a later equal key replaces an earlier one and a fault further on must still give no
 * result.
 */
#include "core/json/text_members.h"

#include "core/json/text_source.h"

namespace velk::json {

std::optional<std::string_view> member_text(std::string_view text, std::initializer_list<std::string_view> path) {
  std::optional<std::string_view> found = text;
  for (std::string_view step : path) {
    TextSource src(*found);
    found.reset();
    if (src.peek_value() != '{' || !src.begin_map("a map")) return std::nullopt;
    for (;;) {
      const auto key = src.next_key();
      if (!key) return std::nullopt;
      if (!*key) break;
      // Compared before the value is passed over, since the key's view lives only until the source
      // reads on.
      const bool wanted = **key == step;
      const auto value = src.skip_text();
      if (!value) return std::nullopt;
      if (wanted) found = *value;
    }
    // A fresh source then reads the found text alone, so a step into a number or string ends at
    // the '{' check.
    if (!found) return std::nullopt;
  }
  return found;
}

Value chosen_members(std::string_view text, const std::function<bool(std::string_view)>& wanted) {
  TextSource src(text);
  Object chosen;
  if (src.peek_value() != '{' || !src.begin_map("a map")) return Value(std::move(chosen));
  for (;;) {
    const auto key = src.next_key();
    if (!key) return Value(Object{});
    if (!*key) break;
    if (!wanted(**key)) {
      if (!src.skip()) return Value(Object{});
      continue;
    }
    // The key's view may point into the source's buffer, which the value's reading reuses.
    std::string name(**key);
    Result<Value> value = src.read_value();
    if (!value) return Value(Object{});
    chosen.insert(std::move(name), std::move(*value));
  }
  return Value(std::move(chosen));
}

}  // namespace velk::json
