#include "script/script_run.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/parts/expand/expand_parts.h"
#include "script/bridge.h"
#include "script/prelude.h"
#include "script/self_hosted_cache.h"

namespace velk {

namespace {

constexpr std::uint64_t default_loop_limit = 50'000'000;
// The engine has no count of loop iterations; the limit becomes script time instead, at five
// million iterations a second (the default limit gives ten seconds per evaluation).
constexpr std::uint64_t iterations_per_millisecond = 5'000;

}  // namespace

EngineLimits script_limits(std::uint64_t loop_limit) {
  if (loop_limit == 0) loop_limit = default_loop_limit;
  EngineLimits limits;
  limits.time_budget = std::chrono::milliseconds(std::max<std::uint64_t>(1, loop_limit / iterations_per_millisecond));
  // Recursion: 20,000 nested calls and more fit the native stack the engine is given, whose end
  // reports "too much recursion" (the recursion limit). An argument list or value stack that is too
  // large is the stack size limit; both are turned into their limit texts by the engine adapter.
  // Beyond these, the heap is capped at 512 MiB, so that a runaway script fails instead of the process.
  return limits;
}

void sync_snapshot(ScriptBridge& bridge) {
  bridge.parts.reset();
  ++bridge.revision;
}

const std::vector<BuiltPart>& bridge_parts(ScriptBridge& bridge) {
  if (!bridge.parts) {
    const UsePartsStore use(bridge.history.parts);
    auto parts = expand_parts(bridge.history.project);
    bridge.parts = parts ? std::move(*parts) : std::vector<BuiltPart>{};
  }
  return *bridge.parts;
}

const std::vector<BuiltPart>& lent_parts(ScriptBridge& bridge) {
  if (!bridge.parts) {
    const UsePartsStore use(bridge.history.parts);
    if (auto kept = kept_parts(bridge.history.project); kept && *kept) return **kept;
  }
  return bridge_parts(bridge);
}

void prepare_script_engine() { JsContext::prepare(prelude_text(), compiled_prelude()); }

void start_script_engine_alone() { (void)JsContext::start_alone(); }

ScriptRun start_script(const ProjectHistory& history, std::string_view source, const ScriptOptions& options) {
  ScriptRun run;
  run.bridge = std::make_shared<ScriptBridge>();
  ScriptBridge& bridge = *run.bridge;
  bridge.history.project = history.project;
  bridge.history.file = history.file;  // no command of the script writes a file over the project's own
  bridge.history.parts = history.parts;  // the script's commands find the document's parts built
  bridge.history.numbers_checked = history.numbers_checked;  // the copy holds the same numbers
  bridge.script_folder = options.script_folder;
  bridge.include_folder = options.include_folder;
  bridge.selection = options.selection;
  sync_snapshot(bridge);
  auto context = JsContext::create(script_limits(options.loop_limit));
  if (!context) {
    run.error = context.error();
    return run;
  }
  run.context = std::move(*context);
  run.context->set_host(run.bridge);
  struct Native {
    std::string_view name;
    unsigned arity;
    Result<std::string> (*function)(JsContext&, std::span<const std::string>);
  };
  for (const Native& native : {Native{"__h", 2, bridge_call}, Native{"__log", 1, bridge_log}}) {
    if (auto defined = run.context->define_function(native.name, native.arity, native.arity, native.function); !defined) {
      run.error = defined.error();
      return run;
    }
  }
  // The prelude is the program's own text: a small limit meant for the script must not stop it.
  const EngineLimits limits = script_limits(options.loop_limit);
  run.context->set_time_budget(std::max(limits.time_budget, script_limits(0).time_budget));
  // Run where the script first needs it: a script that touches none of its globals never pays for it.
  auto prelude = run.context->evaluate_own_on_demand(prelude_text(), compiled_prelude());
  run.context->set_time_budget(limits.time_budget);
  if (!prelude) {
    run.error = fmt::format("prelude: {}", prelude.error());
    return run;
  }
  evaluate_in_run(run, source);
  return run;
}

void evaluate_in_run(ScriptRun& run, std::string_view source) {
  if (run.error || !run.context) return;
  if (auto done = run.context->evaluate(source); !done) {
    run.error = done.error();
    return;
  }
  if (auto jobs = run.context->run_jobs(); !jobs) run.error = jobs.error();
}

json::Array script_forms(ScriptRun& run) {
  // Forms are the prelude's: a run where it never ran has none.
  if (!run.context || !run.context->own_text_ran()) return {};
  const auto text = run.context->evaluate("JSON.stringify(__forms())");
  if (!text || !*text) return {};
  auto forms = json::parse(**text);
  if (!forms || !forms->is_array()) return {};
  return std::move(forms->as_array());
}

std::vector<std::string> script_log_lines(const ScriptRun& run) { return run.bridge->outcome.log; }

void script_click(ScriptRun& run, std::int64_t id) { evaluate_in_run(run, fmt::format("__click({})", id)); }

void script_change(ScriptRun& run, std::int64_t id, std::string_view key, const json::Value& value) {
  std::string literal;
  json::append_quoted(literal, key);
  evaluate_in_run(run, fmt::format("__change({}, {}, {})", id, literal, json::to_compact(value)));
}

ScriptOutcome finish_script(ScriptRun run, ProjectHistory& history) {
  // The finishers are the prelude's: a run where it never ran has none.
  if (run.context && run.context->own_text_ran()) evaluate_in_run(run, "__finish()");
  const std::optional<std::string> error = std::move(run.error);
  run.context.reset();
  std::shared_ptr<ScriptBridge> bridge = std::move(run.bridge);
  if (bridge.use_count() != 1) return ScriptOutcome{.error = std::string(msg("internal error: the bridge was not released"))};
  ScriptOutcome outcome = std::move(bridge->outcome);
  outcome.error = error;
  if (!outcome.error && outcome.executed >= 1) {
    if (auto replaced = replace_project(history, std::move(bridge->history.project)); !replaced)
      outcome.error = replaced.error();
  }
  return outcome;
}

ScriptOutcome run_script_to_end(ProjectHistory& history, std::string_view source, const ScriptOptions& options) {
  return finish_script(start_script(history, source, options), history);
}

}  // namespace velk
