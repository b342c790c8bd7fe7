#pragma once
// `velk check MODEL`: the model check of a project file, one line per finding and the count.
#include <ostream>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

// `args` follow the word "check": the model path first. Prints "Kind: message" per finding,
// translated, then "problems: N"; succeeds whatever the count.
Status run_check_cli(std::span<const std::string> args, std::ostream& out);

}  // namespace velk
