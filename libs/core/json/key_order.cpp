#include "core/json/key_order.h"

#include <span>
#include <unordered_set>

#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk::json {

namespace {

// The keys at `path` within the value the source stands before; `found` is set anew at each
// member of the path met, so that the later of two equal keys stands.
Status collect(TextSource& src, std::span<const std::string_view> path, KeyOrder& found) {
  if (src.peek_value() != '{') return src.skip();
  VELK_TRY(src.begin_map("a map"));
  std::unordered_set<std::string> seen;
  if (path.empty()) found.clear();
  while (const auto key = VELK_TRY(src.next_key())) {
    if (path.empty()) {
      if (seen.emplace(*key).second) found.emplace_back(*key);
      VELK_TRY(src.skip());
    } else if (*key == path.front()) {
      found.clear();
      VELK_TRY(collect(src, path.subspan(1), found));
    } else {
      VELK_TRY(src.skip());
    }
  }
  return src.end_map();
}

}  // namespace

KeyOrder key_order(std::string_view text, std::initializer_list<std::string_view> path) {
  TextSource src(text);
  KeyOrder found;
  if (!collect(src, std::span(path.begin(), path.size()), found)) return {};
  return found;
}

std::string compact_in_order(const Value& value, const KeyOrder& order) {
  if (!value.is_object()) return to_compact(value);
  const Object& object = value.as_object();
  std::string out = "{";
  const auto member = [&](std::string_view key, const Value& v) {
    if (out.size() > 1) out += ',';
    append_quoted(out, key);
    out += ':';
    out += to_compact(v);
  };
  std::unordered_set<std::string_view> written;
  for (const std::string& key : order)
    if (const Value* v = object.find(key); v != nullptr && written.insert(key).second) member(key, *v);
  for (const auto& [key, v] : object)
    if (!written.contains(key)) member(key, v);
  return out + "}";
}

}  // namespace velk::json
