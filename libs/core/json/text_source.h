#pragma once
// JSON text, read while it is parsed: the document parser behind `parse` and the source that
// record readers use to read text straight into records (the catalog file).
//
// Syntax errors are the system's own texts ("expected `,` or `]`", "trailing comma",
// "EOF while parsing a string", ...) followed by " at line L column C": the line counted from 1,
// the column in bytes of that line read so far (for errors about the next character, up to and
// including it). Arrays and objects nest at most 127 deep; the 128th level fails with
// "recursion limit exceeded". Numbers keep their kind: non-negative whole numbers that fit are
// u64, negative ones i64, everything else (fractions, exponents, -0, overlong integers) a double.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/source.h"

namespace velk::json {

inline constexpr int nesting_limit = 128;

class TextSource final : public Source {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}

  SourceKind kind() const override { return SourceKind::Text; }
  Result<bool> read_bool() override;
  Result<Number> read_number(std::string_view expected) override;
  Result<std::string> read_string(std::string_view expected) override;
  Status read_string_into(std::string& out, std::string_view expected) override;
  Result<bool> read_null() override;
  Status skip() override;
  Result<Value> read_value() override;
  Result<Content> read_content() override;
  std::string invalid_type_error(std::string_view expected) override;

  Result<Shape> begin_record(std::string_view expected) override;
  Result<std::size_t> begin_array(std::string_view expected) override;
  Result<bool> next_element() override;
  Status end_array() override;
  Status begin_map(std::string_view expected) override;
  Result<std::optional<std::string_view>> next_key() override;
  Status end_map() override;

  Result<Variant> begin_variant(std::span<const std::string_view> names) override;
  Status unit_body() override;
  Status end_variant() override;

  std::string error(std::string message) override { return at(std::move(message), pos_); }
  std::string container_error(std::string message) override;

  // After the document: only white space may follow, else "trailing characters".
  Status finish();
  // The first byte of the next value (a pending colon passed over), or -1 where none follows.
  int peek_value() { return quick_value_start(); }
  // Skips the next value, as `skip` does, and gives its text as written.
  Result<std::string_view> skip_text();

 private:
  // Skips white space; the next byte or -1 at the end.
  int peek_ws() {
    if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ')
      return static_cast<unsigned char>(text_[pos_]);
    return skip_ws();
  }
  int skip_ws();
  int peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }
  std::string at(std::string message, std::size_t offset) const;
  std::string here(std::string_view message) const { return at(std::string(message), pos_); }
  std::string ahead(std::string_view message) const;  // about the next character
  Status colon();                                // the colon after a key, when one is pending
  Result<int> value_start();                     // the pending colon, then the value's first byte
  // The same without messages: the value's first byte, or -1 where value_start would fail or
  // the text ends; a colon missing stays pending.
  int quick_value_start();
  Status enter();                                // one level of the nesting budget
  Status ident(std::string_view rest);
  Result<Number> number();
  // Most numbers and strings of a file, read without messages: false (nothing read) for any other
  // text, which the careful reading then takes. A plain string has no escape, control character or
  // byte above 0x7F; it is read after its opening quote, the view into the text.
  bool quick_number(Number& n);
  bool quick_plain_string(std::string_view& s);
  Status string_into(std::string& out);  // after the opening quote
  Status skip_string();                  // the same checks, nothing copied
  template <bool Keep>
  Status string_body(std::string& out);
  Result<std::string_view> string_view_into(std::string& buf);  // no copy when nothing is escaped
  template <class Node>
  Status parse_into(Node& out);
  // The value tree of well-formed text in one tight pass that gives no messages: false at the
  // first fault, and `read_value` then reads the value again the careful way for its message.
  bool build(Value& out);
  bool build_array(Value& out);
  // The rest of an array whose first elements, from `open`, were numbers only.
  bool build_number_list(std::size_t open, Value& out);
  bool build_object(Value& out);
  Status skip_node();

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool colon_pending_ = false;
  std::vector<bool> first_;  // per open container: no element or key read yet
  std::string scratch_;
  std::string key_;
  // The elements and entries of the containers being parsed, one stack per node type: each
  // container's own go on top and move into a list of exactly their number when it closes, so no
  // list regrows element by element.
  template <class Node>
  std::vector<Node>& item_stack();
  template <class Node>
  std::vector<std::pair<std::string, Node>>& entry_stack();
  std::vector<Value> value_items_;
  // Where an array starts that looked like a number list but is not one: it is built plainly.
  std::size_t plain_array_at_ = std::string_view::npos;
  std::vector<Object::Entry> value_entries_;
  // The quick pass keeps keys as views into the text; the few with escapes are decoded here,
  // where they stay put until the value is built.
  std::vector<Object::ViewEntry> view_entries_;
  std::deque<std::string> decoded_keys_;
  std::vector<Content> content_items_;
  Content::Entries content_entries_;
};

// A whole JSON document: objects sorted by key, the later of two equal keys kept.
Result<Value> parse(std::string_view text);
// A whole JSON document as buffered content: entries in text order, duplicates kept.
Result<Content> parse_content(std::string_view text);

}  // namespace velk::json
