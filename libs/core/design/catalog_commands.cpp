/*
 * Writes a project's materials, edge bandings and prices to a JSON file and merges such a file
 * back into a project. Both commands take the path from their parameters and put it in front of
 * any later error. Loading reads, parses and checks the format before it touches the project, then
 * merges the lists, validates the file's entries and takes over the prices last.
 */
#include "core/design/catalog_commands.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "core/design/material_commands.h"
#include "core/i18n/message.h"
#include "core/design/params.h"
#include "core/io/company_catalog.h"
#include "core/io/project_json.h"
#include "core/util/atomic_write.h"
#include "core/util/read_file.h"

namespace velk {

namespace {

// The format an older release wrote; its content is the same.
constexpr std::string_view former_catalog_format = "sornel-kits-catalog/1";

// Each entry replaces the one of its name in place, or is appended.
template <class T>
void merge_by_name(std::vector<T>& into, const std::vector<T>& from) {
  // Entries missing from `from` stay as they are. If `from` holds a name twice, the second finds
  // the first already merged and replaces it, so the last one wins.
  for (const T& entry : from) {
    auto same = std::ranges::find(into, entry.name, &T::name);
    if (same != into.end())
      *same = entry;
    else
      into.push_back(entry);
  }
}

}  // namespace

Result<json::Value> save_catalog(Project& project, std::string_view, const json::Value& params) {
  const std::string path = VELK_TRY(param_string(params, "path"));
  const Catalog catalog{std::string(catalog_format), project.materials, project.edges, project.pricing};
  // The whole text is built before the file is touched, so a failure here leaves an existing file
  // as it was.
  auto text = serialize_catalog_text(catalog);
  if (!text) return fail(fmt::format("{}: {}", path, text.error()));
  if (auto written = write_atomically(path, *text); !written) return fail(fmt::format("{}: {}", path, written.error()));
  json::Object reply;
  reply.insert("materials", json::Value(std::uint64_t{catalog.materials.size()}));
  reply.insert("edges", json::Value(std::uint64_t{catalog.edges.size()}));
  return json::Value(std::move(reply));
}

Result<json::Value> load_catalog(Project& project, std::string_view, const json::Value& params) {
  const std::string path = VELK_TRY(param_string(params, "path"));
  auto text = read_file(path);
  if (!text) return fail(fmt::format("{}: {}", path, text.error()));
  auto catalog = parse_catalog(*text);
  if (!catalog) return fail(fmt::format("{}: {}", path, catalog.error()));
  if (catalog->format != catalog_format && catalog->format != former_catalog_format)
    return fail(fmt::format(msg("{}: not a VELK catalogue"), path));
  // Both lists are merged before the checks, so validate_material sees the project with the file's
  // bandings already in it.
  merge_by_name(project.materials, catalog->materials);
  merge_by_name(project.edges, catalog->edges);
  // The catalogue's boards and bandings meet the rules of material.add and edge.add; the project is
  // a copy, so nothing is imported when one fails.
  for (const EdgeMaterial& edge : catalog->edges)
    if (auto valid = validate_edge(edge); !valid)
      return fail(fmt::format(msg("{}: edge banding “{}”: {}"), path, edge.name, valid.error()));
  for (const Material& material : catalog->materials)
    if (auto valid = validate_material(project, material); !valid)
      return fail(fmt::format(msg("{}: material “{}”: {}"), path, material.name, valid.error()));
  Pricing pricing = std::move(catalog->pricing);
  // try_emplace leaves an existing key alone, so the file's price wins. With Hinge 4 in the file
  // and Hinge 7 and Drawer runner 12 in the project, the result is Hinge 4 and Drawer runner 12.
  // The rest of the pricing comes from the file alone.
  for (const auto& [name, price] : project.pricing.hardware) pricing.hardware.try_emplace(name, price);
  project.pricing = std::move(pricing);
  return json::Value();
}

}  // namespace velk
