#pragma once
// A script run: one program evaluated against a private copy of a project. Every change is a
// design command on the copy; a run that ends without an error and with at least one executed
// command hands the copy back as one undo step of the caller's history.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design/executor.h"
#include "core/json/value.h"
#include "core/parts/built_part.h"
#include "core/parts/part_key.h"
#include "script/engine.h"

namespace velk {

struct ScriptOptions {
  std::filesystem::path script_folder;   // file commands are confined to it
  std::filesystem::path include_folder;  // `include` reads from it
  std::vector<PartKey> selection;        // the window's selected parts at the start
  std::uint64_t loop_limit = 0;          // 0 stands for 50,000,000
};

struct ScriptOutcome {
  std::vector<std::string> log;
  json::Array forms;
  std::optional<std::string> error;
  std::uint64_t executed = 0;  // design commands that ran through `exec`, read-only ones included
  // A file command, or a command given a path, ran: the script folder may hold what it wrote.
  bool used_files = false;
};

// The per-run state shared by the engine context (where the bridge function finds it) and the run.
struct ScriptBridge {
  ProjectHistory history;        // a copy of the caller's project and file with empty undo and redo
  // The parts of history.project, made when a call first needs them after a change: a script
  // that adds a thousand panels does not copy every part a thousand times.
  std::optional<std::vector<BuiltPart>> parts;
  ScriptOutcome outcome;
  std::filesystem::path script_folder;
  std::filesystem::path include_folder;
  std::vector<PartKey> selection;
  std::uint64_t revision = 0;  // raised every time the parts are rebuilt
  // of outcome.log together, a line counted at least as the room of its entry; held to
  // max_script_log_bytes
  std::uint64_t log_bytes = 0;
};

inline constexpr std::uint64_t max_script_log_bytes = std::uint64_t{64} << 20;

struct ScriptRun {
  std::unique_ptr<JsContext> context;
  std::optional<std::string> error;  // the first error of any evaluation; nothing runs after it
  std::shared_ptr<ScriptBridge> bridge;
};

// The engine limits of a run with that loop iteration limit.
EngineLimits script_limits(std::uint64_t loop_limit);

// Lets the parts of the bridge's project be built again when next needed and raises the revision.
void sync_snapshot(ScriptBridge& bridge);
// The parts of the bridge's project (none when it does not build).
const std::vector<BuiltPart>& bridge_parts(ScriptBridge& bridge);
// The same parts for one call that reads them: the run's store lends its own list, valid until
// its next build, where the bridge has made no copy.
const std::vector<BuiltPart>& lent_parts(ScriptBridge& bridge);

// Starts the calling thread's script engine and compiles the prelude, for a caller who can do
// that while it waits for something else; a run started later finds both ready.
void prepare_script_engine();
// Starts the script engine for the process while it has no other thread, which spares the engine
// a thread of its own; a process that does not call it has the engine started by its first run.
void start_script_engine_alone();

// Never fails as a call: a failure during the start is the run's error.
ScriptRun start_script(const ProjectHistory& history, std::string_view source, const ScriptOptions& options);
void evaluate_in_run(ScriptRun& run, std::string_view source);
// The forms to show now; evaluated even after an error; an empty list on any failure.
json::Array script_forms(ScriptRun& run);
std::vector<std::string> script_log_lines(const ScriptRun& run);
void script_click(ScriptRun& run, std::int64_t id);
void script_change(ScriptRun& run, std::int64_t id, std::string_view key, const json::Value& value);
// Ends the run; replaces the history's project when the run succeeded and executed a command.
ScriptOutcome finish_script(ScriptRun run, ProjectHistory& history);
ScriptOutcome run_script_to_end(ProjectHistory& history, std::string_view source, const ScriptOptions& options);

}  // namespace velk
