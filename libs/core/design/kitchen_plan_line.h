#pragma once
// One wall's units typed as a line of text ("base-corner sink:800@480x420 drawers") turned into
// the unit list kitchen.run takes.
#include <string_view>

#include "core/json/value.h"
#include "core/util/result.h"

namespace velk {

// Tokens apart by Unicode white space: kind[:width][@WxD] or gap:width. The first bad token's
// message ends the parse.
Result<json::Array> parse_kitchen_units(std::string_view line);

}  // namespace velk
