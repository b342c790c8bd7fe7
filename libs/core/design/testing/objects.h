#pragma once
// A dispatcher of the object actions and free-panel commands for their tests, steps run through
// the executor with it, and the world frame of a tree object.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design/testing/commands.h"
#include "core/design/object_actions.h"
#include "core/design/panel_commands.h"
#include "core/geometry/placed_walk.h"
#include "core/model/queries.h"

namespace velk::test {

inline Result<json::Value> object_commands(Project& p, std::string_view name, const json::Value& params) {
  if (name == "panel.add") return add_panel(p, name, params);
  if (name == "panel.facing") return set_panel_facing(p, name, params);
  if (name == "panel.groove") return add_panel_groove(p, name, params);
  return run_action(p, name, params);
}

inline std::string run_object(ProjectHistory& h, std::string_view name, std::string_view params) {
  CommandReply reply = run_command(h, name, j(params), object_commands);
  if (!reply) return "error: " + reply.error();
  return json::to_compact(*reply);
}

// Runs the steps in order through the object dispatcher; a refused step must leave the project
// exactly as it was.
inline std::vector<std::string> run_object_steps(ProjectHistory& h, const std::vector<Step>& steps) {
  return run_steps(h, steps, run_object);
}

// The frame of the tree object with that id carried into the world; none when it is not there.
inline std::optional<Frame> world_frame(const Project& p, Id id) {
  std::optional<Frame> found;
  (void)walk_placed_objects(p.objects, Frame{}, [&](const Object& o, const Frame& placement, std::size_t) -> Status {
    if (!found && object_id(o) == id)
      found = compose_frames(placement, std::visit([](const auto& r) { return r.frame; }, o.v));
    return {};
  });
  return found;
}

}  // namespace velk::test
