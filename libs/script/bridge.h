#pragma once
// The native functions scripts reach the host through: `__h` (command, JSON text) → JSON text,
// with its commands on the run's bridge, and `__log` (text), the log's own, which takes its line
// as the engine converted it: a script may log millions of lines, and each must cost no JSON.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/json/value.h"
#include "core/util/result.h"
#include "script/engine.h"
#include "script/script_run.h"

namespace velk {

// The body of `__h`: the command and the argument text as the engine converted them.
Result<std::string> bridge_call(JsContext& context, std::span<const std::string> args);

// The body of `__log`: the line as the engine converted it; nothing back.
Result<std::string> bridge_log(JsContext& context, std::span<const std::string> args);

// A line added to the run's log, or the log's limit text when it would pass max_script_log_bytes.
Status add_log_line(ScriptBridge& bridge, std::string line);

Result<json::Value> dispatch_bridge_command(ScriptBridge& bridge, std::string_view command, const json::Value& argument);

json::Value part_key_value(const PartKey& key);
// The index of the part a key names: an array whose first three elements are non-negative whole numbers.
std::optional<std::size_t> find_part(std::span<const BuiltPart> parts, const json::Value& key);

// The answers of `part` and `project`.
json::Value part_record(std::span<const BuiltPart> parts, std::size_t index);
json::Value project_record(const Project& project);

}  // namespace velk
