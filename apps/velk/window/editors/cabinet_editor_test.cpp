/*
 * Drives the Properties tab with simulated mouse and keyboard input and checks the exact commands
 * each edit sends. PropertiesFrames holds an App and a UI harness; a frame draws the tab into an
 * outbox, records its commands as text and then applies them, so an edit changes the project at
 * the end of the frame that sent it and the widgets show it in the next. Tests find widgets by
 * path, and a widget has a record only if it was drawn. Reading the sent commands empties the
 * record, so each check sees just those since the one before.
 */
#include "velk/window/editors/cabinet_editor.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/parts.h"
#include "app/part_refs.h"
#include "app/testing/fake_platform.h"
#include "app/window_intents.h"
#include "core/json/json.h"
#include "ui/testing/harness.h"
#include "velk/window/editors/properties_tab.h"

namespace velk {
namespace {

constexpr Id cabinet_id = 1, corner_id = 2;

// The sizes feed the numbers expected below: height 900, plinth 100 and 16 mm board leave 900 -
// 100 - 2 * 16 = 768 mm inside the cabinet.
Project editor_project() {
  Project p;
  p.name = "Editors";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 3", .thickness = 3}};
  p.edges = {EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4}};
  p.cabinets.push_back(Cabinet{.id = cabinet_id, .name = "Base", .width = 600, .height = 900, .depth = 560,
                               .material = "Chipboard 16", .plinth = 100, .back = "HDF 3", .doors = 2});
  p.corners.push_back(Corner{.id = corner_id, .name = "Corner", .position = {2000, 0, 0}, .width_x = 900, .width_z = 900,
                             .height = 2000, .depth = 560, .material = "Chipboard 16", .shelves = {300, 900}});
  return p;
}

// The Properties tab over a real App: each frame's outbox is applied as the window applies it,
// and the commands it held are kept as the interpreter's lines show them.
class PropertiesFrames {
 public:
  // The order matters: the parts are built from the project just put in, and select looks the
  // object up among those parts.
  explicit PropertiesFrames(Id selected = cabinet_id, Project project = editor_project()) : h_({.width = 800, .height = 1800}) {
    active_document(f_.app).history->project = std::move(project);
    refresh_parts(f_.app);
    select(selected);
  }

  // The selection is held as parts, not objects, so the first built part that belongs to the
  // object stands for it. ASSERT_NE needs a function that returns void, so it could not stand in
  // the constructor itself.
  void select(Id object) {
    const auto& parts = *f_.app.built_parts.parts;
    const auto it = std::ranges::find(parts, object, &BuiltPart::object);
    ASSERT_NE(it, parts.end());
    const std::size_t index = static_cast<std::size_t>(it - parts.begin());
    active_document(f_.app).selected_parts = part_refs_of_indices(parts, std::span(&index, 1));
  }

  void frame() {
    Outbox out;
    h_.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({800, 1800});
      ImGui::Begin("Properties");
      draw_properties_tab(f_.app, out);
      ImGui::End();
    });
    // Recorded before apply_all gets the outbox; other kinds of intent are applied but not
    // recorded.
    for (const Intent& i : out)
      if (const auto* c = i.get_if<intent::RunCommand>()) sent_.push_back(c->name + " " + json::compact_text(c->params));
    apply_all(f_.app, out);
  }
  // A frame laid out from the project as it is now, then a press and a release over the widget.
  void click(std::string_view path) {
    frame();
    h_.click(path, [&] { frame(); });
  }
  // The commands sent since the last call.
  std::vector<std::string> sent() { return std::exchange(sent_, {}); }

  // Refers into the live project, so take it again after a frame that may have applied an edit.
  const Cabinet& cabinet() const { return active_project(f_.app)->cabinets.front(); }
  const Project& project() const { return *active_project(f_.app); }
  App& app() { return f_.app; }
  ui::test::Harness& harness() { return h_; }

 private:
  test::FakeApp f_;
  ui::test::Harness h_;
  std::vector<std::string> sent_;
};

TEST(CabinetEditor, ADraggedWidthIsOneCommandWhenTheDragEnds) {
  PropertiesFrames f;
  f.frame();
  const ui::WidgetRecord width = f.harness().widget("cab/width");
  EXPECT_EQ(width.value, "600 mm");
  const float x = width.rect.x + 20, y = width.rect.y + width.rect.h / 2;
  f.harness().move(x, y);
  f.harness().press();
  f.frame();
  // Five moves of 10 pixels add 50 mm, one per pixel: 600 becomes 650.
  for (int step = 1; step <= 5; ++step) {
    f.harness().move(x + 10 * step, y);
    f.frame();
  }
  f.frame();
  EXPECT_EQ(f.harness().widget("cab/width").value, "650 mm");  // the field shows the dragged width
  EXPECT_EQ(f.cabinet().width, 600);                           // the project still holds the stored one
  EXPECT_TRUE(f.sent().empty());
  f.harness().release();
  f.frame();
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"id":1,"width":650.0})"});
  f.frame();
  EXPECT_EQ(f.cabinet().width, 650);
  EXPECT_EQ(f.harness().widget("cab/width").value, "650 mm");

  // A drag that ends where it began queues nothing.
  f.harness().press();
  // The pointer is still at x + 50, where the first drag ended, so going to x + 80 and back makes
  // a net change of 0.
  f.frame();
  f.harness().move(x + 80, y);
  f.frame();
  f.harness().move(x + 50, y);
  f.frame();
  f.harness().release();
  f.frame();
  f.frame();
  EXPECT_TRUE(f.sent().empty());
}

TEST(CabinetEditor, ATypedWidthIsOneCommandWhenTypingEndsAndIsKeptInTheRange) {
  PropertiesFrames f;
  f.frame();
  const auto type = [&](std::string_view text) {
    f.click("cab/width");
    f.frame();
    f.frame();
    f.harness().type(text);
    f.frame();
    f.harness().key(ui::Key::Enter);
    f.frame();
    f.frame();
  };
  type("W-50");  // a formula over the cabinet's own width
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"id":1,"width":550.0})"});
  type("550");
  EXPECT_TRUE(f.sent().empty());  // the stored width itself
  // 7000 is above the field's limit, so it is sent as 6000 rather than refused.
  type("7000");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"id":1,"width":6000.0})"});
}

TEST(CabinetEditor, KitchenBoxesAndTheGrooveSendTheirRecords) {
  PropertiesFrames f;
  f.frame();
  EXPECT_EQ(f.harness().find("kitchen/oven"), nullptr);  // the section starts closed
  f.click("Kitchen");
  f.frame();
  f.click("kitchen/oven");
  // Turning the oven on clears the back panel and the doors in the same command, so one undo
  // covers all three.
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"back":null,"doors":0,"id":1,"oven":{}})"});
  EXPECT_EQ(f.cabinet().doors, 0u);
  EXPECT_EQ(f.cabinet().back, std::nullopt);
  f.click("kitchen/oven");
  // Turning it off sends only the oven, so the back stays empty until it is chosen again below.
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"id":1,"oven":null})"});
  EXPECT_EQ(f.cabinet().back, std::nullopt);  // not put back

  EXPECT_EQ(f.harness().find("kitchen/Handle on the door"), nullptr);
  f.click("kitchen/handle/on");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"handle":{"centres":128.0},"id":1})"});
  f.frame();
  EXPECT_NE(f.harness().find("kitchen/Handle on the door"), nullptr);
  EXPECT_EQ(f.harness().widget("kitchen/handle/centres").value, "128 mm");

  // With a back panel again, its grooves.
  f.click("cab/back");
  f.frame();
  f.click("cab/back/HDF 3");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"back":"HDF 3","id":1})"});
  EXPECT_EQ(f.harness().find("cab/Groove depth"), nullptr);
  f.click("cab/back_groove");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"back_groove":{},"id":1})"});
  f.frame();
  EXPECT_EQ(f.harness().widget("cab/groove_offset").value, "16 mm");
  // Switching the width on sends the whole groove record, so it now carries depth 8 and offset 16
  // as well as the width.
  f.click("cab/groove_width/on");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"back_groove":{"depth":8.0,"offset":16.0,"width":4.0},"id":1})"});
}

TEST(CabinetEditor, PartitionsAndDrawerFrontsAreAddedFromTheStoredLists) {
  Project doorless = editor_project();
  doorless.cabinets.front().doors = 0;  // automatic fronts fill a cabinet without doors
  PropertiesFrames f(cabinet_id, doorless);
  f.frame();
  EXPECT_EQ(f.harness().find("lists/drawer_section"), nullptr);
  // The position is the partition's left face, so half of its own thickness is taken off the
  // middle: 600 / 2 - 16 / 2 = 292.
  f.click("lists/+ Partition in the middle");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(partition.add {"cabinet":1,"x":292.0})"});
  f.frame();
  EXPECT_EQ(f.harness().widget("lists/partition0/x").value, "292 mm");
  EXPECT_NE(f.harness().find("lists/drawer_section"), nullptr);
  EXPECT_NE(f.harness().find("lists/+ Shelf in section 1"), nullptr);

  f.click("lists/+ Drawer");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"drawers":[140.0],"id":1})"});
  // The whole drawers list is sent each time, so this click has to start from the list the first
  // one stored.
  f.click("lists/+ Drawer");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"drawers":[140.0,280.0],"id":1})"});
  f.frame();
  f.click("lists/drawer0/auto");
  // 0 is the stored form of an automatic front, and its height field is no longer drawn in the
  // next frame.
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"drawers":[0.0,280.0],"id":1})"});
  f.frame();
  EXPECT_EQ(f.harness().find("lists/drawer0/height"), nullptr);
  f.click("lists/drawer1/delete");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.set {"drawers":[0.0],"id":1})"});
}

TEST(CabinetEditor, AShelfThatWouldNotFitIsNotOffered) {
  PropertiesFrames f;
  f.frame();
  // Each new shelf goes 350 above the last: first 350, then 700.
  f.click("lists/+ Shelf in section 0");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(shelf.add {"cabinet":1,"height":350.0,"section":0})"});
  f.frame();
  f.click("lists/+ Shelf in section 0");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(shelf.add {"cabinet":1,"height":700.0,"section":0})"});
  f.frame();
  // 1050 would leave no room in the 900 mm cabinet on its 100 mm plinth (768 mm inside).
  EXPECT_FALSE(f.harness().widget("lists/+ Shelf in section 0").enabled);
  f.click("lists/+ Shelf in section 0");
  EXPECT_TRUE(f.sent().empty());
}

// The corner starts with shelves at 300 and 900; the new one goes 300 above the top one, and each
// shelf change sends the complete list.
TEST(CornerUnitEditor, ShelvesAndItsButtons) {
  PropertiesFrames f(corner_id);
  f.frame();
  EXPECT_EQ(f.harness().widget("cg/width_x").value, "900 mm");
  f.click("lists/+ Shelf");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(corner.set {"id":2,"shelves":[300.0,900.0,1200.0]})"});
  f.frame();
  f.click("lists/shelf0/delete");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(corner.set {"id":2,"shelves":[900.0,1200.0]})"});
  f.frame();
  f.click("cg/edge");
  f.frame();
  f.click("cg/edge/PVC 0.4");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(corner.set {"edge":"PVC 0.4","id":2})"});
  f.frame();
  f.click("lists/Explode into panels");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(corner.explode {"id":2})"});
}

// An edit may touch several fields, as the oven does, yet must be one step in the history. Each
// pass ends back at the starting project, so the paths do not build on each other.
TEST(CabinetEditor, EveryEditIsUndoneByOneUndo) {
  PropertiesFrames f;
  f.frame();
  f.click("Kitchen");
  f.frame();
  const std::vector<std::string> paths = {"kitchen/oven", "kitchen/handle/on", "lists/+ Partition in the middle",
                                          "lists/+ Drawer", "cab/legs"};
  for (const std::string& path : paths) {
    const Project before = f.project();
    f.click(path);
    EXPECT_EQ(f.sent().size(), 1u) << path;
    EXPECT_NE(f.project(), before) << path;
    // Undo is run directly on the document, not through the outbox, so sent() does not count it.
    ASSERT_TRUE(run_document_command(f.app(), "undo", json::Value(json::Object{}))) << path;
    EXPECT_EQ(f.project(), before) << path;
    f.frame();
  }
}

TEST(PropertiesTab, WithoutASelectionItShowsTheHintAndSendsNothing) {
  PropertiesFrames f;
  active_document(f.app()).selected_parts.clear();
  f.frame();
  EXPECT_EQ(f.harness().find("cab/width"), nullptr);
  EXPECT_TRUE(f.sent().empty());
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// With W 600, T 16, H 720 and P 100, W-2*T is 600 - 32 = 568 and H-P is 620. The Cyrillic ш and т
// read as W and T, in lower case too. The last four texts are not valid formulas here, so they
// send nothing.
TEST(CabinetEditor, NumberFieldsTakeFormulasOverTheCabinetsVariables) {
  Project p = editor_project();
  p.cabinets.front().height = 720;
  struct Case {
    std::string typed;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"W-2*T", {R"(cabinet.set {"depth":568.0,"id":1})"}},
      {"ш-2*т", {R"(cabinet.set {"depth":568.0,"id":1})"}},
      {"H-P", {R"(cabinet.set {"depth":620.0,"id":1})"}},
      {"2W", {}},
      {"W2", {}},
      {"WH", {}},
      {"L", {}},
  };
  for (const Case& c : cases) {
    // A new App for each case keeps one case's depth from becoming the start of the next.
    PropertiesFrames f(cabinet_id, p);
    f.click("cab/depth");
    f.frame();
    f.frame();
    f.harness().type(c.typed);
    f.frame();
    f.harness().key(ui::Key::Enter);
    f.frame();
    EXPECT_EQ(f.sent(), c.want) << c.typed;
  }
  PropertiesFrames f(cabinet_id, p);
  f.frame();
  // The tooltip shows the cabinet's current values, so the height reads 720 as set above, not the
  // 900 of editor_project.
  EXPECT_EQ(f.harness().widget("cab/width").tooltip,
            "Click to type a number or a formula: 600-4, (800-36)/2. Drag left or right to change.\n"
            "In a formula you can use: W (Ш) — width (600), H (В) — height (720), D (Г) — depth (560), "
            "P (Ц) — plinth (100), T (Т) — material thickness (16)");
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// The start of the text, 590, would be a valid width, but the text is judged as a whole when
// typing ends, so the field goes back to the stored 600.
TEST(CabinetEditor, TypingEndedOnATextThatDoesNotReadSendsNothing) {
  PropertiesFrames f;
  f.click("cab/width");
  f.frame();
  f.frame();
  f.harness().type("59");
  f.frame();
  f.harness().type("0+");  // "590+" is unfinished
  f.frame();
  f.harness().key(ui::Key::Enter);
  f.frame();
  f.frame();
  EXPECT_TRUE(f.sent().empty());
  EXPECT_EQ(f.harness().widget("cab/width").value, "600 mm");
}

}  // namespace
}  // namespace velk
