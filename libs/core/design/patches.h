#pragma once
// Record patches: a record changes by writing it as its JSON value, putting the parameters into
// that object and reading it back with the ordinary record reader, so every field accepts exactly
// what the project file accepts, with the same defaults and messages. Also the two tree walks
// behind material.replace and edge.replace, and the span merge of the kitchen decor.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/design/params.h"
#include "core/i18n/translate.h"
#include "core/json/value.h"
#include "core/model/materials.h"
#include "core/model/object_tree.h"
#include "core/util/result.h"

namespace velk {

// How one record type goes to its JSON value and back.
template <class T>
struct RecordForm {
  json::Value (*write)(const T&);
  Result<T> (*read)(const json::Value&);
};

// The record's value with every key of `params` but `protected_key` put in, read back.
template <class T>
Result<T> patch_object(const T& record, const json::Value& params, std::string_view protected_key,
                       const RecordForm<T>& form) {
  json::Value value = form.write(record);
  if (!value.is_object() || !params.is_object()) return fail(msg("the parameters must be an object"));
  for (const auto& [key, v] : params.as_object())
    if (key != protected_key) value.as_object().insert(key, v);
  auto read = form.read(value);
  if (!read) return fail(prefixed("parameters", read.error()));
  return std::move(*read);
}

// Adds a record read from `params` to an id-keyed list under `new_id`, the project's next free
// id → {id}; a record without a name is named by its label and id.
template <class List, class T = typename List::value_type>
Result<json::Value> add_listed(List& list, Id new_id, const json::Value& params, std::string_view label,
                               const RecordForm<T>& form) {
  VELK_TRY(require_object(params));
  json::Value value = params;
  value.as_object().insert("id", json::Value(new_id));
  auto read = form.read(value);
  if (!read) return fail(prefixed(label, read.error()));
  T record = std::move(*read);
  if (record.name.empty()) record.name = translate(fmt::format("{} {}", label, new_id));
  list.push_back(std::move(record));
  json::Object reply;
  reply.insert("id", json::Value(new_id));
  return json::Value(std::move(reply));
}

// The place of the record of an id-keyed list that `params` names by "id".
template <class List>
Result<std::size_t> find_listed(const List& list, const json::Value& params, std::string_view label) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.id == id; });
  if (it == list.end()) return fail(fmt::format(msg("{}: no number {}"), label, id));
  return static_cast<std::size_t>(it - list.begin());
}

// Changes the record `params` names by "id" with the rest of its keys.
template <class List, class T = typename List::value_type>
Result<json::Value> set_listed(List& list, const json::Value& params, std::string_view label,
                               const RecordForm<T>& form) {
  const std::size_t at = VELK_TRY(find_listed(list, params, label));
  T patched = VELK_TRY(patch_object(std::as_const(list)[at], params, "id", form));
  edit_at(list, at) = std::move(patched);
  return json::Value();
}

// Removes the record `params` names by "id".
template <class List>
Result<json::Value> remove_listed(List& list, const json::Value& params, std::string_view label) {
  const std::size_t at = VELK_TRY(find_listed(list, params, label));
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  return json::Value();
}

// The panels a replacement considers: all when `selected`, or when there is no id list, or those
// whose id is listed; a listed block passes the choice to everything inside it.
// Panels whose material is exactly `from` get `to`; `count` grows by one per panel.
void replace_panel_material(SharedList<Object>& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                            std::string_view from, std::string_view to, std::uint64_t& count);
void replace_panel_material(std::vector<Object>& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                            std::string_view from, std::string_view to, std::uint64_t& count);

// The same choice of panels; each band whose material name (before any article) is `from` takes
// the banding's material text, thickness and width. `count` grows by one per panel changed.
void replace_band_material(SharedList<Object>& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                           std::string_view from, const EdgeMaterial& banding, std::uint64_t& count);
void replace_band_material(std::vector<Object>& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                           std::string_view from, const EdgeMaterial& banding, std::uint64_t& count);

// A stretch along a wall: where it starts and ends, its highest and lowest point, its level.
struct Span {
  double start = 0;
  double end = 0;
  double high = 0;
  double low = 0;
  double level = 0;
  bool operator==(const Span&) const = default;
};

// Sorted by start; a span that begins within 1 of the previous one's end at a level within 1 of
// it joins it, widening its end, high and low.
std::vector<Span> merge_spans(std::vector<Span> spans);

}  // namespace velk
