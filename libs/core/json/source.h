#pragma once
// Where records are read from. One interface, three sources, the same rules:
//  - ValueSource:   a parsed Value. Object keys come sorted and unique; errors carry no position.
//  - ContentSource: buffered Content. Entries in stored order, duplicates possible; surplus array
//                   elements read "expected N elements in sequence"; an empty object is taken as
//                   the unit body of an enumeration value.
//  - TextSource:    JSON text read while it is parsed. Entries in text order; every error ends with
//                   " at line L column C"; a 128-level nesting budget; surplus elements fail with
//                   "trailing characters".
// Codecs read through these calls only, so each codec is written once for all three.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "core/util/result.h"

namespace velk::json {

enum class SourceKind : std::uint8_t { Value, Content, Text };

// A number as read, with its kind (Type::Unsigned, Type::Signed or Type::Float).
struct Number {
  Type kind = Type::Unsigned;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double d = 0;
  double as_double() const;
  std::string found() const;  // integer `5`, floating point `2.0`
};

enum class Shape : std::uint8_t { Object, Array };

// An enumeration name that was read: its index, and whether a body came with it (one-key object).
struct Variant {
  std::size_t index = 0;
  bool has_body = false;
};

class Source {
 public:
  virtual ~Source() = default;
  virtual SourceKind kind() const = 0;

  // Plain values. `expected` names the wanted kind in the invalid-type error ("f64", "u32", ...).
  virtual Result<bool> read_bool() = 0;
  virtual Result<Number> read_number(std::string_view expected) = 0;
  virtual Result<std::string> read_string(std::string_view expected) = 0;
  // The same into `out`, which keeps what it held on an error.
  virtual Status read_string_into(std::string& out, std::string_view expected) {
    auto s = read_string(expected);
    if (!s) return std::unexpected(std::move(s).error());
    out = std::move(*s);
    return {};
  }
  // Consumes a null and gives true; leaves any other value in place and gives false.
  virtual Result<bool> read_null() = 0;
  virtual Status skip() = 0;  // any well-formed value, dropped
  virtual Result<Value> read_value() = 0;
  virtual Result<Content> read_content() = 0;
  // Consumes the next value and gives "invalid type: <what it is>, expected <expected>".
  virtual std::string invalid_type_error(std::string_view expected) = 0;

  // Containers. A record is an object or an array; anything else is the invalid-type error.
  virtual Result<Shape> begin_record(std::string_view expected) = 0;
  virtual Result<std::size_t> begin_array(std::string_view expected) = 0;  // gives a size hint
  virtual Result<bool> next_element() = 0;  // true: an element is next
  virtual Status end_array() = 0;           // elements left over fail here, by the source's rule
  virtual Status begin_map(std::string_view expected) = 0;
  // The next key, or none at the end of the object. The view lives until the next call.
  virtual Result<std::optional<std::string_view>> next_key() = 0;
  virtual Status end_map() = 0;

  // Enumerations: a name as a string, or a one-key object {name: body}. Unknown names fail with
  // the unknown-variant error listing `names`. With a body, read it (or `unit_body`), then
  // `end_variant`.
  virtual Result<Variant> begin_variant(std::span<const std::string_view> names) = 0;
  virtual Status unit_body() = 0;  // null (buffered content: an empty object too), else "unit"
  virtual Status end_variant() = 0;

  // An error about the value just read (gets the text position on the text source).
  virtual std::string error(std::string message) = 0;
  // An error about the open record or array (missing field, too short): on text it is placed
  // where the container's reading stopped.
  virtual std::string container_error(std::string message) = 0;
};

// The whole-document entry points of the text source live in text_source.h.
class ValueSource;
class ContentSource;

}  // namespace velk::json
