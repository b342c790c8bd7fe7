#pragma once
// The named sizes a formula may use while an object's editor is drawn: one table per thread, empty
// except while `with_formula_vars` runs an editor.
#include <string>
#include <utility>
#include <vector>

namespace velk {

struct FormulaVar {
  std::string name;         // what the user types: W, H, D, P, T, WZ or L
  std::string alias;        // the Bazis term of the name (Ш for W), used in every language; may be empty
  double value = 0;         // millimetres
  std::string description;  // English, translated when shown
  bool operator==(const FormulaVar&) const = default;
};

// A variable with the alias that the Bazis terms give its name.
FormulaVar formula_var(std::string name, double value, std::string description);

// The current thread's table.
const std::vector<FormulaVar>& formula_vars();
void install_formula_vars(std::vector<FormulaVar> vars);
void clear_formula_vars();

// Runs `editor` with `vars` installed and gives back what it gives; the table is empty again
// afterwards, so fields drawn outside the editor see no variables.
template <class Editor>
decltype(auto) with_formula_vars(std::vector<FormulaVar> vars, Editor&& editor) {
  struct Clear {
    ~Clear() { clear_formula_vars(); }
  };
  install_formula_vars(std::move(vars));
  Clear clear;
  return std::forward<Editor>(editor)();
}

// One line per variable of the table, in order: "W (Ш) — width (600)", the description translated.
std::vector<std::string> describe_formula_vars();

// The hover text of a number field: how to type and drag, and the variables the table offers.
std::string formula_tooltip();

}  // namespace velk
