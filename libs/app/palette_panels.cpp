/*
 * Turns the state of the armed tools into document commands and list texts. For a transform, the
 * selected objects' parts are merged into one box, whose centre or far side supplies the pivot or
 * mirror plane, and the command is returned for the caller to run. The fastener tool instead runs
 * its commands itself: first the cabinets and corner units, then the joints between panels, then
 * the side of the fasteners on those panels. The remaining functions format guide positions and
 * answer questions about a fastener definition's grid and holes.
 */
#include "app/palette_panels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/app.h"
#include "app/command.h"
#include "app/selection.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

// Keeps the order of the ids: 4, 2 is sent as [4,2].
json::Value ids_value(std::span<const std::uint32_t> ids) {
  json::Array a;
  for (const std::uint32_t id : ids) a.emplace_back(id);
  return a;
}

// A letter other than y or z counts as x here and in axis_text. The two must agree, or a mirror
// would name one axis and take its position from another.
std::size_t axis_index(char axis) { return axis == 'y' ? 1 : (axis == 'z' ? 2 : 0); }
std::string axis_text(char axis) { return std::string(1, axis == 'y' || axis == 'z' ? axis : 'x'); }

}  // namespace

// Starts from an inverted box that the first part's numbers replace. Parts spanning 100 to 400 and
// 300 to 700 give 100 to 700 with centre 400. Indices past the end are skipped, and if none is
// left there is no box.
std::optional<SelectionBox> selection_box(std::span<const BuiltPart> parts, std::span<const std::size_t> indices) {
  constexpr double most = std::numeric_limits<double>::max();
  SelectionBox box;
  box.lo = {most, most, most};
  box.hi = {-most, -most, -most};
  bool any = false;
  for (const std::size_t i : indices) {
    if (i >= parts.size()) continue;
    any = true;
    const BuiltPart& p = parts[i];
    for (std::size_t a = 0; a < 3; ++a) {
      const double lo = p.box_origin[a], hi = p.box_origin[a] + p.box_size[a];
      if (!std::isnan(lo)) box.lo[a] = std::min(box.lo[a], lo);
      if (!std::isnan(hi)) box.hi[a] = std::max(box.hi[a], hi);
    }
  }
  if (!any) return std::nullopt;
  // A span of 0 to 601 has its middle at 300.5 and gets the centre 301; -901 to -900 gives -901.
  for (std::size_t a = 0; a < 3; ++a) box.centre[a] = std::round((box.lo[a] + box.hi[a]) / 2);
  return box;
}

std::optional<PendingEdit> transform_command(ModifyTool tool, const TransformParams& params, std::span<const std::uint32_t> ids,
                                             const SelectionBox& box) {
  CommandParams p;
  p.insert("ids", ids_value(ids));
  const json::Value d = json::Array{json::Value(params.d[0]), json::Value(params.d[1]), json::Value(params.d[2])};
  const std::size_t axis = axis_index(params.axis);
  switch (tool) {
    case ModifyTool::Move:
      p.insert("d", d);
      return PendingEdit{"object.move", std::move(p)};
    case ModifyTool::Copy:
      p.insert("d", d);
      p.insert("count", params.count);
      return PendingEdit{"object.copy", std::move(p)};
    case ModifyTool::Rotate:
      p.insert("axis", axis_text(params.axis));
      p.insert("angle", params.angle);
      p.insert("center", json::Array{json::Value(box.centre[0]), json::Value(box.centre[1]), json::Value(box.centre[2])});
      return PendingEdit{"object.rotate", std::move(p)};
    case ModifyTool::Mirror:
      p.insert("axis", axis_text(params.axis));
      // Mirroring in place uses the rounded centre, so the plane can be half a millimetre off the
      // exact middle.
      p.insert("at", box.centre[axis]);
      return PendingEdit{"object.mirror", std::move(p)};
    case ModifyTool::MirrorCopy:
      p.insert("axis", axis_text(params.axis));
      // The plane lies on the far side of the box: reflecting 100 to 700 at 700 gives 700 to 1300,
      // so the copy lands beside the original and not over it.
      p.insert("at", box.hi[axis]);
      p.insert("copy", true);
      return PendingEdit{"object.mirror", std::move(p)};
    case ModifyTool::None: break;
  }
  return std::nullopt;
}

// Checks the tool first and the box last, so an unarmed tool costs no selection lookup. The box
// covers the parts of the selected objects, the same objects whose ids are sent.
std::optional<PendingEdit> transform_command(const App& app) {
  if (app.tools.modify == ModifyTool::None) return std::nullopt;
  const std::vector<std::uint32_t> ids = selected_object_ids(app);
  if (ids.empty()) return std::nullopt;
  const std::vector<BuiltPart>* parts = selectable_parts(app);
  if (!parts) return std::nullopt;
  const std::optional<SelectionBox> box = selection_box(*parts, selected_object_part_indices(app));
  if (!box) return std::nullopt;
  return transform_command(app.tools.modify, app.tools.transform, ids, *box);
}

void apply_fastener_tool(App& app) {
  const Project* own = active_project(app);
  if (!own) return;
  const Project project = *own;  // the commands below replace the App's
  // Sharing ownership keeps this list alive for the loop below even if a command makes the App
  // build a new one.
  const std::shared_ptr<const std::vector<BuiltPart>> parts = app.built_parts.parts;
  const std::string kind = app.tools.fastener.kind;
  const bool outside = app.tools.fastener.outside;
  std::uint32_t set = 0;
  std::vector<std::uint32_t> panels;
  for (const std::uint32_t id : selected_object_ids(app)) {
    CommandParams p;
    p.insert("id", id);
    p.insert("fastener", kind);
    if (std::ranges::find(project.cabinets, id, &Cabinet::id) != project.cabinets.end()) {
      (void)run_document_command(app, "cabinet.set", std::move(p));
      ++set;
    } else if (std::ranges::find(project.corners, id, &Corner::id) != project.corners.end()) {
      (void)run_document_command(app, "corner.set", std::move(p));
      ++set;
    } else {
      // The id may be a panel's own or that of an object containing panels, such as a block, which
      // then contributes all its panels. Parts with panel 0 don't belong to a panel and are
      // skipped.
      for (const BuiltPart& part : *parts)
        if (part.panel != 0 && (part.panel == id || part.object == id)) panels.push_back(part.panel);
    }
  }
  // Several selected ids can lead to the same panel, so duplicates are removed. The binary
  // searches further down also need this order.
  std::ranges::sort(panels);
  panels.erase(std::ranges::unique(panels).begin(), panels.end());
  std::size_t joints = 0;
  // A joint takes two panels, so a lone one sends no command. A refused command leaves joints at
  // 0.
  if (panels.size() >= 2) {
    CommandParams p;
    p.insert("kind", kind);
    p.insert("ids", ids_value(panels));
    p.insert("outside", outside);
    if (const Result<json::Value> reply = run_document_command(app, "fastener.auto", std::move(p))) {
      if (const json::Value* made = reply->find("ids"); made && made->is_array()) joints = made->as_array().size();
    }
  }
  // The project is fetched again to see the fasteners just made. Ids are collected before any
  // command runs, because a command may change the list being walked. Both ends must be among the
  // chosen panels.
  if (const Project* now = active_project(app)) {
    std::vector<std::uint32_t> flipped;
    for (const FastenerInst& f : now->fasteners)
      if (std::ranges::binary_search(panels, f.a) && std::ranges::binary_search(panels, f.b) && f.outside != outside)
        flipped.push_back(f.id);
    for (const std::uint32_t id : flipped) {
      CommandParams p;
      p.insert("id", id);
      p.insert("outside", outside);
      (void)run_document_command(app, "fastener.set", std::move(p));
    }
  }
  app.status_text = fmt::format(fmt::runtime(msg("“{}” fasteners: cabinets {}, panel joints {}")), kind, set, joints);
  // A message already present, such as one from a refused command, is kept because it tells more
  // than the general one.
  if (set == 0 && joints == 0 && !app.window_message)
    app.window_message = msg("No joints found: panels must touch — the edge of one on the face of the other.");
}

// 1234.56 becomes 12346 tenths and prints as 1234.6, while 99.96 rounds up to a whole 100 and
// loses its decimal.
std::string guide_position_text(double at) {
  double tenths = std::round(at * 10) / 10;
  // -0.04 rounds to negative zero, which compares equal to 0 and is replaced by the positive one.
  if (tenths == 0) tenths = 0;  // no "-0"
  if (tenths == std::floor(tenths)) return fmt::format("{:.0f}", tenths);
  return fmt::format("{:.1f}", tenths);
}

std::string guide_row_text(const Guide& guide) {
  std::string axis = guide.axis;
  for (char& c : axis) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return axis + " " + guide_position_text(guide.at);
}

bool on_32_mm_system(const Def& def) { return def.grid > 0; }
// Switching on writes 32 over whatever spacing was set before; 0 means off.
void set_32_mm_system(Def& def, bool on) { def.grid = on ? 32 : 0; }
// The count is tested first because front() needs a hole to exist.
bool shows_spare_holes(const Def& def) { return def.holes.size() == 1 && on_32_mm_system(def) && def.holes.front().panel == "a"; }

}  // namespace velk
