/*
 * Writes a record as pretty text, compact text and a value, reads each form back through the
 * sources and stops at the first difference. Both texts go through the text, value and content
 * sources and the built value through the last two. Records are handled through TypeOps and
 * untyped pointers, so `record` must point to the type that `ops` was made for.
 */
#include "core/json/testing/round_trip.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace velk::json {

namespace {

using json_test::Held;
using json_test::TypeOps;

// The writer comes in as a temporary and is cast down to TextWriter without a check, so only
// writers derived from it may be passed.
std::string write_with(Out&& out, const TypeOps& ops, const void* v) {
  ops.write(out, v);
  return static_cast<TextWriter&>(out).take();
}

Value value_of(const TypeOps& ops, const void* v) {
  ValueBuilder b;
  ops.write(b, v);
  return b.take();
}

}  // namespace

Status check_round_trip(const TypeOps& ops, const void* record) {
  const std::string pretty = write_with(PrettyWriter(), ops, record);
  const std::string compact = write_with(CompactWriter(), ops, record);
  const Value value = value_of(ops, record);
  // Reads one source into a fresh value and compares it with the record.
  auto compare = [&](Source& src, std::string_view how, bool text) -> Status {
    Held back(ops);
    Status st = ops.read(src, back.get());
    // The cast holds only because `text` is passed as true with a TextSource alone; finish() then
    // refuses anything after the record.
    if (st && text) st = static_cast<TextSource&>(src).finish();
    if (!st) return fail(fmt::format("{}: {}", how, st.error()));
    if (!ops.equal(back.get(), record)) return fail(fmt::format("{}: read back differs", how));
    return {};
  };
  for (const auto& [text, form] : {std::pair{&pretty, "pretty text"}, std::pair{&compact, "compact text"}}) {
    TextSource from_text(*text);
    VELK_TRY(compare(from_text, fmt::format("{} from text", form), true));
    auto parsed = parse(*text);
    if (!parsed) return fail(fmt::format("{} does not parse: {}", form, parsed.error()));
    ValueSource from_value(*parsed);
    VELK_TRY(compare(from_value, fmt::format("{} from a parsed value", form), false));
    auto content = parse_content(*text);
    if (!content) return fail(fmt::format("{} does not parse: {}", form, content.error()));
    ContentSource from_content(*content);
    // Comparing compact texts makes the check independent of the key order in which the record was
    // written.
    VELK_TRY(compare(from_content, fmt::format("{} from buffered content", form), false));
    // The value form holds the same keys and values as the text forms, in sorted order.
    if (to_compact(*parsed) != to_compact(value)) return fail(fmt::format("value form differs from {}", form));
  }
  ValueSource from_value(value);
  VELK_TRY(compare(from_value, "value form", false));
  const Content content = to_content(value);
  ContentSource from_content(content);
  VELK_TRY(compare(from_content, "value form as buffered content", false));
  return {};
}

}  // namespace velk::json
