/*
 * Implements the storage behind Value and Object, and the conversions between Value and Content. A
 * Value holds small kinds inline and owns texts and containers through p_, which is null for an
 * empty one; each function that touches p_ must first look at type_ and list_ to know what it
 * points to. Objects are vectors sorted by key, which find, insert and erase search by halving and
 * which sorted() builds in one go from unordered entries. A long array of numbers may stay as text
 * in a NumberList until as_array asks for its elements.
 */
#include "core/json/value.h"

#include <atomic>
#include <cmath>
#include <tuple>
#include <variant>

#include "core/json/key_words.h"
#include "core/json/number_list.h"
#include "core/json/pool.h"

namespace velk::json {

namespace {
// Compares bytes as unsigned, so keys with non-ASCII UTF-8 bytes come after ASCII ones. All
// searches must use this order, the one the entries are stored in.
bool key_less(const Object::Entry& e, std::string_view k) { return std::string_view(e.first) < k; }
}  // namespace

// lower_bound finds the first key not less than the new one: with "a" and "c" present, "b" lands
// on "c" and goes in before it. The returned reference lasts only until entries are next inserted
// or erased.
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

Object Object::from_unsorted(std::vector<Entry> entries) { return take_unsorted(entries); }

// Builds the object in three attempts, cheapest first: the entries as given, the order remembered
// from an earlier object of the same size, then a real sort. Entries are moved from, so the
// caller's span is left with used-up values.
template <class E>
Object Object::sorted(std::span<E> entries) {
  const std::size_t n = entries.size();
  Object o;
  o.entries_.reserve(n);
  // An Entry moves whole. A view entry has its key copied into a new string in place, and only its
  // value moves.
  auto put = [&](E& e) {
    if constexpr (std::is_same_v<E, Entry>)
      o.entries_.push_back(std::move(e));
    else
      o.entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(e.first),
                              std::forward_as_tuple(std::move(e.second)));
  };
  // What gets sorted in place of the entries: a number from the start of the key, and the entry's
  // position. Swapping these is cheaper than moving strings and values.
  struct Place {
    std::uint64_t prefix;
    std::size_t index;
  };
  constexpr std::size_t few = 32;
  Place small[few];
  std::vector<Place> large;
  if (n > few) large.resize(n);
  // Up to 32 entries are ordered in the array on the stack, so small objects need no extra
  // allocation.
  const std::span<Place> order = n <= few ? std::span<Place>(small, n) : std::span<Place>(large);
  for (std::size_t k = 0; k < n; ++k) order[k] = {key_prefix(entries[k].first), k};
  auto key = [&](const Place& p) { return std::string_view(entries[p.index].first); };
  auto less = [&](const Place& a, const Place& b) {
    // Whole keys are compared only when the prefixes tie. This is right only as long as key_prefix
    // never orders two keys against their byte order.
    return a.prefix != b.prefix ? a.prefix < b.prefix : key(a) < key(b);
  };
  auto same = [&](const Place& a, const Place& b) { return a.prefix == b.prefix && key(a) == key(b); };
  // Text written from a value is sorted already; that case needs no sorting at all.
  std::size_t i = 1;
  while (i < n && less(order[i - 1], order[i])) ++i;
  // Also taken for zero or one entry, so the code below can count on at least two.
  if (i >= n) {
    for (E& e : entries) put(e);
    return o;
  }
  // The objects of a document mostly repeat a few orders of keys: the order that sorted the last
  // object of this many keys is tried first, and when it puts the keys in strictly ascending order
  // it is the one sorted order (no two keys equal), found in one pass.
  thread_local std::uint8_t last_order[few + 1][few];
  if (n <= few) {
    // A row not yet written is all zeros; it compares entry 0 with itself, which is not less, and
    // so falls through to sorting. If the row for two keys holds 1, 0, then "d", "c" passes
    // because "c" < "d", and entry 1 is put before entry 0.
    const std::uint8_t* last = last_order[n];
    std::size_t k = 1;
    while (k < n && less(order[last[k - 1]], order[last[k]])) ++k;
    if (k >= n) {
      for (k = 0; k < n; ++k) put(entries[last[k]]);
      return o;
    }
  }
  // The keys are sorted by their places, and each entry then moves once, straight to where it
  // belongs. Equal keys stay in text order, so the last of each run is the later one.
  if (n <= few) {
    // Insertion sort: stable, and quick for the few keys of most objects.
    for (std::size_t k = 1; k < n; ++k) {
      const Place moving = order[k];
      std::size_t j = k;
      // Stops at an equal key because less is strict, which keeps equal keys in the order they
      // came.
      for (; j > 0 && less(moving, order[j - 1]); --j) order[j] = order[j - 1];
      order[j] = moving;
    }
  } else {
    // std::sort is not stable, so equal keys are told apart by their index.
    std::sort(order.begin(), order.end(),
              [&](const Place& a, const Place& b) { return less(a, b) || (!less(b, a) && a.index < b.index); });
  }
  bool unique = true;
  // Keys "b", "a", "b" sort to indexes 1, 0, 2. Index 0 is skipped because its neighbour has the
  // same key, leaving "a" and the later "b". The comparison comes before put, so it never reads a
  // key that has been moved out.
  for (std::size_t k = 0; k < n; ++k) {
    if (k + 1 < n && same(order[k + 1], order[k])) {
      unique = false;
      continue;
    }
    put(entries[order[k].index]);
  }
  // An index fits a byte here because it is below 32. A saved row names each index below n exactly
  // once, so reusing it moves each entry once.
  if (unique && n <= few)
    for (std::size_t k = 0; k < n; ++k) last_order[n][k] = static_cast<std::uint8_t>(order[k].index);
  return o;
}

Object Object::take_unsorted(std::span<Entry> entries) { return sorted(entries); }
Object Object::take_unsorted(std::span<ViewEntry> entries) { return sorted(entries); }

bool Object::operator==(const Object& other) const { return entries_ == other.entries_; }

namespace {

// A number list's text, its count and, once asked for, its elements.
struct NumberList {
  NumberList(std::string t, std::size_t n) : text(std::move(t)), count(n) {}
  // Copies the text and count but not the built elements; the copy builds its own when asked.
  NumberList(const NumberList& other) : text(other.text), count(other.count) {}
  ~NumberList() {
    if (Array* built = items.load()) pool::destroy(built);
  }
  Array build() const {
    Array out;
    out.reserve(count);
    NumberListReader reader(text);
    for (Value v; reader.next(v);) out.push_back(std::move(v));
    return out;
  }
  // Safe to call from several threads on the same list: each may build an array, but only the
  // first to store its pointer keeps it. The acquire load pairs with that store, so a thread that
  // sees the pointer also sees the finished elements.
  const Array& elements() const {
    if (const Array* built = items.load(std::memory_order_acquire)) return *built;
    Array* fresh = pool::make<Array>(build());
    Array* expected = nullptr;
    if (items.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) return *fresh;
    // Another thread built them first.
    pool::destroy(fresh);
    // The failed exchange has put the winner's pointer into expected.
    return *expected;
  }

  std::string text;
  std::size_t count;
  mutable std::atomic<Array*> items{nullptr};
};

}  // namespace

// An empty list becomes a plain empty array, so list_ always comes with a non-null p_. Starting
// from an empty Array leaves p_ null, and nothing is lost when it is overwritten.
Value Value::number_list(std::string text, std::size_t count) {
  Value v{Array{}};
  if (count == 0) return v;
  v.p_ = pool::make<NumberList>(std::move(text), count);
  v.list_ = true;
  return v;
}

const std::string* Value::number_list_text() const {
  return list_ ? &static_cast<const NumberList*>(p_)->text : nullptr;
}

std::size_t Value::number_list_size() const { return list_ ? static_cast<const NumberList*>(p_)->count : 0; }

Value::Value(double d) : type_(Type::Null), u_(0) {
  if (std::isfinite(d)) type_ = Type::Float, d_ = d;
}

// A null p_ means empty, but the reverse does not hold: the changeable accessors below allocate
// even for an empty text or container.
Value::Value(std::string s) : type_(Type::String), p_(s.empty() ? nullptr : pool::make<std::string>(std::move(s))) {}
Value::Value(Array a) : type_(Type::Array), p_(a.empty() ? nullptr : pool::make<Array>(std::move(a))) {}
Value::Value(Object o) : type_(Type::Object), p_(o.empty() ? nullptr : pool::make<Object>(std::move(o))) {}

// Copying u_ brings over the whole payload, which is enough for the inline kinds. For the others
// it is the other value's pointer, and it must be replaced by a copy of our own or both would free
// it.
Value::Value(const Value& other) : type_(other.type_), list_(other.list_), u_(other.u_) {
  if (!owns_heap()) return;
  if (list_) {
    p_ = pool::make<NumberList>(*static_cast<const NumberList*>(other.p_));
    return;
  }
  switch (type_) {
    case Type::String: p_ = pool::make<std::string>(*static_cast<const std::string*>(other.p_)); break;
    case Type::Array: p_ = pool::make<Array>(*static_cast<const Array*>(other.p_)); break;
    case Type::Object: p_ = pool::make<Object>(*static_cast<const Object*>(other.p_)); break;
    default: break;
  }
}

Value& Value::operator=(const Value& other) {
  // The copy is complete before the old contents go, so assigning a value from inside this one
  // works, and a failed copy leaves this one unchanged.
  if (this != &other) *this = Value(other);
  return *this;
}

void Value::destroy() {
  // Tested first: a number list also has type Array, but its p_ is not an Array and must be
  // destroyed as a NumberList.
  if (list_) {
    pool::destroy(static_cast<NumberList*>(p_));
    return;
  }
  switch (type_) {
    case Type::String: pool::destroy(static_cast<std::string*>(p_)); break;
    case Type::Array: pool::destroy(static_cast<Array*>(p_)); break;
    case Type::Object: pool::destroy(static_cast<Object*>(p_)); break;
    default: break;
  }
}

void Value::wrong_kind() { throw std::bad_variant_access(); }

namespace {
// Shared empties, so that the const accessors can return a reference while p_ is null without
// allocating.
const std::string value_empty_text;
const Array value_empty_items;
const Object value_empty_entries;
}  // namespace

const std::string& Value::as_string() const {
  check(Type::String);
  return p_ ? *static_cast<const std::string*>(p_) : value_empty_text;
}

// Allocates when empty, since the caller may write through the reference and must not reach the
// shared empty text.
std::string& Value::as_string() {
  check(Type::String);
  if (!p_) p_ = pool::make<std::string>();
  return *static_cast<std::string*>(p_);
}

const Array& Value::as_array() const {
  check(Type::Array);
  if (list_) return static_cast<const NumberList*>(p_)->elements();
  return p_ ? *static_cast<const Array*>(p_) : value_empty_items;
}

Array& Value::as_array() {
  check(Type::Array);
  if (list_) {
    auto* list = static_cast<NumberList*>(p_);
    // Taking the pointer out leaves null behind, so the list's destructor does not free the array
    // a second time. Elements already built are reused instead of being parsed again.
    Array* built = list->items.exchange(nullptr);
    Array plain = built ? std::move(*built) : list->build();
    if (built) pool::destroy(built);
    pool::destroy(list);
    list_ = false;
    p_ = pool::make<Array>(std::move(plain));
  }
  if (!p_) p_ = pool::make<Array>();
  return *static_cast<Array*>(p_);
}

const Object& Value::as_object() const {
  check(Type::Object);
  return p_ ? *static_cast<const Object*>(p_) : value_empty_entries;
}

Object& Value::as_object() {
  check(Type::Object);
  if (!p_) p_ = pool::make<Object>();
  return *static_cast<Object*>(p_);
}

// Numbers of different kinds are unequal, so unsigned 1 differs from the double 1.0.
bool Value::operator==(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return b_ == other.b_;
    case Type::Unsigned: return u_ == other.u_;
    case Type::Signed: return i_ == other.i_;
    case Type::Float: return d_ == other.d_;
    case Type::String: return as_string() == other.as_string();
    case Type::Array:
      // Equal texts settle it without building elements. Different texts prove nothing, as spacing
      // may differ, so those are compared element by element.
      if (list_ && other.list_ && *number_list_text() == *other.number_list_text()) return true;
      return as_array() == other.as_array();
    case Type::Object: return as_object() == other.as_object();
  }
  return false;
}

double Value::as_double() const {
  switch (type()) {
    case Type::Unsigned: return static_cast<double>(u_);
    case Type::Signed: return static_cast<double>(i_);
    // as_float checks the kind, so a value that is not a number throws std::bad_variant_access.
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
    // For a number list, as_array builds the elements, which then stay in v beside the text.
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
    // The Value constructor picks the kind by sign, so a signed 5 in the content comes out as
    // Unsigned.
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
      // Content may repeat a key: entries "a": 1 and "a": 2 become one entry with the value 2.
      return Value(Object::from_unsorted(std::move(entries)));
    }
  }
  return Value();
}

}  // namespace velk::json
