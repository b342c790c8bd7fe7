/*
 * Runs check_model on small hand-built projects, and oversize_issue on its own, and compares the
 * findings with what the geometry gives. The check_model tests fix the order of the kinds, the
 * wording, the part indices and the cap on listed entries. panel and board_project belong
 * together: the material a panel names is the one the project holds. The oversize test works from
 * a table of sizes and builds its parts directly, without a tree of objects.
 */
#include "core/check/model_check.h"

#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/check/finding_cap.h"
#include "core/check/oversize_check.h"
#include "core/i18n/language.h"
#include "core/i18n/translate.h"
#include "core/check/testing/parts.h"
#include "core/model/testing/tree.h"

namespace velk {
namespace {

using test::board;

// The frame lies along the world axes, so a panel fills w along x and h along y from its origin,
// and its material's thickness along z. Positions below can be read straight as ranges: origin x
// 300 with width 600 is 300 to 900.
FreePanel panel(Id id, std::string name, Point origin, double w, double h, Kind kind = Kind::Body) {
  return FreePanel{.id = id, .name = std::move(name), .material = "Board 16", .segs = test::rect_contour(w, h),
                   .kind = kind, .frame = Frame{origin, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

Project board_project() {
  Project p;
  p.materials = {Material{.name = "Board 16", .thickness = 16}};
  return p;
}

TEST(CheckModel, TwoOverlappingFrontPanels) {
  Project p = board_project();
  // Front 1 spans x 0 to 600 and Front 2 x 300 to 900, so they share 300 × 720 × 16. Both are
  // doors, yet no Opening entry is expected: a pair that overlaps closed is left to the overlap
  // check. The {0, 1} below are positions in the part list, not the ids 1 and 2.
  p.objects = {Object{panel(1, "Front 1", {0, 0, 0}, 600, 720, Kind::Door)},
               Object{panel(2, "Front 2", {300, 0, 0}, 600, 720, Kind::Door)}};
  const auto issues = check_model(p);
  ASSERT_TRUE(issues) << issues.error();
  EXPECT_EQ(*issues, (std::vector<Issue>{{"Overlap", "“Front 1” and “Front 2” overlap by 300.0 × 720.0 × 16.0 mm", {0, 1}}}));
}

TEST(CheckModel, EmptyUnbuildableAndTheOrderOfKinds) {
  EXPECT_EQ(check_model(Project{}), std::vector<Issue>{});

  Project broken = board_project();
  broken.objects = {Object{panel(1, "Shelf", {0, 0, 0}, 600, 300)}};
  // The shelf still names Board 16, which the project no longer holds. The check then gives an
  // error with a text, not a list of findings.
  broken.materials.clear();
  const auto refused = check_model(broken);
  ASSERT_FALSE(refused);
  EXPECT_FALSE(refused.error().empty());

  // Overlapping panels, a fastener whose panel is gone, a hook whose hole enters nothing, a panel
  // too long for the sheet, a drawer front that hits the panel in front of it, and a unit
  // through the room's wall: one entry of each, in the check's order.
  Project p = testing_tree::side_and_shelf();
  p.objects.push_back(Object{panel(20, "Long", {5000, 0, 0}, 2790, 600)});
  // Lies at x 5100 to 5200, inside the 5000 to 7790 of the long panel, which gives the Overlap
  // entry. The groups stand far apart along x so that one does not cause findings in another.
  p.objects.push_back(Object{panel(21, "Cross", {5100, 0, 0}, 100, 600)});
  p.objects.push_back(Object{panel(22, "Drawer front", {9000, 0, 0}, 600, 200, Kind::Drawer)});
  // The drawer front ends at z 16 and this board starts at z 100: clear when closed, met once the
  // front has slid out 84 mm.
  p.objects.push_back(Object{panel(23, "Board in front", {9000, 0, 100}, 600, 200)});
  p.objects.push_back(testing_tree::hardware(30, "Hook", {Hole{{1000, 1000, 1000}, {-1, 0, 0}, 5, 10}}));
  p.fasteners = {FastenerInst{.id = 40, .kind = "Dowel 8x30", .a = 10, .b = 99}};
  Room room;
  room.width = 3000;
  room.depth = 3000;
  p.room = room;
  p.cabinets = {Cabinet{.id = 50, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "Board 16"}};
  // From x 2800 the 600 wide unit reaches 3400, past the room's width of 3000.
  p.cabinets[0].position = {2800, 0, 0};
  const auto issues = check_model(p);
  ASSERT_TRUE(issues) << issues.error();
  // Runs of one kind fold into one name, so the number of entries per kind does not matter here. A
  // kind that came back after another would appear twice and fail the comparison.
  std::vector<std::string> kinds;
  for (const Issue& i : *issues)
    if (kinds.empty() || kinds.back() != i.kind) kinds.push_back(i.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Overlap", "Fasteners", "Hardware", "Oversize", "Opening", "Room"}));
}

TEST(CheckModel, EachKindListsItsFirstEntriesAndCountsTheRest) {
  Project one = board_project();
  one.objects = {Object{panel(1, "Door", {0, 0, 0}, 600, 700, Kind::Door)}, Object{panel(2, "Post", {-25, 0, 270}, 50, 700)}};
  const auto single = check_model(one);
  ASSERT_TRUE(single) << single.error();
  ASSERT_EQ(single->size(), 1u);
  ASSERT_EQ(single->front().kind, "Opening");  // the door swings into the post
  // The last word of the message is the opening angle. Taking it from the single pair lets the
  // large case below expect the same angle without writing it out here.
  const std::string amount = single->front().message.substr(single->front().message.rfind(' ') + 1);

  // Forty such doors in one place and forty posts in another: each door overlaps every other
  // door, each post every other post (780 pairs each), and every door hits every post (1,600).
  constexpr std::size_t copies = 40;
  Project many = board_project();
  for (std::size_t n = 0; n < copies; ++n)
    many.objects.push_back(Object{panel(Id(1 + n), fmt::format("Door {}", n + 1), {0, 0, 0}, 600, 700, Kind::Door)});
  for (std::size_t n = 0; n < copies; ++n)
    many.objects.push_back(Object{panel(Id(100 + n), fmt::format("Post {}", n + 1), {-25, 0, 270}, 50, 700)});
  const auto issues = check_model(many);
  ASSERT_TRUE(issues) << issues.error();
  std::vector<Issue> overlaps, openings;
  // Whatever is not an Overlap goes to openings, so an entry of an unexpected kind would upset the
  // size check below.
  for (const Issue& i : *issues) (i.kind == "Overlap" ? overlaps : openings).push_back(i);
  ASSERT_EQ(overlaps.size(), findings_listed_per_kind + 1);
  // The extra entry is the closing count. With 1,560 overlaps and 560 left out, or 1,600 openings
  // and 600 left out, the cap works out at 1,000.
  ASSERT_EQ(openings.size(), findings_listed_per_kind + 1);
  EXPECT_EQ(overlaps.front(), (Issue{"Overlap", "“Door 1” and “Door 2” overlap by 600.0 × 700.0 × 16.0 mm", {0, 1}}));
  EXPECT_EQ(overlaps.back(), (Issue{"Overlap", "… and 560 more", {}, 560}));
  for (std::size_t k = 0; k < findings_listed_per_kind; ++k) {
    // Openings run door by door, and within a door by post. The last listed, k = 999, is door
    // index 24 and post index 39, so doors 26 to 40 are left out whole: 15 × 40 = 600. Posts
    // follow the forty doors in the part list, hence copies + post.
    const std::size_t door = k / copies, post = k % copies;
    ASSERT_EQ(openings[k], (Issue{"Opening", fmt::format("“Door {}” hits “Post {}” when opened to {}", door + 1, post + 1, amount),
                                  {door, copies + post}}))
        << k;
  }
  EXPECT_EQ(openings.back(), (Issue{"Opening", "… and 600 more", {}, 600}));
  // The closing entries count for the findings they stand for, so the total is 3,160 although the
  // list holds 2,002 entries.
  EXPECT_EQ(problem_count(*issues), 2 * 780 + copies * copies);

  // The language is shared state, so it is set back to English afterwards. EXPECT_EQ does not end
  // the test when it fails, so the reset still runs.
  set_language("ru");
  EXPECT_EQ(translate(openings.back().message), "… и ещё 600");
  set_language("en");
}

TEST(Oversize, SheetTrimGrainAndMaterialMatch) {
  Project p;
  // Two materials share a name and differ in thickness, so a part must match on both to find its
  // sheet. The first keeps the default 10 mm trim, the second has none.
  p.materials = {Material{.name = "Board", .thickness = 16}, Material{.name = "Board", .article = "X", .thickness = 18}};
  p.materials[1].trim = 0;
  struct Case {
    const char* what;
    Point size;
    Texture grain;
    std::string material;
    std::string want;  // empty: fits
  };
  // A 10 mm trim on all sides leaves 2780 × 2050 of the sheet. Without a grain the longer side
  // goes along the length; with one the part may not be turned, so 600 × 2100 fits when 2100 runs
  // along the 2780 and not when it must fit the 2050.
  const Case cases[] = {
      {"too long either way", {2790, 600, 16}, Texture::Default, "Board",
       "“Part” 2790.0×600.0 does not fit a 2800×2070 sheet (trim 10 mm)"},
      {"just fits", {2780, 600, 16}, Texture::Default, "Board", ""},
      {"the longer side first", {600, 2790, 16}, Texture::Default, "Board",
       "“Part” 2790.0×600.0 does not fit a 2800×2070 sheet (trim 10 mm)"},
      {"vertical grain along the sheet", {600, 2100, 16}, Texture::Vertical, "Board", ""},
      {"horizontal grain across the sheet", {600, 2100, 16}, Texture::Horizontal, "Board",
       "“Part” 600.0×2100.0 does not fit a 2800×2070 sheet (trim 10 mm)"},
      {"the name before the carriage return", {2790, 600, 16}, Texture::Default, "Board\rB-1",
       "“Part” 2790.0×600.0 does not fit a 2800×2070 sheet (trim 10 mm)"},
      {"a trim of its own", {2790, 600, 18}, Texture::Default, "Board", ""},
      {"no material of that thickness", {2790, 600, 12}, Texture::Default, "Board", ""},
      {"no material of that name", {2790, 600, 16}, Texture::Default, "Oak", ""},
  };
  for (const Case& c : cases) {
    BuiltPart part = board("Part", {0, 0, 0}, c.size);
    part.texture = c.grain;
    part.material = c.material;
    // The 3 is an arbitrary part index, which must come back unchanged in the entry.
    const auto issue = oversize_issue(p, part, 3);
    EXPECT_EQ(issue ? issue->message : "", c.want) << c.what;
    if (issue) {
      EXPECT_EQ(issue->parts, std::vector<std::size_t>{3}) << c.what;
    }
  }
  // Clipping bands shorten the blank: a band trimming 10 mm off the x = 0 side makes 2790 fit.
  BuiltPart banded = board("Part", {0, 0, 0}, {2790, 600, 16});
  banded.material = "Board";
  // The blank is then exactly 2780 long, which still fits, as in the table above.
  banded.edges = {Edge{.material = "PVC", .thickness = 10, .clip = true, .segment = 3}};
  EXPECT_EQ(oversize_issue(p, banded, 0), std::nullopt);
}

}  // namespace
}  // namespace velk
