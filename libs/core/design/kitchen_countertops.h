#pragma once
// The countertops of a kitchen run: one piece per stretch of base units, butted or winged at the
// corners of an L or a U, with the units' cut-outs in the piece above them.
#include <optional>
#include <utility>
#include <vector>

#include "core/design/kitchen_run.h"
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The longest piece the countertop's board gives: its sheet length less twice its trim, or less
// 20 without a trim. Unlimited without a countertop or without a material text.
Result<double> countertop_board_length(const Project& project, const json::Value* countertop);

using SideStretches = std::pair<Wall, std::vector<CountertopStretch>>;

struct CountertopPieces {
  std::vector<Id> ids;             // in the order made
  std::vector<WallIds> per_wall;   // the decor's lists; a winged piece is also under its wing's wall
};

// Makes the pieces, numbered from `next` on.
Result<CountertopPieces> make_countertops(Project& project, const json::Value& countertop,
                                          const std::vector<CountertopStretch>& main,
                                          const std::vector<SideStretches>& sides, const Point& origin, double right_x,
                                          Id& next);

}  // namespace velk
