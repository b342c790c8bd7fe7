/*
 * Evaluates typed arithmetic in three passes. eval_formula first walks the text, gathers runs of
 * letters and has resolve_formula_identifier put a value in the place of each name;
 * normalize_formula_text then reduces the result to digits, brackets, operators and points; last,
 * the parser reads it from expression to term to factor over one shared cursor. Names must be
 * resolved before normalising, which drops letters: an unknown name would otherwise vanish instead
 * of failing. A failure at any depth comes back as an empty optional and ends the evaluation.
 */
#include "app/formula/formula_eval.h"

#include <unicode/uchar.h>
#include <unicode/ucasemap.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "app/formula/formula_vars.h"
#include "core/i18n/bazis_terms.h"
#include "core/util/number_text.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// Goes by the Unicode property, so Cyrillic letters form names as Latin ones do.
bool is_formula_letter(char32_t cp) { return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_ALPHABETIC); }

// Full Unicode lower case, language-neutral (the root locale's rules).
std::string full_lower_case(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  // Opened once for each thread and closed when the thread ends. If it cannot be opened,
  // utf8_to_lower does the work instead.
  thread_local std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status), &ucasemap_close);
  if (!map) return utf8_to_lower(text);
  // Full lower case grows a character to at most three.
  std::string out(text.size() * 3 + 4, '\0');
  // ICU functions return at once when handed a failed status, so it starts clean before the call.
  status = U_ZERO_ERROR;
  const int32_t length = ucasemap_utf8ToLower(map.get(), out.data(), static_cast<int32_t>(out.size()), text.data(),
                                              static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return utf8_to_lower(text);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

bool at_end(const FormulaCursor& c) { return c.pos >= c.text.size(); }
// Reads without a bounds check; callers ask at_end first.
char current(const FormulaCursor& c) { return c.text[c.pos]; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The longest run of digits with at most one point, read as the nearest double.
std::optional<double> parse_formula_number(FormulaCursor& c) {
  const std::size_t start = c.pos;
  bool point = false, digit = false;
  while (!at_end(c)) {
    const char ch = current(c);
    if (is_digit(ch)) {
      digit = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++c.pos;
  }
  // A lone point is no number, while "1." and ".5" are. A second point ends the run: "1.2.3" reads
  // as 1.2, and eval_formula refuses the rest.
  if (!digit) return std::nullopt;
  const std::string_view run = c.text.substr(start, c.pos - start);
  double value = 0;
  const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Out of range with a non-zero whole part is too large; otherwise it is too small for a
    // double and its nearest double is zero.
    const std::string_view whole = run.substr(0, run.find('.'));
    if (whole.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    return 0.0;
  }
  if (error != std::errc() || end != run.data() + run.size()) return std::nullopt;
  return value;
}

// A term: factors joined by "*" and "/", left to right.
std::optional<double> parse_formula_term(FormulaCursor& c) {
  // Works from the left, so 8/2/2 is (8/2)/2 = 2.
  std::optional<double> value = parse_formula_factor(c);
  while (value && !at_end(c) && (current(c) == '*' || current(c) == '/')) {
    const char op = current(c);
    ++c.pos;
    const std::optional<double> right = parse_formula_factor(c);
    if (!right) return std::nullopt;
    if (op == '*') {
      *value *= *right;
    } else {
      // A divisor this close to zero counts as zero. 1/0.000000000001 still gives 1e12; one more
      // zero after the point gives nothing.
      if (std::fabs(*right) < 1e-12) return std::nullopt;
      *value /= *right;
    }
  }
  return value;
}

}  // namespace

std::optional<double> parse_formula_expr(FormulaCursor& c) {
  // Stops at the first character that is no plus or minus without calling it an error: the bracket
  // case needs to find its ")" there, and eval_formula checks that the text is used up.
  std::optional<double> value = parse_formula_term(c);
  while (value && !at_end(c) && (current(c) == '+' || current(c) == '-')) {
    const char op = current(c);
    ++c.pos;
    const std::optional<double> right = parse_formula_term(c);
    if (!right) return std::nullopt;
    *value = op == '+' ? *value + *right : *value - *right;
  }
  return value;
}

std::optional<double> parse_formula_factor(FormulaCursor& c) {
  if (at_end(c) || c.depth >= formula_max_depth) return std::nullopt;
  // Gives the level back on every return, so the depth measures nesting and not length. The number
  // inside takes a level too: 99 brackets around a 7 pass, 100 do not.
  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  } nesting(c.depth);
  const char ch = current(c);
  if (ch == '(') {
    ++c.pos;
    const std::optional<double> inner = parse_formula_expr(c);
    if (!inner || at_end(c) || current(c) != ')') return std::nullopt;
    ++c.pos;
    return inner;
  }
  if (ch == '+' || ch == '-') {
    ++c.pos;
    // A sign takes a factor and not a term, which allows "2*-3" and "--5" and reads "-2*3" as
    // (-2)*3.
    const std::optional<double> operand = parse_formula_factor(c);
    if (!operand) return std::nullopt;
    return ch == '-' ? -*operand : *operand;
  }
  return parse_formula_number(c);
}

bool resolve_formula_identifier(std::string& identifier, std::string& output) {
  // eval_formula calls this at every character that is no letter, mostly with no name collected.
  if (identifier.empty()) return true;
  const std::string lower = full_lower_case(identifier);
  identifier.clear();
  // Looked up once, at first use, and compared as it stands with lower-case text. The unit is
  // tried before the variables, so a variable called mm could not be reached.
  static const std::string unit_word = lookup_bazis_term("unit.mm");
  if (lower == "mm" || (!unit_word.empty() && lower == unit_word)) return true;
  for (const FormulaVar& var : formula_vars()) {
    if (full_lower_case(var.name) == lower || (!var.alias.empty() && full_lower_case(var.alias) == lower)) {
      // The brackets keep a negative value whole, so 2*L with L = -5 becomes 2*(-5). They also
      // keep "2W" from reading as 2600: it becomes 2(600), which the parser does not finish.
      output += '(';
      output += message_number_text(var.value);
      output += ')';
      return true;
    }
  }
  return false;
}

std::string normalize_formula_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char ch = decode_utf8(text, i);
    i += ch.length;
    switch (ch.cp) {
      case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      case '(': case ')': case '*': case '+': case '-': case '.': case '/':
        out += static_cast<char>(ch.cp);
        break;
      // Each comma is a decimal point, never a thousands mark: "1,000" reads as 1.
      case ',': out += '.'; break;
      case U'\u00D7': out += '*'; break;
      case U'\u00F7': out += '/'; break;
      case U'\u2013': case U'\u2014': case U'\u2212': out += '-'; break;
      // Dropping a character joins its neighbours, so "1 000" is 1000 and "2^3" is 23.
      default: break;
    }
  }
  return out;
}

std::optional<double> eval_formula(std::string_view text) {
  if (text.size() > formula_max_text_bytes) return std::nullopt;
  std::string output, identifier;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char ch = decode_utf8(text, i);
    if (ch.valid && is_formula_letter(ch.cp)) {
      identifier.append(text.substr(i, ch.length));
    } else {
      // The name ends here, so its value goes out before the character that ended it.
      if (!resolve_formula_identifier(identifier, output)) return std::nullopt;
      output.append(text.substr(i, ch.length));
    }
    i += ch.length;
  }
  // A name at the very end has no character after it to end it, like the T of "W-2*T".
  if (!resolve_formula_identifier(identifier, output)) return std::nullopt;
  const std::string filtered = normalize_formula_text(output);
  FormulaCursor cursor{filtered};
  const std::optional<double> value = parse_formula_expr(cursor);
  // Text left over, as in "5)" or "(1)(2)", makes the whole formula fail, and so does a result
  // that overflowed to infinity.
  if (!value || cursor.pos != filtered.size() || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace velk
