/*
 * Finds options among the arguments and turns their values into numbers. The number and sheet
 * readers both start from option_value. An absent option, or one without a value after it, is a
 * success with an empty result; only a value that cannot be read is an error.
 */
#include "velk/cli_options.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/i18n/bazis_terms.h"
#include "core/i18n/message.h"
#include "core/util/parse_decimal.h"

namespace velk {

std::optional<std::string> option_value(std::span<const std::string> args, std::string_view name) {
  // With fewer than three arguments no option can follow the command and its file, and subspan(2)
  // needs at least two.
  if (args.size() < 3) return std::nullopt;
  auto rest = args.subspan(2);
  auto it = std::ranges::find(rest, name);
  if (it == rest.end() || it + 1 == rest.end()) return std::nullopt;
  return *(it + 1);
}

bool has_switch(std::span<const std::string> args, std::string_view name) {
  return std::ranges::find(args, name) != args.end();
}

Result<std::optional<double>> number_option(std::span<const std::string> args, std::string_view name) {
  auto value = option_value(args, name);
  if (!value) return std::optional<double>();
  std::string text = *value;
  // "1,5" is read as 1.5; the error below still quotes the text as typed.
  std::ranges::replace(text, ',', '.');
  auto number = parse_decimal(text);
  if (!number) return fail(fmt::format(msg("{}: not a number “{}”"), name, *value));
  return std::optional<double>(*number);
}

Result<std::optional<std::pair<double, double>>> sheet_option(std::span<const std::string> args) {
  auto value = option_value(args, "--sheet");
  if (!value) return std::optional<std::pair<double, double>>();
  // The term's text is what Bazis users type for "x".
  const std::string times = lookup_bazis_term("times");
  std::string text;
  std::string_view rest = *value;
  // An empty term would be found at 0 each time without shortening the rest, so the loop would not
  // end.
  for (std::size_t at; !times.empty() && (at = rest.find(times)) != std::string_view::npos;) {
    text.append(rest.substr(0, at));
    text += 'x';
    rest.remove_prefix(at + times.size());
  }
  text.append(rest);
  // "2800x2070" splits at index 4 into 2800 and 2070.
  const std::size_t split = text.find_first_of("x*");
  if (split == std::string::npos) return fail(std::string(msg("--sheet: LENGTHxWIDTH is required")));
  auto length = parse_decimal(std::string_view(text).substr(0, split));
  if (!length) return fail(std::string(msg("--sheet: length")));
  auto width = parse_decimal(std::string_view(text).substr(split + 1));
  if (!width) return fail(std::string(msg("--sheet: width")));
  return std::optional(std::pair{*length, *width});
}

}  // namespace velk
