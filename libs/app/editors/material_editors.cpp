/*
 * Turns a material, an edge banding or the pricing into editor rows, each pairing a shown value
 * with a commit callback that appends a command to the pending edits. The builders copy names and
 * stored values into the callbacks, so a commit compares its input with the value the row was
 * built from, and rows must be rebuilt once the model changes. Input of a kind the row does not
 * expect is ignored. The project is not altered here: the queued commands carry the changes, and
 * texture search, hardware prices and the catalogue buttons follow the same path.
 */
#include "app/editors/material_editors.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "app/texture_library.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/texture_search.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// Counted in decoded characters, not bytes, so Cyrillic names get as much room as Latin ones.
constexpr std::size_t hardware_label_chars = 34;

// Shared by material.set and edge.set, which address their target by name and carry one changed
// field; the target's other fields stay out of the command.
json::Value card_named_params(std::string_view name, std::string_view field, const json::Value& value) {
  json::Object params;
  params.insert("name", json::Value(name));
  params.insert(std::string(field), value);
  return json::Value(std::move(params));
}

// Blank text has to be caught first, because substr throws when it starts at npos. Otherwise first
// and last are both inclusive, hence the + 1: in " K1 " they are 1 and 2, so two characters are
// kept.
std::string trimmed_sign(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Null when the row delivered something other than a number, so callers test the pointer before
// reading it.
const double* card_number_input(const RowInput& input) { return std::get_if<double>(&input); }

// A number row of a material whose commit sends the value when it differs from the stored one.
RowCommit material_number_commit(const std::string& name, std::string_view field, double stored) {
  // The name is captured as a copy because the callback may outlive the material. The field stays
  // a view, so callers must pass text that lives as long as the callback, such as a literal.
  return [=](const RowInput& input, PendingEdits& pending) {
    if (const double* v = card_number_input(input); v && number_differs(stored, *v))
      queue_material_set(name, pending, field, number_json(*v));
  };
}

// Trim and kerf show the cutting defaults while unset; the shown default is written on commit.
RowCommit optional_number_commit(const std::string& name, std::string_view field, std::optional<double> stored) {
  return [=](const RowInput& input, PendingEdits& pending) {
    const double* v = card_number_input(input);
    // The comparison applies only to a stored value. Without one there is nothing to equal, so
    // committing a shown 10 still queues 10, while over a stored 10 it queues nothing.
    if (!v || (stored && !number_differs(*stored, *v))) return;
    queue_material_set(name, pending, field, number_json(*v));
  };
}

// The component is 0 for along and 1 for across. The command carries both sizes, so the side that
// was not edited comes from the stored pair, or from the default when there is none: 600 typed
// across on a material without a tile size sends [1000, 600].
RowCommit tile_commit(const std::string& name, std::optional<Pair> stored, std::size_t component) {
  return [=](const RowInput& input, PendingEdits& pending) {
    const double* v = card_number_input(input);
    if (!v) return;
    Pair size = stored.value_or(Pair{default_texture_tile, default_texture_tile});
    size[component] = *v;
    // With no stored pair this check is skipped, so even the unchanged default is written.
    if (stored && !number_differs((*stored)[0], size[0]) && !number_differs((*stored)[1], size[1])) return;
    queue_material_set(name, pending, "texture_size", json::Value(json::Array{number_json(size[0]), number_json(size[1])}));
  };
}

RowCommit edge_number_commit(const std::string& name, std::string_view field, double stored) {
  return [=](const RowInput& input, PendingEdits& pending) {
    if (const double* v = card_number_input(input); v && number_differs(stored, *v)) queue_edge_set(name, pending, field, number_json(*v));
  };
}

// Pricing commands name no target, so unlike the material and edge commits this one captures only
// the field and the stored number.
RowCommit pricing_number_commit(std::string_view field, double stored) {
  return [=](const RowInput& input, PendingEdits& pending) {
    if (const double* v = card_number_input(input); v && number_differs(stored, *v)) queue_pricing_set(pending, field, number_json(*v));
  };
}

// No stored text is passed in to compare with, so a commit queues the text as typed, even when it
// is unchanged.
RowCommit pricing_text_commit(std::string_view field) {
  return [=](const RowInput& input, PendingEdits& pending) {
    if (const std::string* text = std::get_if<std::string>(&input)) queue_pricing_set(pending, field, json::Value(*text));
  };
}

// The path as command text; none when it has no text form (it would name another file).
std::optional<std::string> catalogue_path_text(const std::filesystem::path& file) {
  // Binding to std::string relies on a platform whose native paths are narrow, as on POSIX; with
  // wide native paths this line would not compile.
  const std::string& native = file.native();
  if (!is_valid_utf8(native)) return std::nullopt;
  return native;
}

// Queues nothing when the path has no text form. The caller is not told, which is why
// catalogue_loadable makes the same test beforehand.
void queue_catalogue(std::string_view command, const std::filesystem::path& file, PendingEdits& pending) {
  const std::optional<std::string> text = catalogue_path_text(file);
  if (!text) return;
  json::Object params;
  params.insert("path", json::Value(*text));
  queue_command(pending, command, std::move(params));
}

}  // namespace

// The 9.0e15 bound keeps the integer cast defined and lies below 2^53 (about 9.007e15), up to
// which a double holds every whole number exactly. NaN and the infinities fail the first test and
// stay floating point. So 10.0 becomes 10, while 750.5 is kept as it is.
json::Value number_json(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
    return json::Value(static_cast<std::int64_t>(value));
  return json::Value(value);
}

// Queues one command per call whatever the value is; deciding whether anything changed is left to
// the caller.
void queue_material_set(std::string_view name, PendingEdits& pending, std::string_view field, const json::Value& value) {
  pending.push_back({"material.set", card_named_params(name, field, value)});
}

void queue_edge_set(std::string_view name, PendingEdits& pending, std::string_view field, const json::Value& value) {
  pending.push_back({"edge.set", card_named_params(name, field, value)});
}

std::string material_texture_text(const Material& material) {
  if (!material.texture) return translate(msg("Choose…"));
  return texture_display_name(std::filesystem::path(*material.texture));
}

// Folders are tried in the given order and the first hit ends the search, so an earlier folder
// wins. The edit is built by queue_material_set on a scratch list and taken from its front, which
// gives it the same shape as the card's other edits.
ArticleSearch search_texture_by_article(const Material& material, std::span<const std::string> folders) {
  for (const std::string& folder : folders) {
    if (std::optional<std::filesystem::path> found = find_texture(folder, material.article)) {
      PendingEdits pending;
      queue_material_set(material.name, pending, "texture", json::Value(to_valid_utf8(found->native())));
      return {pending.front(), {}};
    }
  }
  return {std::nullopt, fmt::format(msg("No texture for article “{}”"), material.article)};
}

std::vector<EditorRow> material_editor_rows(const Material& m, const MaterialEditorInputs& inputs) {
  constexpr std::string_view tile_hover = msg("Texture image size on the part, mm: along the grain × across");
  // Defaults are filled in for display only. The commits below receive the optionals themselves,
  // so they can tell a shown default from a stored number.
  const Pair tile = m.texture_size.value_or(Pair{default_texture_tile, default_texture_tile});
  auto number = [](std::string_view key, NumberField field, double value) {
    return NumberRow{.key = key, .field = number_field(field), .value = value};
  };
  std::vector<EditorRow> rows;
  rows.push_back({msg("Tile along, mm"), tile_hover, number("tile_along", NumberField::TextureSize, tile[0]),
                  tile_commit(m.name, m.texture_size, 0)});
  rows.push_back({msg("Tile across, mm"), tile_hover, number("tile_across", NumberField::TextureSize, tile[1]),
                  tile_commit(m.name, m.texture_size, 1)});
  rows.push_back({msg("Trim, mm"), {}, number("trim", NumberField::TrimKerf, m.trim.value_or(inputs.default_trim)),
                  optional_number_commit(m.name, "trim", m.trim)});
  rows.push_back({msg("Kerf, mm"), {}, number("kerf", NumberField::TrimKerf, m.kerf.value_or(inputs.default_kerf)),
                  optional_number_commit(m.name, "kerf", m.kerf)});
  rows.push_back({msg("Price per m²"), {}, number("price", NumberField::PriceWeight, m.price),
                  material_number_commit(m.name, "price", m.price)});
  rows.push_back({msg("Weight of 1 m², kg"), {}, number("weight", NumberField::PriceWeight, m.weight),
                  material_number_commit(m.name, "weight", m.weight)});
  rows.push_back({msg("Edge banding"), {}, NameRow{.key = "mat_edge", .current = m.edge, .names = inputs.edge_names},
                  [name = m.name, current = m.edge](const RowInput& input, PendingEdits& pending) {
                    const NameInput* picked = std::get_if<NameInput>(&input);
                    // An empty name means no banding. It equals an unset current value and queues
                    // nothing, but over a stored name it goes out as JSON null.
                    if (!picked || picked->name == current) return;
                    queue_material_set(name, pending, "edge", picked->name ? json::Value(*picked->name) : json::Value());
                  }});
  return rows;
}

std::vector<EditorRow> edge_banding_editor_rows(const EdgeMaterial& e) {
  std::vector<EditorRow> rows;
  rows.push_back({msg("Price per metre"), {}, NumberRow{.key = "price", .field = number_field(NumberField::EdgePrice), .value = e.price},
                  edge_number_commit(e.name, "price", e.price)});
  rows.push_back({msg("Allowance, mm"), {}, NumberRow{.key = "allowance", .field = number_field(NumberField::EdgeAllowance), .value = e.allowance},
                  edge_number_commit(e.name, "allowance", e.allowance)});
  rows.push_back({msg("Overhang, mm"), {}, NumberRow{.key = "overhang", .field = number_field(NumberField::EdgeAllowance), .value = e.overhang},
                  edge_number_commit(e.name, "overhang", e.overhang)});
  rows.push_back({msg("Trim the panel"),
                  msg("The board is cut smaller by the band's thickness, so the banded part keeps its drawn size; off — the band is "
                      "glued on outside"),
                  CheckRow{.key = "clip", .ticked = e.clip}, [name = e.name](const RowInput& input, PendingEdits& pending) {
                    // Sent without comparing: a commit of "off" on an unticked row still queues
                    // clip as false.
                    if (const bool* on = std::get_if<bool>(&input)) queue_edge_set(name, pending, "clip", json::Value(*on));
                  }});
  rows.push_back({msg("Designation"), {}, TextRow{.key = "sign", .text = e.sign},
                  [name = e.name, stored = e.sign](const RowInput& input, PendingEdits& pending) {
                    const std::string* text = std::get_if<std::string>(&input);
                    if (!text) return;
                    // Spaces typed around an unchanged sign change nothing, so they make no undo step.
                    std::string sign = trimmed_sign(*text);
                    // Clearing the field trims to an empty sign, which is sent when one was
                    // stored.
                    if (sign != stored) queue_edge_set(name, pending, "sign", json::Value(std::move(sign)));
                  }});
  return rows;
}

std::vector<EditorRow> pricing_rate_rows(const Pricing& p) {
  // The rates differ only in these four values, so one loop builds their rows. The key serves both
  // as the widget's key and as the field name in pricing.set, so changing it changes the command.
  struct Rate {
    std::string_view label, key;
    double value;
    NumberField field;
  };
  const Rate rates[] = {
      {msg("Sawing, per m of perimeter"), "cutting", p.cutting, NumberField::PricingRate},
      {msg("Sawing arcs, per m (0 — as straight)"), "cutting_curved", p.cutting_curved, NumberField::PricingRate},
      {msg("Edge banding, per m"), "edging", p.edging, NumberField::PricingRate},
      {msg("Drilling, per hole"), "drilling", p.drilling, NumberField::PricingRate},
      {msg("Grooving, per m"), "grooving", p.grooving, NumberField::PricingRate},
      {msg("Assembly, per unit"), "assembly", p.assembly, NumberField::PricingRate},
      {msg("Overheads, %"), "overhead", p.overhead, NumberField::PricingPercent},
      {msg("Profit, %"), "profit", p.profit, NumberField::PricingPercent},
      {msg("Tax, %"), "tax", p.tax, NumberField::PricingPercent},
  };
  std::vector<EditorRow> rows;
  rows.push_back({msg("Currency"), {}, TextRow{.key = "currency", .text = p.currency}, pricing_text_commit("currency")});
  rows.push_back({msg("Company"), {}, TextRow{.key = "firm", .text = p.firm}, pricing_text_commit("firm")});
  // The local table is gone by the time a commit runs. That works because the keys are views of
  // string literals and the numbers are copied into the callbacks.
  for (const Rate& r : rates)
    rows.push_back({r.label, {}, NumberRow{.key = r.key, .field = number_field(r.field), .value = r.value}, pricing_number_commit(r.key, r.value)});
  rows.push_back({msg("Boards by whole sheets"), msg("Price boards by the sheets of the cutting maps instead of area × factor"),
                  CheckRow{.key = "by_sheets", .ticked = p.by_sheets}, [](const RowInput& input, PendingEdits& pending) {
                    if (const bool* on = std::get_if<bool>(&input)) queue_pricing_set(pending, "by_sheets", json::Value(*on));
                  }});
  // The callback captures the shown number, not the stored one, so leaving 1 in the field over a
  // stored 0 queues nothing.
  const double sets = shown_sets(p.sets);
  rows.push_back({msg("Identical sets in the order"), {}, NumberRow{.key = "sets", .field = number_field(NumberField::PricingSets), .value = sets},
                  [sets](const RowInput& input, PendingEdits& pending) {
                    const double* v = card_number_input(input);
                    if (!v) return;
                    // Rounding comes before the comparison: with 1 shown, 1.4 becomes 1 and is
                    // dropped, while 3.6 goes out as 4.
                    const std::uint64_t whole = committed_sets(*v);
                    if (static_cast<double>(whole) != sets) queue_pricing_set(pending, "sets", json::Value(whole));
                  }});
  return rows;
}

double shown_sets(std::uint32_t stored) { return stored == 0 ? 1.0 : static_cast<double>(stored); }

// NaN and negative values are turned away first, so they never reach the cast to an unsigned type,
// which is undefined for them. A small positive value can still give 0, as 0.4 does.
std::uint64_t committed_sets(double value) {
  if (!(value > 0)) return 0;  // also NaN
  const double rounded = std::round(value);
  constexpr double highest = std::numeric_limits<std::uint32_t>::max();
  // Capped before the cast, since converting a double beyond the integer's range is undefined.
  // 1e12 and infinity both give 4294967295.
  return rounded >= highest ? static_cast<std::uint64_t>(highest) : static_cast<std::uint64_t>(rounded);
}

// Works in whole characters so that the cut cannot split a UTF-8 sequence. A carriage return is
// dropped and not counted, but a line feed is kept and counts: "Hinge\r\nBlum" becomes
// "Hinge\nBlum".
std::string hardware_row_label(std::string_view name) {
  std::string label;
  std::size_t chars = 0;
  for (std::size_t at = 0; at < name.size() && chars < hardware_label_chars;) {
    const Utf8Char c = decode_utf8(name, at);
    if (name[at] != '\r') {
      label.append(name.substr(at, c.length));
      ++chars;
    }
    // Progress depends on decode_utf8 reporting a length of at least one byte, for malformed text
    // too; a zero would loop forever on a carriage return.
    at += c.length;
  }
  return label;
}

std::string hardware_row_hover(std::string_view name, std::uint64_t count) { return fmt::format("{} × {}", name, count); }

void commit_hardware_price(std::string_view name, double shown, double value, PendingEdits& pending) {
  if (!number_differs(shown, value)) return;
  // Holds this one name, so prices of other hardware are not part of the command. The key is the
  // full name with its carriage returns, since the shortened label could match several names.
  json::Object prices;
  prices.insert(std::string(name), number_json(value));
  queue_pricing_set(pending, "hardware", json::Value(std::move(prices)));
}

std::filesystem::path catalogue_file(const std::filesystem::path& config_folder) { return config_folder / "catalog.json"; }

// The error_code overload keeps exists from throwing, and a failed lookup counts as not loadable.
// The path must also have a text form, or queue_catalogue would drop the load command.
bool catalogue_loadable(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(file, error) && !error && catalogue_path_text(file).has_value();
}

// The folder is made at once, while the save itself is only queued, so it is there when the
// command runs. The command is queued even if making the folder fails.
void queue_catalogue_save(const std::filesystem::path& file, PendingEdits& pending) {
  std::error_code ignored;  // the save reports a folder it cannot write to
  std::filesystem::create_directories(file.parent_path(), ignored);
  queue_catalogue("catalog.save", file, pending);
}

void queue_catalogue_load(const std::filesystem::path& file, PendingEdits& pending) { queue_catalogue("catalog.load", file, pending); }

}  // namespace velk
