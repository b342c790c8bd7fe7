#pragma once
// The reader of every number field's typed text: a plain number or a short arithmetic formula
// (600-4, (800-36)/2, W-2*T, 600 mm). Silent: a text that does not evaluate gives nothing and the
// field keeps its number.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

// Longer texts and deeper nesting (brackets and unary signs) give nothing, so no typed or pasted
// text can exhaust the stack or stall the frame.
inline constexpr std::size_t formula_max_text_bytes = 1000;
inline constexpr int formula_max_depth = 100;

// The value of the formula over the current thread's formula variables, or nothing.
std::optional<double> eval_formula(std::string_view text);

// Turns one collected identifier into output text: nothing for the unit word, a variable's value in
// brackets, or failure when no variable has that name. Empties the identifier.
bool resolve_formula_identifier(std::string& identifier, std::string& output);

// Keeps digits, brackets, the four operators and the point; a comma becomes the point, × and ÷ the
// operators, the en and em dashes and the minus sign "-"; everything else is dropped.
std::string normalize_formula_text(std::string_view text);

// The recursive-descent parser over normalised text; both advance `pos`.
struct FormulaCursor {
  std::string_view text;
  std::size_t pos = 0;
  int depth = 0;
};
std::optional<double> parse_formula_expr(FormulaCursor& cursor);
std::optional<double> parse_formula_factor(FormulaCursor& cursor);

}  // namespace velk
