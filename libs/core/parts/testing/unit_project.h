#pragma once
// A small project for the unit builders' tests: 16 mm board, a 4 mm back board, a banding.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/parts/built_part.h"
#include "core/parts/units/cabinet.h"
#include "core/model/project.h"

namespace velk::test {

inline Project board_project() {
  Project p;
  p.materials = {Material{.name = "Board 16", .thickness = 16}, Material{.name = "HDF 4", .thickness = 4},
                 Material{.name = "Board 18", .thickness = 18}, Material{.name = "Top 38", .thickness = 38}};
  p.edges = {EdgeMaterial{.name = "PVC 2", .thickness = 2, .width = 22}};
  return p;
}

inline Cabinet base_cabinet() {
  return Cabinet{.id = 7, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "Board 16",
                 .plinth = 100, .doors = 0};
}

inline const BuiltPart* find_part(const std::vector<BuiltPart>& parts, const std::string& name, std::size_t nth = 0) {
  for (const BuiltPart& part : parts)
    if (part.name == name && nth-- == 0) return &part;
  return nullptr;
}

inline std::vector<std::string> part_names(const std::vector<BuiltPart>& parts) {
  std::vector<std::string> names;
  for (const BuiltPart& part : parts) names.push_back(part.name);
  return names;
}

// The cabinet's parts, expected to build.
inline std::vector<BuiltPart> expand(const Cabinet& cab, const Project& project = board_project()) {
  std::vector<BuiltPart> parts;
  auto built = expand_cabinet(project, cab, parts);
  EXPECT_TRUE(built) << built.error();
  return parts;
}

// The message a cabinet is refused with ("built" when it builds); a refusal leaves no parts.
inline std::string refusal(const Cabinet& cab, const Project& project = board_project()) {
  std::vector<BuiltPart> parts;
  auto built = expand_cabinet(project, cab, parts);
  EXPECT_TRUE(parts.empty());
  return built ? std::string("built") : built.error();
}

}  // namespace velk::test
