#pragma once
// The script window: a BAZIS-Script program run on a document, kept open while the script shows
// forms. The run evaluates inside the frame, bounded by the script library's time and recursion
// limits; its changes reach the document only as one undo step when it is applied.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/json/value.h"
#include "script/script_run.h"

namespace velk {

struct App;

enum class ScriptWindowState : std::uint8_t { Closed, Live, Finished };

struct ScriptWindow {
  ScriptWindowState state = ScriptWindowState::Closed;
  std::string name;                      // the script file's name, for the title
  std::optional<ScriptRun> run;          // while Live
  json::Array forms;                     // the run's forms after its last step, which the window draws
  std::optional<ScriptOutcome> outcome;  // shown while Finished; none when nothing was applied
  std::uint64_t document_serial = 0;     // the document the run was started on
};

// What the user did in one frame of the script window, in the order it was done.
struct ScriptPress {
  std::int64_t id = -1;
  bool operator==(const ScriptPress&) const = default;
};
struct ScriptChange {
  std::int64_t id = -1;
  std::string field;
  json::Value value;
  bool operator==(const ScriptChange&) const = default;
};
using ScriptFormEvent = std::variant<ScriptPress, ScriptChange>;

struct ScriptFrameInput {
  std::vector<ScriptFormEvent> events;
  bool apply = false;    // "Apply"
  bool dismiss = false;  // "Undo" or the window's close button
  bool operator==(const ScriptFrameInput&) const = default;
};

// Asks for a .js file and runs it on the active document; nothing for a read-only model or a cancel.
void run_script_file(App& app);
// Runs the file on the active document: live while it shows forms, else finished at once. What
// the window held before is dropped unapplied; an unreadable file leaves it as it was.
void start_script_window(App& app, const std::filesystem::path& file);
// The frame's events go to the live run in order; then Apply (asked, or no form left) and dismiss;
// the forms are read again for the next frame.
void advance_script_window(App& app, ScriptFrameInput input);

// How the window reads a control description.
std::int64_t script_control_id(const json::Value& control);         // `__id`, else -1
std::string script_control_text(const json::Value& control, std::string_view key);  // a string, else empty
double script_control_number(const json::Value& control);          // `Value`, else `Text`, as a number
std::int64_t script_control_index(const json::Value& control);      // `ItemIndex`, else -1
// The entries of a combo box: strings unchanged, other values as their JSON text.
std::vector<std::string> script_control_items(const json::Value& control);
// What a text field shows of the key: the string itself, or any other value's JSON text.
std::string script_field_text(const json::Value& control, std::string_view key);

}  // namespace velk
