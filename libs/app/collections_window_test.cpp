/*
 * Checks the collection commands in two ways: as the parameters built from a project, and by their
 * effect once finish_collections_window has run them on a fake app. The fixture holds that app and
 * adds the materials and edge bandings that the tests name. Setup goes through
 * run_document_command, so the projects under test are built by the same commands the application
 * uses.
 */
#include "app/collections_window.h"

#include <gtest/gtest.h>

#include "app/command.h"
#include "app/testing/fake_platform.h"
#include "core/json/json.h"

namespace velk {
namespace {

json::Value collection_json(std::string_view text) { return json::parse(text).value(); }

// GoogleTest builds a new fixture for each test, so no project or undo history carries over from
// one to the next.
struct CollectionsLogic : ::testing::Test {
  test::FakeApp fake;
  // Members are initialised in the order of declaration, so this reference must stay below the app
  // it is bound to.
  App& app = fake.app;
  // Looked up at each call, so a test reads the project as it stands after the latest command.
  const Project& project() { return *active_project(app); }
  // A failed ASSERT leaves only this helper: the failure is recorded with the command and its
  // parameters, and the calling test goes on.
  void run(std::string_view name, std::string_view params) {
    ASSERT_TRUE(run_document_command(app, name, collection_json(params))) << name << " " << params;
  }
  void add_materials() {
    for (const char* m : {R"({"name":"Oak 16","thickness":16})", R"({"name":"White 18","thickness":18})",
                          R"({"name":"HDF 3","thickness":3})", R"({"name":"Stone 38","thickness":38})"})
      run("material.add", m);
    for (const char* e : {R"({"name":"ABS 2","thickness":2})", R"({"name":"PVC 0.4","thickness":0.4})"})
      run("edge.add", e);
  }
};

TEST_F(CollectionsLogic, TheSummaryJoinsWhatIsSet) {
  struct Case {
    Collection c;
    const char* want;
  };
  // The gaps matter here: C has no door material and must not show two separators in a row, while
  // D sets only an edge and a back, which the summary does not read.
  for (const Case& c : {Case{{.name = "A", .material = "Oak", .door_material = "White", .countertop = "Stone"}, "Oak · White · Stone"},
                        Case{{.name = "B", .door_material = "White"}, "White"},
                        Case{{.name = "C", .material = "Oak", .countertop = "Stone"}, "Oak · Stone"},
                        Case{{.name = "D", .edge = "ABS", .back = "HDF"}, ""}})
    EXPECT_EQ(collection_summary(c.c), c.want) << c.c.name;
}

TEST_F(CollectionsLogic, SavingNeedsACabinetAndANameThatIsNotBlank) {
  Project p;
  EXPECT_FALSE(can_save_collection(p, "Classic"));
  EXPECT_FALSE(can_price_kitchen(p));
  // A default cabinet with no materials is enough: both checks look only at whether the list is
  // empty.
  p.cabinets.emplace_back();
  EXPECT_TRUE(can_price_kitchen(p));
  EXPECT_TRUE(can_save_collection(p, " Classic "));
  // The last string ends in a no-break space, so trimming has to know Unicode white space and not
  // just the ASCII kind.
  for (const char* blank : {"", "   ", "\t \u00a0"}) EXPECT_FALSE(can_save_collection(p, blank)) << blank;
}

TEST_F(CollectionsLogic, SavingTakesTheFirstCabinetsFieldsAndTheFirstBackAndHandleFound) {
  add_materials();
  // The first cabinet has no fronts' material and no back; the second has both and a handle.
  run("cabinet.add", R"({"width":600,"height":720,"depth":560,"material":"Oak 16","edge":"ABS 2"})");
  run("cabinet.add", R"({"width":600,"height":720,"depth":560,"material":"White 18","door_material":"White 18",
                         "back":"HDF 3","doors":1,"handle":{"centres":160}})");
  run("countertop.add", R"({"material":"Stone 38","length":1200,"depth":600})");
  // The name carries spaces at both ends, to show that the command holds it trimmed.
  const intent::RunCommand save = save_collection_command(project(), "  Classic ");
  EXPECT_EQ(save.name, "collection.save");
  const json::Value& p = save.params;
  EXPECT_EQ(*p.find("name"), json::Value("Classic"));
  EXPECT_EQ(*p.find("material"), json::Value("Oak 16"));
  EXPECT_EQ(*p.find("edge"), json::Value("ABS 2"));
  // The second cabinet's "White 18" fronts must not appear: fronts and edges are read from the
  // first cabinet alone, while the back and the handle are searched for through all cabinets.
  EXPECT_EQ(p.find("door_material"), nullptr);
  EXPECT_EQ(p.find("door_edge"), nullptr);
  EXPECT_EQ(*p.find("back"), json::Value("HDF 3"));
  EXPECT_EQ(*p.find("countertop"), json::Value("Stone 38"));
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(p.find("handle"), nullptr);
  EXPECT_EQ(*p.find("handle")->find("centres"), json::Value(160.0));

  // The interpreter takes it as it is.
  finish_collections_window(app, true, {save}, std::nullopt);
  // The size is asserted first, so that index 0 exists for the checks below.
  ASSERT_EQ(project().pricing.collections.size(), 1u);
  EXPECT_EQ(project().pricing.collections[0].name, "Classic");
  EXPECT_EQ(project().pricing.collections[0].back, "HDF 3");
}

TEST_F(CollectionsLogic, WithoutAnyBackCountertopOrHandleTheyAreLeftOut) {
  add_materials();
  run("cabinet.add", R"({"width":600,"height":720,"depth":560,"material":"Oak 16"})");
  const json::Value p = save_collection_command(project(), "Plain").params;
  // Comparing the whole object also catches a key that should be absent, such as a back written as
  // null.
  EXPECT_EQ(p, collection_json(R"({"name":"Plain","material":"Oak 16"})"));
}

TEST_F(CollectionsLogic, ApplyingAndUndoingRestoresEveryMaterial) {
  add_materials();
  run("cabinet.add", R"({"width":600,"height":720,"depth":560,"material":"Oak 16","back":"HDF 3","doors":1,"edge":"ABS 2"})");
  run("countertop.add", R"({"material":"Oak 16","length":1200,"depth":600})");
  run("collection.save", R"({"name":"Modern","material":"White 18","door_material":"White 18","edge":"PVC 0.4",
                             "door_edge":"PVC 0.4","countertop":"Stone 38"})");
  // A copy and not a reference, since project() returns the live project, which the next command
  // changes.
  const Project before = project();
  finish_collections_window(app, true, {apply_collection_command("Modern")}, std::nullopt);
  EXPECT_EQ(project().cabinets[0].material, "White 18");
  EXPECT_EQ(project().cabinets[0].door_material, "White 18");
  EXPECT_EQ(project().countertops[0].material, "Stone 38");
  // A single undo must bring back the cabinet and the countertop together, so applying a
  // collection has to be one step of the history.
  ASSERT_TRUE(run_document_command(app, "undo", json::Value(json::Object{})));
  EXPECT_EQ(project().cabinets, before.cabinets);
  EXPECT_EQ(project().countertops, before.countertops);
}

TEST_F(CollectionsLogic, DeletingGoesByNameWhateverThePosition) {
  for (const char* name : {"A", "B", "C"}) run("collection.save", std::string(R"({"name":")") + name + R"("})");
  // "🗑" in row 1 then, a frame later, in row 1 again: B, then C.
  finish_collections_window(app, true, {remove_collection_command(project().pricing.collections[1].name)}, std::nullopt);
  // The name is read again from the shortened list: once B is gone from A, B, C, index 1 holds C.
  finish_collections_window(app, true, {remove_collection_command(project().pricing.collections[1].name)}, std::nullopt);
  ASSERT_EQ(project().pricing.collections.size(), 1u);
  EXPECT_EQ(project().pricing.collections[0].name, "A");
}

}  // namespace
}  // namespace velk
