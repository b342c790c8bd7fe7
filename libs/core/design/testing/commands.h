#pragma once
// A small project and a runner for the command families' tests: commands go through the executor,
// so a refused command is seen to leave the project as it was.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/design/executor.h"
#include "core/json/testing/json_literal.h"
#include "core/json/writer.h"
#include "core/model/queries.h"

namespace velk::test {

// Two boards, two bandings (one with an article) and nothing built from them.
inline Project sample_project() {
  Project p;
  p.format = "velk/2";
  p.name = "Sample";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "MDF 19", .thickness = 19}};
  p.edges = {EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4, .width = 19},
             EdgeMaterial{.name = "PVC 2", .article = "A-2", .thickness = 2, .width = 22}};
  return p;
}

// The sample project, with nothing to undo or redo.
inline ProjectHistory sample_project_history() { return ProjectHistory{sample_project()}; }

inline Cabinet sample_cabinet(Id id, std::string material = "Chipboard 16") {
  return Cabinet{.id = id, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = std::move(material)};
}

// A 600 × 400 tree panel.
inline FreePanel sample_panel(Id id, std::string material = "Chipboard 16") {
  FreePanel p;
  p.id = id;
  p.name = "Panel";
  p.material = std::move(material);
  p.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
            SegLine{{0, 400}, {0, 0}}};
  return p;
}

// A 19 mm band of the sample project's "PVC 0.4" (or another banding) on one segment.
inline Edge sample_band(Count segment, std::string material = "PVC 0.4", double thickness = 0.4) {
  return Edge{.material = std::move(material), .thickness = thickness, .width = 19, .segment = segment};
}

// The tree panel and the block with that id, wherever they are in the tree.
inline const FreePanel& panel_of(const Project& p, Id id) { return std::get<FreePanel>(find_object(p.objects, id)->v); }
inline const Block& block_of(const Project& p, Id id) { return std::get<Block>(find_object(p.objects, id)->v); }

// The reply as compact JSON text, or "error: " and the message.
inline std::string run_text(ProjectHistory& h, std::string_view name, std::string_view params) {
  CommandReply reply = run_command(h, name, j(params));
  if (!reply) return "error: " + reply.error();
  return json::to_compact(*reply);
}

struct Step {
  std::string name;
  std::string params;
  std::string reply;  // compact JSON or "error: ..."
};

// Runs the steps in order; a refused step must leave the project exactly as it was.
using StepRunner = std::string (*)(ProjectHistory&, std::string_view, std::string_view);

inline std::vector<std::string> run_steps(ProjectHistory& h, const std::vector<Step>& steps, StepRunner run = run_text) {
  std::vector<std::string> mismatches;
  for (const Step& s : steps) {
    const Project before = h.project;
    const std::string got = run(h, s.name, s.params);
    if (got != s.reply) mismatches.push_back(s.name + " " + s.params + ": got " + got + ", want " + s.reply);
    if (got.starts_with("error: ") && !(h.project == before))
      mismatches.push_back(s.name + " " + s.params + ": refused but changed the project");
  }
  return mismatches;
}

}  // namespace velk::test
