#pragma once
// The three outputs records are written into: pretty text (project and catalog files), compact
// text (the command executor's before/after comparison) and a JSON value (commands, scripts,
// MCP). Record writers talk to the abstract `Out`, so one writer serves all three forms.
//
// Pretty text: two-space indentation, a line feed before every key and list element (after a
// comma for all but the first), ": " after a key, the closer on its own line at the opener's
// indentation, empty containers as their two brackets, nothing around the document. Compact text:
// the same with no whitespace at all. Value: objects sorted by key, so declaration order is lost.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value.h"

namespace velk::json {

class Out {
 public:
  virtual ~Out() = default;
  virtual void begin_object() = 0;
  virtual void key(std::string_view k) = 0;  // the next value belongs to this key
  virtual void end_object() = 0;
  virtual void begin_array(std::size_t count_hint) = 0;
  virtual void end_array() = 0;
  virtual void null() = 0;
  virtual void boolean(bool b) = 0;
  virtual void unsigned_number(std::uint64_t u) = 0;
  virtual void signed_number(std::int64_t i) = 0;
  virtual void number(double d) = 0;  // non-finite: null
  virtual void string(std::string_view s) = 0;
  // The next object is the record `name` (write_record says so), for outputs whose errors name it.
  virtual void record(std::string_view /*name*/) {}
  // Records with a table written as the arrays of their fields, every field by position: a form
  // that every source reads and no file holds, written by tests to check the readers.
  virtual bool records_as_arrays() const { return false; }
};

// Appends a JSON string: " and \ escaped, \b \t \n \f \r, other controls as \u00xx; all else as
// its bytes (slash, DEL and non-ASCII included), except that bytes that are not well-formed UTF-8
// are written as U+FFFD (one per maximal ill-formed run), so every written file reads back.
void append_quoted(std::string& out, std::string_view s);

// The two text outputs share one implementation: they differ only in whitespace.
class TextWriter : public Out {
 public:

  void begin_object() override { open('{'); }
  void key(std::string_view k) override;
  void end_object() override { close('}'); }
  void begin_array(std::size_t) override { open('['); }
  void end_array() override { close(']'); }
  void null() override;
  void boolean(bool b) override;
  void unsigned_number(std::uint64_t u) override;
  void signed_number(std::int64_t i) override;
  void number(double d) override;
  void string(std::string_view s) override;

  void record(std::string_view name) override { next_record_ = name; }

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }
  // With the finite check on: the first number that is not finite, as a message naming the
  // innermost record and its key ("cannot save: Cabinet “width” is not a finite number").
  const std::optional<std::string>& failure() const { return failure_; }

 protected:
  explicit TextWriter(bool pretty, bool check_finite = false) : pretty_(pretty), check_finite_(check_finite) {}

 private:
  void open(char c);
  void close(char c);
  void before_value();  // separator and indentation for a list element
  void newline_indent();

  void refuse_non_finite();

  bool pretty_;
  bool check_finite_;
  std::string out_;
  struct Level {
    bool is_object;
    bool has_value = false;
    std::string_view record;  // the record this object is, when known
    std::string key;          // the last key, kept only for the finite check
  };
  std::string_view next_record_;
  std::optional<std::string> failure_;
  std::vector<Level> levels_;
  bool after_key_ = false;  // a key was just written; its value follows on the same line
};

// Pretty text: the project and catalog files.
class PrettyWriter final : public TextWriter {
 public:
  PrettyWriter() : TextWriter(true) {}
};

// Pretty text that notes the first number that is not finite (see `failure`): a file that holds
// null where a number belongs would not load again, so the files are written through this one.
class CheckedPrettyWriter final : public TextWriter {
 public:
  CheckedPrettyWriter() : TextWriter(true, true) {}
};

// Compact text: the command executor's comparison of records before and after a command.
class CompactWriter final : public TextWriter {
 public:
  CompactWriter() : TextWriter(false) {}
};

class ValueBuilder final : public Out {
 public:
  ValueBuilder() = default;
  // With records as arrays: the array form of records, for tests of the readers.
  explicit ValueBuilder(bool records_as_arrays) : records_as_arrays_(records_as_arrays) {}

  void begin_object() override;
  void key(std::string_view k) override;
  void end_object() override { close(); }
  void begin_array(std::size_t count_hint) override;
  void end_array() override { close(); }
  void null() override { put(Value()); }
  void boolean(bool b) override { put(Value(b)); }
  void unsigned_number(std::uint64_t u) override { put(Value(u)); }
  void signed_number(std::int64_t i) override { put(Value(i)); }
  void number(double d) override { put(Value(d)); }
  void string(std::string_view s) override;  // ill-formed UTF-8 as U+FFFD, as in the text outputs
  bool records_as_arrays() const override { return records_as_arrays_; }

  Value take() { return std::move(root_); }

 private:
  bool records_as_arrays_ = false;
  void put(Value v);
  void close();
  struct Open {
    Value value;
    std::string key;  // the key it goes under in its parent object
  };
  std::vector<Open> stack_;
  std::string pending_key_;
  Value root_;
};

// Writes a JSON value (keys in their sorted order) into an output.
void write_value(Out& out, const Value& v);
// Writes buffered content, its entries in stored order.
void write_content(Out& out, const Content& c);
std::string to_pretty(const Value& v);
std::string to_compact(const Value& v);

}  // namespace velk::json
