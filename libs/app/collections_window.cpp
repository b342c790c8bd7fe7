/*
 * Turns the project and a typed name into collection commands, and runs what the window queued
 * during a frame. The command builders only read the project and return a value; nothing changes
 * until finish_collections_window passes the queue to apply_all. can_save_collection tests the
 * same trimmed name that save_collection_command writes, so both agree on what is blank.
 */
#include "app/collections_window.h"

#include <algorithm>

#include "app/app.h"
#include "core/io/units/cabinet_json.h"
#include "core/util/utf8.h"

namespace velk {

namespace {
json::Value name_params(const std::string& name) {
  json::Object p;
  p.insert("name", json::Value(name));
  return json::Value(std::move(p));
}
}  // namespace

std::string collection_summary(const Collection& collection) {
  std::string summary;
  for (const std::optional<std::string>* part : {&collection.material, &collection.door_material, &collection.countertop}) {
    // An unset part is skipped together with its separator: a door material alone gives "White",
    // and with none of the three set the result is empty.
    if (!*part) continue;
    if (!summary.empty()) summary += " · ";
    summary += **part;
  }
  return summary;
}

bool can_save_collection(const Project& project, std::string_view name) {
  return can_price_kitchen(project) && !trim_white_space(name).empty();
}

bool can_price_kitchen(const Project& project) { return !project.cabinets.empty(); }

intent::RunCommand save_collection_command(const Project& project, std::string_view name) {
  json::Object p;
  p.insert("name", json::Value(std::string(trim_white_space(name))));
  // front() is undefined on an empty vector, so a project without cabinets yields a command
  // without these keys.
  if (!project.cabinets.empty()) {
    const Cabinet& first = project.cabinets.front();
    p.insert("material", json::Value(first.material));
    if (first.door_material) p.insert("door_material", json::Value(*first.door_material));
    if (first.edge) p.insert("edge", json::Value(*first.edge));
    if (first.door_edge) p.insert("door_edge", json::Value(*first.door_edge));
  }
  const auto& cabinets = project.cabinets;
  // The back may come from a later cabinet than the material does. If no cabinet has one, the key
  // is left out, not written as null.
  if (auto with_back = std::ranges::find_if(cabinets, [](const Cabinet& c) { return c.back.has_value(); });
      with_back != cabinets.end())
    p.insert("back", json::Value(*with_back->back));
  if (!project.countertops.empty()) p.insert("countertop", json::Value(project.countertops.front().material));
  if (auto with_handle = std::ranges::find_if(cabinets, [](const Cabinet& c) { return c.handle.has_value(); });
      with_handle != cabinets.end())
    p.insert("handle", serialize_handle_value(*with_handle->handle));
  return {"collection.save", json::Value(std::move(p))};
}

intent::RunCommand apply_collection_command(const std::string& name) { return {"collection.apply", name_params(name)}; }
intent::RunCommand remove_collection_command(const std::string& name) { return {"collection.remove", name_params(name)}; }

void finish_collections_window(App& app, bool open, std::vector<intent::RunCommand> queue,
                               std::optional<PriceListRequest> price_list) {
  // The queue is applied before the price list starts, so an export asked for in the same frame
  // follows those edits. With no export hook set, the request is dropped silently.
  app.open_windows.set(Window::Collections, open);
  Outbox out;
  for (intent::RunCommand& command : queue) out.emplace_back(std::move(command));
  apply_all(app, out);
  if (!price_list) return;
  if (app.production_hooks.start_price_list_export)
    app.production_hooks.start_price_list_export(app, std::move(price_list->collection));
}

}  // namespace velk
