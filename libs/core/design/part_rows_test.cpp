/*
 * Checks whole rows of part_rows, so an added, missing or renamed key fails as well as a wrong
 * size.
 */
#include "core/design/part_rows.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(PartRows, CutSizeAlongTheGrain) {
  struct Case {
    Texture texture;
    Pair size;
    double length, width;
  };
  // The default texture takes the longer side as length in either orientation; the two others fix
  // the axis, so the length may be the shorter side, as 400 is for both.
  for (const Case& c : {Case{Texture::Default, {600, 400}, 600, 400}, Case{Texture::Vertical, {600, 400}, 400, 600},
                        Case{Texture::Horizontal, {400, 600}, 400, 600}, Case{Texture::Default, {400, 600}, 600, 400}}) {
    BuiltPart part;
    part.pos = "3";
    part.designation = "D-1";  // the designation is not the row's pos
    part.name = "Panel";
    part.object = 7;
    // Only the text before the carriage return, the name without its article, is expected in the
    // row.
    part.material = "White\rW-1";
    part.thickness = 16;
    part.size = c.size;
    part.texture = c.texture;
    part.segs = {SegLine{{0, 0}, {c.size[0], 0}}, SegLine{{c.size[0], 0}, {c.size[0], c.size[1]}},
                 SegLine{{c.size[0], c.size[1]}, {0, c.size[1]}}, SegLine{{0, c.size[1]}, {0, 0}}};
    const json::Value rows = part_rows({part});
    json::Object want;
    want.insert("pos", "3");
    want.insert("name", "Panel");
    want.insert("owner", 7);
    want.insert("material", "White");
    want.insert("length", c.length);
    want.insert("width", c.width);
    want.insert("thickness", 16.0);
    EXPECT_EQ(rows, json::Value(json::Array{json::Value(want)}));
  }
}

}  // namespace
}  // namespace velk
