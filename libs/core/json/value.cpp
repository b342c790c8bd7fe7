#include "core/json/value.h"

#include <cmath>
#include <variant>

namespace velk::json {

namespace {
bool key_less(const Object::Entry& e, std::string_view k) { return std::string_view(e.first) < k; }
}  // namespace

Value& Object::insert(std::string key, Value value) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), std::string_view(key), key_less);
  if (it != entries_.end() && it->first == key) {
    it->second = std::move(value);
    return it->second;
  }
  return entries_.insert(it, Entry(std::move(key), std::move(value)))->second;
}

const Value* Object::find(std::string_view key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, key_less);
  return it != entries_.end() && it->first == key ? &it->second : nullptr;
}

Value* Object::find(std::string_view key) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, key_less);
  return it != entries_.end() && it->first == key ? &it->second : nullptr;
}

bool Object::erase(std::string_view key) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, key_less);
  if (it == entries_.end() || it->first != key) return false;
  entries_.erase(it);
  return true;
}

Object Object::from_unsorted(std::vector<Entry> entries) {
  // Stable sort keeps text order among equal keys, so the last of each run is the later one.
  // Text written from a value is sorted already; that case needs no sorting at all.
  const bool sorted = std::adjacent_find(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
                        return !(a.first < b.first);
                      }) == entries.end();
  if (sorted) {
    Object o;
    o.entries_ = std::move(entries);
    return o;
  }
  auto less = [](const Entry& a, const Entry& b) { return a.first < b.first; };
  if (entries.size() <= 16) {
    // Insertion sort: stable, and no buffer for the few keys of most objects.
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (!less(entries[i], entries[i - 1])) continue;
      Entry moving = std::move(entries[i]);
      std::size_t j = i;
      do {
        entries[j] = std::move(entries[j - 1]);
        --j;
      } while (j > 0 && less(moving, entries[j - 1]));
      entries[j] = std::move(moving);
    }
  } else {
    std::stable_sort(entries.begin(), entries.end(), less);
  }
  // Keeps the last of each run of equal keys, in place.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i + 1 < entries.size() && entries[i + 1].first == entries[i].first) continue;
    if (kept != i) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
  Object o;
  o.entries_ = std::move(entries);
  return o;
}

bool Object::operator==(const Object& other) const { return entries_ == other.entries_; }

Value::Value(double d) : type_(Type::Null), u_(0) {
  if (std::isfinite(d)) type_ = Type::Float, d_ = d;
}

Value::Value(std::string s) : type_(Type::String), p_(s.empty() ? nullptr : new std::string(std::move(s))) {}
Value::Value(Array a) : type_(Type::Array), p_(a.empty() ? nullptr : new Array(std::move(a))) {}
Value::Value(Object o) : type_(Type::Object), p_(o.empty() ? nullptr : new Object(std::move(o))) {}

Value::Value(const Value& other) : type_(other.type_), u_(other.u_) {
  if (!owns_heap()) return;
  switch (type_) {
    case Type::String: p_ = new std::string(*static_cast<const std::string*>(other.p_)); break;
    case Type::Array: p_ = new Array(*static_cast<const Array*>(other.p_)); break;
    case Type::Object: p_ = new Object(*static_cast<const Object*>(other.p_)); break;
    default: break;
  }
}

Value& Value::operator=(const Value& other) {
  if (this != &other) *this = Value(other);
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    // The old contents go after the new are in place: `other` may live inside them.
    Value old;
    old.type_ = type_;
    old.u_ = u_;
    type_ = other.type_;
    u_ = other.u_;
    other.release();
  }
  return *this;
}

void Value::destroy() {
  switch (type_) {
    case Type::String: delete static_cast<std::string*>(p_); break;
    case Type::Array: delete static_cast<Array*>(p_); break;
    case Type::Object: delete static_cast<Object*>(p_); break;
    default: break;
  }
}

void Value::wrong_kind() { throw std::bad_variant_access(); }

namespace {
const std::string value_empty_text;
const Array value_empty_items;
const Object value_empty_entries;
}  // namespace

const std::string& Value::as_string() const {
  check(Type::String);
  return p_ ? *static_cast<const std::string*>(p_) : value_empty_text;
}

std::string& Value::as_string() {
  check(Type::String);
  if (!p_) p_ = new std::string();
  return *static_cast<std::string*>(p_);
}

const Array& Value::as_array() const {
  check(Type::Array);
  return p_ ? *static_cast<const Array*>(p_) : value_empty_items;
}

Array& Value::as_array() {
  check(Type::Array);
  if (!p_) p_ = new Array();
  return *static_cast<Array*>(p_);
}

const Object& Value::as_object() const {
  check(Type::Object);
  return p_ ? *static_cast<const Object*>(p_) : value_empty_entries;
}

Object& Value::as_object() {
  check(Type::Object);
  if (!p_) p_ = new Object();
  return *static_cast<Object*>(p_);
}

bool Value::operator==(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return b_ == other.b_;
    case Type::Unsigned: return u_ == other.u_;
    case Type::Signed: return i_ == other.i_;
    case Type::Float: return d_ == other.d_;
    case Type::String: return as_string() == other.as_string();
    case Type::Array: return as_array() == other.as_array();
    case Type::Object: return as_object() == other.as_object();
  }
  return false;
}

double Value::as_double() const {
  switch (type()) {
    case Type::Unsigned: return static_cast<double>(u_);
    case Type::Signed: return static_cast<double>(i_);
    default: return as_float();
  }
}

const Value* Value::find(std::string_view key) const {
  return type() == Type::Object ? as_object().find(key) : nullptr;
}

Content to_content(const Value& v) {
  switch (v.type()) {
    case Type::Null: return Content();
    case Type::Bool: return Content(Content::Storage(v.as_bool()));
    case Type::Unsigned: return Content(Content::Storage(v.as_unsigned()));
    case Type::Signed: return Content(Content::Storage(v.as_signed()));
    case Type::Float: return Content(Content::Storage(v.as_float()));
    case Type::String: return Content(Content::Storage(v.as_string()));
    case Type::Array: {
      Content::Items items;
      items.reserve(v.as_array().size());
      for (const Value& e : v.as_array()) items.push_back(to_content(e));
      return Content(Content::Storage(std::move(items)));
    }
    case Type::Object: {
      Content::Entries entries;
      entries.reserve(v.as_object().size());
      for (const auto& [k, e] : v.as_object()) entries.emplace_back(k, to_content(e));
      return Content(Content::Storage(std::move(entries)));
    }
  }
  return Content();
}

Value to_value(const Content& c) {
  switch (c.type()) {
    case Type::Null: return Value();
    case Type::Bool: return Value(c.as_bool());
    case Type::Unsigned: return Value(c.as_unsigned());
    case Type::Signed: return Value(c.as_signed());
    case Type::Float: return Value(c.as_float());
    case Type::String: return Value(c.as_string());
    case Type::Array: {
      Array items;
      items.reserve(c.as_array().size());
      for (const Content& e : c.as_array()) items.push_back(to_value(e));
      return Value(std::move(items));
    }
    case Type::Object: {
      std::vector<Object::Entry> entries;
      entries.reserve(c.as_object().size());
      for (const auto& [k, e] : c.as_object()) entries.emplace_back(k, to_value(e));
      return Value(Object::from_unsorted(std::move(entries)));
    }
  }
  return Value();
}

}  // namespace velk::json
