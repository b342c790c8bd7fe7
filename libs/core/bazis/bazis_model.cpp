#include "core/bazis/bazis_model.h"

#include <algorithm>
#include <unordered_map>

#include "core/bazis/large_pages.h"
#include "core/geometry/contour_blob.h"
#include "core/geometry/contour_bounds.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/parts/joints/tri_data.h"
#include "core/parts/panel_measures.h"
#include "core/util/paths.h"

namespace velk {

namespace {

constexpr std::int64_t group_type = 1005, panel_type = 4002, hole_type = 3000, hardware_type = 3001;

// Lookups on a node's first child of a name: a child of the wrong kind gives the default even
// when a later one of the same name would fit.
double number_of(const B3dNode& n, std::string_view name, double fallback = 0) {
  const B3dNode* c = n.child(name);
  return c ? c->value().numeric().value_or(fallback) : fallback;
}
std::optional<std::int64_t> integer_of(const B3dNode& n, std::string_view name) {
  const B3dNode* c = n.child(name);
  return c ? c->value().integer() : std::nullopt;
}
std::string text_of(const B3dNode& n, std::string_view name) {
  const B3dNode* c = n.child(name);
  return c && c->value().kind == B3dValue::Kind::Str ? std::string(c->value().data) : std::string();
}
const B3dNode* blob_of(const B3dNode& n, std::string_view name) {
  const B3dNode* c = n.child(name);
  return c && c->value().kind == B3dValue::Kind::Blob ? c : nullptr;
}
// The node's type when its first "Type" child is an I32 (the panel, group and triangle walks).
std::optional<std::int64_t> i32_type(const B3dNode& n) {
  const B3dNode* c = n.child("Type");
  if (!c || c->value().kind != B3dValue::Kind::I32) return std::nullopt;
  return c->value().integer();
}

Point apply(const Placement& p, const Point& v) {
  Point out{};
  for (int r = 0; r < 3; ++r) out[r] = p.m[r][0] * v[0] + p.m[r][1] * v[1] + p.m[r][2] * v[2];
  return out;
}

}  // namespace

Point place_point(const Placement& p, const Point& v) {
  Point out = apply(p, v);
  for (int r = 0; r < 3; ++r) out[r] += p.t[r];
  return out;
}

namespace {

// The placement of a node whose first "Type" child is `type` (none: the node keeps its parent's).
Placement placement_of(const B3dNode& node, const B3dNode* type, const Placement& parent) {
  if (!type) return parent;
  const B3dNode* trans = node.child("Trans");
  if (!trans) return parent;
  // The quaternion as stored: one not of unit length also scales.
  const double x = number_of(*trans, "Rx"), y = number_of(*trans, "Ry"), z = number_of(*trans, "Rz"),
               w = number_of(*trans, "Rw", 1);
  const std::array<Point, 3> r{Point{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                               Point{2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                               Point{2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
  const Point shift{number_of(*trans, "X"), number_of(*trans, "Y"), number_of(*trans, "Z")};
  Placement out;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out.m[i][j] = parent.m[i][0] * r[0][j] + parent.m[i][1] * r[1][j] + parent.m[i][2] * r[2][j];
  out.t = place_point(parent, shift);
  return out;
}

}  // namespace

Placement node_placement(const B3dNode& node, const Placement& parent) {
  return placement_of(node, node.child("Type"), parent);
}

namespace {

Texture texture_of(const B3dNode& n) {
  const auto t = integer_of(n, "TexDir");
  return t == 1 ? Texture::Horizontal : t == 2 ? Texture::Vertical : Texture::Default;
}

std::optional<std::vector<Seg>> contour_of(const B3dNode& n, std::string_view name) {
  const B3dNode* c = blob_of(n, name);
  if (!c) return std::nullopt;
  return decode_contour_blob(c->value().bytes());
}

Pair moved(const Pair& p, const Pair& o) { return {p[0] - o[0], p[1] - o[1]}; }

Seg moved(const Seg& s, const Pair& o) {
  if (const auto* l = std::get_if<SegLine>(&s)) return SegLine{moved(l->a, o), moved(l->b, o)};
  if (const auto* a = std::get_if<SegArc>(&s)) return SegArc{moved(a->a, o), moved(a->b, o), moved(a->c, o), a->ccw};
  const auto& c = std::get<SegCircle>(s);
  return SegCircle{moved(c.c, o), c.r};
}

std::optional<Edge> edge_band(const B3dNode& n) {
  const auto elem = integer_of(n, "Elem");
  if (!elem) return std::nullopt;
  Edge e;
  e.material = text_of(n, "Mat");
  e.thickness = number_of(n, "Thick");
  e.width = number_of(n, "Width");
  e.allowance = number_of(n, "Allowance");
  e.overhang = number_of(n, "Overhung");
  const B3dNode* clip = n.child("Clip");
  e.clip = clip && clip->value().kind == B3dValue::Kind::True;
  // A negative index names no segment; it keeps its bits as the count's value would.
  e.segment = static_cast<Count>(*elem);
  e.sign = text_of(n, "Sign");
  if (e.sign == name_without_article(e.material)) e.sign.clear();
  return e;
}

std::optional<Groove> groove(const B3dNode& n, const Pair& o) {
  const auto path = contour_of(n, "Trajectory");
  if (!path || path->size() != 1 || !std::holds_alternative<SegLine>(path->front())) return std::nullopt;
  const auto profile = contour_of(n, "Contour");
  if (!profile) return std::nullopt;
  const auto box = contour_bounds(*profile);
  if (!box) return std::nullopt;
  const auto& line = std::get<SegLine>(path->front());
  return Groove{text_of(n, "Name"), {moved(line.a, o), moved(line.b, o)}, {box->min_x, box->max_x},
                {box->min_y, box->max_y}};
}

std::optional<PartFacing> facing(const B3dNode& n) {
  const B3dNode* mat = n.child("Mat");
  const B3dNode* thick = n.child("Thick");
  if (!mat || mat->value().kind != B3dValue::Kind::Str || !thick || !thick->value().numeric()) return std::nullopt;
  return PartFacing{std::string(mat->value().data), *thick->value().numeric(), integer_of(n, "Side") == 2 ? Face::Front : Face::Back,
                    texture_of(n)};
}

// Records the node as a panel when it is one; a panel whose contour cannot be read is named in
// `skipped` instead.
void add_panel(const B3dNode& node, BazisModel& model, const Placement& pl, std::optional<std::size_t> group) {
  const B3dNode* thick = node.child("Thick");
  const auto thickness = thick ? thick->value().numeric() : std::nullopt;
  if (!thickness || !(*thickness > 0)) return;
  const auto segs = contour_of(node, "Contour");
  const auto box = segs ? contour_bounds(*segs) : std::nullopt;
  if (!box) {
    model.skipped.push_back(text_of(node, "Name"));
    return;
  }
  const Pair o{box->min_x, box->min_y};
  PartBody part;
  part.segs.reserve(segs->size());
  for (const Seg& s : *segs) part.segs.push_back(moved(s, o));
  part.size = {box->max_x - box->min_x, box->max_y - box->min_y};
  part.frame = Frame{place_point(pl, {o[0], o[1], 0}), {pl.m[0][0], pl.m[1][0], pl.m[2][0]},
                     {pl.m[0][1], pl.m[1][1], pl.m[2][1]}, {pl.m[0][2], pl.m[1][2], pl.m[2][2]}};
  if (const B3dNode* butts = node.child("Butts")) {
    part.edges.reserve(butts->children().size());
    for (const B3dNode& c : butts->children())
      if (auto e = edge_band(c)) part.edges.push_back(std::move(*e));
  }
  if (const B3dNode* cuts = node.child("Cuts"))
    for (const B3dNode& c : cuts->children())
      if (auto g = groove(c, o)) part.grooves.push_back(std::move(*g));
  part.name = text_of(node, "Name");
  part.pos = text_of(node, "ArtPos");
  part.designation = text_of(node, "Des");
  part.material = text_of(node, "Mat");
  part.thickness = *thickness;
  part.texture = texture_of(node);
  if (const B3dNode* plastics = node.child("Plastics"))
    for (const B3dNode& c : plastics->children())
      if (auto f = facing(c)) part.facings.push_back(std::move(*f));
  model.parts.push_back(std::move(part));
  model.part_groups.push_back(group);
}


// The hardware models of the file: entries of the first "FurnList" with an integer "FastID",
// in file order.
struct HardwareEntry {
  std::int64_t id = 0;
  const B3dNode* node = nullptr;
};
std::vector<HardwareEntry> hardware_entries(const B3dFile& file) {
  std::vector<HardwareEntry> out;
  const B3dNode* doc = file.root("Document");
  const B3dNode* list = doc ? doc->child("FurnList") : nullptr;
  if (!list) return out;
  for (const B3dNode& c : list->children())
    if (const auto id = integer_of(c, "FastID")) out.push_back({*id, &c});
  return out;
}

// The first entry of each id: placements look their model up by id.
using HardwareById = std::unordered_map<std::int64_t, const B3dNode*>;
HardwareById first_entries(const B3dFile& file) {
  HardwareById out;
  for (const HardwareEntry& e : hardware_entries(file)) out.try_emplace(e.id, e.node);
  return out;
}

ModelHole hole_at(const B3dNode& n, const Placement& pl) {
  return {place_point(pl, {number_of(n, "X"), number_of(n, "Y"), number_of(n, "Z")}),
          apply(pl, {number_of(n, "DirX"), number_of(n, "DirY"), number_of(n, "DirZ")}), 2 * number_of(n, "Radius"),
          number_of(n, "Depth")};
}

// The holes a node places: its own as a hole node, or its hardware model's as a placement.
// `type` is the node's first "Type" child.
void add_holes_of(const B3dNode& node, const B3dNode* type, const Placement& pl, const HardwareById& entries,
                  std::vector<ModelHole>& out) {
  if (node.children().empty()) return;
  const auto k = type ? type->value().integer() : std::nullopt;
  if (k == hole_type) out.push_back(hole_at(node, pl));
  if (k != hardware_type) return;
  const auto id = integer_of(node, "FastID");
  if (!id) return;
  const auto entry = entries.find(*id);
  if (entry == entries.end()) return;
  if (const B3dNode* holes = entry->second->child("Holes"))
    for (const B3dNode& h : holes->children())
      if (h.name == "Hole") out.push_back(hole_at(h, pl));
}

// Calls `visit(node, placement)` for every node below `node`, depth first in file order.
template <class Visit>
void walk_placed(const B3dNode& node, const Placement& parent, Visit& visit) {
  const Placement pl = node_placement(node, parent);
  visit(node, pl);
  for (const B3dNode& c : node.children()) walk_placed(c, pl, visit);
}

// The counts in first-seen order, with each name's place in them.
struct NameCounts {
  std::vector<NameCount> counts;
  std::unordered_map<std::string, std::size_t> index;
  void add(std::string name) {
    auto [it, fresh] = index.try_emplace(std::move(name), counts.size());
    if (fresh) counts.push_back({it->first, 1});
    else ++counts[it->second].count;
  }
};

void count_names(const B3dNode& node, bool inside, NameCounts& out) {
  if (node.children().empty()) return;
  const B3dNode* type = node.child("Type");
  const auto k = type ? type->value().integer() : std::nullopt;
  auto walk = [&](bool flag) {
    for (const B3dNode& c : node.children()) count_names(c, flag, out);
  };
  if (!k) return walk(inside);
  if (inside) return walk(true);
  const auto flags = integer_of(node, "BazisFlags");
  const bool left_out = flags && (*flags & 2);
  if (*k == hardware_type || *k == 4001 || *k == 4004) {
    if (left_out) return walk(true);
    const B3dNode* name = node.child("Name");
    out.add(name && name->value().kind == B3dValue::Kind::Str ? std::string(name->value().data)
                                                            : translate(msg("Unnamed")));
    if (*k == hardware_type) walk(false);
    return;
  }
  walk(left_out);
}

}  // namespace

const B3dNode* model_root(const B3dFile& file) {
  const B3dNode* doc = file.root("Document");
  return doc ? doc->child("Model") : nullptr;
}

namespace {

// The parts and groups below `node` and, in the same walk, the holes it places (as `model_holes`).
void walk_model_root(const B3dNode& node, BazisModel& model, const Placement& parent,
                     std::optional<std::size_t> group, const HardwareById& entries, std::vector<ModelHole>& holes) {
  // The first "Type" child, looked up once for the placement, the holes and the kind of node.
  const B3dNode* type_node = node.child("Type");
  const Placement pl = placement_of(node, type_node, parent);
  add_holes_of(node, type_node, pl, entries, holes);
  const auto type = type_node && type_node->value().kind == B3dValue::Kind::I32 ? type_node->value().integer()
                                                                                : std::nullopt;
  if (type == group_type) {
    model.groups.push_back({group, text_of(node, "Name")});
    group = model.groups.size() - 1;
  }
  if (type == panel_type) add_panel(node, model, pl, group);
  // A node without children places nothing and holds nothing.
  for (const B3dNode& c : node.children())
    if (!c.children().empty()) walk_model_root(c, model, pl, group, entries, holes);
}

}  // namespace

std::vector<std::optional<Box>> part_boxes(std::span<const PartBody> parts) {
  std::vector<std::optional<Box>> out;
  out.reserve(parts.size());
  for (const PartBody& p : parts) out.push_back(part_world_box(p));
  return out;
}

namespace {

// The panel nodes under `node`: at least the parts the walk makes of them.
std::size_t panel_nodes(const B3dNode& node) {
  if (node.children().empty()) return 0;
  std::size_t n = i32_type(node) == panel_type ? 1 : 0;
  for (const B3dNode& c : node.children()) n += panel_nodes(c);
  return n;
}

}  // namespace

// About what the walk allocates per part besides its record: a panel's four segments and four
// bands and a material name too long to be kept in place.
constexpr std::size_t part_heap_bytes = 4 * (sizeof(Seg) + 16) + 4 * (sizeof(Edge) + 16) + 64;

BazisModel read_bazis_model(const B3dFile& file) {
  BazisModel model;
  const B3dNode* root = model_root(file);
  if (!root) return model;
  // Room for every part at once: a list that doubled as it grew would move a big model's parts into
  // fresh memory again and again, which a process's first read pays for page by page.
  const std::size_t panels = panel_nodes(*root);
  model.parts.reserve(panels);
  model.part_groups.reserve(panels);
  // Written once from start to end, so in the system's large pages: one fault per 2 MiB.
  advise_large_pages(model.parts.data(), model.parts.capacity() * sizeof(PartBody));
  // So are the parts' own contours, bands and names, allocated one after another by the walk.
  const LargePageHeapRoom room(panels * part_heap_bytes);
  std::vector<ModelHole> holes;
  if (!root->children().empty()) walk_model_root(*root, model, Placement{}, std::nullopt, first_entries(file), holes);
  if (holes.empty()) return model;  // nothing to drill: the parts' search grid is not needed
  const std::vector<std::optional<Box>> boxes = part_boxes(model.parts);
  // The drilling reads only the placement, size, thickness and facings of each part.
  std::vector<BuiltPart> pieces(model.parts.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    pieces[i].frame = model.parts[i].frame;
    pieces[i].size = model.parts[i].size;
    pieces[i].thickness = model.parts[i].thickness;
    pieces[i].facings = model.parts[i].facings;
  }
  model.stray_holes = count_stray_holes(pieces, boxes, holes);
  for (std::size_t i = 0; i < pieces.size(); ++i) model.parts[i].holes = std::move(pieces[i].holes);
  return model;
}

std::vector<ModelHole> model_holes(const B3dFile& file) {
  std::vector<ModelHole> out;
  const B3dNode* root = model_root(file);
  if (!root) return out;
  const HardwareById entries = first_entries(file);
  auto visit = [&](const B3dNode& node, const Placement& pl) { add_holes_of(node, node.child("Type"), pl, entries, out); };
  walk_placed(*root, Placement{}, visit);
  return out;
}

std::vector<MeshTriangle> model_hardware_triangles(const B3dFile& file) {
  std::vector<MeshTriangle> out;
  const B3dNode* root = model_root(file);
  if (!root) return out;
  // Only entries whose triangle data reads count; the first of an id wins.
  std::unordered_map<std::int64_t, std::vector<MeshTriangle>> meshes;
  for (const HardwareEntry& e : hardware_entries(file)) {
    const B3dNode* data = blob_of(*e.node, "TriData");
    if (!data || meshes.contains(e.id)) continue;
    if (auto tris = read_tri_data(data->value().bytes())) meshes.emplace(e.id, std::move(*tris));
  }
  auto visit = [&](const B3dNode& node, const Placement& pl) {
    if (i32_type(node) != hardware_type) return;
    const auto id = integer_of(node, "FastID");
    const auto mesh = id ? meshes.find(*id) : meshes.end();
    if (mesh == meshes.end()) return;
    for (const MeshTriangle& t : mesh->second) {
      MeshTriangle placed;
      for (int c = 0; c < 3; ++c) {
        const Point p = place_point(pl, {t[c][0], t[c][1], t[c][2]});
        placed[c] = {float(p[0]), float(p[1]), float(p[2])};
      }
      out.push_back(placed);
    }
  };
  walk_placed(*root, Placement{}, visit);
  return out;
}

PlacedCounts count_placed_hardware(const B3dFile& file) {
  PlacedCounts counts;
  const B3dNode* root = model_root(file);
  if (!root) return counts;
  // The same first-entry-wins lookups as the two walks, by hash: the counts must cost far less
  // than the placing they guard.
  std::unordered_map<std::int64_t, std::uint64_t> holes_of, triangles_of;
  for (const HardwareEntry& e : hardware_entries(file)) {
    if (!holes_of.contains(e.id)) {
      std::uint64_t n = 0;
      if (const B3dNode* holes = e.node->child("Holes"))
        for (const B3dNode& h : holes->children()) n += h.name == "Hole";
      holes_of.emplace(e.id, n);
    }
    const B3dNode* data = blob_of(*e.node, "TriData");
    if (!data || triangles_of.contains(e.id)) continue;
    if (auto tris = read_tri_data(data->value().bytes())) triangles_of.emplace(e.id, tris->size());
  }
  std::vector<const B3dNode*> stack{root};
  while (!stack.empty()) {
    const B3dNode& node = *stack.back();
    stack.pop_back();
    for (const B3dNode& c : node.children()) stack.push_back(&c);
    if (node.children().empty()) continue;
    const B3dNode* type = node.child("Type");
    const auto k = type ? type->value().integer() : std::nullopt;
    if (k == hole_type) ++counts.holes;
    if (k != hardware_type) continue;
    const auto id = integer_of(node, "FastID");
    if (!id) continue;
    if (auto h = holes_of.find(*id); h != holes_of.end()) counts.holes += h->second;
    if (i32_type(node) != hardware_type) continue;
    if (auto t = triangles_of.find(*id); t != triangles_of.end()) counts.triangles += t->second;
  }
  return counts;
}

std::vector<NameCount> model_group_names(const B3dFile& file) {
  NameCounts names;
  const B3dNode* root = model_root(file);
  if (!root) return {};
  count_names(*root, false, names);
  std::ranges::sort(names.counts, {}, &NameCount::name);
  return std::move(names.counts);
}

}  // namespace velk
