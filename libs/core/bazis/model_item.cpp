/*
 * Turns a hardware model file into a library item or into drawable triangles, and a folder tree
 * into a sorted list of items. Both loaders read the bytes, parse the container and check the
 * counted hardware against the limits before placing it. The item loader then grows one box over
 * panels, turned bodies, triangles and holes. The shape loader returns the stored triangles and
 * builds slabs and turned surfaces only when there are none. The folder scan runs the item loader
 * on each matching file and keeps failures as text.
 */
#include "core/bazis/model_item.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <span>

#include <fmt/format.h>

#include "core/geometry/contour_blob.h"
#include "core/geometry/contour_bounds.h"
#include "core/geometry/part_mesh.h"
#include "core/geometry/triangulate.h"
#include "core/i18n/message.h"
#include "core/parts/panel_measures.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

namespace fs = std::filesystem;

// A box that grows point by point; coordinates that are not numbers are passed over.
struct GrowingBox {
  // Inverted infinities let the first point set both corners; a box that got no point keeps lo
  // above hi, which is how `load_model_item` tells that there is no geometry.
  Point lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           std::numeric_limits<double>::infinity()};
  Point hi{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity()};
  void add(const Point& p) {
    for (int k = 0; k < 3; ++k) {
      // Skipped per axis: a point whose x is NaN still widens y and z.
      if (std::isnan(p[k])) continue;
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
};

// A null parent, a missing child and a child of another kind all give null, so a missing header or
// a Name stored as a number reads as absent.
const B3dNode* str_child(const B3dNode* n, std::string_view name) {
  const B3dNode* c = n ? n->child(name) : nullptr;
  return c && c->value().kind == B3dValue::Kind::Str ? c : nullptr;
}

constexpr std::int64_t revolved_type = 2002;

// Bodies of revolution (the turned parts of knobs and handles): a profile (u, v) turned about the
// node's z axis, v running along it. Their box spans the profile's v by twice its greatest reach.
void add_revolved_bodies(const B3dNode& node, const Placement& parent, GrowingBox& box) {
  // Composed for nodes of other types too, because the children at the end are placed relative to
  // this node.
  const Placement pl = node_placement(node, parent);
  const B3dNode* type = node.child("Type");
  if (type && type->value().integer() == revolved_type)
    if (const B3dNode* c = node.child("Contour"); c && c->value().kind == B3dValue::Kind::Blob)
      if (const auto segs = decode_contour_blob(c->value().bytes()))
        if (const auto b = contour_bounds(*segs)) {
          // A profile whose u runs from -3 to 10 gives r = 10. All eight corners go through the
          // placement, since under a rotation two opposite corners would not bound the body.
          const double r = std::max(std::abs(b->min_x), std::abs(b->max_x));
          for (double x : {-r, r})
            for (double y : {-r, r})
              for (double z : {b->min_y, b->max_y}) box.add(place_point(pl, {x, y, z}));
        }
  for (const B3dNode& child : node.children()) add_revolved_bodies(child, pl, box);
}

constexpr int revolved_sectors = 24;

MeshPoint mesh_point(const Point& p) { return {float(p[0]), float(p[1]), float(p[2])}; }

// Each edge of the profile's loops swept about the node's z axis as a band of quads.
void revolved_triangles(const B3dNode& node, const Placement& parent, std::vector<MeshTriangle>& out) {
  const Placement pl = node_placement(node, parent);
  const B3dNode* type = node.child("Type");
  if (type && type->value().integer() == revolved_type)
    if (const B3dNode* c = node.child("Contour"); c && c->value().kind == B3dValue::Kind::Blob)
      if (const auto segs = decode_contour_blob(c->value().bytes()))
        if (const auto loops = orient_loops(*segs)) {
          // Profile point (u, v) turned by the sector's angle. Each sector is 15 degrees, so
          // sector 6 takes (10, 5) to (0, 10, 5), up to rounding, before the node's placement
          // applies. The maths stays in double and narrows to float last.
          auto at = [&](const Pair& uv, int sector) {
            const double a = 2 * std::numbers::pi * sector / revolved_sectors;
            return mesh_point(place_point(pl, {uv[0] * std::cos(a), uv[0] * std::sin(a), uv[1]}));
          };
          for (const MeshLoop& loop : *loops)
            for (std::size_t k = 0; k < loop.points.size(); ++k) {
              const Pair& a = loop.points[k];
              // The last point pairs with the first, which closes the loop.
              const Pair& b = loop.points[(k + 1) % loop.points.size()];
              if (a == b) continue;
              for (int j = 0; j < revolved_sectors; ++j) {
                const MeshPoint a0 = at(a, j), b0 = at(b, j), b1 = at(b, j + 1), a1 = at(a, j + 1);
                // An edge with u = 0 at both ends lies on the axis and sweeps no surface. Any
                // other edge adds two triangles per sector, 48 in all.
                if (a[0] != 0 || b[0] != 0) out.push_back({a0, b0, b1});
                if (a[0] != 0 || b[0] != 0) out.push_back({a0, b1, a1});
              }
            }
        }
  for (const B3dNode& child : node.children()) revolved_triangles(child, pl, out);
}

// The panels as the 3D view draws parts: both faces and the walls of every loop.
void panel_triangles(std::span<const PartBody> parts, std::vector<MeshTriangle>& out) {
  for (const PartBody& part : parts) {
    if (!part.frame) continue;
    const Pair span = thickness_span(part);
    // A new scene for each part, so the indices below refer to this part's vertices alone.
    MeshScene scene;
    mesh_part({*part.frame, part.segs, span[0], span[1]}, 0, scene);
    // Three indices make one triangle; writing the bound as t + 2 also keeps an empty scene from
    // underflowing the unsigned size.
    for (std::size_t t = 0; t + 2 < scene.indices.size(); t += 3)
      out.push_back({scene.vertices[scene.indices[t]].position, scene.vertices[scene.indices[t + 1]].position,
                     scene.vertices[scene.indices[t + 2]].position});
  }
}

// Wants a name before the dot and exactly four characters after it: "a.FR3D" passes, ".fr3d" (dot
// at 0) and "b.fr3dx" (five characters) do not. Only A to Z are lowered, so the locale plays no
// part.
bool is_fr3d_name(const std::string& file_name) {
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string::npos || dot == 0 || file_name.size() - dot - 1 != 4) return false;
  std::string ext = file_name.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == "fr3d";
}

}  // namespace

Result<ModelItem> load_model_item(const std::string& path) {
  auto bytes = read_file(path);
  if (!bytes) return fail(fmt::format("{}: {}", path, bytes.error()));
  auto file = read_b3d(*bytes);
  if (!file) return fail(fmt::format("{}: {}", path, b3d_error_text(file.error())));
  // Must come before `model_holes` and `model_hardware_triangles`, which build the full lists. The
  // limits are inclusive: exactly 100000 holes still pass.
  if (const PlacedCounts placed = count_placed_hardware(*file);
      placed.holes > max_model_item_holes || placed.triangles > max_model_item_triangles)
    return fail(fmt::format(msg("{}: the model places {} holes and {} triangles; a hardware model may place at most {} "
                                "and {}"),
                            path, placed.holes, placed.triangles, max_model_item_holes, max_model_item_triangles));
  ModelItem item;
  item.path = path;
  // File names may hold any bytes, hence the conversion. This name stands unless the header has
  // one that is not blank.
  item.name = to_valid_utf8(fs::path(path).stem().string());
  const B3dNode* header = file->root("Header");
  const B3dNode* article = header ? header->child("Article") : nullptr;
  // Trimming serves the blank test only; the stored name keeps its spaces, so " Knob " stays as it
  // is.
  if (const B3dNode* name = str_child(article, "Name"); name && !trim_white_space(name->value().data).empty())
    item.name = std::string(name->value().data);
  if (const B3dNode* type = str_child(article, "FurnType")) item.furn_type = std::string(type->value().data);
  if (const B3dNode* thumb = header ? header->child("Thumbnail") : nullptr;
      thumb && thumb->value().kind == B3dValue::Kind::Blob)
    item.thumbnail = std::string(thumb->value().data);
  item.holes = model_holes(*file);
  GrowingBox box;
  {
    // The inner block frees the parsed panels as soon as their boxes are taken, before the
    // triangle list is built.
    const BazisModel model = read_bazis_model(*file);
    for (const std::optional<Box>& b : part_boxes(model.parts))
      if (b) {
        box.add(b->lo);
        box.add(b->hi);
      }
  }
  if (const B3dNode* model = model_root(*file)) add_revolved_bodies(*model, Placement{}, box);
  item.triangles = model_hardware_triangles(*file);
  for (const MeshTriangle& t : item.triangles)
    for (const MeshPoint& v : t) box.add({v[0], v[1], v[2]});
  // Both ends of a hole count, its diameter does not: a hole at (110, 0, 0) along (0, 0, -1) with
  // depth 12 also adds (110, 0, -12).
  for (const ModelHole& h : item.holes) {
    box.add(h.pos);
    box.add({h.pos[0] + h.dir[0] * h.depth, h.pos[1] + h.dir[1] * h.depth, h.pos[2] + h.dir[2] * h.depth});
  }
  if (box.lo[0] <= box.hi[0]) {
    item.box_min = box.lo;
    item.box_max = box.hi;
  }
  return item;
}

Result<std::vector<MeshTriangle>> load_model_shape(const std::string& path) {
  auto bytes = read_file(path);
  if (!bytes) return fail(fmt::format("{}: {}", path, bytes.error()));
  auto file = read_b3d(*bytes);
  if (!file) return fail(fmt::format("{}: {}", path, b3d_error_text(file.error())));
  if (count_placed_hardware(*file).triangles > max_model_item_triangles)
    return fail(fmt::format(msg("{}: the model places more than {} triangles"), path, max_model_item_triangles));
  std::vector<MeshTriangle> triangles = model_hardware_triangles(*file);
  // Stored triangles win outright: panels and turned bodies in the same file are then left out of
  // the shape.
  if (!triangles.empty()) return triangles;
  panel_triangles(read_bazis_model(*file).parts, triangles);
  if (const B3dNode* model = model_root(*file)) revolved_triangles(*model, Placement{}, triangles);
  // The earlier check counted placed hardware only, so triangles made from panels and profiles are
  // measured here, once they exist.
  if (triangles.size() > max_model_item_triangles)
    return fail(fmt::format(msg("{}: the model places more than {} triangles"), path, max_model_item_triangles));
  return triangles;
}

FolderScan scan_model_folder(const std::string& folder) {
  FolderScan scan;
  // Folders still to visit. A stack of its own instead of recursion keeps deep trees off the call
  // stack.
  std::vector<fs::path> stack{fs::path(folder)};
  while (!stack.empty()) {
    const fs::path dir = std::move(stack.back());
    stack.pop_back();
    std::error_code ec;
    // A folder that cannot be opened sets ec and the loop does not start; an error while stepping
    // ends this folder only, and the stack goes on.
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code entry_ec;
      // Looks at the link itself, not its target, so a linked folder does not count as a directory
      // in the next test.
      const fs::file_status own = it->symlink_status(entry_ec);
      if (entry_ec) continue;
      // A linked folder is not entered: a link loop must not make the scan endless.
      if (fs::is_directory(own)) {
        stack.push_back(it->path());
        continue;
      }
      // Here the link is followed: one that leads to a folder is dropped, one that leads to a file
      // goes on to the name check.
      if (fs::is_symlink(own) && fs::is_directory(it->status(entry_ec))) continue;
      if (!is_fr3d_name(it->path().filename().string())) continue;
      auto item = load_model_item(it->path().string());
      if (item) scan.items.push_back(std::move(*item));
      else scan.errors.push_back(std::move(item.error()));
    }
  }
  // Names compare byte by byte, so capitals come before small letters: "Runner" sorts ahead of
  // "e".
  std::ranges::stable_sort(scan.items, {}, &ModelItem::name);
  return scan;
}

}  // namespace velk
