#pragma once
// The project's material of a name, looked up in place.
#include <algorithm>
#include <string_view>

#include "core/model/project.h"

namespace velk {

// Null when the project has no material of that name.
inline const Material* material_named(const Project& project, std::string_view name) {
  auto it = std::ranges::find(project.materials, name, &Material::name);
  return it == project.materials.end() ? nullptr : &*it;
}

}  // namespace velk
