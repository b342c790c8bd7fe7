/*
 * Decides what the Project tab offers for a new material or edge banding and carries out what its
 * controls asked for. The name functions compare trimmed text with a list of taken names; the
 * parameter functions turn form values into the JSON sent with a command. The step at the end
 * stores the form a drawing left in `app.new_items`, runs the queued commands in order, and uses
 * the name functions again to prepare the form for the next add.
 */
#include "app/project_tab.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "app/app.h"
#include "app/command.h"
#include "app/editor_names.h"
#include "app/list_filters.h"
#include "core/i18n/message.h"
#include "core/i18n/number_format.h"
#include "core/i18n/translate.h"
#include "core/parts/expand/expand_parts.h"
#include "core/production/material_usage.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// Digits only (one leading "+" allowed), not empty, within 32 bits.
bool is_u32_text(std::string_view text) {
  // from_chars accepts no "+", so it is taken off first; a second one fails the digit test.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return false;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow is reported as an error here, so 4294967296 is refused while 4294967295 passes.
  return error == std::errc() && end == text.data() + text.size();
}

// The name without a trailing " (n)".
std::string_view name_base(std::string_view name) {
  // The last group alone is looked at: "A (1) (2)" gives "A (1)", not "A".
  const std::size_t open = name.rfind(" (");
  if (open == std::string_view::npos) return name;
  std::string_view number = name.substr(open + 2);
  while (number.ends_with(')')) number.remove_suffix(1);
  return is_u32_text(number) ? name.substr(0, open) : name;
}

}  // namespace

NewItemValues initial_new_item_values() {
  NewItemValues values;
  values.material.name = translate(msg("Chipboard 16"));
  values.edge.name = translate(msg("PVC 0.4"));
  return values;
}

// The number is dropped even when the whole name is free: "Oak (3)" beside a lone "Oak" becomes
// "Oak (2)". Blank text has an empty base, which comes back empty when the list holds no empty
// name.
std::string suggest_new_name(std::string_view name, std::span<const std::string> names) {
  const std::string_view base = name_base(trim_white_space(name));
  if (std::ranges::find(names, base) == names.end()) return std::string(base);
  return next_free_name(base, names);
}

bool new_name_exists(std::string_view name, std::span<const std::string> names) {
  return std::ranges::find(names, trim_white_space(name)) != names.end();
}

bool new_name_addable(std::string_view name, std::span<const std::string> names) {
  return !trim_white_space(name).empty() && !new_name_exists(name, names);
}

std::string settled_new_name(const std::string& name, std::span<const std::string> names, bool field_focused) {
  return field_focused ? name : suggest_new_name(name, names);
}

json::Value material_add_params(const NewMaterialValues& v) {
  json::Object params;
  params.insert("name", std::string(trim_white_space(v.name)));
  params.insert("thickness", json::Value(v.thickness));
  // Length comes first, then width: the pair has no keys to tell them apart.
  params.insert("sheet", json::Value(json::Array{json::Value(v.sheet_length), json::Value(v.sheet_width)}));
  params.insert("coef", json::Value(v.factor));
  // null stands for no picture, so the key is present either way.
  params.insert("texture", v.texture ? json::Value(*v.texture) : json::Value());
  return json::Value(std::move(params));
}

json::Value edge_add_params(const NewEdgeValues& v) {
  json::Object params;
  params.insert("name", std::string(trim_white_space(v.name)));
  params.insert("thickness", json::Value(v.thickness));
  params.insert("width", json::Value(v.width));
  return json::Value(std::move(params));
}

json::Value replace_params(std::string_view from, std::string_view to, std::span<const std::uint32_t> ids) {
  json::Object params;
  params.insert("from", std::string(from));
  params.insert("to", std::string(to));
  if (!ids.empty()) {
    json::Array list;
    for (std::uint32_t id : ids) list.push_back(json::Value(id));
    params.insert("ids", json::Value(std::move(list)));
  }
  return json::Value(std::move(params));
}

json::Value name_params(std::string_view name) {
  json::Object params;
  params.insert("name", std::string(name));
  return json::Value(std::move(params));
}

UsageTotals job_usage_totals(const Job& job) {
  std::vector<MaterialUsageRow> rows;
  for (const UsageRow& r : material_usage(job, 1.2)) rows.push_back({r.quantity, r.price, r.weight});
  return usage_totals(rows);
}

UsageTotals document_usage_totals(const Document& document) {
  // Built when the document has a history, and held in a local so that its parts store stays in
  // use until the totals are computed.
  std::optional<UsePartsStore> use;
  if (document.history) use.emplace(document.history->parts);
  return job_usage_totals(document.job);
}

std::optional<std::string> usage_totals_line(const UsageTotals& totals) {
  // Written as "not above zero" so that NaN counts as nothing to show; one positive figure is
  // enough for the line.
  if (!(totals.price > 0) && !(totals.weight > 0)) return std::nullopt;
  return translate(fmt::format(msg("Materials and hardware {}, weight {} kg"), money_text(totals.price), money_text(totals.weight)));
}

void run_project_tab_step(App& app, const NewItemValues& values, const std::vector<TabCommand>& commands) {
  // Only the texture picker writes the form's texture: a tab step drawn before a pick of the same
  // frame must not take it back.
  std::optional<std::string> texture = std::move(app.new_items.material.texture);
  // Stored before the commands run, because a successful add below changes the box and the name on
  // top of these values.
  app.new_items = values;
  app.new_items.material.texture = std::move(texture);
  for (const TabCommand& command : commands) {
    const bool ok = run_document_command(app, command.name, command.params).has_value();
    // Looked up again after each command, since a command may have changed which project is
    // active.
    const Project* project = active_project(app);
    if (!ok || !project) continue;
    if (command.name == "material.add") {
      app.new_items.material.open = false;
      // The list already holds the added name, so "Chipboard 16" turns into "Chipboard 16 (2)".
      app.new_items.material.name = suggest_new_name(app.new_items.material.name, material_names(*project));
    } else if (command.name == "edge.add") {
      app.new_items.edge.open = false;
      app.new_items.edge.name = suggest_new_name(app.new_items.edge.name, edge_banding_names(*project));
    }
  }
}

}  // namespace velk
