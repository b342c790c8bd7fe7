/*
 * Reads JSON from a text position by position, either driven call by call by a codec or building a
 * whole Value or Content. Two ways run side by side: quick readings that give up without a
 * message, and careful ones that take the same text again and place the exact error. All of them
 * share pos_, the nesting depth, the flag for a colon still to be read and the flag for a
 * container's first entry. A container must therefore be begun, stepped through and ended in
 * order. Arrays and objects under construction keep their elements on stacks shared by all nesting
 * levels, each level using the part above its own base.
 */
#include "core/json/text_source.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>


#include "core/util/message.h"
#include "core/json/errors.h"
#include "core/json/identifiers.h"
#include "core/json/number_list.h"
#include "core/util/utf8.h"

namespace velk::json {

namespace {

using detail::is_digit;
using detail::short_number;
using detail::plain_run;
using detail::load8;
using detail::every_byte;

// How many spaces (only ' ') follow from `from`.
std::size_t space_run(std::string_view text, std::size_t from) {
  std::size_t i = from;
#if defined(__SSE2__)
  while (text.size() - i >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // Each bit stands for one of the 16 bytes and is set where the byte is no space, so the count
    // of trailing zero bits is the number of spaces before the first other character.
    const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')))) & 0xFFFF;
    if (other) return i + static_cast<std::size_t>(std::countr_zero(other)) - from;
    i += 16;
  }
#endif
  while (text.size() - i >= 8) {
    // A space becomes a zero byte under the exclusive or. The lowest set bit divided by 8 is then
    // the index of the first other character: with three spaces ahead it lies in bits 24 to 31,
    // giving 3. This counts on the first character being the lowest byte of the word.
    const std::uint64_t other = load8(text.data() + i) ^ every_byte(' ');
    if (other) return i + static_cast<std::size_t>(std::countr_zero(other) / 8) - from;
    i += 8;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  return i - from;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether a decimal text too large or too small for a double is too large (else it rounds to 0).
bool overflows(std::string_view num) {
  // The caller already knows that the number does not fit, so the sign of its decimal exponent
  // settles the matter. For `1e400` the first digit has exponent 0 and the sum is 400, too large;
  // for `0.001e-400` it is -3 - 400, too small.
  std::size_t i = num[0] == '-' ? 1 : 0;
  long first = 0;  // decimal exponent of the first non-zero digit
  bool seen = false;
  long int_digits = 0, lead_frac_zeros = 0;
  for (; i < num.size() && is_digit(num[i]); ++i)
    if (seen || num[i] != '0') seen = true, ++int_digits;
  if (i < num.size() && num[i] == '.')
    for (++i; i < num.size() && is_digit(num[i]); ++i) {
      if (seen) continue;
      if (num[i] == '0') ++lead_frac_zeros;
      else seen = true;
    }
  first = int_digits > 0 ? int_digits - 1 : -(lead_frac_zeros + 1);
  long exp = 0;
  if (i < num.size() && (num[i] == 'e' || num[i] == 'E')) {
    ++i;
    bool neg = false;
    if (num[i] == '+' || num[i] == '-') neg = num[i++] == '-';
    // The cap keeps an exponent of many digits from overflowing `long` and does not change the
    // sign of the sum for texts of ordinary length.
    for (; i < num.size(); ++i) exp = std::min(exp * 10 + (num[i] - '0'), 100000000L);
    if (neg) exp = -exp;
  }
  return first + exp > 0;
}


// The first parameter is a null pointer that is never read; its type alone chooses between
// building a Value and a Content. The plain overloads for nullptr win over the templates.
Value make_node(Value*, std::nullptr_t) { return Value(); }
Content make_node(Content*, std::nullptr_t) { return Content(); }
template <class T>
Value make_node(Value*, T v) { return Value(std::move(v)); }
template <class T>
Content make_node(Content*, T v) { return Content(Content::Storage(std::move(v))); }

}  // namespace

std::string TextSource::at(std::string message, std::size_t offset) const {
  return message + position_suffix(text_, offset);
}

// For an error about a character that was looked at but not taken: the position is one past pos_,
// as if it had been read. At the end of the text there is no such character, so the offset is held
// to the length.
std::string TextSource::ahead(std::string_view message) const {
  return at(std::string(message), std::min(text_.size(), pos_ + 1));
}

// Leaves pos_ at the next character that is not whitespace and gives it without taking it, or -1
// at the end. The character goes through unsigned char, so a byte of 0x80 or more cannot come out
// negative and be mistaken for the end.
int TextSource::skip_ws() {
  // Pretty text: a line break, then the next line's indentation (peek_ws takes the short ones).
  const char* const s = text_.data();
  const std::size_t size = text_.size();
  std::size_t i = pos_;
  for (;;) {
    if (i >= size) {
      pos_ = i;
      return -1;
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\n' || c == ' ') {
      // The space after a colon is one; an indentation is a run.
      if (++i < size && s[i] == ' ') i += space_run(text_, i);
    } else if (c == '\t' || c == '\r') {
      ++i;
    } else {
      pos_ = i;
      return c;
    }
  }
}

// next_key leaves the colon unread and only sets the flag; whatever reads the value comes through
// here first. Without a pending colon this does nothing, so values in arrays and at the top level
// take the same way.
Status TextSource::colon() {
  if (!colon_pending_) return {};
  const int c = peek_ws();
  if (c < 0) return fail(ahead(msg("EOF while parsing an object")));
  if (c != ':') return fail(ahead(msg("expected `:`")));
  ++pos_;
  colon_pending_ = false;
  // The one space of pretty text after a colon, as quick_value_start passes it.
  if (text_.size() - pos_ >= 2 && text_[pos_] == ' ' && static_cast<unsigned char>(text_[pos_ + 1]) > ' ') ++pos_;
  return {};
}

Result<int> TextSource::value_start() {
  VELK_TRY(colon());
  const int c = peek_ws();
  if (c < 0) return fail(ahead(msg("EOF while parsing a value")));
  return c;
}

Status TextSource::enter() {
  // Reaching the limit is already an error: with a limit of 128, the container that brings the
  // depth to 128 is refused. The failed level stays counted, which is why read_value restores the
  // depth before it reads again.
  if (++depth_ >= nesting_limit) return fail(ahead(msg("recursion limit exceeded")));
  return {};
}

// Takes the rest of a word whose first letter the caller has passed. A wrong letter is consumed
// before it is compared, so the error stands just behind it. What follows the word is not looked
// at here: in `nullx` the x is refused by the next step.
Status TextSource::ident(std::string_view rest) {
  for (char want : rest) {
    if (pos_ >= text_.size()) return fail(here(msg("EOF while parsing a value")));
    if (text_[pos_++] != want) return fail(here(msg("expected ident")));
  }
  return {};
}

Result<Number> TextSource::number() {
  // When the quick reading declines, the careful one starts at the same pos_, so quick_number must
  // not have moved it.
  if (Number n; quick_number(n)) return n;
  // Read through a local index, which stays in a register; `pos_` is set where the number ends
  // or where an error points.
  const char* const s = text_.data();
  const std::size_t size = text_.size();
  const std::size_t start = pos_;
  std::size_t i = pos_;
  auto next = [&]() -> int { return i < size ? static_cast<unsigned char>(s[i]) : -1; };
  auto here_fail = [&](std::string_view message) {
    pos_ = i;
    return fail(here(message));
  };
  auto ahead_fail = [&](std::string_view message) {
    pos_ = i;
    return fail(ahead(message));
  };
  const bool negative = next() == '-';
  if (negative) ++i;
  int c = next();
  if (c < 0) return here_fail(msg("EOF while parsing a value"));
  // Stepped over before the check, so that the error is placed behind the offending character.
  ++i;
  if (!is_digit(c)) return here_fail(msg("invalid number"));
  // All the digits, fraction included, while they fit: most numbers of a file are then made
  // exactly from them without the general conversion.
  std::uint64_t sig = static_cast<unsigned>(c - '0');
  bool is_float = false;
  bool too_long = false;
  int digits = 1;  // 19 digits always fit; past them each is checked
  // Past 19 digits the test is done before multiplying. With sig 1844674407370955161 a next digit
  // 5 gives exactly the largest 64-bit value and is taken, while a 6 lowers the bound to
  // 1844674407370955160 and sets too_long. That flag is never cleared, and sig is not used once it
  // is set.
  auto add_digit = [&](int digit) {
    const unsigned d = static_cast<unsigned>(digit - '0');
    if (++digits <= 19) sig = sig * 10 + d;
    else if (sig > (std::numeric_limits<std::uint64_t>::max() - d) / 10) too_long = true;
    else sig = sig * 10 + d;
  };
  if (c == '0') {
    // JSON allows no digit after a leading zero, so `01` is refused here rather than read as 1.
    if (is_digit(next())) return ahead_fail(msg("invalid number"));
  } else {
    while (is_digit(c = next())) {
      add_digit(c);
      ++i;
    }
    // An integer beyond 64 bits is no error; it becomes a floating point number through the
    // general conversion below.
    is_float = too_long;
  }
  long fraction_digits = 0;
  if (next() == '.') {
    is_float = true;
    ++i;
    if (!is_digit(next())) return ahead_fail(next() < 0 ? "EOF while parsing a value" : "invalid number");
    while (is_digit(c = next())) {
      // Fraction digits go into the same sig and are counted, so 1.25 is held as 125 with two of
      // them, and the scale takes the point back in.
      if (!too_long) add_digit(c), ++fraction_digits;
      ++i;
    }
  }
  long exponent = 0;
  if (next() == 'e' || next() == 'E') {
    is_float = true;
    ++i;
    bool exponent_negative = false;
    if (next() == '+' || next() == '-') exponent_negative = s[i++] == '-';
    c = next();
    if (c < 0) return here_fail(msg("EOF while parsing a value"));
    ++i;
    if (!is_digit(c)) return here_fail(msg("invalid number"));
    exponent = c - '0';
    while (is_digit(c = next())) {
      // Capped at every step, so even a 32-bit `long` holds the largest product, 1000000009. An
      // exponent that reaches the cap lies far outside the exact powers and goes to the general
      // conversion.
      exponent = std::min(exponent * 10 + (c - '0'), 100000000L);
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  pos_ = i;
  Number n;
  if (!is_float) {
    if (!negative) {
      n.kind = Type::Unsigned;
      n.u = sig;
      return n;
    }
    if (sig != 0 && sig <= (std::uint64_t{1} << 63)) {
      n.kind = Type::Signed;
      // The negation is done unsigned, where it wraps: a sig of 2^63 becomes the lowest i64 value
      // without signed overflow.
      n.i = static_cast<std::int64_t>(0 - sig);
      return n;
    }
    // -0 and negatives below the i64 range are doubles
  }
  n.kind = Type::Float;
  // Digits and a power of ten that are both exact doubles: one rounding, so the nearest double,
  // as the general conversion gives.
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // For `12.5e3` sig is 125, the exponent 3 and the fraction one digit, so the scale is 2 and the
  // result 125 * 100. For `0.1` the scale is -1 and 1 is divided by 10: a division by an exact
  // power, since 0.1 itself is no exact double.
  const long scale = exponent - fraction_digits;
  if (!too_long && sig <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
    const double digits = static_cast<double>(sig);
    n.d = scale < 0 ? digits / powers[-scale] : digits * powers[scale];
    if (negative) n.d = -n.d;
    return n;
  }
  const std::string_view num = text_.substr(start, pos_ - start);
  auto r = std::from_chars(num.data(), num.data() + num.size(), n.d);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves its output alone when the result is out of range, so the value is set
    // here: too large is an error, too small becomes a zero that keeps its sign.
    if (overflows(num)) return fail(here(msg("number out of range")));
    n.d = negative ? -0.0 : 0.0;
  }
  return n;
}

// Reads from just behind the opening quote to past the closing one. With Keep the decoded text is
// appended to `out`; without it `out` is untouched, but every check still runs and fails with the
// same message at the same place.
template <bool Keep>
Status TextSource::string_body(std::string& out) {
  wide_text_ = true;  // the quick readings take plain strings; this one may meet any
  std::size_t run = pos_;
  const std::size_t first = out.size();
  // Skipped, the raw runs are checked one by one: an escape always writes whole characters, so
  // they are well-formed exactly when the string they make is.
  bool valid = true;
  for (;;) {
    while (pos_ < text_.size()) {
      // plain_run may stop at a character that needs no treatment, such as one outside ASCII. That
      // one is stepped over and the run tried again, so only a quote, a backslash, a control
      // character or the end of the text leaves the loop.
      pos_ += plain_run(text_, pos_);
      if (pos_ >= text_.size()) break;
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"' || c == '\\' || c < 0x20) break;
      ++pos_;
    }
    if (pos_ >= text_.size()) return fail(here(msg("EOF while parsing a string")));
    const char c = text_[pos_];
    if constexpr (Keep) out.append(text_.data() + run, pos_ - run);
    else valid = valid && is_valid_utf8(text_.substr(run, pos_ - run));
    if (c == '"') {
      ++pos_;
      // `out` may have held text before this string, so only the part from `first` on is checked.
      // It is checked as a whole, since an escape may stand between two raw runs.
      if constexpr (Keep) valid = is_valid_utf8(std::string_view(out).substr(first));
      if (!valid) return fail(here(msg("invalid unicode code point")));
      return {};
    }
    if (c != '\\') {
      ++pos_;
      return fail(here(msg("control character (\\u0000-\\u001F) found while parsing a string")));
    }
    ++pos_;
    if (pos_ >= text_.size()) return fail(here(msg("EOF while parsing a string")));
    const char e = text_[pos_++];
    switch (e) {
      case '"': if constexpr (Keep) out += '"'; break;
      case '\\': if constexpr (Keep) out += '\\'; break;
      case '/': if constexpr (Keep) out += '/'; break;
      case 'b': if constexpr (Keep) out += '\b'; break;
      case 'f': if constexpr (Keep) out += '\f'; break;
      case 'n': if constexpr (Keep) out += '\n'; break;
      case 'r': if constexpr (Keep) out += '\r'; break;
      case 't': if constexpr (Keep) out += '\t'; break;
      case 'u': {
        auto hex4 = [&]() -> Result<unsigned> {
          if (text_.size() - pos_ < 4) {
            // With fewer than four characters left, the error is placed at the end of the text,
            // not at the escape.
            pos_ = text_.size();
            return fail(here(msg("EOF while parsing a string")));
          }
          unsigned v = 0;
          bool ok = true;
          for (int k = 0; k < 4; ++k) {
            const int h = hex_digit(text_[pos_ + static_cast<std::size_t>(k)]);
            ok = ok && h >= 0;
            v = v * 16 + static_cast<unsigned>(h < 0 ? 0 : h);
          }
          // All four characters are consumed before a bad one is reported, so the position is
          // behind the whole escape whichever digit is wrong.
          pos_ += 4;
          if (!ok) return fail(here(msg("invalid escape")));
          return v;
        };
        unsigned cp = VELK_TRY(hex4());
        if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(here(msg("lone leading surrogate in hex escape")));
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          for (char want : {'\\', 'u'}) {
            if (pos_ >= text_.size()) return fail(here(msg("EOF while parsing a string")));
            if (text_[pos_++] != want) return fail(here(msg("unexpected end of hex escape")));
          }
          const unsigned low = VELK_TRY(hex4());
          if (low < 0xDC00 || low > 0xDFFF) return fail(here(msg("lone leading surrogate in hex escape")));
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        if constexpr (Keep) append_utf8(out, cp);
        break;
      }
      default: return fail(here(msg("invalid escape")));
    }
    // The next raw run starts behind the escape; otherwise the escape's own characters would be
    // copied too.
    run = pos_;
  }
}

Status TextSource::string_into(std::string& out) { return string_body<true>(out); }

Status TextSource::skip_string() {
  // Stays empty, as the reading without Keep appends nothing; it only fills the parameter.
  std::string none;
  return string_body<false>(none);
}

// Gives a view of the text where the string stands there as it is, and of `buf` where it had to be
// decoded. The caller must therefore be done with the view before `buf` is used again.
Result<std::string_view> TextSource::string_view_into(std::string& buf) {
  // Fast path: nothing escaped, the text itself holds the string.
  const std::size_t start = pos_;
  // The characters passed here are not looked at for `ascii`, so plain_run must stop before any
  // byte of 0x80 or more.
  std::size_t i = pos_ + plain_run(text_, pos_);
  bool ascii = true;
  while (i < text_.size()) {
    const unsigned char c = static_cast<unsigned char>(text_[i]);
    if (c == '"' || c == '\\' || c < 0x20) break;
    ascii = ascii && c < 0x80;
    ++i;
  }
  if (i < text_.size() && text_[i] == '"') {
    pos_ = i + 1;
    const std::string_view s = text_.substr(start, i - start);
    if (!ascii) {
      wide_text_ = true;
      if (!is_valid_utf8(s)) return fail(here(msg("invalid unicode code point")));
    }
    return s;
  }
  // pos_ has not moved since the start, so the general reading begins again at the string's first
  // character and also finds the error, if there is one.
  buf.clear();
  VELK_TRY(string_into(buf));
  return std::string_view(buf);
}

std::string TextSource::invalid_type_error(std::string_view expected) {
  auto c = value_start();
  // Broken JSON takes precedence: where the value itself cannot be read, its syntax error is
  // returned in place of the type message. The same holds for the words, strings and numbers
  // below.
  if (!c) return c.error();
  std::string found;
  switch (*c) {
    case 'n':
    case 't':
    case 'f': {
      ++pos_;
      const std::string_view rest = *c == 'n' ? "ull" : *c == 't' ? "rue" : "alse";
      if (auto s = ident(rest); !s) return s.error();
      found = *c == 'n' ? "null" : *c == 't' ? "boolean `true`" : "boolean `false`";
      break;
    }
    case '"': {
      ++pos_;
      scratch_.clear();
      if (auto s = string_into(scratch_); !s) return s.error();
      found = found_string(scratch_);
      break;
    }
    // A container is named by its bracket alone and not read; pos_ stays in front of it, and so
    // does the error.
    case '[': found = "sequence"; break;
    case '{': found = "map"; break;
    default:
      if (*c != '-' && !is_digit(*c)) return ahead(msg("expected value"));
      auto n = number();
      if (!n) return n.error();
      found = n->found();
  }
  return here(invalid_type(found, expected));
}

Result<bool> TextSource::read_bool() {
  const int c = VELK_TRY(value_start());
  if (c == 't' || c == 'f') {
    ++pos_;
    VELK_TRY(ident(c == 't' ? "rue" : "alse"));
    return c == 't';
  }
  return fail(invalid_type_error("a boolean"));
}

Result<Number> TextSource::read_number(std::string_view expected) {
  // One result, returned on every path, so that the number is written straight into the
  // caller's and read there field by field: a copy would load it wider than it was stored.
  Result<Number> out{std::in_place};
  // The short numbers of a file without the careful reading's steps; anything else takes them.
  if (const int c = quick_value_start(); (c == '-' || is_digit(c)) && quick_number(*out)) return out;
  if (auto c = value_start(); !c) out = std::unexpected(std::move(c).error());
  else if (*c == '-' || is_digit(*c)) out = number();
  else out = fail(invalid_type_error(expected));
  return out;
}

Status TextSource::read_string_into(std::string& out, std::string_view expected) {
  if (quick_string_into(out)) return {};
  // VELK_TRY leaves the function before the assignment, so a failed careful reading does not touch
  // `out`.
  out = VELK_TRY(read_string(expected));
  return {};
}

Result<std::string> TextSource::read_string(std::string_view expected) {
  if (quick_value_start() == '"') {
    ++pos_;
    if (std::string_view s; quick_plain_string(s)) return std::string(s);
    // Back onto the quote, so that value_start below finds the string again and the general
    // reading takes it from its beginning.
    --pos_;
  }
  const int c = VELK_TRY(value_start());
  if (c != '"') return fail(invalid_type_error(expected));
  ++pos_;
  std::string s;
  VELK_TRY(string_into(s));
  return s;
}

Result<bool> TextSource::read_null_slow() {
  VELK_TRY(colon());
  // Anything else, the end of the text included, is no error here but a plain false; the read that
  // follows reports it. The colon has been taken by then, and its flag is cleared, so that read
  // does not expect it again.
  if (peek_ws() != 'n') return false;
  ++pos_;
  VELK_TRY(ident("ull"));
  return true;
}

template <class Node>
std::vector<Node>& TextSource::item_stack() {
  if constexpr (std::is_same_v<Node, Value>) return value_items_;
  else return content_items_;
}

template <class Node>
std::vector<std::pair<std::string, Node>>& TextSource::entry_stack() {
  if constexpr (std::is_same_v<Node, Value>) return value_entries_;
  else return content_entries_;
}

// Builds a Value or a Content with full error messages. It is the only way for Content, and the
// second try for a Value that the quick build gave up on.
template <class Node>
Status TextSource::parse_into(Node& out) {
  Node* tag = nullptr;
  const int c = VELK_TRY(value_start());
  switch (c) {
    case 'n': ++pos_; VELK_TRY(ident("ull")); out = make_node(tag, nullptr); return {};
    case 't': ++pos_; VELK_TRY(ident("rue")); out = make_node(tag, true); return {};
    case 'f': ++pos_; VELK_TRY(ident("alse")); out = make_node(tag, false); return {};
    case '"': {
      ++pos_;
      std::string s;
      VELK_TRY(string_into(s));
      out = make_node(tag, std::move(s));
      return {};
    }
    case '[': {
      VELK_TRY(begin_array("a sequence"));
      // An element parsed on top of the stack may grow it, so each is parsed into a node of its
      // own and then moved on.
      std::vector<Node>& stack = item_stack<Node>();
      // What lies below `base` belongs to arrays still open further out. For `[1,[2,3]]` the inner
      // array starts at base 1, moves 2 and 3 out and cuts the stack back to 1, and then the outer
      // one pushes the finished list.
      const std::size_t base = stack.size();
      while (VELK_TRY(next_element())) {
        Node element;
        VELK_TRY(parse_into(element));
        stack.push_back(std::move(element));
      }
      VELK_TRY(end_array());
      using List = std::conditional_t<std::is_same_v<Node, Value>, Array, Content::Items>;
      List items(std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(base)),
                 std::make_move_iterator(stack.end()));
      stack.resize(base);
      out = make_node(tag, std::move(items));
      return {};
    }
    case '{': {
      VELK_TRY(begin_map("a map"));
      auto& stack = entry_stack<Node>();
      const std::size_t base = stack.size();
      while (auto k = VELK_TRY(next_key())) {
        // Copied at once: the view may point into key_, which the keys of a nested object
        // overwrite.
        std::string key(*k);
        Node element;
        VELK_TRY(parse_into(element));
        stack.emplace_back(std::move(key), std::move(element));
      }
      VELK_TRY(end_map());
      std::vector<std::pair<std::string, Node>> entries(
          std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(base)), std::make_move_iterator(stack.end()));
      stack.resize(base);
      // Only the Value form goes through from_unsorted, which makes the keys sorted and unique.
      // Content keeps its entries in text order with duplicates.
      if constexpr (std::is_same_v<Node, Value>)
        out = Value(Object::from_unsorted(std::move(entries)));
      else
        out = make_node(tag, std::move(entries));
      return {};
    }
    default: {
      if (c != '-' && !is_digit(c)) return fail(ahead(msg("expected value")));
      const Number n = VELK_TRY(number());
      if (n.kind == Type::Unsigned) out = make_node(tag, n.u);
      else if (n.kind == Type::Signed) out = make_node(tag, n.i);
      else out = make_node(tag, n.d);
      return {};
    }
  }
}

// Follows the same grammar as parse_into and fails with the same messages, but keeps nothing. The
// recursion is bounded because begin_array and begin_map count each level.
Status TextSource::skip_node() {
  const int c = VELK_TRY(value_start());
  switch (c) {
    case 'n': ++pos_; return ident("ull");
    case 't': ++pos_; return ident("rue");
    case 'f': ++pos_; return ident("alse");
    case '"': ++pos_; return skip_string();
    case '[':
      VELK_TRY(begin_array("a sequence"));
      while (VELK_TRY(next_element())) VELK_TRY(skip_node());
      return end_array();
    case '{':
      VELK_TRY(begin_map("a map"));
      while (VELK_TRY(next_key())) VELK_TRY(skip_node());
      return end_map();
    default:
      if (c != '-' && !is_digit(c)) return fail(ahead(msg("expected value")));
      VELK_TRY(number());
      return {};
  }
}

// The quick way to a Value. A false carries no message and leaves pos_, the depth and the stacks
// wherever the fault was met, so only read_value, which restores them, may start it.
bool TextSource::build(Value& out) {
  const int c = peek_ws();
  switch (c) {
    case 'n':
    case 't':
    case 'f': {
      const std::string_view word = c == 'n' ? "null" : c == 't' ? "true" : "false";
      if (text_.substr(pos_, word.size()) != word) return false;
      pos_ += word.size();
      out = c == 'n' ? Value() : Value(c == 't');
      return true;
    }
    case '"': {
      ++pos_;
      if (std::string_view plain; quick_plain_string(plain)) {
        out = Value(plain);
        return true;
      }
      std::string s;
      if (!string_into(s)) return false;
      out = Value(std::move(s));
      return true;
    }
    case '[': return build_array(out);
    case '{': return build_object(out);
    default: {
      // The end of the text arrives here as -1 and is refused along with every other character
      // that starts no value.
      if (c != '-' && !is_digit(c)) return false;
      Number n;
      if (!quick_number(n)) {
        const auto general = number();
        if (!general) return false;
        n = *general;
      }
      if (n.kind == Type::Unsigned) out = Value(n.u);
      else if (n.kind == Type::Signed) out = Value(n.i);
      else out = Value(n.d);
      return true;
    }
  }
}

bool TextSource::build_array(Value& out) {
  const std::size_t open = pos_;
  ++pos_;
  if (++depth_ >= nesting_limit) return false;
  std::vector<Value>& stack = value_items_;
  const std::size_t base = stack.size();
  // An array that build_number_list gave up on is marked by its position, and this keeps it from
  // being tried as a number list again without end. The mark is read before the elements, as an
  // inner array may set it anew.
  bool numbers = open != plain_array_at_;
  int c = peek_ws();
  if (c != ']') {
    for (;;) {
      // An element parsed on top of the stack may grow it, so each is parsed on its own first.
      Value element;
      if (!build(element)) return false;
      numbers = numbers && element.is_number();
      stack.push_back(std::move(element));
      // Once this many elements have come and all were numbers, the values built so far are
      // dropped and the rest is only checked, since the list will keep its text instead.
      if (numbers && stack.size() - base == number_list_min_count) {
        stack.resize(base);
        return build_number_list(open, out);
      }
      c = peek_ws();
      if (c == ']') break;
      if (c != ',') return false;
      ++pos_;
    }
  }
  ++pos_;
  --depth_;
  out = Value(Array(std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(base)),
                    std::make_move_iterator(stack.end())));
  stack.resize(base);
  return true;
}

// Continues right behind the last number counted by build_array, with the array's level still
// open. From there the numbers are checked and counted but not stored.
bool TextSource::build_number_list(std::size_t open, Value& out) {
  std::size_t count = number_list_min_count;
  for (int c = peek_ws(); c != ']'; c = peek_ws()) {
    if (c != ',') return false;
    ++pos_;
    c = peek_ws();
    if (c != '-' && !is_digit(c)) {
      // Not numbers only after all: the array is built again from its start, element by element.
      pos_ = open;
      // build_array counts the level again, so it is taken back first. A trailing comma also comes
      // this way, and the second build then fails on the `]`.
      --depth_;
      plain_array_at_ = open;
      return build_array(out);
    }
    if (Number n; !quick_number(n) && !number()) return false;
    ++count;
  }
  ++pos_;
  --depth_;
  // The list is kept as it is written, from bracket to bracket, together with its count.
  out = Value::number_list(std::string(text_.substr(open, pos_ - open)), count);
  return true;
}

bool TextSource::build_object(Value& out) {
  ++pos_;
  if (++depth_ >= nesting_limit) return false;
  std::vector<Object::ViewEntry>& stack = view_entries_;
  const std::size_t base = stack.size();
  int c = peek_ws();
  if (c != '}') {
    for (;;) {
      if (c != '"') return false;
      ++pos_;
      std::string_view key;
      if (!quick_plain_string(key)) {
        // The entries hold views of these decoded keys, so decoded_keys_ must keep its strings in
        // place as it grows. They are cleared only by read_value, once the whole value is built.
        if (!string_into(decoded_keys_.emplace_back())) return false;
        key = decoded_keys_.back();
      }
      if (peek_ws() != ':') return false;
      ++pos_;
      // The value is parsed on its own first: the stack may grow meanwhile.
      Value element;
      if (!build(element)) return false;
      stack.emplace_back(key, std::move(element));
      c = peek_ws();
      if (c == '}') break;
      if (c != ',') return false;
      ++pos_;
      // A `}` after a comma is not accepted as the end: the loop starts again and finds no quote.
      c = peek_ws();
    }
  }
  ++pos_;
  --depth_;
  out = Value(Object::take_unsorted(std::span(stack).subspan(base)));
  stack.resize(base);
  return true;
}

Status TextSource::skip() { return skip_node(); }

Result<std::string_view> TextSource::skip_text() {
  // Takes the pending colon and the whitespace first, so the result begins with the value's own
  // first character: for `"a": [1, 2 ]` it is `[1, 2 ]`.
  VELK_TRY(value_start());
  const std::size_t start = pos_;
  VELK_TRY(skip_node());
  return text_.substr(start, pos_ - start);
}

// Tries the quick build first and keeps what is needed to undo it. Well-formed text is thus read
// once, and only text the build refused is read a second time.
Result<Value> TextSource::read_value() {
  const std::size_t start = pos_;
  const int depth = depth_;
  const bool colon = colon_pending_;
  const std::size_t items = value_items_.size(), entries = view_entries_.size();
  Value v;
  // A missing colon is not reported here: the flag stays set, the build is not started, and the
  // careful reading gives the message.
  if (colon && peek_ws() == ':') ++pos_, colon_pending_ = false;
  const bool built = !colon_pending_ && build(v);
  decoded_keys_.clear();
  if (built) return v;
  // Faulty text: read again from the start of the value, the careful way, for the message.
  pos_ = start;
  depth_ = depth;
  colon_pending_ = colon;
  // Elements left by the broken build are cut off, while those that were on the stacks before this
  // call stay.
  value_items_.resize(items);
  view_entries_.resize(entries);
  VELK_TRY(parse_into(v));
  return v;
}

Result<Content> TextSource::read_content() {
  Content c;
  VELK_TRY(parse_into(c));
  return c;
}

Result<Shape> TextSource::begin_record_slow(std::string_view expected) {
  const int c = VELK_TRY(value_start());
  if (c != '{' && c != '[') return fail(invalid_type_error(expected));
  // Entered before the bracket is passed, so that an error for nesting too deep points at the
  // bracket itself.
  VELK_TRY(enter());
  ++pos_;
  first_ = true;
  return c == '{' ? Shape::Object : Shape::Array;
}

Result<std::size_t> TextSource::begin_array_slow(std::string_view expected) {
  const int c = VELK_TRY(value_start());
  if (c != '[') return fail(invalid_type_error(expected));
  VELK_TRY(enter());
  ++pos_;
  first_ = true;
  // The number of elements is not known before they are read, so the hint is 0.
  return std::size_t{0};
}

// Says whether an element follows and takes the comma before it, but leaves the closing bracket
// for end_array. The caller must read or skip the element before asking again.
Result<bool> TextSource::next_element_slow() {
  int c = peek_ws();
  if (c == ']') return false;
  if (c < 0) return fail(ahead(msg("EOF while parsing a list")));
  if (first_) {
    first_ = false;
  } else {
    if (c != ',') return fail(ahead(msg("expected `,` or `]`")));
    ++pos_;
    c = peek_ws();
  }
  // An empty array has returned above, so a bracket found here can only follow a comma, as in
  // `[1,]`.
  if (c == ']') return fail(ahead(msg("trailing comma")));
  if (c < 0) return fail(ahead(msg("EOF while parsing a value")));
  return true;
}

Status TextSource::end_array_slow() {
  const int c = peek_ws();
  if (c == ']') {
    ++pos_;
    --depth_;
    // One flag serves all levels: a container that has just closed was itself an entry of the one
    // around it, so the outer one must now see a comma or its end.
    first_ = false;
    return {};
  }
  if (c == ',') {
    ++pos_;
    // A codec that wants two elements of `[1,2,3]` stops in front of the second comma and gets
    // "trailing characters"; for `[1,2,]` the fault is the comma itself.
    return fail(ahead(peek_ws() == ']' ? "trailing comma" : "trailing characters"));
  }
  if (c < 0) return fail(ahead(msg("EOF while parsing a list")));
  return fail(ahead(msg("trailing characters")));
}

Status TextSource::begin_map(std::string_view expected) {
  const int c = VELK_TRY(value_start());
  if (c != '{') return fail(invalid_type_error(expected));
  VELK_TRY(enter());
  ++pos_;
  first_ = true;
  return {};
}

// Gives none at the closing brace without taking it; end_map does that. A value must be read or
// skipped after each key, or the next call meets the colon where it expects a comma.
Result<std::optional<std::string_view>> TextSource::next_key() {
  int c = peek_ws();
  if (c == '}') return std::optional<std::string_view>();
  if (c < 0) return fail(ahead(msg("EOF while parsing an object")));
  if (first_) {
    first_ = false;
  } else {
    if (c != ',') return fail(ahead(msg("expected `,` or `}`")));
    ++pos_;
    c = peek_ws();
  }
  if (c == '}') return fail(ahead(msg("trailing comma")));
  if (c < 0) return fail(ahead(msg("EOF while parsing a value")));
  if (c != '"') return fail(ahead(msg("key must be a string")));
  ++pos_;
  // Most keys are plain: taken from the text without the general reading's result.
  std::string_view k;
  // A key with escapes is decoded into key_, which the next such key or variant name reuses, so
  // the view must not be kept.
  if (!quick_plain_string(k)) k = VELK_TRY(string_view_into(key_));
  colon_pending_ = true;
  return std::optional<std::string_view>(k);
}

Status TextSource::end_map_slow() {
  const int c = peek_ws();
  if (c == '}') {
    ++pos_;
    --depth_;
    first_ = false;
    return {};
  }
  if (c == ',') return fail(ahead(msg("trailing comma")));
  if (c < 0) return fail(ahead(msg("EOF while parsing an object")));
  return fail(ahead(msg("trailing characters")));
}

// A bare string is a name without a body and is complete here. In the object form the level is
// entered and the colon taken, so the caller must read a body and then call end_variant to give
// the level back.
Result<Variant> TextSource::begin_variant(std::span<const std::string_view> names) {
  const int c = VELK_TRY(value_start());
  if (c == '"') {
    ++pos_;
    const std::string_view name = VELK_TRY(string_view_into(key_));
    auto i = match_variant(name, names);
    if (!i) return fail(here(unknown_variant(name, names)));
    return Variant{*i, false};
  }
  if (c != '{') return fail(ahead(msg("expected value")));
  VELK_TRY(enter());
  ++pos_;
  int k = peek_ws();
  if (k < 0) return fail(ahead(msg("EOF while parsing an object")));
  if (k == '}') return fail(ahead(msg("expected value")));
  if (k != '"') return fail(ahead(msg("key must be a string")));
  ++pos_;
  const std::string_view name = VELK_TRY(string_view_into(key_));
  auto i = match_variant(name, names);
  if (!i) return fail(here(unknown_variant(name, names)));
  k = peek_ws();
  if (k < 0) return fail(ahead(msg("EOF while parsing an object")));
  if (k != ':') return fail(ahead(msg("expected `:`")));
  // Taken at once instead of being left pending as after next_key, which is why unit_body can look
  // straight at the value.
  ++pos_;
  return Variant{*i, true};
}

Status TextSource::unit_body() {
  const int c = peek_ws();
  if (c < 0) return fail(ahead(msg("EOF while parsing a value")));
  if (c == 'n') {
    ++pos_;
    return ident("ull");
  }
  return fail(invalid_type_error("unit"));
}

Status TextSource::end_variant() {
  const int c = peek_ws();
  if (c == '}') {
    ++pos_;
    --depth_;
    return {};
  }
  if (c < 0) return fail(here(msg("EOF while parsing an object")));
  // A second key lands here too: `{"a":1,"b":2}` is refused at the comma, as the object may hold
  // one name only.
  return fail(here(msg("expected value")));
}

std::string TextSource::container_error(std::string message) {
  const int c = peek_ws();
  // Steps over the closing bracket, if the reading stopped at one, so that the error is placed
  // behind the container. Nothing is closed by this: the depth stays, and the call serves only to
  // word a failure.
  if (c == '}' || c == ']') ++pos_;
  return here(std::move(message));
}

Status TextSource::finish() {
  // Whitespace may follow the value, but nothing else. Without this call `1 2` would pass as 1.
  if (peek_ws() >= 0) return fail(ahead(msg("trailing characters")));
  return {};
}

Result<Value> parse(std::string_view text) {
  TextSource src(text);
  Value v = VELK_TRY(src.read_value());
  VELK_TRY(src.finish());
  return v;
}

Result<Content> parse_content(std::string_view text) {
  TextSource src(text);
  Content c = VELK_TRY(src.read_content());
  VELK_TRY(src.finish());
  return c;
}

}  // namespace velk::json
