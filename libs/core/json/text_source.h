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
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/key_words.h"
#include "core/json/source.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The reader's steps for the common text are put into their callers whatever their size, so that
// the place in the text stays in a register from one step to the next instead of being stored and
// read back around every call.
#define VELK_JSON_INLINE [[gnu::always_inline]] inline

namespace velk::json {

inline constexpr int nesting_limit = 128;

namespace detail {

inline bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Sixteen bytes at a time where the machine has SSE2 (every x86-64), else eight: the indentation
// of pretty text and the plain runs of strings are most of what is read.
inline constexpr std::uint64_t every_byte(unsigned char b) { return 0x0101010101010101ull * b; }
inline std::uint64_t load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
// The high bit of each byte of `w` that is zero.
inline std::uint64_t zero_bytes(std::uint64_t w) { return (w - every_byte(1)) & ~w & every_byte(0x80); }

// How many bytes from `from` are plain string content: no quote, backslash, control character
// or byte above 0x7F (those go the careful way).
inline std::size_t plain_run(std::string_view text, std::size_t from) {
  std::size_t i = from;
#if defined(__SSE2__)
  while (text.size() - i >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // Bytes compare signed here: below 0x20 are the control characters and those above 0x7F.
    const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                                      _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
    const unsigned marks = static_cast<unsigned>(_mm_movemask_epi8(stop));
    if (marks) return i + static_cast<std::size_t>(std::countr_zero(marks)) - from;
    i += 16;
  }
#endif
  while (text.size() - i >= 8) {
    const std::uint64_t w = load8(text.data() + i);
    const std::uint64_t stop = zero_bytes(w ^ every_byte('"')) | zero_bytes(w ^ every_byte('\\')) |
                               ((w - every_byte(0x20)) & ~w) | w;
    const std::uint64_t marks = stop & every_byte(0x80);
    if (marks) return i + static_cast<std::size_t>(std::countr_zero(marks) / 8) - from;
    i += 8;
  }
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\' || c < 0x20 || c > 0x7F) break;
    ++i;
  }
  return i - from;
}


// A whole number's answer: where it ends, or 0 for -0, which is a double.
VELK_JSON_INLINE std::size_t whole_number(std::uint64_t sig, bool negative, std::size_t end, Number& n) {
  if (!negative) {
    n.kind = Type::Unsigned;
    n.u = sig;
    return end;
  }
  if (sig == 0) return 0;
  n.kind = Type::Signed;
  n.i = -static_cast<std::int64_t>(sig);
  return end;
}

// Most numbers of a file, read in one quick pass: at most 18 digits, whole or with a fraction, no
// exponent, and for a fraction a value made exactly as the general reading below makes it (digits
// and a power of ten both exact doubles). Gives where the number ends, or 0 for any other text,
// which the general reading takes. This one walks the digits one at a time; short_number below
// gives the same in fewer steps.
inline constexpr double tenths[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
inline std::size_t short_number_by_digit(std::string_view text, std::size_t from, Number& n) {
  const char* const s = text.data();
  const std::size_t size = text.size();
  std::size_t i = from;
  const bool negative = i < size && s[i] == '-';
  if (negative) ++i;
  const std::size_t first = i;
  std::uint64_t sig = 0;
  while (i < size && is_digit(s[i])) sig = sig * 10 + static_cast<unsigned>(s[i++] - '0');
  const std::size_t whole = i - first;
  if (whole == 0 || whole > 18 || (whole > 1 && s[first] == '0')) return 0;
  std::size_t fraction = 0;
  if (i < size && s[i] == '.') {
    const std::size_t dot = ++i;
    while (i < size && is_digit(s[i])) sig = sig * 10 + static_cast<unsigned>(s[i++] - '0');
    fraction = i - dot;
    if (fraction == 0 || whole + fraction > 18) return 0;
  }
  if (i < size && (s[i] == 'e' || s[i] == 'E')) return 0;
  if (fraction == 0) return whole_number(sig, negative, i, n);
  if (sig > (std::uint64_t{1} << 53)) return 0;
  n.kind = Type::Float;
  n.d = static_cast<double>(sig) / tenths[fraction];
  if (negative) n.d = -n.d;
  return i;
}

// How many of the eight bytes of `w` (the first the lowest) are decimal digits before the first
// other byte; `values` gets the bytes less '0', so the digits' values.
VELK_JSON_INLINE std::size_t digit_run8(std::uint64_t w, std::uint64_t& values) {
  values = w ^ every_byte('0');
  // A digit's byte is now 0 to 9: nothing in its high half, and adding 6 carries none into it.
  // A carry out of a byte that is no digit reaches only bytes after it.
  const std::uint64_t other = (values & every_byte(0xF0)) | ((values + every_byte(0x06)) & every_byte(0x10));
  return other ? static_cast<std::size_t>(std::countr_zero(other)) / 8 : 8;
}
// The number the first `count` (1 to 8) digit values of `values` write, the first the highest.
VELK_JSON_INLINE std::uint64_t digits_value(std::uint64_t values, std::size_t count) {
  // Moved to the top bytes with zeros below: eight digits with leading zeros, put together in pairs,
  // fours and the eight.
  std::uint64_t v = values << (8 * (8 - count));
  v = (v * 2561) >> 8;
  v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
  return ((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;
}

// short_number_by_digit's answer, with the whole digits and those of a fraction, up to seven of
// each, taken eight bytes at a time where the text has them; the rest by digit.
VELK_JSON_INLINE std::size_t short_number(std::string_view text, std::size_t from, Number& n) {
  if constexpr (std::endian::native != std::endian::little) {
    return short_number_by_digit(text, from, n);
  } else {
    const char* const s = text.data();
    const std::size_t size = text.size();
    std::size_t i = from;
    const bool negative = i < size && s[i] == '-';
    if (negative) ++i;
    if (size - i < 8) return short_number_by_digit(text, from, n);
    std::uint64_t values;
    const std::size_t whole = digit_run8(load8(s + i), values);
    if (whole == 0 || (whole > 1 && s[i] == '0')) return 0;
    if (whole == 8) return short_number_by_digit(text, from, n);
    std::uint64_t sig = digits_value(values, whole);
    i += whole;  // within the eight bytes, so s[i] is there
    if (s[i] == '.') {
      if (size - i - 1 < 8) return short_number_by_digit(text, from, n);
      const std::size_t fraction = digit_run8(load8(s + i + 1), values);
      if (fraction == 0) return 0;
      if (fraction == 8) return short_number_by_digit(text, from, n);
      i += 1 + fraction;  // within the eight bytes after the dot
      if (s[i] == 'e' || s[i] == 'E') return 0;
      // At most fourteen digits: an exact double, as is the power of ten, so the quotient is the
      // nearest double to the text; a fraction of zeros leaves the whole number, exactly so.
      static constexpr std::uint64_t powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
      const std::uint64_t part = digits_value(values, fraction);
      n.kind = Type::Float;
      n.d = part == 0 ? static_cast<double>(sig)
                      : static_cast<double>(sig * powers[fraction] + part) / tenths[fraction];
      if (negative) n.d = -n.d;
      return i;
    }
    if (s[i] == 'e' || s[i] == 'E') return 0;
    return whole_number(sig, negative, i, n);
  }
}

}  // namespace detail

class TextSource final : public Source {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}

  SourceKind kind() const override { return SourceKind::Text; }
  Result<bool> read_bool() override;
  Result<Number> read_number(std::string_view expected) override;
  Result<std::string> read_string(std::string_view expected) override;
  Status read_string_into(std::string& out, std::string_view expected) override;
  VELK_JSON_INLINE Result<bool> read_null() override {
    // `null` or plainly another value inline; the rest, with its messages, the careful way.
    const int c = quick_value_start();
    if (c >= 0 && c != 'n') return false;
    if (c == 'n' && text_.size() - pos_ >= 4 && std::memcmp(text_.data() + pos_, "null", 4) == 0) {
      pos_ += 4;
      return true;
    }
    return read_null_slow();
  }
  Status skip() override;
  Result<Value> read_value() override;
  Result<Content> read_content() override;
  std::string invalid_type_error(std::string_view expected) override;

  // The containers' steps: the common text of a well-formed file inline, anything else (and every
  // message) through the careful reading of the same name, from where the quick one started.
  VELK_JSON_INLINE Result<Shape> begin_record(std::string_view expected) override {
    if (const int c = quick_value_start(); (c == '{' || c == '[') && depth_ + 1 < nesting_limit) {
      open();
      return c == '{' ? Shape::Object : Shape::Array;
    }
    return begin_record_slow(expected);
  }
  VELK_JSON_INLINE Result<std::size_t> begin_array(std::string_view expected) override {
    if (quick_value_start() == '[' && depth_ + 1 < nesting_limit) {
      open();
      return std::size_t{0};
    }
    return begin_array_slow(expected);
  }
  VELK_JSON_INLINE Result<bool> next_element() override {
    const std::size_t at = pos_;
    int c = peek_ws();
    if (c == ']') return false;
    if (first_) {
      if (c >= 0) {
        first_ = false;
        return true;
      }
    } else if (c == ',') {
      ++pos_;
      c = peek_ws();
      if (c >= 0 && c != ']') return true;
    }
    pos_ = at;
    return next_element_slow();
  }
  VELK_JSON_INLINE Status end_array() override { return peek_ws() == ']' ? close() : end_array_slow(); }
  Status begin_map(std::string_view expected) override;
  Result<std::optional<std::string_view>> next_key() override;
  VELK_JSON_INLINE Status end_map() override { return peek_ws() == '}' ? close() : end_map_slow(); }

  Result<Variant> begin_variant(std::span<const std::string_view> names) override;
  Status unit_body() override;
  Status end_variant() override;

  std::string error(std::string message) override { return at(std::move(message), pos_); }
  std::string container_error(std::string message) override;

  // After the document: only white space may follow, else "trailing characters".
  Status finish();
  // Whether a string or key read so far may have held an escape or a byte above 0x7F (it was read
  // the careful way); when not, every string read was plain ASCII, its bytes as written.
  bool met_wide_text() const { return wide_text_; }
  // The first byte of the next value (a pending colon passed over), or -1 where none follows.
  int peek_value() { return quick_value_start(); }
  // Skips the next value, as `skip` does, and gives its text as written.
  Result<std::string_view> skip_text();

  // What the record readers call for each key and value of a file, in the header so that the
  // common text takes no call: each gives what the call of the same name gives.
  // The next key: 1 with the key in `key`, 0 at the object's end (the brace left for `end_map`),
  // -1 where `next_key` has to read it (nothing consumed).
  VELK_JSON_INLINE int quick_next_key(std::string_view& key) {
    const std::size_t at = pos_;
    if (const int quote = quick_key_quote(at); quote <= 0) return quote;
    return quick_key_after_quote(at, key);
  }
  // The same where the key is expected to be `want` (whose words are `words`; a key without
  // quote, backslash, control character or byte above 0x7F): 2 when it is, read without a scan.
  VELK_JSON_INLINE int quick_next_key_is(std::string_view want, const KeyWords& words, std::string_view& key) {
    const std::size_t at = pos_;
    if (const int quote = quick_key_quote(at); quote <= 0) return quote;
    const std::size_t from = pos_ + 1, end = from + want.size();
    if (end < text_.size() && text_[end] == '"') {
      const std::string_view there(text_.data() + from, want.size());
      if (KeyWords(there).same(there, words, want)) {
        key = there;
        pos_ = end + 1;
        first_ = false;
        colon_pending_ = true;
        return 2;
      }
    }
    return quick_key_after_quote(at, key);
  }
  VELK_JSON_INLINE Status read_double(double& v) {
    if (Number n; quick_start_number(n)) {
      v = n.kind == Type::Float ? n.d : n.kind == Type::Unsigned ? static_cast<double>(n.u) : static_cast<double>(n.i);
      return {};
    }
    const Result<Number> n = read_number("f64");
    if (!n) return fail(n.error());
    v = n->as_double();
    return {};
  }
  // A whole number of at most `max` when the text plainly holds one; false (nothing consumed
  // but the colon) for the careful reading to take, with its messages.
  VELK_JSON_INLINE bool quick_unsigned(std::uint64_t max, std::uint64_t& v) {
    const int c = quick_value_start();
    if (c != '-' && !detail::is_digit(c)) return false;
    const std::size_t at = pos_;
    if (Number n; quick_number(n)) {
      if (n.kind == Type::Unsigned && n.u <= max) {
        v = n.u;
        return true;
      }
      pos_ = at;
    }
    return false;
  }
  // A plain string assigned from the text at once, with no string in between; false (nothing
  // consumed) where read_string_into has to read it.
  VELK_JSON_INLINE bool quick_string_into(std::string& out) {
    if (quick_value_start() != '"') return false;
    ++pos_;
    if (std::string_view s; quick_plain_string(s)) {
      assign_plain(out, s);
      return true;
    }
    --pos_;
    return false;
  }
  VELK_JSON_INLINE Status read_string_text(std::string& out) {
    if (quick_string_into(out)) return {};
    return read_string_into(out, "a string");
  }

 private:
  // Skips white space; the next byte or -1 at the end.
  VELK_JSON_INLINE int peek_ws() {
    if (pos_ < text_.size()) {
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c > ' ') return c;
#if defined(__SSE2__)
      // Most often a line break and fewer than sixteen spaces before the next token: one load
      // finds it.
      if (c == '\n' && text_.size() - pos_ > 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + pos_ + 1));
        const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')))) & 0xFFFF;
        if (other) {
          const std::size_t at = pos_ + 1 + static_cast<std::size_t>(std::countr_zero(other));
          if (const unsigned char t = static_cast<unsigned char>(text_[at]); t > ' ') {
            pos_ = at;
            return t;
          }
        }
      }
#endif
    }
    return skip_ws();
  }
  int skip_ws();  // the rest of peek_ws
  int peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }
  std::string at(std::string message, std::size_t offset) const;
  std::string here(std::string_view message) const { return at(std::string(message), pos_); }
  std::string ahead(std::string_view message) const;  // about the next character
  Status colon();                                // the colon after a key, when one is pending
  Result<int> value_start();                     // the pending colon, then the value's first byte
  // The same without messages: the value's first byte, or -1 where value_start would fail or
  // the text ends; a colon missing stays pending.
  VELK_JSON_INLINE int quick_value_start() {
    if (colon_pending_) {
      if (peek_ws() != ':') return -1;
      ++pos_;
      colon_pending_ = false;
      // Pretty text puts one space after a colon: passed over here, without the general skip.
      if (text_.size() - pos_ >= 2 && text_[pos_] == ' ' && static_cast<unsigned char>(text_[pos_ + 1]) > ' ')
        ++pos_;
    }
    return peek_ws();
  }
  // A short number (see short_number) at the value's start, read; false with nothing read but the
  // pending colon.
  VELK_JSON_INLINE bool quick_start_number(Number& n) {
    const int c = quick_value_start();
    return (c == '-' || detail::is_digit(c)) && quick_number(n);
  }
  Status enter();                                // one level of the nesting budget
  // Past the opening bracket of a container within the nesting budget, and past the closing one.
  void open() {
    ++depth_;
    ++pos_;
    first_ = true;
  }
  Status close() {
    ++pos_;
    --depth_;
    first_ = false;
    return {};
  }
  Result<bool> read_null_slow();
  Result<Shape> begin_record_slow(std::string_view expected);
  Result<std::size_t> begin_array_slow(std::string_view expected);
  Result<bool> next_element_slow();
  Status end_array_slow();
  Status end_map_slow();
  Status ident(std::string_view rest);
  Result<Number> number();
  // Most numbers and strings of a file, read without messages: false (nothing read) for any other
  // text, which the careful reading then takes. A plain string has no escape, control character or
  // byte above 0x7F; it is read after its opening quote, the view into the text.
  VELK_JSON_INLINE bool quick_number(Number& n) {
    const std::size_t end = detail::short_number(text_, pos_, n);
    if (end == 0) return false;
    pos_ = end;
    return true;
  }
  // To the opening quote of the next key: 1 there, 0 at the object's end, -1 where the key's
  // start is not plain (back at `at`).
  VELK_JSON_INLINE int quick_key_quote(std::size_t at) {
    int c = peek_ws();
    if (c == '}') return 0;
    if (!first_) {
      if (c != ',') return -1;
      ++pos_;
      c = peek_ws();
    }
    if (c == '"') return 1;
    pos_ = at;
    return -1;
  }
  // A plain key from its opening quote: 1 with it in `key`; else -1, back at `at`.
  VELK_JSON_INLINE int quick_key_after_quote(std::size_t at, std::string_view& key) {
    ++pos_;
    if (quick_plain_string(key)) {
      first_ = false;
      colon_pending_ = true;
      return 1;
    }
    pos_ = at;
    return -1;
  }
  // `out = s` for a string just read from the text: most are short, and a short one is copied as
  // one block of sixteen bytes (the text has them after it) into the room every string has.
  VELK_JSON_INLINE void assign_plain(std::string& out, std::string_view s) {
#if defined(__cpp_lib_string_resize_and_overwrite)
    constexpr std::size_t block = 16;
    if (s.size() < block && static_cast<std::size_t>(text_.data() + text_.size() - s.data()) >= block) {
      out.resize_and_overwrite(block - 1, [&](char* p, std::size_t) {
        std::memcpy(p, s.data(), block);
        return s.size();
      });
      return;
    }
#endif
    out.assign(s);
  }
  VELK_JSON_INLINE bool quick_plain_string(std::string_view& s) {
    const std::size_t run = detail::plain_run(text_, pos_);
    if (pos_ + run >= text_.size() || text_[pos_ + run] != '"') return false;
    s = std::string_view(text_.data() + pos_, run);
    pos_ += run + 1;
    return true;
  }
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
  bool wide_text_ = false;
  // The innermost open container has no element or key read yet. One flag is enough: a container
  // opens only after its parent's element was read past, and once it closes that parent holds
  // an element.
  bool first_ = false;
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

#undef VELK_JSON_INLINE
