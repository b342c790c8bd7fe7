#pragma once
// The options of the document commands: a whole argument equal to the option's name, its value
// the argument after its first occurrence (none when it is the last one).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/result.h"

namespace velk {

// Looks from the third argument on (after the command word and its file).
std::optional<std::string> option_value(std::span<const std::string> args, std::string_view name);
bool has_switch(std::span<const std::string> args, std::string_view name);

// A decimal number in which every comma stands for the decimal point; "{name}: not a number “{value}”".
Result<std::optional<double>> number_option(std::span<const std::string> args, std::string_view name);

// LENGTHxWIDTH, "*" or the Cyrillic letter that Bazis users type for "x" between them.
Result<std::optional<std::pair<double, double>>> sheet_option(std::span<const std::string> args);

}  // namespace velk
