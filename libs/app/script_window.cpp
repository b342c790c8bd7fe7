/*
 * Runs a script program against the active document and carries it from start to its one commit
 * into the history. run_script_file picks the file and start_script_window starts it: a run with
 * forms is parked in app.script_window as Live, any other is finished on the spot.
 * advance_script_window then feeds each frame's input to the parked run until it is applied or
 * dismissed. The window remembers its document by serial, so the changes land there even after a
 * switch of tabs. The remaining functions read control descriptions from the forms' JSON, with a
 * fallback for a missing or mistyped key.
 */
#include "app/script_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "app/app.h"
#include "app/parts.h"
#include "app/platform/platform.h"
#include "core/i18n/message.h"
#include "core/json/writer.h"
#include "script/script_text.h"
#include "app/boxed_definitions.h"

namespace velk {

template class Boxed<ScriptWindow>;

namespace {
// The document the run belongs to: its changes go there, never into another tab.
Document* script_document(App& app) {
  // Serial 0 means none was given yet, and it is also the default of a fresh window; without the
  // first test those two would match.
  for (Document& d : app.documents)
    if (d.serial != 0 && d.serial == app.script_window->document_serial) return &d;
  return nullptr;
}

void apply_live_run(App& app) {
  ScriptWindow& w = *app.script_window;
  std::optional<ScriptRun> run = std::move(w.run);
  // A moved-from optional still holds a value, so the run has to be emptied explicitly.
  w.run.reset();
  w.state = ScriptWindowState::Finished;
  w.outcome.reset();
  Document* doc = script_document(app);
  if (!run || !doc || !doc->history) {
    if (!doc) app.window_message = msg("the script's document was closed: its changes were dropped");
    return;
  }
  // The document is marked changed only if finishing alters the length of the undo stack; a run
  // that adds no step leaves the flag alone.
  const std::size_t undo_before = doc->history->undo.size();
  w.outcome = finish_script(std::move(*run), *doc->history);
  if (doc->history->undo.size() != undo_before) doc->changed = true;
  if (doc == &active_document(app)) refresh_parts(app);
}

// Takes a decimal comma as well as a point: "12,5" gives 12.5. The number must reach the last
// character, so "12 mm" gives none, and so does "1,234.5", which holds two points after the
// replacement.
std::optional<double> script_decimal(std::string text) {
  std::ranges::replace(text, ',', '.');
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> script_whole_number(const json::Value* v) {
  if (!v || !v->is_number()) return std::nullopt;
  if (v->type() == json::Type::Unsigned)
    return v->as_unsigned() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())
               ? std::optional<std::int64_t>(std::int64_t(v->as_unsigned()))
               : std::nullopt;
  if (v->type() == json::Type::Signed) return v->as_signed();
  const double d = v->as_double();
  // The bounds stay just inside the 64-bit range, because converting a double beyond it is
  // undefined. 3.0 passes and 3.5 does not; NaN fails the first test since it equals nothing.
  if (d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
  return std::int64_t(d);
}
}  // namespace

void run_script_file(App& app) {
  if (!active_document(app).history) return;
  const DialogAnswer chosen = app.platform->open_file_dialog({.name = "BAZIS-Script", .extensions = {"js"}});
  // The answer has two layers: the outer one fails when the dialog cannot be shown, the inner one
  // is empty after a cancel.
  if (!chosen) {
    app.window_message = fmt::format(msg("the file dialog cannot be shown: {}"), chosen.error());
    return;
  }
  if (*chosen) start_script_window(app, **chosen);
}

void start_script_window(App& app, const std::filesystem::path& file) {
  Document& doc = active_document(app);
  if (!doc.history) return;
  Result<std::string> text = read_script_text(file.string());
  if (!text) {
    app.window_message = text.error();
    return;
  }
  // Given at the document's first script and kept, so a later run finds the same number.
  if (doc.serial == 0) doc.serial = ++app.last_document_serial;
  const std::filesystem::path folder = file.parent_path();
  // The open run ends unapplied first: a thread holds one script context at a time.
  app.script_window->run.reset();
  ScriptRun run = start_script(*doc.history, *text,
                               {.script_folder = folder, .include_folder = folder, .selection = doc.selected_parts});
  ScriptWindow& w = *app.script_window;
  w = ScriptWindow{.name = file.filename().string(), .document_serial = doc.serial};
  // A run that already failed is not kept Live, whatever forms it opened; it goes straight to
  // finish_script.
  json::Array forms = run.error ? json::Array{} : script_forms(run);
  if (!forms.empty()) {
    w.state = ScriptWindowState::Live;
    w.run = std::move(run);
    w.forms = std::move(forms);
  } else {
    w.state = ScriptWindowState::Finished;
    const std::size_t undo_before = doc.history->undo.size();
    w.outcome = finish_script(std::move(run), *doc.history);
    if (doc.history->undo.size() != undo_before) doc.changed = true;
  }
  refresh_parts(app);
}

void advance_script_window(App& app, ScriptFrameInput input) {
  ScriptWindow& w = *app.script_window;
  if (w.state == ScriptWindowState::Closed) return;
  if (w.state == ScriptWindowState::Live && w.run) {
    for (const ScriptFormEvent& event : input.events) {
      if (const auto* press = std::get_if<ScriptPress>(&event)) {
        script_click(*w.run, press->id);
      } else {
        const auto& change = std::get<ScriptChange>(event);
        script_change(*w.run, change.id, change.field, change.value);
      }
    }
    w.forms = script_forms(*w.run);
    // A script that closed its last form is done: it applies without "Apply".
    if (!w.run->error && w.forms.empty()) input.apply = true;
    // A run that failed during an event is not applied by itself: it stays Live until the user
    // applies or dismisses it.
    if (input.apply) {
      apply_live_run(app);
      w.forms.clear();
    }
  }
  // Comes last: alone it drops a live run unapplied, but together with an apply the run is already
  // finished and only the window closes.
  if (input.dismiss) w = ScriptWindow{};
}

std::int64_t script_control_id(const json::Value& control) {
  return script_whole_number(control.find("__id")).value_or(-1);
}

std::string script_control_text(const json::Value& control, std::string_view key) {
  const json::Value* v = control.find(key);
  return v && v->is_string() ? v->as_string() : std::string();
}

// `Value` wins whenever the key exists, so a boolean there gives 0 without a look at `Text`. Text
// goes through script_decimal, and unreadable text also gives 0.
double script_control_number(const json::Value& control) {
  const json::Value* v = control.find("Value");
  if (!v) v = control.find("Text");
  if (!v) return 0;
  if (v->is_number()) return v->as_double();
  if (v->is_string()) return script_decimal(v->as_string()).value_or(0);
  return 0;
}

std::int64_t script_control_index(const json::Value& control) {
  return script_whole_number(control.find("ItemIndex")).value_or(-1);
}

std::vector<std::string> script_control_items(const json::Value& control) {
  std::vector<std::string> items;
  const json::Value* v = control.find("Items");
  if (!v || !v->is_array()) return items;
  // One string per entry, so positions stay those of the JSON array.
  for (const json::Value& item : v->as_array()) items.push_back(item.is_string() ? item.as_string() : json::to_compact(item));
  return items;
}

std::string script_field_text(const json::Value& control, std::string_view key) {
  const json::Value* v = control.find(key);
  if (!v) return {};
  return v->is_string() ? v->as_string() : json::to_compact(*v);
}

}  // namespace velk
