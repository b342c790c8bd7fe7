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
// Code size: each record instantiates one writer and one reader (sources and outputs are virtual).
// Put VELK_JSON_EXTERN_RECORD(R) beside the schema and VELK_JSON_INSTANTIATE_RECORD(R) in one .cpp
// to compile them once.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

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

// What the engine derives from a schema, computed once per record.
template <class R>
struct SchemaInfo {
  using S = Schema<R>;
  using Fields = std::remove_cvref_t<decltype(S::fields)>;
  static constexpr std::size_t size = std::tuple_size_v<Fields>;
  static_assert(detail::schema_is_sound<R>(),
                "schema keys must be unique and each skip rule must suit its field's type");

  static constexpr std::array<std::string_view, size> keys =
      std::apply([](const auto&... f) { return std::array<std::string_view, size>{f.key...}; }, S::fields);
  static constexpr std::array<bool, size> required_in_object = std::apply(
      [](const auto&... f) { return std::array<bool, size>{(f.req == Req::Object || f.req == Req::Both)...}; },
      S::fields);
  static constexpr std::array<bool, size> required_in_array = std::apply(
      [](const auto&... f) { return std::array<bool, size>{(f.req == Req::Array || f.req == Req::Both)...}; },
      S::fields);

  // "struct Edge" and "struct Edge with 8 elements"
  static const std::string& expected() {
    static const std::string s = [] {
      if constexpr (requires { S::label; }) return std::string(S::label);
      else return "struct " + std::string(S::name);
    }();
    return s;
  }
  static const std::string& with_elements() {
    static const std::string s = fmt::format(msg("{} with {} elements"), expected(), size);
    return s;
  }

  static_assert(size < 255, "a field index is 8 bits wide, the ignore index included");

  // The key's place in declaration order, or `size` (the ignore index): skip it.
  static std::uint8_t field_index(std::string_view key) {
    return static_cast<std::uint8_t>(match_key(key, keys));
  }
  // The same, with -1 for a key to skip.
  static int match(std::string_view key) {
    const std::uint8_t i = field_index(key);
    return i == size ? -1 : i;
  }

  template <std::size_t I>
  static Status read_field(Source& src, R& r) {
    using F = std::tuple_element_t<I, Fields>;
    return F::FieldCodec::read(src, r.*F::member);
  }
  using Reader = Status (*)(Source&, R&);
  static constexpr std::array<Reader, size> readers = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Reader, size>{&read_field<I>...};
  }(std::make_index_sequence<size>{});
};

// The record's keys and values without the surrounding braces, for codecs that put a key of their
// own in front (the object tree's "type" tag).
template <class R>
void write_record_fields(Out& out, const R& r) {
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fd) {
          using F = std::decay_t<decltype(fd)>;
          if (detail::skipped(fd, r)) return;
          out.key(fd.key);
          F::FieldCodec::write(out, r.*F::member);
        };
        (one(f), ...);
      },
      Schema<R>::fields);
}

template <class R>
void write_record(Out& out, const R& r) {
  out.record(Schema<R>::name);
  out.begin_object();
  write_record_fields(out, r);
  out.end_object();
}

// The record's entries (object form) or values (array form) once its container has been opened
// with begin_record or begin_map; closes the container. For codecs whose records are refused with
// a text of their own ("struct variant") or take only one shape on some source.
template <class R>
Status read_record_contents(Source& src, R& r, Shape shape) {
  using I = SchemaInfo<R>;
  if (shape == Shape::Object) {
    std::bitset<I::size + 1> seen;
    while (auto key = VELK_TRY(src.next_key())) {
      const std::size_t slot = I::field_index(*key);
      if (slot == I::size) {
        VELK_TRY(src.skip());
        continue;
      }
      if (seen[slot]) return fail(src.container_error(duplicate_field(I::keys[slot])));
      seen[slot] = true;
      VELK_TRY(I::readers[slot](src, r));
    }
    for (std::size_t i = 0; i < I::size; ++i)
      if (I::required_in_object[i] && !seen[i]) return fail(src.container_error(missing_field(I::keys[i])));
    return src.end_map();
  }
  for (std::size_t i = 0; i < I::size; ++i) {
    if (!VELK_TRY(src.next_element())) {
      for (std::size_t j = i; j < I::size; ++j)
        if (I::required_in_array[j]) return fail(src.container_error(invalid_length(j, I::with_elements())));
      break;
    }
    VELK_TRY(I::readers[i](src, r));
  }
  return src.end_array();
}

template <class R>
Status read_record(Source& src, R& r) {
  const Shape shape = VELK_TRY(src.begin_record(SchemaInfo<R>::expected()));
  return read_record_contents(src, r, shape);
}

template <HasSchema R>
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

#define VELK_JSON_EXTERN_RECORD(R)                                                  \
  extern template void ::velk::json::write_record<R>(::velk::json::Out&, const R&); \
  extern template ::velk::Status velk::json::read_record<R>(::velk::json::Source&, R&)

#define VELK_JSON_INSTANTIATE_RECORD(R)                                      \
  template void ::velk::json::write_record<R>(::velk::json::Out&, const R&); \
  template ::velk::Status velk::json::read_record<R>(::velk::json::Source&, R&)
