/*
 * Changes and removes panels and blocks of the object tree, takes grooves out of panels, manages
 * fasteners and their definitions, and adds furniture from model files. A command reads its
 * parameters, finds its target by number and answers null or the ids it made; VELK_TRY passes the
 * first failure straight to the caller. The commands that make fasteners expand the project into
 * built parts and look for joints there, but store the panels' ids, since places in the parts list
 * hold only for that one expansion.
 */
#include "core/design/tree_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/bazis/model_item.h"
#include "core/design/command_helpers.h"
#include "core/design/params.h"
#include "core/design/patches.h"
#include "core/design/record_forms.h"
#include "core/i18n/message.h"
#include "core/io/records/records_json.h"
#include "core/json/json.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/joints/joint.h"

namespace velk {

namespace {

// The tree object with that number when it is of kind T; a number past the 32-bit ids names none.
template <class T>
T* tree_object(Project& project, std::uint64_t id) {
  // Without this check the cast would wrap: 4294967297 would become 1 and name another object.
  if (id > std::numeric_limits<Id>::max()) return nullptr;
  Object* object = find_object(project.objects, static_cast<Id>(id));
  // An object of another kind gives null as well, so a block's number sent to a panel command is
  // answered as if nothing had it.
  return object == nullptr ? nullptr : std::get_if<T>(&object->v);
}

// The tree object of kind T named by the `id` parameter; `missing` ("no part {}") otherwise.
template <class T>
Result<T*> numbered_object(Project& project, const json::Value& params, std::string_view missing) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  T* found = tree_object<T>(project, id);
  // The caller chooses the pattern at run time, so the compiler cannot check it against the one
  // number it is given.
  if (found == nullptr) return fail(fmt::format(fmt::runtime(missing), id));
  return found;
}

template <class T>
Result<json::Value> remove_numbered(Project& project, const json::Value& params, std::string_view missing) {
  const T* found = VELK_TRY(numbered_object<T>(project, params, missing));
  (void)take_object(project.objects, found->id);
  return json::Value();
}

// The stored ids widen for the comparison, so a number too large for an id matches none without a
// range check; callers test for end().
auto fastener_named(std::vector<FastenerInst>& list, std::uint64_t id) {
  return std::ranges::find_if(list, [id](const FastenerInst& f) { return f.id == id; });
}

// Neither the order of the panels nor the kind counts: a fastener from 4 to 7 also joins 7 and 4.
bool joins(const std::vector<FastenerInst>& list, Id a, Id b) {
  return std::ranges::any_of(
      list, [&](const FastenerInst& f) { return (f.a == a && f.b == b) || (f.a == b && f.b == a); });
}

}  // namespace

// A refused patch returns before the assignment, so the panel is replaced only by a complete new
// record.
Result<json::Value> set_tree_panel(Project& project, std::string_view, const json::Value& params) {
  FreePanel* panel = VELK_TRY(numbered_object<FreePanel>(project, params, msg("no part {}")));
  *panel = VELK_TRY(patch_object(*panel, params, "id", free_panel_form()));
  return json::Value();
}

Result<json::Value> remove_tree_panel(Project& project, std::string_view, const json::Value& params) {
  return remove_numbered<FreePanel>(project, params, msg("no part {}"));
}

Result<json::Value> set_block(Project& project, std::string_view, const json::Value& params) {
  Block* block = VELK_TRY(numbered_object<Block>(project, params, msg("no block {}")));
  // The children are moved out so that the block is patched without the tree below it; from here
  // each way out has to put them back.
  std::vector<Object> children = std::move(block->children);
  block->children.clear();
  auto patched = patch_object(*block, params, "id", block_form());
  if (!patched) {
    block->children = std::move(children);
    return fail(patched.error());
  }
  *block = std::move(*patched);
  // The assignment above also replaced the child list, so the children return only after it; a
  // list that came with the patch is dropped here.
  block->children = std::move(children);
  return json::Value();
}

Result<json::Value> remove_block(Project& project, std::string_view, const json::Value& params) {
  return remove_numbered<Block>(project, params, msg("no block {}"));
}

Result<json::Value> remove_panel_groove(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  const std::uint64_t index = VELK_TRY(param_whole(params, "index"));
  FreePanel* panel = tree_object<FreePanel>(project, id);
  if (panel == nullptr) return fail(fmt::format(msg("no panel {}"), id));
  if (index >= panel->grooves.size())
    return fail(fmt::format(msg("the panel has {} grooves, there is no groove {}"), panel->grooves.size(), index));
  // Later grooves move down by one: of three, removing 0 turns 1 and 2 into 0 and 1, so an index
  // kept from before may name another groove.
  panel->grooves.erase(panel->grooves.begin() + static_cast<std::ptrdiff_t>(index));
  return json::Value();
}

Result<json::Value> add_fastener(Project& project, std::string_view, const json::Value& params) {
  const std::string kind = VELK_TRY(param_string(params, "kind"));
  // Called only to refuse an unknown kind; the definition itself is not used here.
  VELK_TRY(find_fastener_def(project, kind));
  const std::uint64_t a = VELK_TRY(param_whole(params, "a"));
  const std::uint64_t b = VELK_TRY(param_whole(params, "b"));
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  // Parts of units carry panel 0, so 0 names no panel; nor does a number past the 32-bit ids.
  const auto part_of = [&](std::uint64_t panel) -> Result<std::size_t> {
    if (panel == 0 || panel > std::numeric_limits<Id>::max()) return fail(fmt::format(msg("no panel {}"), panel));
    return find_part_of_panel(parts, panel);
  };
  const std::size_t pa = VELK_TRY(part_of(a));
  const std::size_t pb = VELK_TRY(part_of(b));
  // The edge of one panel has to touch the face of the other, and the caller may name them in
  // either order, so both are tried.
  if (!find_joint(parts, pa, pb) && !find_joint(parts, pb, pa))
    return fail(
        fmt::format(msg("panels {} and {} do not join: the edge of one must touch the face of the other"), a, b));
  // Stays without a value when no positions are given, which is stored as something other than an
  // empty list.
  std::optional<std::vector<double>> positions;
  if (const json::Value* given = params.find("positions")) {
    auto read = json::from_json<std::vector<double>>(*given);
    if (!read) return fail(prefixed("positions", read.error()));
    positions = std::move(*read);
  }
  const Id id = VELK_TRY(next_id(project));
  project.fasteners.push_back(FastenerInst{.id = id,
                                           .kind = kind,
                                           .a = static_cast<Id>(a),
                                           .b = static_cast<Id>(b),
                                           .positions = std::move(positions),
                                           .outside = opt_flag(params, "outside")});
  return number_reply("id", id);
}

Result<json::Value> set_fastener(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  auto it = fastener_named(project.fasteners, id);
  if (it == project.fasteners.end()) return fail(fmt::format(msg("no fastener {}"), id));
  // `outside` is the one field this command changes; without it the fastener stays as it is and
  // the reply is still null.
  if (const json::Value* outside = params.find("outside")) {
    if (outside->type() != json::Type::Bool) return fail(std::string(msg("outside: true or false")));
    it->outside = outside->as_bool();
  }
  return json::Value();
}

Result<json::Value> remove_fastener(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  if (std::erase_if(project.fasteners, [id](const FastenerInst& f) { return f.id == id; }) == 0)
    return fail(fmt::format(msg("no fastener {}"), id));
  return json::Value();
}

Result<json::Value> define_fastener(Project& project, std::string_view, const json::Value& params) {
  const Def def = VELK_TRY(read_record(params, read_def, "fastener"));
  // Written as `!(x > 0)` and not `x <= 0` because every ordered comparison with NaN is false:
  // this form refuses NaN too.
  if (def.holes.empty() || !(def.step > 0) || !(def.offset >= 0) || def.min < 1 || def.max < def.min)
    return fail(std::string(msg("fastener: holes, step > 0, offset ≥ 0, 1 ≤ min ≤ max are required")));
  if (!std::isfinite(def.grid) || def.grid < 0 || def.rows[0] > 10 || def.rows[1] > 10 || !(def.price >= 0))
    return fail(std::string(msg("fastener: grid ≥ 0 and at most 10 spare holes each way are required")));
  // The hole planning's own bounds hold for every definition it is given.
  VELK_TRY(check_fastener_def(def));
  std::vector<Def> defs = fastener_defs_or_builtin(project);
  // A definition of the same name is replaced in its place, a new name goes to the end. The whole
  // list is then stored, not just the new entry.
  auto same = std::ranges::find(defs, def.name, &Def::name);
  if (same != defs.end()) *same = def;
  else defs.push_back(def);
  project.fastener_defs = std::move(defs);
  return json::Value();
}

Result<json::Value> auto_fasteners(Project& project, std::string_view, const json::Value& params) {
  const std::string kind = VELK_TRY(param_string(params, "kind"));
  const bool outside = opt_flag(params, "outside");
  VELK_TRY(find_fastener_def(project, kind));
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  std::optional<std::vector<Id>> ids;
  if (const json::Value* given = params.find("ids")) {
    auto read = json::from_json<std::vector<Id>>(*given);
    if (!read) return fail(prefixed("ids", read.error()));
    ids = std::move(*read);
  }
  // These are places in `parts`, not panel ids; a Joint's a and b are such places too and become
  // ids in the loop below.
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (part_chosen(parts[i], ids)) chosen.push_back(i);
  Id next = VELK_TRY(next_id(project));
  json::Array made;
  for (const Joint& joint : find_joints(parts, chosen)) {
    const Id a = parts[joint.a].panel, b = parts[joint.b].panel;
    // The list grows inside the loop, so two joints between the same panels get one fastener, and
    // a second run skips the pairs that the first one joined.
    if (joins(project.fasteners, a, b)) continue;
    if (next == 0)
      return fail(fmt::format(msg("no free id: the largest id in use is {}"), std::numeric_limits<Id>::max()));
    project.fasteners.push_back(FastenerInst{.id = next, .kind = kind, .a = a, .b = b, .outside = outside});
    made.emplace_back(next);
    ++next;  // wraps to 0 past the largest id, which the next one refuses
  }
  json::Object reply;
  // When there was nothing to join the array is empty, and the command still succeeds.
  reply.insert("ids", json::Value(std::move(made)));
  return json::Value(std::move(reply));
}

Result<json::Value> add_furniture(Project& project, std::string_view, const json::Value& params) {
  const std::string path = VELK_TRY(param_string(params, "path"));
  // Opening the named model file is what the command is for.
  const ModelItem item = VELK_TRY(load_model_item(path));
  Point position{0, 0, 0};
  if (const json::Value* given = params.find("position")) {
    auto read = json::from_json<Point>(*given);
    if (!read) return fail(prefixed("position", read.error()));
    position = *read;
  }
  const Id id = VELK_TRY(next_id(project));
  Furniture model{.id = id,
                  .name = opt_text(params, "name", item.name),
                  .kind = item.furn_type,
                  .source = path,
                  .holes = item.holes,
                  .lo = item.box_min,
                  .hi = item.box_max};
  // Puts the low corner of the model's box at `position`: with box_min 50 and position 200 the
  // origin is 150, as 150 + 50 = 200.
  for (int i = 0; i < 3; ++i) model.frame.origin[i] = position[i] - item.box_min[i];
  project.objects.push_back(Object{std::move(model)});
  return number_reply("id", id);
}

// Without a list every part with a panel number is chosen, with an empty list none. Panel 0 is
// refused first, so a 0 in the list cannot pick the parts of units.
bool part_chosen(const BuiltPart& part, const std::optional<std::vector<Id>>& ids) {
  return part.panel != 0 && (!ids || std::ranges::find(*ids, part.panel) != ids->end());
}

}  // namespace velk
