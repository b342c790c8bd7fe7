#pragma once
// The record-schema engine: one table per record drives every writer and reader of it.
//
// Declaring a record
// ------------------
// The record's header says that it has a table, after the record's own includes and before any
// codec that holds it:
//
//   VELK_JSON_EXTERN_RECORD(velk::Edge);
//
// and one .cpp of its family defines the table: the record's name in messages and its fields in
// declaration order (the order of the text forms, the positions of the array form and the order in
// which missing required keys are looked for):
//
//   VELK_JSON_RECORD(velk::Edge, "Edge",                         // "struct Edge", "... with 8 elements"
//                    field<&Edge::material>("material", Req::Both),
//                    field<&Edge::thickness>("thickness", Req::Both),
//                    field<&Edge::overhang>("overhang", Req::No, Skip::IfZero),
//                    field<&Edge::sign>("sign", Req::No, Skip::IfEmpty));
//
// Each field: the key (matched byte for byte, no aliases), the member, and
//   - Req: whether the key must be present in the object form (Object), must have an element in the
//     array form (Array), both (Both) or neither (No: it keeps the struct's default member value);
//   - Skip: when the writers leave the key out: Never (always written; an empty optional as null),
//     IfNone, IfZero (+0 and -0; NaN is written, as null), IfEmpty, IfFalse, IfTrue, IfDefault
//     (equal to the member of `R{}`), or a predicate over the whole record:
//       field<&Def::rows>("rows", Req::No, skip_when<[](const Def& d) { return d.rows == Rows{}; }>)
//   - optionally a codec of its own as the second template argument, for the few fields whose JSON
//     shape is not their C++ type's: field<&Guide::axis, AxisCodec>("axis", Req::Both).
// Defaults come from the struct's default member initialisers: a reader starts from `R{}`.
// A field's C++ type picks its codec (codec.h), and so the expected texts of its errors.
// VELK_JSON_RECORD_AS(R, name, label, fields...) names the record otherwise than "struct " + name
// in messages ("struct variant Seg::Arc").
//
// The table is checked where it is compiled: a skip rule that does not suit its field's type and a
// key given twice stop the build.
//
// What the table gives
// --------------------
//   write_record(out, r)   pretty text, compact text or a JSON value, by the `Out` given
//                          (write_record_fields: the same without the braces);
//   read_record(src, r)    from a parsed Value, buffered Content or JSON text
//                          (read_record_contents: the same once the container is open):
//     object form: unknown keys skipped (their value still read as well-formed JSON on text), a
//       known key twice fails with "duplicate field `k`", value errors end the read at once, then
//       the first absent Req::Object/Both key in declaration order fails with "missing field `k`";
//     array form: values by position; when they run out, the first Req::Array/Both field at or
//       after that position fails with "invalid length {pos}, expected struct R with N elements",
//       else the rest keep their defaults; surplus elements fail by the source's rule;
//     anything else: "invalid type: {found}, expected struct R".
//   Codec<R> is defined from the table, so records nest in lists, optionals and other records.
//   An output that asks for records as arrays (Out::records_as_arrays, written by tests to check
//   the readers) gets every field by position from Codec<R>.
//
// Records that the table cannot express (tagged unions, internally tagged objects) specialise
// `Codec<R>` by hand instead; they may call read_record/write_record for their bodies, and ask
// `Source::kind()` where a rule belongs to one source only. A codec for one field only is any
// struct with the same two static functions, named as the field's second template argument.
//
// Everyone but the defining .cpp reads and writes through the table, so the engine's loops
// (schema.cpp) and the field codecs are compiled once.
#include <array>
#include <bitset>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json/codec.h"
#include "core/json/identifiers.h"
#include "core/json/key_words.h"

namespace velk::json {

enum class Req : std::uint8_t { No, Object, Array, Both };
enum class Skip : std::uint8_t { Never, IfNone, IfZero, IfEmpty, IfFalse, IfTrue, IfDefault, Custom };

// One field as the engine walks it: its key and rules, and its codec reached through plain
// functions over the record's address, so that the loops are written once.
struct FieldEntry {
  std::string_view key;
  Req req = Req::No;
  Skip skip = Skip::Never;
  void (*write)(Out&, const void* record) = nullptr;
  Status (*read)(Source&, void* record) = nullptr;
  bool (*skipped)(const void* record) = nullptr;  // the writers leave the key out
  Status (*read_text)(TextSource&, void* record) = nullptr;  // `read` on JSON text, its calls direct
};

struct RecordTable {
  RecordTable(std::string_view name, std::span<const FieldEntry> fields, std::string_view label = {});

  std::string_view name;       // "Edge"
  std::string expected;        // "struct Edge"
  std::string with_elements;   // "struct Edge with 8 elements"
  std::vector<std::string_view> keys;
  std::vector<KeyWords> key_words;  // the keys' words, in the same order
  // Per key: it is written in text as it is (no quote, backslash, control character or byte
  // above 0x7F), so text holding exactly its bytes between quotes is the key.
  std::vector<std::uint8_t> plain_keys;
  std::span<const FieldEntry> fields;
  // The fields the object form must hold (Req::Object or Req::Both), by place.
  std::bitset<256> required_in_object;

  // The key's place in declaration order, or the number of fields (the ignore index): skip it.
  std::size_t field_index(std::string_view key) const;
  // The same, looked for from `hint` on: files written from a table hold its keys in its order,
  // so the key after the last one found is almost always the next.
  std::size_t field_index_from(std::string_view key, std::size_t hint) const;
  // The same, with -1 for a key to skip.
  int match(std::string_view key) const;
};

// A record with a table, declared by VELK_JSON_EXTERN_RECORD and defined by VELK_JSON_RECORD.
template <class R>
struct RecordOf;

template <class R>
concept IsRecord = requires {
  { RecordOf<R>::table() } -> std::same_as<const RecordTable&>;
};

template <IsRecord R>
const RecordTable& record_table() {
  return RecordOf<R>::table();
}

// A skip rule given by a predicate over the record, as a field's third argument.
template <auto Pred>
struct SkipWhen {};
template <auto Pred>
inline constexpr SkipWhen<Pred> skip_when{};

namespace detail {

template <class M>
struct MemberTraits;
template <class R, class T>
struct MemberTraits<T R::*> {
  using Owner = R;
  using Type = T;
};
template <auto Member>
using OwnerOf = typename MemberTraits<decltype(Member)>::Owner;
template <auto Member>
using TypeOf = typename MemberTraits<decltype(Member)>::Type;

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

// Not constexpr: reaching one of these while a table is compiled stops the build with its name.
void skip_rule_does_not_suit_the_field_type();
void a_key_is_given_twice_in_the_record();

template <auto Member, class C>
void write_member(Out& out, const void* r) {
  C::write(out, static_cast<const OwnerOf<Member>*>(r)->*Member);
}

template <auto Member, class C>
Status read_member(Source& src, void* r) {
  return C::read(src, static_cast<OwnerOf<Member>*>(r)->*Member);
}

template <auto Member, class C>
Status read_member_text(TextSource& src, void* r) {
  auto& m = static_cast<OwnerOf<Member>*>(r)->*Member;
  if constexpr (requires { C::read_text(src, m); }) return C::read_text(src, m);
  else return C::read(src, m);
}

bool never_skipped(const void*);

template <auto Member, Skip S>
bool member_skipped(const void* r) {
  using R = OwnerOf<Member>;
  const auto& v = static_cast<const R*>(r)->*Member;
  if constexpr (S == Skip::IfNone) return !v.has_value();
  else if constexpr (S == Skip::IfZero) return v == 0;
  else if constexpr (S == Skip::IfEmpty) return v.empty();
  else if constexpr (S == Skip::IfFalse) return !v;
  else if constexpr (S == Skip::IfTrue) return v;
  else {
    static const R defaults{};
    return v == defaults.*Member;
  }
}

template <auto Pred, class R>
bool predicate_skipped(const void* r) {
  return Pred(*static_cast<const R*>(r));
}

template <auto Member>
consteval bool (*skip_function(Skip s))(const void*) {
  using T = TypeOf<Member>;
  switch (s) {
    case Skip::Never: return &never_skipped;
    case Skip::IfNone:
      if constexpr (is_optional<T>) return &member_skipped<Member, Skip::IfNone>;
      break;
    case Skip::IfZero:
      if constexpr (std::is_arithmetic_v<T>) return &member_skipped<Member, Skip::IfZero>;
      break;
    case Skip::IfEmpty:
      if constexpr (requires(const T& t) { t.empty(); }) return &member_skipped<Member, Skip::IfEmpty>;
      break;
    case Skip::IfFalse:
      if constexpr (std::is_same_v<T, bool>) return &member_skipped<Member, Skip::IfFalse>;
      break;
    case Skip::IfTrue:
      if constexpr (std::is_same_v<T, bool>) return &member_skipped<Member, Skip::IfTrue>;
      break;
    case Skip::IfDefault:
      if constexpr (std::equality_comparable<T>) return &member_skipped<Member, Skip::IfDefault>;
      break;
    case Skip::Custom: break;  // only through skip_when
  }
  skip_rule_does_not_suit_the_field_type();
  return nullptr;
}

template <std::size_t N>
consteval std::array<FieldEntry, N> checked_fields(const FieldEntry (&fields)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (fields[i].key == fields[j].key) a_key_is_given_twice_in_the_record();
  static_assert(N < 255, "a field index is 8 bits wide, the ignore index included");
  std::array<FieldEntry, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = fields[i];
  return out;
}

}  // namespace detail

template <auto Member, class C = Codec<detail::TypeOf<Member>>>
consteval FieldEntry field(std::string_view key, Req req = Req::No, Skip skip = Skip::Never) {
  return {key, req, skip, &detail::write_member<Member, C>, &detail::read_member<Member, C>,
          detail::skip_function<Member>(skip), &detail::read_member_text<Member, C>};
}

template <auto Member, class C = Codec<detail::TypeOf<Member>>, auto Pred>
consteval FieldEntry field(std::string_view key, Req req, SkipWhen<Pred>) {
  static_assert(std::is_invocable_r_v<bool, decltype(Pred), const detail::OwnerOf<Member>&>,
                "a skip predicate takes the whole record");
  return {key, req, Skip::Custom, &detail::write_member<Member, C>, &detail::read_member<Member, C>,
          &detail::predicate_skipped<Pred, detail::OwnerOf<Member>>, &detail::read_member_text<Member, C>};
}

// The engine, over any table.
void write_table_fields(Out& out, const RecordTable& t, const void* r);
void write_table_record(Out& out, const RecordTable& t, const void* r);
// Every field's value by position, none left out, without the brackets.
void write_table_values(Out& out, const RecordTable& t, const void* r);
// The object, or the array of the values when the output asks for records as arrays.
void write_table_form(Out& out, const RecordTable& t, const void* r);
Status read_table_contents(Source& src, const RecordTable& t, void* r, Shape shape);
Status read_table_record(Source& src, const RecordTable& t, void* r);
Status read_table_record_text(TextSource& src, const RecordTable& t, void* r);

// What the engine derives from a record's table, by the record's type.
template <class R>
struct SchemaInfo {
  static const RecordTable& table() { return record_table<R>(); }
  static const std::string& expected() { return table().expected; }
  static const std::string& with_elements() { return table().with_elements; }
  static std::size_t field_index(std::string_view key) { return table().field_index(key); }
  static int match(std::string_view key) { return table().match(key); }
};

// The record's keys and values without the surrounding braces, for codecs that put a key of their
// own in front (the object tree's "type" tag).
template <class R>
void write_record_fields(Out& out, const R& r) {
  write_table_fields(out, record_table<R>(), &r);
}

template <class R>
void write_record(Out& out, const R& r) {
  write_table_record(out, record_table<R>(), &r);
}

// The record as Codec<R> writes it: its object, or the array of its values for an output that
// asks for records as arrays. For hand-written codecs of records that have an array form.
template <class R>
void write_record_form(Out& out, const R& r) {
  write_table_form(out, record_table<R>(), &r);
}

// Every field's value by position, without brackets: for codecs that put a value of their own in
// front (a tree node's tag).
template <class R>
void write_record_values(Out& out, const R& r) {
  write_table_values(out, record_table<R>(), &r);
}

// The record's entries (object form) or values (array form) once its container has been opened
// with begin_record or begin_map; closes the container. For codecs whose records are refused with
// a text of their own ("struct variant") or take only one shape on some source.
template <class R>
Status read_record_contents(Source& src, R& r, Shape shape) {
  return read_table_contents(src, record_table<R>(), &r, shape);
}

template <class R>
Status read_record(Source& src, R& r) {
  return read_table_record(src, record_table<R>(), &r);
}

template <IsRecord R>
struct Codec<R> {
  static void write(Out& out, const R& v) { write_record_form(out, v); }
  static Status read(Source& src, R& v) {
    R r{};
    VELK_TRY(read_record(src, r));
    v = std::move(r);
    return {};
  }
  // Into a record that is `R{}` already (a new list element): no copy to move over.
  static Status read_fresh(Source& src, R& v) { return read_record(src, v); }
  static Status read_text(TextSource& src, R& v) {
    R r{};
    VELK_TRY(read_table_record_text(src, record_table<R>(), &r));
    v = std::move(r);
    return {};
  }
  static Status read_fresh_text(TextSource& src, R& v) { return read_table_record_text(src, record_table<R>(), &v); }
};

}  // namespace velk::json

// In the record's header, before any codec that holds the record: the record has a table.
#define VELK_JSON_EXTERN_RECORD(R)                   \
  template <>                                        \
  struct velk::json::RecordOf<R> {                   \
    static const ::velk::json::RecordTable& table(); \
  }

// In the one .cpp of the record's family: its table, checked as it is compiled.
#define VELK_JSON_RECORD_AS(R, NAME, LABEL, ...)                                              \
  const ::velk::json::RecordTable& velk::json::RecordOf<R>::table() {                         \
    static constexpr auto fields = ::velk::json::detail::checked_fields({__VA_ARGS__});        \
    static const ::velk::json::RecordTable t(NAME, fields, LABEL);                             \
    return t;                                                                                  \
  }
#define VELK_JSON_RECORD(R, NAME, ...) VELK_JSON_RECORD_AS(R, NAME, {}, __VA_ARGS__)
