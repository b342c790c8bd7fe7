/*
 * Writes a tree node as its record plus a "type" tag, and reads it back in two passes: the tag is
 * picked out while the other entries are buffered as Content, then the record the tag names is
 * read from that buffer. A block's children come back through the same codec, so reading recurses,
 * and a per-thread counter bounds the recursion. The field tables at the end serve both directions
 * and also fix the positions in the array form.
 */
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/io/tree/object_tree_json.h"

namespace velk::json {

namespace {

// The order must match the variant's alternatives and the cases in read_body, since write indexes
// this array with o.v.index() and read_tag returns a position in it: "block" is 1 both ways.
constexpr std::array<std::string_view, 3> object_tags{"panel", "block", "furniture"};
constexpr std::string_view tag_key = "type";

// How many nodes are being read on this thread, one inside the other.
thread_local int object_depth = 0;

// Counts a node for as long as its read runs. The destructor also runs on early returns, so a
// failed read leaves the counter as it found it; a copy would decrement twice for one increment.
struct DepthGuard {
  DepthGuard() { ++object_depth; }
  ~DepthGuard() { --object_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  // The constructor has already counted this node, so 512 nested nodes pass and the 513th is
  // refused.
  bool too_deep() const { return object_depth > object_depth_limit; }
};

// The tag's value: a name everywhere, its index as well in buffered content.
Result<std::size_t> read_tag(Source& src) {
  const Value tag = VELK_TRY(src.read_value());
  if (tag.type() == Type::String) {
    for (std::size_t i = 0; i < object_tags.size(); ++i)
      if (object_tags[i] == tag.as_string()) return i;
    return fail(src.error(unknown_variant(tag.as_string(), object_tags)));
  }
  // Index 2 means furniture here, while the same 2 from a parsed value or from text falls through
  // to the type error below.
  if (src.kind() == SourceKind::Content && tag.type() == Type::Unsigned) {
    if (tag.as_unsigned() < object_tags.size()) return static_cast<std::size_t>(tag.as_unsigned());
    return fail(src.error(invalid_value(found_unsigned(tag.as_unsigned()), "variant index 0 <= i < 3")));
  }
  // Wrapping the value already read lets the error name what was found, such as integer `-1`.
  ValueSource found(tag);
  return fail(src.error(found.invalid_type_error("variant identifier")));
}

template <class R>
Status read_kind(Source& body, velk::Object& o) {
  R r{};
  VELK_TRY(read_record(body, r));
  o.v = std::move(r);
  return {};
}

Status read_body(std::size_t tag, Source& body, velk::Object& o) {
  switch (tag) {
    case 0: return read_kind<FreePanel>(body, o);
    case 1: return read_kind<Block>(body, o);
    // Reached with 2 alone, as read_tag returns no higher index.
    default: return read_kind<Furniture>(body, o);
  }
}

}  // namespace

void Codec<velk::Object>::write(Out& out, const velk::Object& o) {
  // The array form: the tag, then the record's fields by position.
  if (out.records_as_arrays()) {
    out.begin_array(0);
    out.string(object_tags[o.v.index()]);
    std::visit([&](const auto& r) { write_record_values(out, r); }, o.v);
    out.end_array();
    return;
  }
  out.begin_object();
  out.key(tag_key);
  out.string(object_tags[o.v.index()]);
  std::visit([&](const auto& r) { write_record_fields(out, r); }, o.v);
  out.end_object();
}

Status Codec<velk::Object>::read(Source& src, velk::Object& o) {
  const DepthGuard guard;
  if (guard.too_deep())
    return fail(src.error(fmt::format(msg("the object tree is nested more than {} levels deep"), object_depth_limit)));

  // First pass: find the tag, set everything else aside unread.
  const Shape shape = VELK_TRY(src.begin_record("internally tagged enum Object"));
  std::optional<std::size_t> tag;
  Content rest;
  if (shape == Shape::Object) {
    Content::Entries entries;
    while (auto key = VELK_TRY(src.next_key())) {
      if (*key == tag_key) {
        if (tag) return fail(src.container_error(duplicate_field(tag_key)));
        tag = VELK_TRY(read_tag(src));
        continue;
      }
      std::string k(*key);  // the key's view ends with the next call
      entries.emplace_back(std::move(k), VELK_TRY(src.read_content()));
    }
    if (!tag) return fail(src.container_error(missing_field(tag_key)));
    VELK_TRY(src.end_map());
    rest = Content(std::move(entries));
  } else {
    if (!VELK_TRY(src.next_element())) return fail(src.container_error(missing_field(tag_key)));
    tag = VELK_TRY(read_tag(src));
    Content::Items items;
    while (VELK_TRY(src.next_element())) items.push_back(VELK_TRY(src.read_content()));
    VELK_TRY(src.end_array());
    rest = Content(std::move(items));
  }

  // Second pass: the tagged record from what was set aside.
  ContentSource body(rest);
  velk::Object read;
  // The error is raised again on src so that a text source can add its position, which by now is
  // the node's end.
  if (auto st = read_body(*tag, body, read); !st) return fail(src.error(st.error()));
  // Assigned once everything has been read, so a failure leaves the caller's node unchanged.
  o = std::move(read);
  return {};
}

}  // namespace velk::json

VELK_JSON_RECORD(velk::FreePanel, "FreePanel",
    field<&FreePanel::id>("id", Req::Both),
    field<&FreePanel::name>("name"),
    field<&FreePanel::pos>("pos"),
    field<&FreePanel::designation>("designation"),
    field<&FreePanel::material>("material", Req::Both),
    field<&FreePanel::segs>("segs", Req::Both),
    field<&FreePanel::texture>("texture", Req::Both),
    field<&FreePanel::edges>("edges"),
    field<&FreePanel::holes>("holes"),
    field<&FreePanel::grooves>("grooves"),
    field<&FreePanel::kind>("kind"),
    field<&FreePanel::frame>("frame", Req::Both),
    field<&FreePanel::facings>("facings", Req::No, Skip::IfEmpty));
VELK_JSON_RECORD(velk::Block, "Block",
    field<&Block::id>("id", Req::Both),
    field<&Block::name>("name"),
    field<&Block::frame>("frame"),
    field<&Block::children>("children"));
// holes goes through WorldHoleList, so messages say WorldHole while the model keeps plain holes.
VELK_JSON_RECORD(velk::Furniture, "Furniture",
    field<&Furniture::id>("id", Req::Both),
    field<&Furniture::name>("name", Req::Both),
    field<&Furniture::kind>("kind"),
    field<&Furniture::source>("source"),
    field<&Furniture::frame>("frame"),
    field<&Furniture::holes, WorldHoleList>("holes"),
    field<&Furniture::lo>("lo", Req::Both),
    field<&Furniture::hi>("hi", Req::Both));
