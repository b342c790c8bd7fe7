/*
 * Turns field changes into design commands and appends them to the caller's list; nothing is run
 * here. Each call adds exactly one entry at the end, so the list keeps the order in which the
 * edits were made. The setters for objects share one helper and differ in the command name alone.
 */
#include "app/field_edits.h"

namespace velk {

namespace {
void queue_set(std::string_view command, std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value) {
  CommandParams params;
  params.insert("id", json::Value(id));
  params.insert(std::string(field), value);
  pending.push_back({std::string(command), std::move(params)});
}
}  // namespace

void queue_cabinet_set(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value) {
  queue_set("cabinet.set", id, pending, field, value);
}
void queue_corner_set(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value) {
  queue_set("corner.set", id, pending, field, value);
}
void queue_panel_set(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value) {
  queue_set("panel.set", id, pending, field, value);
}
void queue_countertop_set(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value) {
  queue_set("countertop.set", id, pending, field, value);
}

void queue_pricing_set(PendingEdits& pending, std::string_view field, const json::Value& value) {
  CommandParams params;
  params.insert(std::string(field), value);
  pending.push_back({"pricing.set", std::move(params)});
}

void queue_cabinet_patch(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value) {
  json::Object patch;
  // A named field wins over the object form. With an empty name and a value that is no object the
  // patch stays empty, and the command is still queued with the id alone.
  if (!field.empty()) {
    patch.insert(std::string(field), value);
  } else if (value.is_object()) {
    patch = value.as_object();
  }
  // Has to come after the branches, as the assignment of the whole object would throw away an id
  // put in earlier. Id 7 with {"a": 1, "b": 2} queues one command holding a, b and id 7.
  patch.insert("id", json::Value(id));
  pending.push_back({"cabinet.set", json::Value(std::move(patch))});
}

void queue_command(PendingEdits& pending, std::string_view name, CommandParams params) {
  pending.push_back({std::string(name), std::move(params)});
}

}  // namespace velk
