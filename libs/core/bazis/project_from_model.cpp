#include "core/bazis/project_from_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "core/i18n/bazis_terms.h"
#include "core/geometry/frames.h"
#include "core/geometry/point_dot.h"
#include "core/io/project_files/project_file.h"
#include "core/parts/joints/tree_parts.h"
#include "core/util/number_text.h"
#include "core/util/paths.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

std::vector<std::string_view> stems(const std::string& list) {
  std::vector<std::string_view> out;
  std::string_view rest = list;
  while (true) {
    const std::size_t comma = rest.find(',');
    out.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) return out;
    rest.remove_prefix(comma + 1);
  }
}

// Materials made on the way, one per (material text, thickness).
class MaterialMaker {
 public:
  explicit MaterialMaker(Project& project) : project_(project) {}

  std::string name_for(const std::string& text, double thickness) {
    const auto key = std::pair{text, thickness};
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    const std::string base(name_without_article(text));
    std::string name = base;
    if (taken(name)) {
      const std::string with_thickness = fmt::format("{} ({})", base, message_number_text(thickness));
      name = with_thickness;
      // Two materials never share a name, so a name made here that is taken gets a counter.
      for (int n = 2; taken(name); ++n) name = fmt::format("{} {}", with_thickness, n);
    }
    Material m;
    m.name = name;
    if (const std::size_t cr = text.find('\r'); cr != std::string::npos) m.article = text.substr(cr + 1);
    m.thickness = thickness;
    project_.materials.push_back(std::move(m));
    memo_.emplace(key, name);
    return name;
  }

 private:
  bool taken(const std::string& name) const {
    return std::ranges::any_of(project_.materials, [&](const Material& m) { return m.name == name; });
  }

  Project& project_;
  std::map<std::pair<std::string, double>, std::string> memo_;
};

// The object tree while it is made: panels and blocks by creation order, each block with its
// entries; an entry names a panel or a block made later.
struct Entry {
  bool block = false;
  std::size_t index = 0;
};
struct PendingBlock {
  Block block;
  std::vector<Entry> entries;
};

// The part's group, its parent and so on, outermost last. The chain ends after a group without
// a parent, an index outside the list, or before an index met already (parent links in a cycle).
std::vector<std::size_t> group_chain(std::size_t first, std::span<const ModelGroup> groups) {
  std::vector<std::size_t> chain;
  std::optional<std::size_t> g = first;
  while (g && std::ranges::find(chain, *g) == chain.end()) {
    chain.push_back(*g);
    g = *g < groups.size() ? groups[*g].parent : std::nullopt;
  }
  return chain;
}

Point axis_cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Point unit_axis(const Point& a) {
  const double n = std::sqrt(dot(a, a));
  return {a[0] / n, a[1] / n, a[2] / n};
}

// How far from orthonormal a stored placement may be and still be taken for one: far beyond the
// rounding of stored quaternions, far below a real shear or scale.
constexpr double near_frame_tolerance = 1e-3;

// The frame made orthonormal (x kept in direction, y made square to it, z their cross product)
// when it is nearly so and right-handed; any other frame unchanged, for the build check to refuse.
Frame squared_frame(const Frame& f) {
  if (check_frame(f)) return f;
  const auto near = [](double d) { return std::abs(d) < near_frame_tolerance; };
  if (!near(dot(f.x, f.x) - 1) || !near(dot(f.y, f.y) - 1) || !near(dot(f.z, f.z) - 1) || !near(dot(f.x, f.y)) ||
      !near(dot(f.y, f.z)) || !near(dot(f.x, f.z)) || !near(dot(axis_cross(f.x, f.y), f.z) - 1))
    return f;
  Frame out = f;
  out.x = unit_axis(f.x);
  const double along = dot(out.x, f.y);
  out.y = unit_axis({f.y[0] - along * out.x[0], f.y[1] - along * out.x[1], f.y[2] - along * out.x[2]});
  out.z = axis_cross(out.x, out.y);
  return out;
}

// The panel builds on its own, as the loader will build it.
bool panel_builds(const Project& project, const FreePanel& panel) {
  std::vector<BuiltPart> scratch;
  return bool(build_tree_parts(project, panel.id, {Object{panel}}, Frame{}, scratch));
}

}  // namespace

Kind guess_part_kind(const PartBody& part) {
  const std::string name = utf8_to_lower(part.name);
  const auto contains = [&](std::string_view stem) { return name.find(stem) != std::string::npos; };
  const std::string door = lookup_bazis_term("guess.door"), back = lookup_bazis_term("guess.back");
  if (std::ranges::any_of(stems(door), contains)) return Kind::Door;
  if (std::ranges::all_of(stems(back), contains) && part.thickness <= 6) return Kind::Back;
  return Kind::Body;
}

Project project_from_model(std::string name, std::span<const PartBody> parts, std::span<const ModelGroup> groups,
                           std::span<const std::optional<std::size_t>> part_groups) {
  return model_to_project(std::move(name), parts, groups, part_groups).project;
}

ModelProject model_to_project(std::string name, std::span<const PartBody> parts, std::span<const ModelGroup> groups,
                              std::span<const std::optional<std::size_t>> part_groups) {
  ModelProject result{new_project(std::move(name))};
  Project& project = result.project;
  MaterialMaker materials(project);
  std::vector<FreePanel> panels;
  std::vector<PendingBlock> blocks;
  std::map<std::size_t, std::size_t> block_of_group;
  std::vector<Entry> top;
  Id next_block_id = static_cast<Id>(parts.size() + 1);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PartBody& part = parts[i];
    if (!part.frame) continue;
    FreePanel panel;
    panel.id = static_cast<Id>(i + 1);
    panel.name = part.name;
    panel.pos = part.pos;
    panel.designation = part.designation;
    panel.material = materials.name_for(part.material, part.thickness);
    panel.segs = part.segs;
    panel.edges = part.edges;
    panel.holes = part.holes;
    panel.grooves = part.grooves;
    panel.texture = part.texture;
    panel.kind = guess_part_kind(part);
    panel.frame = squared_frame(*part.frame);
    for (const PartFacing& f : part.facings)
      panel.facings.push_back({materials.name_for(f.material, f.thickness), f.face, f.texture});
    if (!panel_builds(project, panel)) {
      ++result.unsound_parts;
      continue;
    }
    std::vector<Entry>* home = &top;
    if (i < part_groups.size() && part_groups[i]) {
      const std::vector<std::size_t> chain = group_chain(*part_groups[i], groups);
      for (auto g = chain.rbegin(); g != chain.rend(); ++g) {
        auto [it, fresh] = block_of_group.try_emplace(*g, blocks.size());
        if (fresh) {
          Block b;
          b.id = next_block_id++;
          b.name = *g < groups.size() ? groups[*g].name : std::string();
          home->push_back({true, blocks.size()});
          blocks.push_back({std::move(b), {}});
        }
        home = &blocks[it->second].entries;
      }
    }
    home->push_back({false, panels.size()});
    panels.push_back(std::move(panel));
  }
  // A block's sub-blocks are made after it, so filling the blocks from the last one up finds
  // every sub-block complete, without recursion.
  std::vector<std::optional<Object>> made(blocks.size());
  const auto to_objects = [&](std::vector<Entry>& entries) {
    std::vector<Object> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
      out.push_back(e.block ? std::move(*made[e.index]) : Object{std::move(panels[e.index])});
    return out;
  };
  for (std::size_t i = blocks.size(); i-- > 0;) {
    blocks[i].block.children = to_objects(blocks[i].entries);
    made[i] = Object{std::move(blocks[i].block)};
  }
  project.objects = to_objects(top);
  return result;
}

}  // namespace velk
