#pragma once
// `velk dump FILE [DEPTH]` prints the value tree of a Bazis file; `velk import FILE [-o OUT]`
// makes an own project file of a model's parts.
#include <ostream>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

// `args` follow the command word: the Bazis file, then an optional depth (an unsigned decimal,
// optionally with a leading "+"; anything else prints the whole tree).
Status run_dump_cli(std::span<const std::string> args, std::ostream& out);

// `args` follow the command word: the model (a Bazis file or a project), then options. The
// project goes to the -o path, else beside the input with the extension "velk"; a project given
// as input is never overwritten by default.
Status run_import_cli(std::span<const std::string> args, std::ostream& out);

}  // namespace velk
