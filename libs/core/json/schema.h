#pragma once
// The record-schema engine: one table per record drives every writer and reader of it.
//
// Declaring a record
// ------------------
// Specialise `velk::json::Schema<R>` with the record's name in messages and its fields in
// declaration order (the order of the text forms, the positions of the array form and the order in
// which missing required keys are looked for):
//
//   template <> struct velk::json::Schema<Edge> {
//     static constexpr std::string_view name = "Edge";          // "struct Edge", "... with 8 elements"
//     static constexpr auto fields = std::tuple{
//         field<&Edge::material>("material", Req::Both),
//         field<&Edge::thickness>("thickness", Req::Both),
//         field<&Edge::overhang>("overhang", Req::No, Skip::IfZero),
//         field<&Edge::sign>("sign", Req::No, Skip::IfEmpty),
//     };
//   };
//
// Each field: the key (matched byte for byte, no aliases), the member, and
//   - Req: whether the key must be present in the object form (Object), must have an element in the
//     array form (Array), both (Both) or neither (No: it keeps the struct's default member value);
//   - Skip: when the writers leave the key out: Never (always written; an empty optional as null),
//     IfNone, IfZero (+0 and -0; NaN is written, as null), IfEmpty, IfFalse, IfTrue, IfDefault
//     (equal to the member of `R{}`), or a predicate over the whole record:
//       field<&Def::rows>("rows", Req::No, +[](const Def& d) { return d.rows == Rows{}; })
//   - optionally a codec of its own as the second template argument, for the few fields whose JSON
//     shape is not their C++ type's: field<&Guide::axis, AxisCodec>("axis", Req::Both).
// Defaults come from the struct's default member initialisers: a reader starts from `R{}`.
// A field's C++ type picks its codec (codec.h), and so the expected texts of its errors.
//
// Optional in a Schema: `static constexpr std::string_view label = "struct variant Seg::Arc";` to
// name the record otherwise than "struct " + name.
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
//   Codec<R> is defined from the schema, so records nest in lists, optionals and other records.
//
// Records that the table cannot express (tagged unions, internally tagged objects) specialise
// `Codec<R>` by hand instead; they may call read_record/write_record for their bodies, and ask
// `Source::kind()` where a rule belongs to one source only. A codec for one field only is any
// struct with the same two static functions, named as the field's second template argument.
//
// Where tables live: the record's header says only that it has one, VELK_JSON_EXTERN_RECORD(R), after
// the record's own includes and before any codec that holds it; the Schema goes in the family's
// *_schema.h, included by the one .cpp that says VELK_JSON_INSTANTIATE_RECORD(R) (which builds the
// table and checks it) and by tests that walk fields. Everyone else reads and writes through the
// table, so the engine's loops (schema.cpp) and the field codecs are compiled once.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/util/message.h"
#include "core/json/codec.h"
#include "core/json/identifiers.h"

namespace velk::json {

enum class Req : std::uint8_t { No, Object, Array, Both };
enum class Skip : std::uint8_t { Never, IfNone, IfZero, IfEmpty, IfFalse, IfTrue, IfDefault, Custom };

template <class R>
struct Schema;

template <class M>
struct MemberTraits;
template <class R, class T>
struct MemberTraits<T R::*> {
  using Owner = R;
  using Type = T;
};

template <auto Member, class C = Codec<typename MemberTraits<decltype(Member)>::Type>>
struct Field {
  using Owner = typename MemberTraits<decltype(Member)>::Owner;
  using Type = typename MemberTraits<decltype(Member)>::Type;
  using FieldCodec = C;
  static constexpr auto member = Member;

  std::string_view key;
  Req req = Req::No;
  Skip skip = Skip::Never;
  bool (*skip_if)(const Owner&) = nullptr;
};

template <auto Member, class C = Codec<typename MemberTraits<decltype(Member)>::Type>>
constexpr Field<Member, C> field(std::string_view key, Req req = Req::No, Skip skip = Skip::Never) {
  return {key, req, skip, nullptr};
}

template <auto Member, class C = Codec<typename MemberTraits<decltype(Member)>::Type>>
constexpr Field<Member, C> field(std::string_view key, Req req,
                                 bool (*skip_if)(const typename MemberTraits<decltype(Member)>::Owner&)) {
  return {key, req, Skip::Custom, skip_if};
}

template <class R>
concept HasSchema = requires {
  Schema<R>::name;
  Schema<R>::fields;
};

namespace detail {

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

template <class T>
constexpr bool skip_fits(Skip s) {
  switch (s) {
    case Skip::Never:
    case Skip::Custom: return true;
    case Skip::IfDefault: return std::equality_comparable<T>;
    case Skip::IfNone: return is_optional<T>;
    case Skip::IfZero: return std::is_arithmetic_v<T>;
    case Skip::IfEmpty: return requires(const T& t) { t.empty(); };
    case Skip::IfFalse:
    case Skip::IfTrue: return std::is_same_v<T, bool>;
  }
  return false;
}

template <class R>
constexpr bool schema_is_sound() {
  return std::apply(
      [](const auto&... f) {
        const std::array<std::string_view, sizeof...(f)> keys{f.key...};
        for (std::size_t i = 0; i < keys.size(); ++i)
          for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i] == keys[j]) return false;
        return (skip_fits<typename std::decay_t<decltype(f)>::Type>(f.skip) && ... && true) &&
               ((f.skip != Skip::Custom || f.skip_if != nullptr) && ... && true);
      },
      Schema<R>::fields);
}

template <class F, class R>
bool skipped(const F& f, const R& r) {
  using T = typename F::Type;
  const T& v = r.*F::member;
  switch (f.skip) {
    case Skip::Never: return false;
    case Skip::Custom: return f.skip_if(r);
    case Skip::IfNone:
      if constexpr (is_optional<T>) return !v.has_value();
      break;
    case Skip::IfZero:
      if constexpr (std::is_arithmetic_v<T>) return v == 0;
      break;
    case Skip::IfEmpty:
      if constexpr (requires { v.empty(); }) return v.empty();
      break;
    case Skip::IfFalse:
      if constexpr (std::is_same_v<T, bool>) return !v;
      break;
    case Skip::IfTrue:
      if constexpr (std::is_same_v<T, bool>) return v;
      break;
    case Skip::IfDefault:
      if constexpr (std::equality_comparable<T>) {
        static const R defaults{};
        return v == defaults.*F::member;
      }
      break;
  }
  return false;
}

}  // namespace detail

// One record's table as the engine walks it: each field's key and rules, and its codec reached
// through plain functions over the record's address, so that the loops below are written once.
struct FieldEntry {
  std::string_view key;
  Req req = Req::No;
  Skip skip = Skip::Never;
  void (*write)(Out&, const void* record) = nullptr;
  Status (*read)(Source&, void* record) = nullptr;
  bool (*skipped)(const void* record) = nullptr;  // the writers leave the key out
};

struct RecordTable {
  std::string_view name;       // "Edge"
  std::string expected;        // "struct Edge"
  std::string with_elements;   // "struct Edge with 8 elements"
  std::vector<std::string_view> keys;
  std::vector<FieldEntry> fields;

  // The key's place in declaration order, or the number of fields (the ignore index): skip it.
  std::size_t field_index(std::string_view key) const;
  // The same, with -1 for a key to skip.
  int match(std::string_view key) const;
};

// A record whose table is defined in one .cpp (VELK_JSON_INSTANTIATE_RECORD); headers declare it
// with VELK_JSON_EXTERN_RECORD, so a file that only reads or writes the record never sees its
// schema.
template <class R>
struct RecordOf;

template <class R>
concept HasTable = requires {
  { RecordOf<R>::table() } -> std::same_as<const RecordTable&>;
};

template <class R>
concept IsRecord = HasTable<R> || HasSchema<R>;

namespace detail {

template <class R, std::size_t I>
void write_field(Out& out, const void* r) {
  using F = std::tuple_element_t<I, std::remove_cvref_t<decltype(Schema<R>::fields)>>;
  F::FieldCodec::write(out, static_cast<const R*>(r)->*F::member);
}

template <class R, std::size_t I>
Status read_field(Source& src, void* r) {
  using F = std::tuple_element_t<I, std::remove_cvref_t<decltype(Schema<R>::fields)>>;
  return F::FieldCodec::read(src, static_cast<R*>(r)->*F::member);
}

template <class R, std::size_t I>
bool field_skipped(const void* r) {
  return skipped(std::get<I>(Schema<R>::fields), *static_cast<const R*>(r));
}

template <class R>
RecordTable make_table() {
  using S = Schema<R>;
  static_assert(schema_is_sound<R>(), "schema keys must be unique and each skip rule must suit its field's type");
  constexpr std::size_t size = std::tuple_size_v<std::remove_cvref_t<decltype(S::fields)>>;
  static_assert(size < 255, "a field index is 8 bits wide, the ignore index included");
  RecordTable t;
  t.name = S::name;
  if constexpr (requires { S::label; }) t.expected = std::string(S::label);
  else t.expected = "struct " + std::string(S::name);
  t.with_elements = fmt::format(msg("{} with {} elements"), t.expected, size);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    t.fields = {FieldEntry{std::get<I>(S::fields).key, std::get<I>(S::fields).req, std::get<I>(S::fields).skip,
                           &write_field<R, I>, &read_field<R, I>, &field_skipped<R, I>}...};
  }(std::make_index_sequence<size>{});
  for (const FieldEntry& f : t.fields) t.keys.push_back(f.key);
  return t;
}

}  // namespace detail

// The table of a record declared by a Schema in this file (tests, and the one .cpp that defines it).
template <class R>
const RecordTable& schema_table() {
  static const RecordTable t = detail::make_table<R>();
  return t;
}

template <IsRecord R>
const RecordTable& record_table() {
  if constexpr (HasTable<R>) return RecordOf<R>::table();
  else return schema_table<R>();
}

// The engine, over any table.
void write_table_fields(Out& out, const RecordTable& t, const void* r);
void write_table_record(Out& out, const RecordTable& t, const void* r);
Status read_table_contents(Source& src, const RecordTable& t, void* r, Shape shape);
Status read_table_record(Source& src, const RecordTable& t, void* r);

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
  static void write(Out& out, const R& v) { write_record(out, v); }
  static Status read(Source& src, R& v) {
    R r{};
    VELK_TRY(read_record(src, r));
    v = std::move(r);
    return {};
  }
};

}  // namespace velk::json

// In the record's header, before any codec that holds the record: the record has a table.
#define VELK_JSON_EXTERN_RECORD(R)                       \
  template <>                                            \
  struct velk::json::RecordOf<R> {                       \
    static const ::velk::json::RecordTable& table();     \
  }

// In the one .cpp that sees the record's Schema: the table, built from it once.
#define VELK_JSON_INSTANTIATE_RECORD(R)                                    \
  const ::velk::json::RecordTable& velk::json::RecordOf<R>::table() {     \
    return ::velk::json::schema_table<R>();                                \
  }
