/*
 * Replaces one cabinet, corner unit or countertop with a block of free panels that carries the
 * same id. Parts, fasteners, hardware and new ids are all worked out while the project is still
 * unchanged, and the lists are edited only after the last step that can return an error. A part's
 * index in the `parts` list ties the steps together: planned joints refer to parts by it, and
 * `new_ids` maps it to the new panel. New ids run on in one sequence: panels, then hardware
 * models, then fasteners.
 */
#include "core/design/explode_units.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/design/command_helpers.h"
#include "core/design/params.h"
#include "core/i18n/message.h"
#include "core/io/snapshot.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/cabinet_hardware.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/part_makers.h"

namespace velk {

namespace {

// The id stays 64 bits wide for the comparison, so 4294967299 finds nothing, whereas cut to 32
// bits it would become 3 and match unit 3. The pointer leads into the list and is valid only until
// that list changes.
template <class List>
const typename List::value_type* numbered(const List& list, std::uint64_t id) {
  auto it = std::ranges::find_if(list, [id](const auto& r) { return r.id == id; });
  return it == list.end() ? nullptr : &*it;
}

// The project material whose text (name, or name and article) is `text`, of that thickness.
const Material* material_of_part(const Project& project, std::string_view text, double thickness) {
  // Thickness is compared exactly, which tells apart materials that share a text; with full
  // duplicates the first one wins.
  auto it = std::ranges::find_if(project.materials, [&](const Material& m) {
    return material_text(m) == text && m.thickness == thickness;
  });
  return it == project.materials.end() ? nullptr : &*it;
}

// The part's holes are not copied: the fasteners and hardware models placed beside the panels
// drill them again. The panel stores the material's bare name, though the part's text may include
// the article.
Result<FreePanel> panel_from_part(const Project& project, const BuiltPart& part, Id id) {
  const Material* material = material_of_part(project, part.material, part.thickness);
  if (material == nullptr) return fail(fmt::format(msg("no material “{}”"), part.material));
  // The frame is optional and is dereferenced below, so this check has to come first.
  if (!part.frame) return fail(std::string(msg("a part without a position")));
  FreePanel panel{.id = id,
                  .name = part.name,
                  .designation = part.designation,
                  .material = material->name,
                  .segs = part.segs,
                  .texture = part.texture,
                  .edges = part.edges,
                  .grooves = part.grooves,
                  .kind = part.kind,
                  .frame = *part.frame};
  // A facing is looked up by its text alone, without a thickness, so the first material with that
  // text is taken.
  for (const PartFacing& f : part.facings) {
    auto layer =
        std::ranges::find_if(project.materials, [&](const Material& m) { return material_text(m) == f.material; });
    if (layer == project.materials.end()) return fail(fmt::format(msg("no material “{}”"), f.material));
    panel.facings.push_back(FreeFacing{.material = layer->name, .face = f.face, .texture = f.texture});
  }
  return panel;
}

}  // namespace

Result<json::Value> explode_unit(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t wanted = VELK_TRY(param_whole(params, "id"));
  const Cabinet* cabinet = numbered(project.cabinets, wanted);
  const Corner* corner = cabinet ? nullptr : numbered(project.corners, wanted);
  const Countertop* top = cabinet || corner ? nullptr : numbered(project.countertops, wanted);
  if (!cabinet && !corner && !top) return fail(fmt::format(msg("no cabinet, corner unit or countertop {}"), wanted));
  // Some record's id equalled the wanted number, so the narrowing loses nothing.
  const Id id = static_cast<Id>(wanted);
  const std::string name = cabinet ? cabinet->name : corner ? corner->name : top->name;

  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  const std::vector<PlannedFastener> planned = VELK_TRY(plan_fastener_holes(copy_project(project), parts));
  const std::vector<PlannedFastener> joints = joints_of_object(planned, parts, id);
  const std::vector<HardwareItem> hardware =
      cabinet ? build_cabinet_hardware(project, *cabinet) : std::vector<HardwareItem>{};

  const std::uint64_t own_parts = std::ranges::count(parts, id, &BuiltPart::object);
  const Id first = VELK_TRY(next_id(project));
  // The ids used end at first + count - 1, so the sum may reach max + 1: with first equal to max,
  // a single part still fits. The sum is 64 bits wide and cannot wrap. The joints are an upper
  // bound, since some may yield no fastener.
  if (first + own_parts + hardware.size() + joints.size() > std::uint64_t{std::numeric_limits<Id>::max()} + 1)
    return fail(fmt::format(msg("no free id: the largest id in use is {}"), first - 1));

  Block block{.id = id, .name = name};
  // Parts of other objects keep an empty entry, which later drops joints that reach outside the
  // unit.
  std::vector<std::optional<Id>> new_ids(parts.size());
  Id running = first;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].object != id) continue;
    new_ids[i] = running;
    auto panel = panel_from_part(project, parts[i], running);
    // Returning here leaves the project as it was, because only the local block has been filled.
    if (!panel) return fail(panel.error());
    block.children.emplace_back().v = std::move(*panel);
    ++running;
  }
  for (const HardwareItem& item : hardware) {
    Furniture model = item.furniture;
    model.id = running++;
    model.frame = item.world;
    block.children.push_back(Object{std::move(model)});
  }
  // Called once the panels have their ids, and `running` already stands past the hardware models.
  std::vector<FastenerInst> fasteners = joint_fasteners(joints, new_ids, running);

  const auto has_id = [id](const auto& r) { return r.id == id; };
  // `cabinet`, `corner` and `top` point into these lists and must not be read from here on.
  project.cabinets.erase_if(has_id);
  project.corners.erase_if(has_id);
  project.countertops.erase_if(has_id);
  // The block takes the number over, but it is no unit a later kitchen.run may remove as its own.
  std::erase(project.kitchen_built, id);
  project.objects.push_back(Object{std::move(block)});
  project.fasteners.insert(project.fasteners.end(), fasteners.begin(), fasteners.end());
  return number_reply("id", id);
}

std::vector<FastenerInst> joint_fasteners(std::span<const PlannedFastener> joints,
                                          std::span<const std::optional<Id>> new_panel_ids, Id& next) {
  std::vector<FastenerInst> out;
  // An index past the end counts as a part without a panel.
  const auto panel_of = [&](std::size_t part) {
    return part < new_panel_ids.size() ? new_panel_ids[part] : std::nullopt;
  };
  for (const PlannedFastener& j : joints) {
    const std::optional<Id> a = panel_of(j.joint.a), b = panel_of(j.joint.b);
    // Skipping before `next++` keeps the ids free of gaps.
    if (!a || !b) continue;
    out.push_back(FastenerInst{.id = next++, .kind = j.def.name, .a = *a, .b = *b, .positions = j.positions});
  }
  return out;
}

}  // namespace velk
