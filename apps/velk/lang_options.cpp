/*
 * Takes the language options out of the caller's argument list, then sets the language from each
 * code found, so later code sees only the other arguments.
 */
#include "velk/lang_options.h"

#include <algorithm>
#include <string_view>

#include "core/i18n/language.h"

namespace velk {

namespace {
constexpr std::string_view option = "--lang";
constexpr std::string_view option_with_value = "--lang=";

bool is_lang_option(const std::string& arg) { return arg == option || arg.starts_with(option_with_value); }
}  // namespace

std::vector<std::string> take_lang_options(std::vector<std::string>& args) {
  std::vector<std::string> codes;
  for (;;) {
    auto it = std::find_if(args.begin(), args.end(), is_lang_option);
    if (it == args.end()) return codes;
    if (it->starts_with(option_with_value)) {
      codes.push_back(it->substr(option_with_value.size()));
      // Erasing invalidates `it`, so the code is copied out first and the search starts afresh.
      args.erase(it);
      continue;
    }
    auto next = std::next(it);
    const bool has_next = next != args.end();
    codes.push_back(has_next && !next->starts_with('-') ? *next : std::string());
    // With `--lang` last, `next` is the end and only the option itself goes.
    args.erase(it, has_next ? std::next(next) : next);
  }
}

void apply_lang_options(std::vector<std::string>& args) {
  for (const std::string& code : take_lang_options(args)) set_language(code);
}

}  // namespace velk
