#pragma once
// The document commands (spec, cut, smeta, raskroy, labels, drawings, pricelist, quote, b3d, obj,
// dxf): the model and the request go to the document server, what comes back is stored.
#include <ostream>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

// `args` start with the command word, then the model path and the options. Summary lines go to
// `out`, the server's warnings to `err`; a result without -o goes to `out` where the kind allows.
Status run_document_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velk
