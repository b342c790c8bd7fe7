#pragma once
// What the executor compares around a command: a detached copy of the project, the pricing, and
// the texts of the units under the kitchen decor.
#include <string>
#include <vector>

#include "core/model/kitchen_decor.h"
#include "core/model/pricing.h"
#include "core/model/project.h"

namespace velk {

// A copy that shares nothing with its source (records are values, raw decor JSON included).
Project copy_project(const Project& p);

// Field by field: 0 equals -0, NaN equals nothing; lists in order, maps by key.
bool pricing_eq(const Pricing& a, const Pricing& b);

// One text per id of the decor's `walls` (the cabinet's compact text, else the corner unit's,
// else empty), then one per id of its `countertops` (the countertop's compact text, else empty).
std::vector<std::string> unit_signatures(const Project& p, const KitchenDecor& decor);

}  // namespace velk
