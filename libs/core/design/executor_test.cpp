/*
 * Checks the executor by running commands on small projects and comparing the whole history before
 * and after. Most executor tests go through `run_stand_in`, which puts `stand_in` in the
 * dispatcher's place, so a handler can refuse, overflow or leave a bad project on demand while the
 * executor's copy, check and undo steps are the real ones. The later tests call the removal and
 * number checks directly, because the executor builds on what they report. Each test makes its own
 * project and history, so none depends on another having run.
 */
#include "core/design/executor.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "core/design/executor_services.h"
#include "core/design/finite_numbers.h"
#include "core/design/params.h"
#include "core/design/remove_by_id.h"
#include "core/io/project_json.h"
#include "core/json/testing/json_literal.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk {
namespace {

using test::j;

// Stand-ins for handlers, so the executor's own rules are tested apart from any command.
Result<json::Value> stand_in(Project& p, std::string_view name, const json::Value& params) {
  if (name == "rename") {
    p.name = VELK_TRY(param_string(params, "name"));
    return json::Value();
  }
  // Adds one more guide per call, so repeating it with the same number is still a change; the
  // replied index is 0 whatever the length of the list.
  if (name == "guide") {
    p.guides.push_back(Guide{"x", VELK_TRY(param_number(params, "at"))});
    return j(R"({"index": 0})");
  }
  if (name == "overflow") {
    // Doubling the largest double gives infinity, which JSON text cannot carry as a number, so the
    // handler makes the value itself instead of reading it from the parameters.
    p.guides.push_back(Guide{"x", std::numeric_limits<double>::max() * 2});
    return json::Value();
  }
  if (name == "cabinet") {
    // The sizes are ordinary finite numbers, so this passes the number check and is stopped only
    // by the build, which finds no material of that name.
    p.cabinets.push_back(Cabinet{.id = 1, .width = 600, .height = 720, .depth = 560, .material = "Missing"});
    return json::Value();
  }
  if (name == "drop molding") {
    // Leaves `kitchen_built` alone, unlike `remove_by_id`, so that a test can see the executor
    // itself taking the id out of that list.
    p.moldings.erase_if([](const Molding& m) { return m.id == 11; });
    return json::Value();
  }
  if (name == "remove") {
    VELK_TRY(remove_by_id(p, static_cast<Id>(VELK_TRY(param_whole(params, "id")))));
    return json::Value();
  }
  // Any other name ends here. The copy is changed before the refusal, so a change that leaked into
  // the history would show up as the name "half done".
  p.name = "half done";
  return fail("stand-in refused");
}

// `params` is JSON text. Names the executor answers itself, such as undo, redo, parts and check,
// do not reach `stand_in` even though it is passed along.
CommandReply run_stand_in(ProjectHistory& h, std::string_view name, std::string_view params = "{}") {
  return run_command(h, name, j(params), stand_in);
}

// Holds no units or objects, so it passes the build check and an edit on it fails only for what
// the edit itself brings.
Project named(std::string name) {
  Project p;
  p.format = "velk/2";
  p.name = std::move(name);
  return p;
}

TEST(Executor, UndoAndRedoOnEmptyListsRefuse) {
  ProjectHistory h{named("A")};
  // The comparison covers the project, both stacks and the file, but not the measured flag or the
  // kept parts, which a refused command may therefore touch unnoticed here.
  const ProjectHistory before = h;
  for (const char* name : {"undo", "redo"}) {
    auto r = run_stand_in(h, name);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "nothing to undo/redo");
    EXPECT_EQ(h, before);
  }
}

TEST(Executor, EditsUndoAndRedoSwapWholeProjects) {
  ProjectHistory h{named("A")};
  ASSERT_TRUE(run_stand_in(h, "rename", R"({"name": "B"})"));
  EXPECT_EQ(h.project.name, "B");
  ASSERT_EQ(h.undo.size(), 1u);
  EXPECT_EQ(h.undo[0].name, "A");

  auto undone = run_stand_in(h, "undo");
  ASSERT_TRUE(undone);
  // Undo replies null; the restored project is read from the history, not from the reply.
  EXPECT_TRUE(undone->is_null());
  EXPECT_EQ(h.project.name, "A");
  EXPECT_TRUE(h.undo.empty());
  ASSERT_EQ(h.redo.size(), 1u);

  ASSERT_TRUE(run_stand_in(h, "redo"));
  EXPECT_EQ(h.project.name, "B");
  EXPECT_EQ(h.undo.size(), 1u);
  EXPECT_TRUE(h.redo.empty());

  ASSERT_TRUE(run_stand_in(h, "undo"));
  // After the undo the stacks are undo [] and redo [B]. The edit pushes A and drops B, leaving
  // undo [A] and redo [].
  ASSERT_TRUE(run_stand_in(h, "rename", R"({"name": "C"})"));
  EXPECT_TRUE(h.redo.empty()) << "a new edit after undo empties redo";
  EXPECT_EQ(h.undo.size(), 1u);
}

TEST(Executor, AnUnchangedResultRepliesButMakesNoStep) {
  ProjectHistory h{named("A")};
  // The handler succeeds, but its copy equals the project, so the reply is returned before
  // anything is pushed.
  auto r = run_stand_in(h, "rename", R"({"name": "A"})");
  ASSERT_TRUE(r);
  EXPECT_TRUE(h.undo.empty());
  // This edit makes the single step that the failed removal below must leave as it is: the count
  // stays 1.
  ASSERT_TRUE(run_stand_in(h, "guide", R"({"at": 5})"));
  auto again = run_stand_in(h, "remove", R"({"id": 1})");  // nothing has id 1
  EXPECT_EQ(again.error(), "no object 1");
  EXPECT_EQ(h.undo.size(), 1u);
}

TEST(Executor, RefusalsLeaveEverythingAsItWas) {
  ProjectHistory h{named("A")};
  ASSERT_TRUE(run_stand_in(h, "rename", R"({"name": "B"})"));
  // Undoing leaves B on the redo stack, so a refusal that emptied redo would make the comparison
  // with `before` fail.
  ASSERT_TRUE(run_stand_in(h, "undo"));
  const ProjectHistory before = h;
  struct Case {
    const char* name;
    const char* params;
    const char* error;
  };
  // The three cases stop at different points: in the handler after it changed its copy, while
  // reading a parameter, and in the number check after the handler had succeeded.
  const Case cases[] = {
      {"anything", "{}", "stand-in refused"},
      {"rename", R"({"name": 5})", "“name” must be a string"},
      {"overflow", "{}", "a number is not finite: guides[0].at"},
  };
  for (const Case& c : cases) {
    auto r = run_stand_in(h, c.name, c.params);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error(), c.error);
    EXPECT_EQ(h, before) << c.name;
  }
}

TEST(Executor, AnUnbuildableResultIsRefusedWithTheBuildersMessage) {
  ProjectHistory h{named("A")};
  const ProjectHistory before = h;
  auto r = run_stand_in(h, "cabinet");
  ASSERT_FALSE(r);
  // Only the material's name is looked for, so the builder may word its message differently
  // without breaking this test.
  EXPECT_NE(r.error().find("Missing"), std::string::npos) << r.error();
  EXPECT_EQ(h, before);
}

TEST(Executor, PartsAnswerTheCutSizesAlongTheGrain) {
  // The panel is 600 by 400. The default texture gives length 600 and width 400; the vertical one
  // swaps them, because length is measured along the grain.
  for (auto [texture, length, width] : {std::tuple{Texture::Default, 600.0, 400.0}, {Texture::Vertical, 400.0, 600.0}}) {
    Project p = named("A");
    p.materials = {Material{.name = "White", .article = "W1", .thickness = 16}};
    FreePanel panel;
    panel.id = 1;
    panel.name = "Shelf";
    panel.material = "White";
    panel.texture = texture;
    // Each segment starts where the one before ended and the last returns to {0, 0}, so the
    // outline is closed.
    panel.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
                  SegLine{{0, 400}, {0, 0}}};
    p.objects = {Object{panel}};
    ProjectHistory h{p};
    auto rows = run_stand_in(h, "parts");
    ASSERT_TRUE(rows) << rows.error();
    ASSERT_EQ(rows->as_array().size(), 1u);
    const json::Value& row = rows->as_array()[0];
    EXPECT_EQ(*row.find("length"), json::Value(length));
    EXPECT_EQ(*row.find("width"), json::Value(width));
    EXPECT_EQ(*row.find("owner"), json::Value(1));
    EXPECT_TRUE(h.undo.empty());
  }
}

TEST(Executor, CheckListsTheFindingsWithoutChangingAnything) {
  Project p = named("A");
  p.materials = {Material{.name = "White", .thickness = 16}};
  // Only 200 lie between x 2800 and the room's width of 3000, too little for a cabinet 600 wide,
  // so the check has something to report.
  p.cabinets = {Cabinet{.id = 1, .position = {2800, 0, 0}, .width = 600, .height = 720, .depth = 560, .material = "White"}};
  p.room = Room{.width = 3000, .depth = 2000};
  ProjectHistory h{p};
  auto rows = run_stand_in(h, "check");
  ASSERT_TRUE(rows) << rows.error();
  ASSERT_TRUE(rows->is_array());
  // Without this the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(rows->as_array().empty()) << "a cabinet through the right wall";
  for (const json::Value& row : rows->as_array()) {
    EXPECT_TRUE(row.find("kind") && row.find("kind")->is_string());
    EXPECT_TRUE(row.find("message") && row.find("message")->is_string());
    EXPECT_TRUE(row.find("parts") && row.find("parts")->is_array());
  }
  EXPECT_EQ(h, ProjectHistory{p});
}

TEST(Executor, TheRealDispatcherRefusesUnknownNames) {
  ProjectHistory h{named("A")};
  // Names are matched by case: "Undo" is not in the command table, so it takes the path of an edit
  // and the dispatcher refuses it.
  EXPECT_EQ(run_command(h, "Undo", json::Object{}).error(), "unknown command “Undo”");
}

// Has a path of real length and a size, so that projects holding it get through the build check
// that follows each edit.
Molding molding(Id id) {
  Molding m;
  m.id = id;
  m.path = {{0, 0, 0}, {1000, 0, 0}};
  m.size = {50, 20};
  return m;
}

TEST(Executor, DecorIsGivenUpWhenPartOfWhatItMadeIsRemoved) {
  Project p = named("K");
  p.moldings = {molding(10), molding(11)};
  p.kitchen_built = {10, 11};
  p.kitchen_decor = KitchenDecor{.made = {10, 11}};
  ProjectHistory h{p};

  // A rename touches no unit, so the decor is neither dropped nor laid again and keeps the ids it
  // had.
  ASSERT_TRUE(run_stand_in(h, "rename", R"({"name": "K2"})"));
  ASSERT_TRUE(h.project.kitchen_decor);
  EXPECT_EQ(h.project.kitchen_decor->made, (std::vector<Id>{10, 11}));

  // Id 10 named a molding before the command and names nothing after it, so the decor record goes.
  // Molding 11 stays as an ordinary object and remains in the kitchen's list.
  ASSERT_TRUE(run_stand_in(h, "remove", R"({"id": 10})"));
  EXPECT_FALSE(h.project.kitchen_decor);
  ASSERT_EQ(h.project.moldings.size(), 1u);
  EXPECT_EQ(h.project.moldings[0].id, 11u);
  EXPECT_EQ(h.project.kitchen_built, (std::vector<Id>{11}));
}

TEST(Executor, AnIdRemovedByAnyCommandLeavesTheKitchensList) {
  Project p = named("K");
  p.moldings = {molding(11)};
  p.kitchen_built = {11, 12};  // 12 names nothing already: not this command's business
  ProjectHistory h{p};
  // 11 stood at a place that changed and is named nowhere afterwards, so the executor strikes it
  // out; 12 stood at no changed place and is kept.
  ASSERT_TRUE(run_stand_in(h, "drop molding"));
  EXPECT_EQ(h.project.kitchen_built, (std::vector<Id>{12}));
}

TEST(Executor, ReplaceProjectAlwaysMakesAStepWhenItBuilds) {
  ProjectHistory h{named("A")};
  // An equal project still makes a step, unlike an edit that changes nothing, because
  // `replace_project` pushes without the change test.
  ASSERT_TRUE(replace_project(h, named("A")));
  EXPECT_EQ(h.undo.size(), 1u);
  Project bad = named("B");
  bad.guides.push_back(Guide{"y", std::numeric_limits<double>::quiet_NaN()});
  // Taken after the first replacement, so the refused one must leave exactly one undo step behind.
  const ProjectHistory before = h;
  EXPECT_EQ(replace_project(h, bad).error(), "a number is not finite: guides[0].at");
  EXPECT_EQ(h, before);
}

TEST(Executor, ChangeTestComparesRoomsAndGuidesAsStored) {
  Project a = named("A");
  Project b = a;
  EXPECT_TRUE(same_project(a, b));
  b.room = Room{.width = 3000, .depth = 2000};
  EXPECT_FALSE(same_project(a, b));
  a.room = b.room;
  EXPECT_TRUE(same_project(a, b));
  b.guides = {Guide{"z", 10}};
  EXPECT_FALSE(same_project(a, b));
  b = a;
  // A difference in this list alone must count, or an edit that changed nothing else would leave
  // no undo step.
  b.kitchen_built = {3};
  EXPECT_FALSE(same_project(a, b));
}

TEST(Executor, ProjectGetRepliesTheProjectsValueKeyForKey) {
  Project p = named("Kitchen");
  p.materials = {Material{.name = "White", .article = "W1", .thickness = 16}, Material{.name = "HDF 3", .thickness = 3}};
  p.edges = {EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4, .width = 22}};
  p.cabinets = {Cabinet{.id = 1, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "White",
                        .edge = "PVC 0.4", .back = "HDF 3"}};
  p.countertops = {Countertop{.id = 2, .name = "Top", .material = "White", .length = 1200, .depth = 600}};
  p.moldings = {molding(3)};
  FreePanel panel{.id = 4, .name = "Shelf", .material = "White"};
  panel.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
                SegLine{{0, 400}, {0, 0}}};
  p.objects = {Object{panel}};
  p.guides = {Guide{"x", 100}};
  p.pricing.currency = "EUR";
  p.room = Room{.width = 4000, .depth = 3000,
                .items = {Item{ItemKind::Window, "W", Side::Back, 1200, 900, 1400, 850, 150, 0}}};
  p.order.number = "17";
  p.order.services = {Service{.name = "Fitting", .price = 50}};
  ASSERT_TRUE(build_project_parts(p)) << "the project must build, as every project in a history does";

  ProjectHistory h{p};
  auto reply = run_command(h, "project.get", json::Object{});
  ASSERT_TRUE(reply) << reply.error();
  const json::Value want = serialize_project_value(p);
  ASSERT_TRUE(reply->is_object());
  // Comparing the sizes first catches a key the reply has too many, which the loop over the wanted
  // keys would miss; the loop then names the key that differs.
  ASSERT_EQ(reply->as_object().size(), want.as_object().size());
  for (const auto& [key, value] : want.as_object()) {
    const json::Value* got = reply->find(key);
    ASSERT_TRUE(got) << key;
    EXPECT_EQ(*got, value) << key << ": " << json::to_compact(*got) << "\nwanted " << json::to_compact(value);
  }
  EXPECT_EQ(*reply, want);
  EXPECT_EQ(h, ProjectHistory{p}) << "reading makes no step";
}

TEST(RemoveById, UnitsAndTheirKitchenIdsElseTheTree) {
  Project p;
  p.cabinets.resize(2);
  p.cabinets[0].id = 3, p.cabinets[1].id = 4;
  p.kitchen_built = {3, 4, 3};
  Block b;
  b.id = 3;  // a tree object under an id a cabinet has too stays
  p.objects = {Object{b}};
  // With a cabinet under id 3, only the units are searched: the cabinet goes together with both
  // entries of 3 in the kitchen's list, and the block stays.
  ASSERT_TRUE(remove_by_id(p, 3));
  ASSERT_EQ(p.cabinets.size(), 1u);
  EXPECT_EQ(p.kitchen_built, (std::vector<Id>{4}));
  EXPECT_EQ(p.objects.size(), 1u);
  // No unit carries 3 any more, so the same call now reaches the tree and removes the block.
  ASSERT_TRUE(remove_by_id(p, 3));
  EXPECT_TRUE(p.objects.empty());
  EXPECT_EQ(remove_by_id(p, 9).error(), "no object 9");
}

TEST(FiniteNumbers, NamesThePlaceOfTheFirstBadNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  Project p;
  EXPECT_FALSE(first_non_finite(p));
  Block inner;
  FreePanel panel;
  panel.frame.origin = {0, -inf, 0};
  inner.children = {Object{panel}};
  // The first block is empty, so the reported place must count it and start with objects[1], not
  // objects[0].
  p.objects = {Object{Block{}}, Object{inner}};
  EXPECT_EQ(first_non_finite(p), "objects[1].children[0].frame.origin[1]");
  p.objects.clear();
  p.pricing.hardware["hinge"] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(first_non_finite(p), "pricing.hardware.hinge");
  // A price that is not set is no number and passes, which lets the walk go on to the decor below.
  p.pricing.hardware["hinge"] = std::nullopt;
  p.kitchen_decor = KitchenDecor{.walls = {{WallRight{inf}, {}}}};
  EXPECT_EQ(first_non_finite(p), "kitchen_decor.walls[0][0].Right");
}

// The check of an edit looks only at the records that differ from the measured project it started
// from; it must name the place the whole walk names.
TEST(FiniteNumbers, AnEditsCheckAgreesWithTheWholeWalk) {
  // 1e20 is finite yet too large to measure, so it tests the size limit, while NaN tests the other
  // kind of bad number.
  const double huge = 1e20, nan = std::numeric_limits<double>::quiet_NaN();
  Project before = named("A");
  for (Id id : {1, 2, 3}) before.cabinets.push_back(Cabinet{.id = id, .width = 600, .height = 720, .depth = 560});
  before.countertops = {Countertop{.id = 4, .length = 1800, .depth = 600}};
  before.moldings = {Molding{.id = 5, .path = {{0, 0, 0}, {900, 0, 0}}}};
  before.objects = {Object{FreePanel{}}};
  // A precondition of the check by differences: it does not look at records both projects share,
  // so a bad number already in `before` could go unseen.
  ASSERT_FALSE(first_unmeasurable(before));
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the two bad values are
    // handed in as arguments.
    void (*edit)(Project&, double huge, double nan);
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"nothing", [](Project&, double, double) {}, std::nullopt},
      {"a good change", [](Project& p, double, double) { p.cabinets[1].width = 500; }, std::nullopt},
      {"a unit in the middle", [](Project& p, double huge, double) { p.cabinets[1].depth = huge; }, "cabinets[1].depth"},
      {"a unit added", [](Project& p, double, double nan) { p.cabinets.push_back(Cabinet{.id = 9, .position = {0, nan, 0}}); },
       "cabinets[3].position[1]"},
      {"a unit put first, the others moved along",
       [](Project& p, double huge, double) {
         p.cabinets.insert(p.cabinets.begin(), Cabinet{.id = 8});
         // After the insertion the ids run 8, 1, 2, 3, so index 3 is the cabinet that used to be
         // at 2. The negative value shows that the limit holds in both directions.
         p.cabinets[3].height = -huge;
       },
       "cabinets[3].height"},
      {"two places: the first in the table's order wins",
       [](Project& p, double huge, double) {
         // The molding is spoiled first, but countertops come earlier in the walk, so the
         // countertop is the place reported.
         p.moldings[0].piece = huge;
         p.countertops[0].length = huge;
       },
       "countertops[0].length"},
      {"a short field before the lists",
       [](Project& p, double huge, double) {
         p.cabinets[2].width = huge;
         p.materials.push_back(Material{.name = "M", .thickness = huge});
       },
       "materials[0].thickness"},
      {"a short field after the lists",
       [](Project& p, double huge, double) { p.guides.push_back(Guide{"x", huge}); }, "guides[0].at"},
      {"a tree object", [](Project& p, double, double nan) { std::get<FreePanel>(p.objects[0].v).frame.origin[2] = nan; },
       "objects[0].frame.origin[2]"},
      {"a molding's path",
       [](Project& p, double huge, double) { p.moldings[0].path[1][0] = huge; }, "moldings[0].path[1][0]"},
  };
  for (const Case& c : cases) {
    // The copy shares its records with `before` until the edit changes them, which is the
    // situation of a real command.
    Project after = before;
    c.edit(after, huge, nan);
    EXPECT_EQ(first_unmeasurable_since(before, after), c.want) << c.what;
    EXPECT_EQ(first_unmeasurable(after), c.want) << c.what;
  }
}

// Only a project the executor measured itself is trusted: one put into the history from outside,
// or brought back by undo, is walked whole by the next edit.
TEST(Executor, AProjectFromOutsideIsMeasuredWhole) {
  Project bad = named("A");
  bad.cabinets = {Cabinet{.id = 1, .width = 1e20}};
  ProjectHistory h{bad};
  // A new history has not been measured, so even a rename walks the whole project and meets the
  // width it did not touch.
  EXPECT_EQ(run_stand_in(h, "rename", R"({"name": "B"})").error(),
            "a number is too large to measure or price: cabinets[0].width");
  // The refusal above did not mark the project as measured, so the next edit is refused for the
  // same width.
  ASSERT_TRUE(run_stand_in(h, "guide", R"({"at": 5})").error().starts_with("a number is too large"));
  Project good = named("A");
  // Only the replacement has to pass the check; the bad project moves to the undo stack
  // unexamined.
  ASSERT_TRUE(replace_project(h, good));
  ASSERT_TRUE(run_stand_in(h, "rename", R"({"name": "B"})"));
  ASSERT_TRUE(run_stand_in(h, "undo"));
  // The stack held the bad project and then the good one, so the first undo takes back the rename
  // and the second brings the bad project back.
  ASSERT_TRUE(run_stand_in(h, "undo"));
  EXPECT_EQ(h.project, bad);
  // Undo clears the measured flag. Were it still set, only the renamed field would differ and the
  // width would slip through.
  EXPECT_EQ(run_stand_in(h, "rename", R"({"name": "C"})").error(),
            "a number is too large to measure or price: cabinets[0].width");
}

}  // namespace
}  // namespace velk
