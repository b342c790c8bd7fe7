#pragma once
// A check for record tables: the record written in each form (pretty text, compact text, value)
// and read back from each source (parsed value, buffered content, buffered content taken from
// text, JSON text) must come back equal. For tests of schemas and codecs.
#include <fmt/format.h>

#include <string>

#include "core/json/json.h"

namespace velk::json {

template <class T>
Status check_round_trip(const T& record) {
  const std::string pretty = pretty_text(record), compact = compact_text(record);
  const Value value = to_json(record);
  auto compare = [&](Result<T> back, std::string_view how) -> Status {
    if (!back) return fail(fmt::format("{}: {}", how, back.error()));
    if (!(*back == record)) return fail(fmt::format("{}: read back differs", how));
    return {};
  };
  for (const auto& [text, form] : {std::pair{&pretty, "pretty text"}, std::pair{&compact, "compact text"}}) {
    VELK_TRY(compare(from_text<T>(*text), fmt::format("{} from text", form)));
    auto parsed = parse(*text);
    if (!parsed) return fail(fmt::format("{} does not parse: {}", form, parsed.error()));
    VELK_TRY(compare(from_json<T>(*parsed), fmt::format("{} from a parsed value", form)));
    auto content = parse_content(*text);
    if (!content) return fail(fmt::format("{} does not parse: {}", form, content.error()));
    VELK_TRY(compare(from_content<T>(*content), fmt::format("{} from buffered content", form)));
    // The value form holds the same keys and values as the text forms, in sorted order.
    if (to_compact(*parsed) != to_compact(value)) return fail(fmt::format("value form differs from {}", form));
  }
  VELK_TRY(compare(from_json<T>(value), "value form"));
  VELK_TRY(compare(from_content<T>(to_content(value)), "value form as buffered content"));
  return {};
}

}  // namespace velk::json
