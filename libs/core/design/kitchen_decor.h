#pragma once
// The kitchen decor: plinth strips or a socle under the base units on legs, the countertop
// plinth, visor boards over the wall units and a cornice on top of them, laid from the
// KitchenDecor record that kitchen.run keeps, and laid again whenever its units change.
#include <string_view>
#include <vector>

#include "core/design/executor_services.h"
#include "core/io/units/run_records.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Lays the decor on the project (panels and moldings are added) and names what it made. The
// units are measured on the parts as they stand before anything is laid.
Result<LaidDecor> lay_kitchen_decor(Project& project, const KitchenDecor& decor);

// A new molding of the kind ("cornice", "plinth" or "socle") along the path, turned so that its
// profile lies towards `side` (dx, dz), checked like any other molding. Its number.
Result<Id> add_decor_molding(Project& project, std::string_view kind, const RunMolding& run, std::vector<Point> path,
                             const Pair& size, const Pair& side);

}  // namespace velk
