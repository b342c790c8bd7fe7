/*
 * Holds the variables that formula fields offer, one table per thread, and turns them into text.
 * An editor's set is installed whole, read while the editor draws and then cleared. The tooltip is
 * built from the described lines, so an empty table leaves just its first sentence.
 */
#include "app/formula/formula_vars.h"

#include "core/i18n/bazis_terms.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"

namespace velk {

namespace {
// Only the interface thread draws editors; another thread sees its own, empty, table.
std::vector<FormulaVar>& thread_formula_vars() {
  thread_local std::vector<FormulaVar> vars;
  return vars;
}
}  // namespace

FormulaVar formula_var(std::string name, double value, std::string description) {
  // Looked up before the return statement moves `name` away; the braces there are evaluated left
  // to right.
  std::string alias = lookup_bazis_term("alias." + name);
  return FormulaVar{std::move(name), std::move(alias), value, std::move(description)};
}

// Refers to the live table, so elements read through it are gone after the next install or clear.
const std::vector<FormulaVar>& formula_vars() { return thread_formula_vars(); }

// Replaces the whole table, so two editors' sets are never merged.
void install_formula_vars(std::vector<FormulaVar> vars) { thread_formula_vars() = std::move(vars); }

// Keeps the storage for the next frame's editor.
void clear_formula_vars() { thread_formula_vars().clear(); }

std::vector<std::string> describe_formula_vars() {
  std::vector<std::string> lines;
  for (const FormulaVar& var : formula_vars())
    lines.push_back(var.name + " (" + var.alias + ") \u2014 " + translate(var.description) + " (" +
                    message_number_text(var.value) + ")");
  return lines;
}

std::string formula_tooltip() {
  std::string text = translate(msg("Click to type a number or a formula: 600-4, (800-36)/2. Drag left or right to change."));
  const std::vector<std::string> lines = describe_formula_vars();
  if (lines.empty()) return text;
  text += '\n';
  text += translate(msg("In a formula you can use: "));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += ", ";
    text += lines[i];
  }
  return text;
}

}  // namespace velk
