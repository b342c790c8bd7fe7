#pragma once
// The rows of the Project tab's card editors as data: a sheet material, an edge banding, and the
// quote's prices with one price per kind of hardware. Each commit appends at most one design
// command (`material.set`, `edge.set`, `pricing.set`) to the pending edits, so every finished
// change is one undo step. The window draws the rows; the tests call the commits alone.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editors/editor_rows.h"
#include "app/field_edits.h"
#include "core/json/value.h"
#include "core/model/materials.h"
#include "core/model/project.h"

namespace velk {

// A whole number as a JSON integer, any other as a float: commands show 10, not 10.0.
json::Value number_json(double value);

// {"name": name, field: value} as `material.set` or `edge.set`.
void queue_material_set(std::string_view name, PendingEdits& pending, std::string_view field, const json::Value& value);
void queue_edge_set(std::string_view name, PendingEdits& pending, std::string_view field, const json::Value& value);

// The tile size shown when a material has none, both ways, mm.
inline constexpr double default_texture_tile = 1000;

struct MaterialEditorInputs {
  double default_trim = 10;  // the sheets' defaults of the cutting tab
  double default_kerf = 4;
  std::vector<std::string> edge_names;  // the project's edge bandings, in project order
};

// The texture button's text: the picture's display name, or "Choose…" (translated).
std::string material_texture_text(const Material& material);

// "by article": the first listed folder holding the article's picture sets it; with none the
// status text tells so (stored in English, as the status bar shows it).
struct ArticleSearch {
  std::optional<PendingEdit> edit;
  std::string status;  // empty when found
  bool operator==(const ArticleSearch&) const = default;
};
ArticleSearch search_texture_by_article(const Material& material, std::span<const std::string> folders);

// Tile along / across, trim, kerf, price, weight and edge banding, in the card's order.
std::vector<EditorRow> material_editor_rows(const Material& material, const MaterialEditorInputs& inputs);

// Price, allowance, overhang, "Trim the panel" and designation.
std::vector<EditorRow> edge_banding_editor_rows(const EdgeMaterial& edge);

// Currency and company, the nine rates, boards by whole sheets and the identical sets.
std::vector<EditorRow> pricing_rate_rows(const Pricing& pricing);

// The sets field shows 1 for a stored 0; a committed value rounds half away from zero, kept
// within 0 to 4294967295.
double shown_sets(std::uint32_t stored);
std::uint64_t committed_sets(double value);

// One hardware row: the name without carriage returns, cut to 34 characters; its hover shows the
// whole name and the count.
std::string hardware_row_label(std::string_view name);
std::string hardware_row_hover(std::string_view name, std::uint64_t count);
// {"hardware": {name: value}} when the value differs from the shown price.
void commit_hardware_price(std::string_view name, double shown, double value, PendingEdits& pending);

// The company catalogue: `catalog.json` in the configuration folder; Save first makes its folder.
std::filesystem::path catalogue_file(const std::filesystem::path& config_folder);
bool catalogue_loadable(const std::filesystem::path& file);
void queue_catalogue_save(const std::filesystem::path& file, PendingEdits& pending);
void queue_catalogue_load(const std::filesystem::path& file, PendingEdits& pending);

}  // namespace velk
