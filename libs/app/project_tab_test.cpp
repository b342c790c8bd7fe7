/*
 * Checks the Project tab's decisions as plain function calls, then the whole step against a fake
 * app. The name and parameter tests need no app at all. The last test builds the parameters from
 * the same form values it hands to the step, and reads the result back from the active project and
 * `new_items`.
 */
#include "app/project_tab.h"

#include <gtest/gtest.h>

#include "app/command.h"
#include "app/testing/fake_platform.h"
#include "core/json/testing/json_literal.h"
#include "core/json/writer.h"

namespace velk {
namespace {

using test::j;

// The cases with an empty list show the stripping alone; those whose base is taken show the
// numbering as well, which starts at 2 whatever number was typed.
TEST(ProjectTab, ASuggestedNameIsFreeAndDropsATrailingNumber) {
  struct Case {
    std::string name;
    std::vector<std::string> names;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"Oak (3)", {}, "Oak"},
      {"Oak (3)", {"Oak"}, "Oak (2)"},
      {"Oak (3)", {"Oak", "Oak (2)"}, "Oak (3)"},
      {"  Chipboard 16 ", {"Chipboard 16"}, "Chipboard 16 (2)"},
      {"Chipboard 16", {"chipboard 16"}, "Chipboard 16"},  // exact, case and all
      {"Oak (+4))", {}, "Oak"},
      {"Oak (x)", {"Oak (x)"}, "Oak (x) (2)"},
      {"Oak (4294967296)", {}, "Oak (4294967296)"},  // beyond 32 bits: part of the name
      {"Oak ()", {}, "Oak ()"},
      {"Oak (+)", {}, "Oak (+)"},
      {"A (1) (2)", {}, "A (1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(suggest_new_name(c.name, c.names), c.want) << c.name;
}

TEST(ProjectTab, ANameIsTakenWhenItsTrimmedFormIsInTheList) {
  const std::vector<std::string> names = {"Chipboard 16", "HDF 3"};
  EXPECT_TRUE(new_name_exists(" Chipboard 16 ", names));
  // A prefix of a taken name is not a match.
  EXPECT_FALSE(new_name_exists("Chipboard 1", names));
  EXPECT_FALSE(new_name_addable(" Chipboard 16", names));
  // Blank text trims to nothing, so it is refused though no name in the list equals it.
  EXPECT_FALSE(new_name_addable("   ", names));
  EXPECT_TRUE(new_name_addable("Oak", names));
  // The field keeps what is typed while it has the keyboard, and gives way after.
  EXPECT_EQ(settled_new_name("Chipboard 16", names, true), "Chipboard 16");
  EXPECT_EQ(settled_new_name("Chipboard 16", names, false), "Chipboard 16 (2)");
}

TEST(ProjectTab, TheButtonsAndMenusSendTheirParameters) {
  NewMaterialValues m;
  m.name = "  Oak 18 ";
  m.thickness = 18;
  // The sheet and "coef" come from the struct's defaults; the keys come out in alphabetical order,
  // not in the order they were inserted.
  EXPECT_EQ(json::compact_text(material_add_params(m)),
            R"({"coef":1.2,"name":"Oak 18","sheet":[2800.0,2070.0],"texture":null,"thickness":18.0})");
  m.texture = "oak.jpg";
  EXPECT_EQ(material_add_params(m).find("texture")->as_string(), "oak.jpg");
  NewEdgeValues e;
  e.name = " PVC 2";
  EXPECT_EQ(json::compact_text(edge_add_params(e)), R"({"name":"PVC 2","thickness":0.4,"width":19.0})");
  const std::vector<std::uint32_t> ids = {3, 7};
  EXPECT_EQ(json::compact_text(replace_params("A", "B", ids)), R"({"from":"A","ids":[3,7],"to":"B"})");
  EXPECT_EQ(json::compact_text(replace_params("A", "B", {})), R"({"from":"A","to":"B"})");
  EXPECT_FALSE(usage_totals_line({}));
  // One positive figure is enough: the zero weight is still printed, as "0" and not "0.00".
  EXPECT_EQ(usage_totals_line({12.5, 0}), "Materials and hardware 12.50, weight 0 kg");
}

TEST(ProjectTab, ASuccessfulAddClosesTheBoxAndOffersTheNextFreeName) {
  test::FakeApp f;
  NewItemValues values = f.app.new_items;
  EXPECT_EQ(values.material.name, "Chipboard 16");
  values.material.open = true;
  values.edge.open = true;
  // The padding shows that the name is trimmed both for the command and for the next suggestion.
  values.material.name = " Chipboard 16 ";
  run_project_tab_step(f.app, values,
                       {{"material.add", material_add_params(values.material)}, {"edge.add", edge_add_params(values.edge)}});
  const Project& p = *active_project(f.app);
  ASSERT_EQ(p.materials.size(), 1u);
  EXPECT_EQ(p.materials[0].name, "Chipboard 16");
  EXPECT_EQ(p.materials[0].sheet, (Pair{2800, 2070}));
  EXPECT_EQ(p.edges.size(), 1u);
  EXPECT_FALSE(f.app.new_items.material.open);
  EXPECT_EQ(f.app.new_items.material.name, "Chipboard 16 (2)");
  EXPECT_FALSE(f.app.new_items.edge.open);
  EXPECT_EQ(f.app.new_items.edge.name, "PVC 0.4 (2)");

  // A refused add keeps the box open with what was typed; the error is the window message.
  values = f.app.new_items;
  values.material.open = true;
  // The thickness is what gets this add refused: the name offered last, "Chipboard 16 (2)", is
  // still free.
  values.material.thickness = -3;
  run_project_tab_step(f.app, values, {{"material.add", material_add_params(values.material)}});
  // Comparing the whole struct covers the open flag, the name and the sizes at once.
  EXPECT_EQ(f.app.new_items, values);
  EXPECT_EQ(active_project(f.app)->materials.size(), 1u);
  EXPECT_TRUE(f.app.window_message);
}

}  // namespace
}  // namespace velk
