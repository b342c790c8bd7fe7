/*
 * Turns a sequence of begin, key, value and end calls into JSON text or a Value tree, and walks a
 * Value or Content to produce such a sequence. TextWriter appends to one string as calls arrive,
 * using a stack of open containers to decide commas and indentation. ValueBuilder stacks
 * unfinished containers instead and hands each to its parent when it closes. Both rely on the
 * caller to pair each begin with its end and to give a key before each value in an object.
 */
#include "core/json/writer.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/util/message.h"
#include "core/json/number_format.h"
#include "core/json/number_list.h"
#include "core/util/utf8.h"

namespace velk::json {

// Bytes that need no change are not copied one by one: `run` marks where the pending stretch
// starts, and it is flushed only when an escape or a replacement interrupts it.
void append_quoted(std::string& out, std::string_view s) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;  // start of the stretch that needs no escape, copied in one piece
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // A file must stay readable UTF-8: ill-formed bytes become U+FFFD.
      const Utf8Char d = decode_utf8(s, i);
      // A well-formed character stays in the pending stretch; for an ill-formed run, the stretch
      // before it is flushed and copying resumes after its `d.length` bytes.
      if (!d.valid) {
        out.append(s.data() + run, i - run);
        append_utf8(out, d.cp);
        run = i + d.length;
      }
      // One less than the length, because the loop's own `++i` steps over the last byte.
      i += d.length - 1;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(s.data() + run, s.size() - run);
  out += '"';
}

void TextWriter::newline_indent() {
  out_ += '\n';
  for (std::size_t i = 0; i < levels_.size(); ++i) out_ += "  ";
}

// A value after a key needs nothing, since `key` already wrote the comma and the indentation; a
// value at the top level has no container to be separated in.
void TextWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& l = levels_.back();
  if (l.has_value) out_ += ',';
  if (pretty_) newline_indent();
  l.has_value = true;
}

void TextWriter::key(std::string_view k) {
  Level& l = levels_.back();
  // Copied, because the name is read later, when a number under this key or deeper turns out not
  // to be finite.
  if (check_finite_) l.key.assign(k);
  if (l.has_value) out_ += ',';
  if (pretty_) newline_indent();
  l.has_value = true;
  append_quoted(out_, k);
  out_ += pretty_ ? ": " : ":";
  after_key_ = true;
}

// The separator comes before the push, so it is decided by the parent's level and indented at the
// parent's depth.
void TextWriter::open(char c) {
  before_value();
  out_ += c;
  levels_.push_back({c == '{'});
  if (c == '{') levels_.back().record = next_record_;
  // Cleared for arrays too, so a name announced before an array does not pass to an object inside
  // it.
  next_record_ = {};
}

// The level is popped before indenting, which puts the closer at the opener's depth; an empty
// container gets no line feed and stays as [] or {}.
void TextWriter::close(char c) {
  const bool had = levels_.back().has_value;
  levels_.pop_back();
  if (pretty_ && had) newline_indent();
  out_ += c;
}

void TextWriter::null() {
  before_value();
  out_ += "null";
}

void TextWriter::boolean(bool b) {
  before_value();
  out_ += b ? "true" : "false";
}

void TextWriter::unsigned_number(std::uint64_t u) {
  before_value();
  // The longest value, 18446744073709551615, has 20 digits, so the conversion cannot run out of
  // room.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, u);
  out_.append(buf, r.ptr);
}

void TextWriter::signed_number(std::int64_t i) {
  before_value();
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, i);
  out_.append(buf, r.ptr);
}

void TextWriter::number(double d) {
  // Only the first failure is kept, and writing goes on, so callers must look at `failure()` once
  // the text is done.
  if (check_finite_ && !std::isfinite(d) && !failure_) refuse_non_finite();
  before_value();
  append_double(out_, d);
}

// In a record Cabinet holding a plain object under "size" whose "width" is NaN, the message names
// Cabinet and “size”: the key comes from the record's own level, not from the deeper one.
void TextWriter::refuse_non_finite() {
  // Named after the innermost record, with the key under which the number stands in it.
  for (auto l = levels_.rbegin(); l != levels_.rend(); ++l) {
    if (l->record.empty()) continue;
    failure_ = fmt::format(msg("cannot save: {} “{}” is not a finite number"), l->record, l->key);
    return;
  }
  // With no named record open, the innermost object's last key is used; a number outside any
  // object gets the message without a key.
  for (auto l = levels_.rbegin(); l != levels_.rend(); ++l) {
    if (!l->is_object) continue;
    failure_ = fmt::format(msg("cannot save: “{}” is not a finite number"), l->key);
    return;
  }
  failure_ = msg("cannot save: a number is not finite");
}

void TextWriter::string(std::string_view s) {
  before_value();
  append_quoted(out_, s);
}

namespace {

std::string valid_text(std::string_view s) { return is_valid_utf8(s) ? std::string(s) : to_valid_utf8(s); }

}  // namespace

void ValueBuilder::key(std::string_view k) { pending_key_ = valid_text(k); }

void ValueBuilder::string(std::string_view s) { put(Value(valid_text(s))); }

// The container takes its key along on the stack, because keys written inside it reuse
// `pending_key_`.
void ValueBuilder::begin_object() {
  stack_.push_back({Value(Object()), std::move(pending_key_)});
  // A moved-from string has an unspecified value, so it is emptied explicitly.
  pending_key_.clear();
}

void ValueBuilder::begin_array(std::size_t count_hint) {
  Array a;
  a.reserve(count_hint);
  stack_.push_back({Value(std::move(a)), std::move(pending_key_)});
  pending_key_.clear();
}

// The key saved at the opening is put back first, so `put` files the finished container as it
// would any scalar.
void ValueBuilder::close() {
  Open top = std::move(stack_.back());
  stack_.pop_back();
  pending_key_ = std::move(top.key);
  put(std::move(top.value));
}

// With nothing open the value becomes the root, so `take` has the whole tree only after the
// outermost container is closed.
void ValueBuilder::put(Value v) {
  if (stack_.empty()) {
    root_ = std::move(v);
    return;
  }
  Value& parent = stack_.back().value;
  if (parent.type() == Type::Array) {
    parent.as_array().push_back(std::move(v));
  } else {
    parent.as_object().insert(std::move(pending_key_), std::move(v));
    pending_key_.clear();
  }
}

namespace {

// A parsed value and buffered content are written alike; each object in its own order.
template <class Node>
void write_node(Out& out, const Node& n) {
  switch (n.type()) {
    case Type::Null: out.null(); break;
    case Type::Bool: out.boolean(n.as_bool()); break;
    case Type::Unsigned: out.unsigned_number(n.as_unsigned()); break;
    case Type::Signed: out.signed_number(n.as_signed()); break;
    case Type::Float: out.number(n.as_float()); break;
    case Type::String: out.string(n.as_string()); break;
    case Type::Array:
      if constexpr (std::is_same_v<Node, Value>) {
        // A number list is written from its text, its elements not built.
        if (const std::string* text = n.number_list_text()) {
          // The elements come out one at a time into a single `e`, and each goes through the same
          // switch, so it is written according to its own number type.
          out.begin_array(n.number_list_size());
          NumberListReader reader(*text);
          for (Value e; reader.next(e);) write_node(out, e);
          out.end_array();
          break;
        }
      }
      out.begin_array(n.as_array().size());
      for (const Node& e : n.as_array()) write_node(out, e);
      out.end_array();
      break;
    case Type::Object:
      out.begin_object();
      for (const auto& [k, e] : n.as_object()) {
        out.key(k);
        write_node(out, e);
      }
      out.end_object();
      break;
  }
}

}  // namespace

void write_value(Out& out, const Value& v) { write_node(out, v); }

void write_content(Out& out, const Content& c) { write_node(out, c); }

std::string to_pretty(const Value& v) {
  PrettyWriter w;
  write_value(w, v);
  return w.take();
}

std::string to_compact(const Value& v) {
  CompactWriter w;
  write_value(w, v);
  return w.take();
}

}  // namespace velk::json
