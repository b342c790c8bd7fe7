#pragma once
// The Project tab's decisions: free names for a new material or edge banding, whether a name is
// taken, the parameters its buttons and card menus send, the totals line, and running the
// commands one drawing of the tab queued.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/document.h"
#include "app/project_tab_values.h"
#include "core/i18n/number_format.h"
#include "core/json/value.h"

namespace velk {

struct App;

// One command a control of the tab asked for, in the order asked.
struct TabCommand {
  std::string name;
  json::Value params;
  bool operator==(const TabCommand&) const = default;
};

// A name not in the list: the trimmed name without a trailing " (n)" when that is free, else the
// first free "base (2)", "base (3)", …
std::string suggest_new_name(std::string_view name, std::span<const std::string> names);

// The trimmed name equals one of the names, exactly.
bool new_name_exists(std::string_view name, std::span<const std::string> names);
// An add button is enabled: the trimmed name is not empty and not taken.
bool new_name_addable(std::string_view name, std::span<const std::string> names);

// What the name field shows from this frame on: while the field has the keyboard the typed text
// stays; otherwise a taken name gives way to a free one.
std::string settled_new_name(const std::string& name, std::span<const std::string> names, bool field_focused);

// The add commands' parameters, the name trimmed.
json::Value material_add_params(const NewMaterialValues& values);
json::Value edge_add_params(const NewEdgeValues& values);
// A card's "Replace with": {"from", "to"} and, with objects selected, their "ids".
json::Value replace_params(std::string_view from, std::string_view to, std::span<const std::uint32_t> ids);
json::Value name_params(std::string_view name);

// The price and weight of what the job needs bought, with the usage factor 1.2.
UsageTotals job_usage_totals(const Job& job);
// The same of a document's job, its hardware counted from the parts its own builds kept.
UsageTotals document_usage_totals(const Document& document);
// "Materials and hardware {}, weight {} kg", translated; none when price and weight are both zero.
std::optional<std::string> usage_totals_line(const UsageTotals& totals);

// Takes the values the drawing left and runs the queued commands in order. After a successful
// add (while the document still has its own project) that box closes and its name becomes the
// next free one; a refused command leaves the values and the box as they were.
void run_project_tab_step(App& app, const NewItemValues& values, const std::vector<TabCommand>& commands);

}  // namespace velk
