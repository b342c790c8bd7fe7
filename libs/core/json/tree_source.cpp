/*
 * Reads records out of a tree already in memory, either a Value or a Content, through the Source
 * interface. pending_ points at the node to read next, and the read calls consume it with take(),
 * which sets the pointer to null. Opening an array or map moves that node into a frame on frames_;
 * next_element or next_key then makes one child pending at a time, until end_array or end_map pops
 * the frame. A node of the wrong type is consumed as well, while its error text is made.
 */
#include "core/json/tree_source.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/util/message.h"
#include "core/json/errors.h"
#include "core/json/identifiers.h"

namespace velk::json {

// Whole numbers above 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
double Number::as_double() const {
  switch (kind) {
    case Type::Unsigned: return static_cast<double>(u);
    case Type::Signed: return static_cast<double>(i);
    default: return d;
  }
}

std::string Number::found() const {
  switch (kind) {
    case Type::Unsigned: return found_unsigned(u);
    case Type::Signed: return found_signed(i);
    default: return found_float(d);
  }
}

namespace {

// Words for the node actually met, used as the found part of a type error. One template serves
// both node classes because their accessors have the same names.
template <class Node>
std::string found_node(const Node& n) {
  switch (n.type()) {
    case Type::Null: return "null";
    case Type::Bool: return n.as_bool() ? "boolean `true`" : "boolean `false`";
    case Type::Unsigned: return found_unsigned(n.as_unsigned());
    case Type::Signed: return found_signed(n.as_signed());
    case Type::Float: return found_float(n.as_float());
    case Type::String: return found_string(n.as_string());
    case Type::Array: return "sequence";
    case Type::Object: return "map";
  }
  // The switch returns for each enumerator, so this is reached only by a type outside the enum.
  return "null";
}

// One name for two containers, a sorted Object and a plain vector of entries, so next_key and
// begin_variant need no branch on Node.
const Object& entries_of(const Value& v) { return v.as_object(); }
const Content::Entries& entries_of(const Content& c) { return c.as_object(); }


}  // namespace

template <class Node>
SourceKind TreeSource<Node>::kind() const {
  return std::is_same_v<Node, Value> ? SourceKind::Value : SourceKind::Content;
}

// Consumes the pending node, so it may run only while one is pending and once per failure. Its
// callers here return straight after it.
template <class Node>
std::string TreeSource<Node>::invalid_type_error(std::string_view expected) {
  return json::invalid_type(found_node(take()), expected);
}

template <class Node>
Result<bool> TreeSource<Node>::read_bool() {
  if (pending_->type() != Type::Bool) return fail(invalid_type_error("a boolean"));
  return take().as_bool();
}

template <class Node>
Result<Number> TreeSource<Node>::read_number(std::string_view expected) {
  const Node& n = *pending_;
  Number r;
  r.kind = n.type();
  switch (n.type()) {
    case Type::Unsigned: r.u = n.as_unsigned(); break;
    case Type::Signed: r.i = n.as_signed(); break;
    case Type::Float: r.d = n.as_float(); break;
    default: return fail(invalid_type_error(expected));
  }
  // Consumed only on success: in the failing branch invalid_type_error has to find the node still
  // pending.
  take();
  return r;
}

template <class Node>
Result<std::string> TreeSource<Node>::read_string(std::string_view expected) {
  if (pending_->type() != Type::String) return fail(invalid_type_error(expected));
  // as_string() gives an lvalue, so without std::move the text would be copied even from a tree
  // that was handed over.
  if (owned_) return std::move(take_over().as_string());
  return take().as_string();
}

template <class Node>
Result<bool> TreeSource<Node>::read_null() {
  // On false the node stays pending, so the caller can go on to read it as something else.
  if (!pending_->is_null()) return false;
  take();
  return true;
}

// Drops a whole subtree in one step: children are reached only through a frame, and none is pushed
// here.
template <class Node>
Status TreeSource<Node>::skip() {
  take();
  return {};
}

template <class Node>
Result<Value> TreeSource<Node>::read_value() {
  if constexpr (std::is_same_v<Node, Value>)
    return owned_ ? Value(take_over()) : take();
  else
    return to_value(take());
}

template <class Node>
Result<Content> TreeSource<Node>::read_content() {
  if constexpr (std::is_same_v<Node, Value>)
    return to_content(take());
  else
    return owned_ ? Content(take_over()) : take();
}

template <class Node>
std::size_t TreeSource<Node>::open_array(const Node& n) {
  if constexpr (std::is_same_v<Node, Value>) {
    // The list is read from its text; calling as_array() here would build every element first.
    if (const std::string* text = n.number_list_text()) {
      frames_.push_back({&n, 0, true});
      list_reader_.emplace(*text);
      return n.number_list_size();
    }
  }
  frames_.push_back({&n});
  return n.as_array().size();
}

// Asks a number list for its stored count, again so that as_array() does not build the elements.
template <class Node>
std::size_t TreeSource<Node>::length(const Frame& f) const {
  if constexpr (std::is_same_v<Node, Value>)
    if (f.list) return f.node->number_list_size();
  return f.node->as_array().size();
}

// Accepts a record written as a map or as an array. The returned shape tells the caller whether to
// go on with next_key and end_map or with next_element and end_array.
template <class Node>
Result<Shape> TreeSource<Node>::begin_record(std::string_view expected) {
  const Type t = pending_->type();
  if (t != Type::Object && t != Type::Array) return fail(invalid_type_error(expected));
  if (t == Type::Array) {
    open_array(take());
    return Shape::Array;
  }
  frames_.push_back({&take()});
  return Shape::Object;
}

template <class Node>
Result<std::size_t> TreeSource<Node>::begin_array(std::string_view expected) {
  if (pending_->type() != Type::Array) return fail(invalid_type_error(expected));
  return open_array(take());
}

template <class Node>
Result<bool> TreeSource<Node>::next_element() {
  Frame& f = frames_.back();
  if constexpr (std::is_same_v<Node, Value>) {
    if (f.list) {
      // If the reader stops before the stored count, index stays below it and end_array reports
      // the difference.
      if (f.index >= f.node->number_list_size() || !list_reader_->next(list_item_)) return false;
      ++f.index;
      // The same slot serves each element of the list, so a pointer to one element is good only
      // until the next is read.
      pending_ = &list_item_;
      return true;
    }
  }
  const auto& items = f.node->as_array();
  if (f.index >= items.size()) return false;
  pending_ = &items[f.index++];
  return true;
}

template <class Node>
Status TreeSource<Node>::end_array() {
  // Copied, because pop_back ends the life of the frame that back() refers to.
  const Frame f = frames_.back();
  frames_.pop_back();
  const std::size_t len = length(f);
  // index counts the elements handed out. With 3 elements and 2 of them taken, 2 != 3 gives an
  // invalid length of 3; for Content the expected part then reads "2 elements in sequence".
  if (f.index == len) return {};
  if constexpr (std::is_same_v<Node, Value>) {
    return fail(invalid_length(len, "fewer elements in array"));
  } else {
    return fail(invalid_length(len, f.index == 1 ? std::string("1 element in sequence")
                                                  : fmt::format(msg("{} elements in sequence"), f.index)));
  }
}

template <class Node>
Status TreeSource<Node>::begin_map(std::string_view expected) {
  if (pending_->type() != Type::Object) return fail(invalid_type_error(expected));
  frames_.push_back({&take()});
  return {};
}

template <class Node>
Result<std::optional<std::string_view>> TreeSource<Node>::next_key() {
  Frame& f = frames_.back();
  const auto& entries = entries_of(*f.node);
  if (f.index >= entries.size()) return std::optional<std::string_view>();
  // The key is returned as a view into the tree. Only the entry's value becomes pending, so a
  // later take_over() moves the value and leaves the key intact.
  const auto& e = *(entries.begin() + static_cast<std::ptrdiff_t>(f.index++));
  pending_ = &e.second;
  return std::optional<std::string_view>(e.first);
}

template <class Node>
Status TreeSource<Node>::end_map() {
  frames_.pop_back();
  return {};
}

// A string names a variant without a body. An object must have exactly one entry: its key names
// the variant and its value becomes pending as the body, for unit_body or another read.
template <class Node>
Result<Variant> TreeSource<Node>::begin_variant(std::span<const std::string_view> names) {
  const Node& n = *pending_;
  if (n.type() == Type::String) {
    take();
    auto i = match_variant(n.as_string(), names);
    if (!i) return fail(unknown_variant(n.as_string(), names));
    return Variant{*i, false};
  }
  if (n.type() != Type::Object) return fail(invalid_type_error("string or map"));
  const auto& entries = entries_of(n);
  // take() only clears pending_; n and entries still refer to the tree. It comes before the checks
  // so that a failure leaves nothing pending.
  take();
  if (entries.size() != 1) return fail(invalid_value("map", "map with a single key"));
  const auto& e = *entries.begin();
  auto i = match_variant(e.first, names);
  if (!i) return fail(unknown_variant(e.first, names));
  pending_ = &e.second;
  return Variant{*i, true};
}

template <class Node>
Status TreeSource<Node>::unit_body() {
  const Node& n = *pending_;
  if (n.is_null()) {
    take();
    return {};
  }
  // Buffered content also takes an empty object as a unit body.
  if constexpr (std::is_same_v<Node, Content>) {
    if (n.type() == Type::Object && n.as_object().empty()) {
      take();
      return {};
    }
  }
  return fail(invalid_type_error("unit"));
}

// The header declares these two as extern templates, so the member definitions above are compiled
// here for the users of the header.
template class TreeSource<Value>;
template class TreeSource<Content>;

}  // namespace velk::json
