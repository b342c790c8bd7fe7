#pragma once
// The design command executor: every change of a project goes through `run_command`, which runs
// it on a copy, keeps the copy only when it still builds into parts and something changed, and
// keeps whole-project snapshots for undo and redo.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/expand/expand_parts.h"
#include "core/design/dispatcher.h"
#include "core/design/executor_services.h"
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

struct DesignCommand {
  std::string name;
  json::Value params;  // a JSON object for the dispatcher's commands
  bool operator==(const DesignCommand&) const = default;
};

// A JSON value (null for undo, redo and most edits) or an English error text.
using CommandReply = Result<json::Value>;

// A project with its undo and redo snapshots, the newest last; neither list has a limit.
struct ProjectHistory {
  Project project;
  std::vector<Project> undo;
  std::vector<Project> redo;
  // The project's own file, when it has one: no command writes a file of its own over it.
  std::string file;
  // Set by the executor once it found every number of `project` measurable, so that the next edit
  // looks only at the records it changed; false for a project put here from outside.
  bool numbers_checked = false;
  // The parts its commands built, kept for the next command: another document built meanwhile
  // on the same thread leaves them standing.
  PartsStore parts;
  // The flag and the parts are the executor's memo, not part of the history.
  bool operator==(const ProjectHistory& o) const {
    return project == o.project && undo == o.undo && redo == o.redo && file == o.file;
  }
};

// Runs one command. An error reply leaves the history exactly as it was.
CommandReply run_command(ProjectHistory& history, std::string_view name, const json::Value& params);
// The same with another dispatcher in place of `dispatch_command` (a stand-in in tests).
CommandReply run_command(ProjectHistory& history, std::string_view name, const json::Value& params,
                         CommandHandler dispatch);
// The same, handing back the parts of the changed project that the build check made, so that a
// caller who keeps the parts does not build them twice; `rebuilt` stays empty when the project did
// not change through an edit (undo, redo, read-only commands, errors).
CommandReply run_command(ProjectHistory& history, std::string_view name, const json::Value& params,
                         std::optional<std::vector<BuiltPart>>& rebuilt);

// Whether `run_command` reads the parameters of the command of that name: not for an unknown name
// nor for those it answers itself (undo, redo, parts, check, order.sum, project.get).
bool command_reads_params(std::string_view name);

// Whether the command of that name can run on the history now: undo and redo while their stack
// holds a project, every other command of the table always, an unknown name never.
bool command_enabled(const ProjectHistory& history, std::string_view name);

// Replaces the whole project (script results, imports) when the replacement builds; always one
// undo step, even for an equal project.
Status replace_project(ProjectHistory& history, Project replacement);

// The executor's change test: every field equal; a record of the long lists that both share
// counts as equal without a look.
bool same_project(const Project& a, const Project& b);

}  // namespace velk
