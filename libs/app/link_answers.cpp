#include "app/link_answers.h"

#include <fmt/format.h>

#include <chrono>
#include <utility>

#include "app/app.h"
#include "app/command.h"
#include "app/document_files.h"
#include "app/parts.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_path.h"
#include "core/io/project_json.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/parts/expand/load_project.h"
#include "core/design/file_rules.h"

namespace velk {

namespace {

LinkAnswer refusal(std::string_view text) { return fail(translate(text)); }

json::Value window_info(const App& app) {
  const Document& d = active_document(app);
  json::Object info;
  info.insert("dirty", json::Value(d.changed));
  info.insert("editable", json::Value(d.history.has_value()));
  info.insert("name", json::Value(document_name(d)));
  info.insert("path", d.file_path ? json::Value(d.file_path->string()) : json::Value(nullptr));
  return json::Value(std::move(info));
}

// The project as a peer reads it back from its line: a base sent with `project.replace` then
// equals it whether it came over the socket or in process (a whole double reads back as a whole
// number).
json::Value project_as_sent(const Project& project) {
  return json::parse(json::to_compact(serialize_project_value(project))).value_or(json::Value());
}

LinkAnswer save_over_link(App& app, const json::Value& params) {
  const Document& d = active_document(app);
  std::filesystem::path target;
  if (const json::Value* path = params.find("path"); path != nullptr && path->is_string()) {
    target = path->as_string();
    // The agent's file rules hold here too: a link named .velk to some other file, or a device,
    // is refused.
    VELK_TRY(check_saved_project(path->as_string()));
  } else if (d.file_path && is_project_path(*d.file_path)) {
    target = *d.file_path;
  } else {
    return refusal(msg("the project has no file yet: give a path or save it in the window (Ctrl+S)"));
  }
  VELK_TRY(save_document_to(app, target));
  // The file as the window's folder resolves it: a peer in another folder finds it by this name.
  return json::Value(active_document(app).file_path->string());
}

LinkAnswer replace_over_link(App& app, const json::Value& params) {
  const json::Value* text = params.find("project");
  if (text == nullptr || !text->is_string())
    return fail(translate(fmt::format(msg("the “{}” parameter is required"), "project")));
  Document& d = active_document(app);
  const json::Value* base = params.find("base");
  if (base == nullptr || *base != project_as_sent(d.history->project))
    return refusal(msg("the project in the window changed while the script ran (an edit or another tab) — run the script again"));
  Project replacement = VELK_TRY(load_project(text->as_string()));
  VELK_TRY(replace_project(*d.history, std::move(replacement)));
  d.changed = true;
  app.window_message.reset();
  refresh_parts(app);
  return json::Value(nullptr);
}

}  // namespace

LinkAnswer serve_window_request(App& app, std::string_view command, json::Value params,
                                const json::KeyOrder& params_order) {
  if (command == "window.info") return window_info(app);
  const Document& d = active_document(app);
  if (!d.history) return refusal(msg("the window shows a Bazis model, read-only — press “Make editable”"));
  if (command == "save") return save_over_link(app, params);
  if (command == "project.get") return project_as_sent(d.history->project);
  if (command == "project.replace") return replace_over_link(app, params);
  VELK_TRY(check_command_file(command, params));
  Result<json::Value> reply = run_document_command(app, command, CommandParams(std::move(params), params_order));
  if (!reply) {
    if (app.window_message) return fail(*app.window_message);
    return fail(translate(fmt::format(msg("command {} failed"), command)));
  }
  return reply;
}

void serve_link_requests(App& app) {
  while (std::optional<WindowRequest> request = app.link_requests.take()) {
    // Its caller has answered with the time-out already.
    if (std::chrono::steady_clock::now() > request->deadline) continue;
    request->reply.send(serve_window_request(app, request->command, std::move(request->params), request->params_order));
  }
}

}  // namespace velk
