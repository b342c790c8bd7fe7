#include "core/json/value.h"

#include <cmath>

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
    for (std::size_t i = 1; i < entries.size(); ++i)
      for (std::size_t j = i; j > 0 && less(entries[j], entries[j - 1]); --j) std::swap(entries[j], entries[j - 1]);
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

Value::Value(double d) : v_(nullptr) {
  if (std::isfinite(d)) v_ = d;
}

double Value::as_double() const {
  switch (type()) {
    case Type::Unsigned: return static_cast<double>(as_unsigned());
    case Type::Signed: return static_cast<double>(as_signed());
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
