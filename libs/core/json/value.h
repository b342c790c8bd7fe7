#pragma once
// JSON values in memory, in the two shapes the system uses:
//  - Value: a parsed document or a built record. Objects keep their keys sorted in ascending byte
//    order, one entry per key; inserting a key that is present replaces its value.
//  - Content: buffered content. Objects keep their entries in the order met, duplicates included.
// Numbers keep their kind: a non-negative whole number (u64), a negative one (i64) or a double.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace velk::json {

enum class Type : std::uint8_t { Null, Bool, Unsigned, Signed, Float, String, Array, Object };

class Value;

// The entries of a Value object, sorted by key and unique.
class Object {
 public:
  using Entry = std::pair<std::string, Value>;

  // Inserts or replaces.
  Value& insert(std::string key, Value value);
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  bool erase(std::string_view key);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  // Takes entries in any order; sorts them, keeping the later of two equal keys.
  static Object from_unsorted(std::vector<Entry> entries);

  bool operator==(const Object& other) const;

 private:
  std::vector<Entry> entries_;
};

using Array = std::vector<Value>;

class Value {
 public:
  using Storage = std::variant<std::nullptr_t, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object>;

  Value() : v_(nullptr) {}
  Value(std::nullptr_t) : v_(nullptr) {}
  Value(bool b) : v_(b) {}
  Value(std::uint64_t u) : v_(u) {}
  Value(std::uint32_t u) : v_(std::uint64_t{u}) {}
  Value(int i) : v_(i < 0 ? Storage(std::int64_t{i}) : Storage(std::uint64_t(i))) {}
  Value(std::int64_t i) : v_(i < 0 ? Storage(i) : Storage(std::uint64_t(i))) {}
  // A non-finite double becomes null: a JSON value holds no such number.
  Value(double d);
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Object o) : v_(std::move(o)) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool is_null() const { return type() == Type::Null; }
  bool is_number() const { return type() == Type::Unsigned || type() == Type::Signed || type() == Type::Float; }
  bool is_string() const { return type() == Type::String; }
  bool is_array() const { return type() == Type::Array; }
  bool is_object() const { return type() == Type::Object; }

  bool as_bool() const { return std::get<bool>(v_); }
  std::uint64_t as_unsigned() const { return std::get<std::uint64_t>(v_); }
  std::int64_t as_signed() const { return std::get<std::int64_t>(v_); }
  double as_float() const { return std::get<double>(v_); }
  // Any number as a double.
  double as_double() const;
  const std::string& as_string() const { return std::get<std::string>(v_); }
  std::string& as_string() { return std::get<std::string>(v_); }
  const Array& as_array() const { return std::get<Array>(v_); }
  Array& as_array() { return std::get<Array>(v_); }
  const Object& as_object() const { return std::get<Object>(v_); }
  Object& as_object() { return std::get<Object>(v_); }

  // Object lookup; null when this is not an object or the key is absent.
  const Value* find(std::string_view key) const;

  bool operator==(const Value&) const = default;

 private:
  Storage v_;
};

// Buffered content: like Value, but an object is its entries in order, duplicates kept.
class Content {
 public:
  using Entry = std::pair<std::string, Content>;
  using Entries = std::vector<Entry>;
  using Items = std::vector<Content>;
  using Storage = std::variant<std::nullptr_t, bool, std::uint64_t, std::int64_t, double, std::string, Items, Entries>;

  Content() : v_(nullptr) {}
  Content(Storage s) : v_(std::move(s)) {}
  // Content(true), Content(std::uint64_t{3}), Content(std::string("a")), Content(Entries{...}), ...
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Content> && std::is_constructible_v<Storage, T>)
  Content(T&& v) : v_(std::forward<T>(v)) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool is_null() const { return type() == Type::Null; }

  bool as_bool() const { return std::get<bool>(v_); }
  std::uint64_t as_unsigned() const { return std::get<std::uint64_t>(v_); }
  std::int64_t as_signed() const { return std::get<std::int64_t>(v_); }
  double as_float() const { return std::get<double>(v_); }
  const std::string& as_string() const { return std::get<std::string>(v_); }
  std::string& as_string() { return std::get<std::string>(v_); }
  const Items& as_array() const { return std::get<Items>(v_); }
  Items& as_array() { return std::get<Items>(v_); }
  const Entries& as_object() const { return std::get<Entries>(v_); }
  Entries& as_object() { return std::get<Entries>(v_); }

  bool operator==(const Content&) const = default;

 private:
  Storage v_;
};

// Content made from a parsed value holds each object's entries in that value's (sorted) order.
Content to_content(const Value& v);
// The value of buffered content: objects sorted, the later of two equal keys kept.
Value to_value(const Content& c);

}  // namespace velk::json
