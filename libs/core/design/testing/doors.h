#pragma once
// Steps through the executor with one handler standing in for the dispatcher, for the tests of
// the shape, placement, edge, fill, door and drawer commands.
#include <string>
#include <string_view>
#include <vector>

#include "core/design/testing/commands.h"

namespace velk::test {

inline std::string run_with(ProjectHistory& h, CommandHandler handler, std::string_view name, std::string_view params) {
  CommandReply reply = run_command(h, name, j(params), handler);
  if (!reply) return "error: " + reply.error();
  return json::to_compact(*reply);
}

// Runs the steps in order; a refused step must leave the project exactly as it was.
inline std::vector<std::string> run_steps_with(ProjectHistory& h, CommandHandler handler, const std::vector<Step>& steps) {
  std::vector<std::string> mismatches;
  for (const Step& s : steps) {
    const Project before = h.project;
    const std::string got = run_with(h, handler, s.name, s.params);
    if (got != s.reply) mismatches.push_back(s.name + " " + s.params + ": got " + got + ", want " + s.reply);
    if (got.starts_with("error: ") && !(h.project == before))
      mismatches.push_back(s.name + " " + s.params + ": refused but changed the project");
  }
  return mismatches;
}

}  // namespace velk::test
