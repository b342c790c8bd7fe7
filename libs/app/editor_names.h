#pragma once
// The names the editors' drop-down lists offer, in the project's stored order.
#include <string>
#include <vector>

#include "core/model/project.h"

namespace velk {

std::vector<std::string> material_names(const Project& project);
std::vector<std::string> edge_banding_names(const Project& project);

// The fastener definitions in use (the project's, else the built-in ones): their stored names,
// and what a list shows of each, the name up to its first carriage return.
std::vector<std::string> fastener_def_stored_names(const Project& project);
std::vector<std::string> fastener_def_names(const Project& project);

// The thickness of the project's material of that name; 16, the usual board, when there is none.
double material_thickness_or_usual(const Project& project, const std::string& material);

}  // namespace velk
