#include "view/view_mesh.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// A panel of a size and place of its own, so that the parts' shares differ in length and content.
BuiltPart panel(std::size_t i) {
  BuiltPart p;
  p.frame = Frame{};
  p.frame->origin = {double(i % 97) * 10, double(i % 13) * 5, double(i % 7)};
  p.kind = i % 5 == 0 ? Kind::Door : Kind::Body;
  p.name = "Panel " + std::to_string(i);
  p.thickness = 16;
  const double w = 300 + double(i % 11), h = 200 + double(i % 3);
  // Every third panel has a notched corner: more walls, edges and triangles than a rectangle.
  if (i % 3 == 0)
    p.segs = {SegLine{{40, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}},   SegLine{{w, h}, {0, h}},
              SegLine{{0, h}, {0, 50}}, SegLine{{0, 50}, {40, 50}}, SegLine{{40, 50}, {40, 0}}};
  else
    p.segs = {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
  return p;
}

// A list long enough to be meshed in slices gives each part the share it has when meshed alone,
// its vertices and indices moved to where the share begins: the slices join without a seam, with
// hidden parts, doors left out, a part without a place and a contour that does not close among them.
TEST(ViewMesh, ALargeListMeshesAsEachPartAlone) {
  std::vector<BuiltPart> parts;
  for (std::size_t i = 0; i < 4 * parallel_mesh_slice_parts + 17; ++i) parts.push_back(panel(i));
  parts[4001].frame.reset();
  parts[6003].segs.pop_back();  // open: no face
  std::vector<bool> hidden(parts.size(), false);
  for (std::size_t i = 7; i < parts.size(); i += 101) hidden[i] = true;

  const ViewMesh mesh = build_view_mesh(parts, hidden, false);
  ASSERT_EQ(mesh.starts.size(), parts.size() + 1);
  ASSERT_EQ(mesh.kinds.size(), parts.size());
  const MeshScene& g = mesh.geometry;
  EXPECT_EQ(mesh.starts.back(), (MeshStart{std::uint32_t(g.vertices.size()), std::uint32_t(g.indices.size()),
                                           std::uint32_t(g.lines.size()), std::uint32_t(g.failures.size())}));
  ASSERT_EQ(g.failures.size(), 1u);
  EXPECT_EQ(g.failures[0].part, 6003u);
  ASSERT_EQ(mesh.failure_texts.size(), 1u);
  EXPECT_EQ(mesh.failure_texts[0].part_name, "Panel 6003");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const ViewMesh alone = build_view_mesh(std::span(parts).subspan(i, 1), {hidden[i]}, false);
    const MeshStart a = mesh.starts[i], b = mesh.starts[i + 1];
    const MeshScene& one = alone.geometry;
    ASSERT_EQ(b.vertex - a.vertex, one.vertices.size()) << i;
    ASSERT_EQ(b.index - a.index, one.indices.size()) << i;
    ASSERT_EQ(b.line - a.line, one.lines.size()) << i;
    ASSERT_EQ(b.failure - a.failure, one.failures.size()) << i;
    for (std::size_t k = 0; k < one.vertices.size(); ++k) {
      MeshVertex want = one.vertices[k];
      want.part = std::uint32_t(i);
      ASSERT_EQ(g.vertices[a.vertex + k], want) << i;
    }
    for (std::size_t k = 0; k < one.indices.size(); ++k) ASSERT_EQ(g.indices[a.index + k], one.indices[k] + a.vertex) << i;
    for (std::size_t k = 0; k < one.lines.size(); ++k) {
      MeshLine want = one.lines[k];
      want.part = std::uint32_t(i);
      ASSERT_EQ(g.lines[a.line + k], want) << i;
    }
  }
}

}  // namespace
}  // namespace velk
