#pragma once
// JSON values in memory, in the two shapes the system uses:
//  - Value: a parsed document or a built record. Objects keep their keys sorted in ascending byte
//    order, one entry per key; inserting a key that is present replaces its value.
//  - Content: buffered content. Objects keep their entries in the order met, duplicates included.
// Numbers keep their kind: a non-negative whole number (u64), a negative one (i64) or a double.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/json/pool.h"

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
  // The same, moving the entries out of `entries` (a parser's stack) into a list of their number.
  static Object take_unsorted(std::span<Entry> entries);
  // The same with keys as views (a parser's, into its text), each copied once into the object.
  using ViewEntry = std::pair<std::string_view, Value>;
  static Object take_unsorted(std::span<ViewEntry> entries);

  bool operator==(const Object& other) const;

 private:
  template <class E>
  static Object sorted(std::span<E> entries);
  std::vector<Entry, pool::Allocator<Entry>> entries_;
};

using Array = std::vector<Value, pool::Allocator<Value>>;

// Sixteen bytes: the kind and a number, or a pointer to the text or container, kept in a piece of
// the values' pool (no pointer while it is empty). A parsed value then costs a small multiple of
// its text, and moving one copies two words.
//
// A long array of numbers only, as the reader meets it, is kept as its text (a number list): a
// record reader takes its numbers straight from that text, so such an array costs its text and
// the record, not sixteen bytes a number. `as_array` builds its elements when first asked.
class Value {
 public:
  Value() : type_(Type::Null), u_(0) {}
  Value(std::nullptr_t) : Value() {}
  Value(bool b) : type_(Type::Bool), b_(b) {}
  Value(std::uint64_t u) : type_(Type::Unsigned), u_(u) {}
  Value(std::uint32_t u) : type_(Type::Unsigned), u_(u) {}
  Value(int i) : Value(std::int64_t{i}) {}
  Value(std::int64_t i) : type_(i < 0 ? Type::Signed : Type::Unsigned), i_(i) {}
  // A non-finite double becomes null: a JSON value holds no such number.
  Value(double d);
  Value(std::string s);
  Value(std::string_view s) : Value(std::string(s)) {}
  Value(const char* s) : Value(std::string(s)) {}
  Value(Array a);
  Value(Object o);
  // An array kept as its JSON text, `count` numbers and nothing else between its brackets.
  static Value number_list(std::string text, std::size_t count);

  Value(const Value& other);
  Value(Value&& other) noexcept : type_(other.type_), list_(other.list_), u_(other.u_) { other.release(); }
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      // The old contents go after the new are in place: `other` may live inside them.
      Value old;
      old.type_ = type_;
      old.list_ = list_;
      old.u_ = u_;
      type_ = other.type_;
      list_ = other.list_;
      u_ = other.u_;
      other.release();
    }
    return *this;
  }
  ~Value() {
    if (owns_heap()) destroy();
  }

  Type type() const { return type_; }
  bool is_null() const { return type_ == Type::Null; }
  bool is_number() const { return type_ == Type::Unsigned || type_ == Type::Signed || type_ == Type::Float; }
  bool is_string() const { return type_ == Type::String; }
  bool is_array() const { return type_ == Type::Array; }
  bool is_object() const { return type_ == Type::Object; }

  bool as_bool() const { return check(Type::Bool), b_; }
  std::uint64_t as_unsigned() const { return check(Type::Unsigned), u_; }
  std::int64_t as_signed() const { return check(Type::Signed), i_; }
  double as_float() const { return check(Type::Float), d_; }
  // Any number as a double.
  double as_double() const;
  const std::string& as_string() const;
  std::string& as_string();
  // A number list builds its elements once (from any thread) and keeps them with its text; the
  // changeable form turns it into a plain array.
  const Array& as_array() const;
  Array& as_array();
  // The text and the count of a number list; null and 0 for anything else.
  const std::string* number_list_text() const;
  std::size_t number_list_size() const;
  const Object& as_object() const;
  Object& as_object();

  // Object lookup; null when this is not an object or the key is absent.
  const Value* find(std::string_view key) const;

  bool operator==(const Value& other) const;

 private:
  // A wrong kind is a caller's fault, as std::get's was: it throws std::bad_variant_access.
  void check(Type t) const {
    if (type_ != t) [[unlikely]] wrong_kind();
  }
  [[noreturn]] static void wrong_kind();
  bool owns_heap() const { return type_ >= Type::String && p_ != nullptr; }
  void destroy();
  // After a move: the same kind, empty (a number keeps its value).
  void release() {
    if (type_ == Type::String || type_ == Type::Array || type_ == Type::Object) p_ = nullptr;
    list_ = false;
  }

  Type type_;
  bool list_ = false;  // an array whose p_ is a number list
  union {
    bool b_;
    std::uint64_t u_;
    std::int64_t i_;
    double d_;
    void* p_;  // std::string, Array, Object or a number list by type_; null while empty
  };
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
