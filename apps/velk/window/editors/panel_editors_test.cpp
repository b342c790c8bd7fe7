// The Properties tab in scripted frames over a real App: the title and the inspector, the free
// panel editor and its contour tools, the fasteners section, the countertop editor and a focused
// hardware model. Each commit is one command and one undo step.
#include "app/window_intents.h"
#include "velk/window/editors/panel_editors.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/editors/contour_view.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/testing/fake_platform.h"
#include "core/json/json.h"
#include "ui/testing/harness.h"
#include "velk/window/editors/properties_tab.h"

namespace velk {
namespace {

constexpr Id shelf_id = 10, side_id = 11, model_id = 12, top_id = 13;
// The tab fits inside the harness's 900 by 1900 display, with room for its sections one below the
// other.
constexpr float tab_width = 800, tab_height = 1800;

FreePanel board(Id id, std::string name, Frame frame) {
  FreePanel p{.id = id, .name = std::move(name), .material = "Chipboard 16"};
  // A closed 600 by 400 rectangle. The tests rely on this order: segment 0 is the bottom edge from
  // (0, 0) to (600, 0), and segment 3 is the left edge back to the start.
  p.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}}, SegLine{{0, 400}, {0, 0}}};
  p.frame = frame;
  return p;
}

Project panels_project() {
  Project p;
  p.name = "Panels";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "Oak 38", .thickness = 38}};
  p.edges = {EdgeMaterial{.name = "PVC 2", .thickness = 2}, EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4}};
  // The shelf must stay the first object, because tests reach it as objects[0].
  p.objects.push_back(Object{board(shelf_id, "Shelf", Frame{})});
  // Standing on the shelf's front face at its left end: its edge on the shelf's face.
  p.objects.push_back(Object{board(side_id, "Side", Frame{.origin = {0, 0, 16}, .x = {0, 1, 0}, .y = {0, 0, 1}, .z = {1, 0, 0}})});
  Furniture model{.id = model_id, .name = "Bracket", .kind = "bracket", .source = "bracket.b3d"};
  model.frame.origin = {40, 0, 0};
  model.lo = {0, 0, 0};
  model.hi = {30, 20, 10};
  // With the model's origin at X 40 the holes lie at X 50 and Y 100 to 250, over the shelf. They
  // start at Z 16.5, half a millimetre above its face at 16, and point down into it, so none of
  // them counts as missed.
  for (double y : {100.0, 150.0, 200.0, 250.0}) model.holes.push_back(Hole{{10, y, 16.5}, {0, 0, -1}, 4, 8});
  p.objects.push_back(Object{std::move(model)});
  p.countertops.push_back(Countertop{.id = top_id, .name = "Top", .material = "Oak 38", .position = {0, 900, 0}, .length = 1200,
                                     .depth = 600});
  p.fasteners.push_back(FastenerInst{.id = 20, .kind = "Confirmat 7x50", .a = shelf_id, .b = side_id});
  return p;
}

// Frames of the Properties tab; each frame's outbox is applied as the window applies it.
class PanelFrames {
 public:
  explicit PanelFrames(Project project = panels_project()) : h_({.width = 900, .height = 1900}) {
    // The project is put in place directly and not by a command, so the parts have to be rebuilt
    // by hand before anything can be selected.
    active_document(f_.app).history->project = std::move(project);
    refresh_parts(f_.app);
    EXPECT_FALSE(f_.app.built_parts.error) << *f_.app.built_parts.error;
  }

  // The first part of each object (a free panel by its own id), in this order.
  void select(std::initializer_list<Id> objects) {
    const auto& parts = *f_.app.built_parts.parts;
    std::vector<std::size_t> indices;
    for (Id object : objects) {
      // A free panel's part is matched by the panel's own id, even inside a block. Parts with
      // panel 0, such as those of a countertop or a cabinet, are matched by the object they belong
      // to, and the first one found is taken.
      const auto it = std::ranges::find_if(parts, [&](const BuiltPart& p) { return p.panel == object || (p.panel == 0 && p.object == object); });
      ASSERT_NE(it, parts.end()) << object;
      indices.push_back(static_cast<std::size_t>(it - parts.begin()));
    }
    active_document(f_.app).selected_parts = part_refs_of_indices(parts, indices);
    // Drops a focus set earlier by focus(), so that the tab is driven by the selected parts.
    active_document(f_.app).selected_object.reset();
  }
  void focus(Id object) { active_document(f_.app).selected_object = object; }

  void frame() {
    Outbox out;
    // Keeps the probe of the latest frame for widgets(), which therefore needs at least one
    // frame() before it.
    last_ = &h_.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({tab_width, tab_height});
      ImGui::Begin("Properties");
      draw_properties_tab(f_.app, out);
      ImGui::End();
    });
    // Commands are noted as their name, a space and compact JSON, before the outbox is applied.
    // Other intents are applied too but are not noted, so sent() shows commands only.
    for (const Intent& i : out)
      if (const auto* c = i.get_if<intent::RunCommand>()) sent_.push_back(c->name + " " + json::compact_text(c->params));
    apply_all(f_.app, out);
  }
  // Move, press and release each get a frame of their own, because ImGui reports a button's click
  // on the release, after it has seen the press on that item.
  void click_at(float x, float y) {
    h_.move(x, y);
    frame();
    h_.press();
    frame();
    h_.release();
    frame();
  }
  void click(std::string_view path) {
    // Draws once first, so the widget is looked up in the layout of the present state and not in
    // that of an earlier one.
    frame();
    h_.click(path, [&] { frame(); });
  }
  void type_into(std::string_view path, std::string_view text) {
    click(path);
    frame();
    frame();
    h_.type(text);
    frame();
    // Enter is what commits the field. The text gets a frame before it, and by the time the
    // function returns the resulting command is in sent_.
    h_.key(ui::Key::Enter);
    frame();
    frame();
  }
  // Empties the log as it returns it, so each check sees only the commands sent since the one
  // before.
  std::vector<std::string> sent() { return std::exchange(sent_, {}); }
  std::string value(std::string_view path) const { return h_.widget(path).value.value_or("(no value)"); }

  const Project& project() const { return *active_project(f_.app); }
  App& app() { return f_.app; }
  ui::test::Harness& harness() { return h_; }
  const std::vector<ui::WidgetRecord>& widgets() const { return last_->widgets(); }

 private:
  test::FakeApp f_;
  const ui::WidgetProbe* last_ = nullptr;
  ui::test::Harness h_;
  std::vector<std::string> sent_;
};

TEST(PropertiesTab, TitleAndInspectorDescribeTheLastSelectedPart) {
  Project p = panels_project();
  auto& shelf = std::get<FreePanel>(p.objects[0].v);
  // Segment 0 is the first long side and segment 3 a short one, which the inspector shows as "L1
  // 2, W1 0.4". The groove is 4.25 wide, shown as 4.3, and runs from 8 to 16 in depth, which makes
  // 8.
  shelf.edges = {Edge{.material = "PVC 2", .thickness = 2, .segment = 0}, Edge{.material = "PVC 0.4", .thickness = 0.4, .segment = 3}};
  shelf.grooves = {Groove{.name = "Groove 1", .path = {Pair{0, 100}, Pair{600, 100}}, .across = {0, 4.25}, .z = {8, 16}}};
  PanelFrames f(p);
  f.frame();
  EXPECT_EQ(f.value("title"), "Nothing selected");
  EXPECT_NE(f.harness().find("Select a part by clicking it in 3D, in the front view or in the model structure. Ctrl+click adds to the selection."),
            nullptr);
  // The shelf comes first in the project but last in this selection, so the inspector showing it
  // proves that the order of selection counts.
  f.select({side_id, top_id, shelf_id});
  f.frame();
  EXPECT_EQ(f.value("title"), "Parts selected: 3");
  EXPECT_EQ(f.value("part_info/Part="), "Shelf");
  EXPECT_EQ(f.value("part_info/Edge banding="), "L1 2, W1 0.4");
  EXPECT_EQ(f.value("part_info/Material="), "Chipboard 16");
  EXPECT_EQ(f.value("tools/groove0/label"), "Groove 1 4.3×8");
  f.select({shelf_id});
  f.frame();
  EXPECT_EQ(f.value("title"), "Shelf");
  // Drawing and selecting alone must send no command.
  EXPECT_TRUE(f.sent().empty());
}

TEST(FreePanelEditor, EveryCommitIsOneCommandAndOneUndoStep) {
  PanelFrames f;
  f.select({shelf_id});
  struct Step {
    std::vector<std::string> clicks;
    std::string want;
  };
  // Each step pairs the widgets to click with the one command expected. A chooser takes two
  // clicks, one to open it and one on the choice.
  const std::vector<Step> steps{
      {{"pg/pk", "pg/pk/Door"}, R"(panel.set {"id":10,"kind":"door"})"},
      {{"pg/pt", "pg/pt/along contour Y"}, R"(panel.set {"id":10,"texture":"Vertical"})"},
      {{"pg/pm", "pg/pm/Oak 38"}, R"(panel.set {"id":10,"material":"Oak 38"})"},
      {{"tools/All edges"}, R"(panel.edge {"allowance":0.0,"clip":true,"edge":"PVC 2","id":10,"segments":[0,1,2,3]})"},
      {{"Delete panel"}, R"(panel.remove {"id":10})"},
  };
  for (const Step& step : steps) {
    // A full copy of the project. A single undo must bring back exactly this, so a commit that
    // made two undo steps, or changed something outside its step, would fail the comparison.
    const Project before = f.project();
    for (const std::string& path : step.clicks) f.click(path);
    EXPECT_EQ(f.sent(), std::vector<std::string>{step.want});
    EXPECT_NE(f.project(), before) << step.want;
    // Stops the test on failure, since later steps count on the restored project.
    ASSERT_TRUE(run_document_command(f.app(), "undo", json::Value(json::Object{}))) << step.want;
    EXPECT_EQ(f.project(), before) << step.want;
    f.select({shelf_id});
  }
  // The same purpose again sends nothing.
  f.click("pg/pk");
  // The board is still a carcass panel, because the change to a door was undone.
  f.click("pg/pk/Carcass");
  EXPECT_TRUE(f.sent().empty());
}

TEST(PropertiesTab, APanelInABlockAndACabinetShowTheirEditors) {
  Project p = panels_project();
  Block block{.id = 30, .name = "Block", .frame = Frame{.origin = {0, 1000, 0}}};
  // The inner panel sits inside the block and is not an object of the project itself, yet it must
  // be edited and removed by its own id, 31.
  block.children.push_back(Object{board(31, "Inner", Frame{})});
  p.objects.push_back(Object{std::move(block)});
  p.cabinets.push_back(Cabinet{.id = 40, .name = "Base", .position = {2000, 0, 0}, .width = 600, .height = 720, .depth = 560,
                               .material = "Chipboard 16"});
  PanelFrames f(p);
  f.select({31});
  f.frame();
  EXPECT_EQ(f.value("pg/panel_name"), "Inner");
  f.click("Delete panel");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(panel.remove {"id":31})"});
  f.select({40});
  f.frame();
  // The free panel's grid must give way to the cabinet's editor when a cabinet's part is selected.
  EXPECT_EQ(f.harness().find("pg/panel_name"), nullptr);
  f.click("Explode into panels");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(cabinet.explode {"id":40})"});
}

TEST(FreePanelEditor, TheSizeRowResizesOnlyToAnotherSize) {
  PanelFrames f;
  f.select({shelf_id});
  // The length is 600 already, so committing it again must send nothing. With 650 the command
  // carries both sizes, the width still being 400.
  f.type_into("tools/length", "600");
  EXPECT_TRUE(f.sent().empty());
  f.type_into("tools/length", "650");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(panel.resize {"id":10,"size":[650.0,400.0]})"});
}

TEST(ContourCanvas, ClickingAnEdgeTwiceBandsItThenClearsIt) {
  PanelFrames f;
  f.select({shelf_id});
  f.frame();
  EXPECT_EQ(f.value("tools/edging"), "PVC 2");  // the first banding is chosen
  const ui::WidgetRecord canvas = f.harness().widget("tools/contour");
  const std::vector<Seg> segs = std::get<FreePanel>(f.project().objects[0].v).segs;
  // Repeats the canvas's own fit from the rectangle the probe recorded, so contour points can be
  // turned into the screen points to click.
  const std::optional<ContourFit> fit = fit_contour(segs, {canvas.rect.x, canvas.rect.y, canvas.rect.w, canvas.rect.h});
  ASSERT_TRUE(fit);
  // The middle of segment 0, well away from both corners, so the click lands on the edge and not
  // on a vertex.
  const Pair bottom_middle = fit->to_screen({300, 0});
  const auto click_bottom = [&] { f.click_at(static_cast<float>(bottom_middle[0]), static_cast<float>(bottom_middle[1])); };
  click_bottom();
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(panel.edge {"allowance":0.0,"clip":true,"edge":"PVC 2","id":10,"segments":[0]})"});
  EXPECT_EQ(f.harness().widget("tools/contour").tooltip, "Edge 0: 600.0 mm");
  // The edge now has the chosen banding, so the same click takes it off, which is sent as a null
  // edge.
  click_bottom();
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(panel.edge {"allowance":0.0,"clip":true,"edge":null,"id":10,"segments":[0]})"});

  // A fillet at the hovered corner, with the operation's size.
  f.click("tools/Fillet");
  // The first fit still serves: banding leaves the segments alone, and the canvas has kept its
  // place.
  const Pair corner = fit->to_screen({600, 400});
  f.click_at(static_cast<float>(corner[0]), static_cast<float>(corner[1]));
  EXPECT_EQ(f.harness().widget("tools/contour").tooltip, "Vertex (600, 400)");
  // The command holds exactly (600, 400), the vertex itself, and not a point worked back from the
  // mouse position.
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(panel.corner {"at":[600.0,400.0],"id":10,"radius":50.0})"});
  EXPECT_EQ(f.app().edit_tools.operation, ContourOperation::Fillet);
}

TEST(ContourCanvas, AnEmptyContourDrawsNothingAndNeverClicks) {
  Project p = panels_project();
  std::get<FreePanel>(p.objects[0].v).segs.clear();
  ui::test::Harness h({.width = 600, .height = 400});
  std::optional<ContourClick> click;
  const auto body = [&] {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({600, 400});
    ImGui::Begin("Canvas");
    // The size of the vertex buffer before and after the call shows whether anything was drawn.
    const int before = ImGui::GetWindowDrawList()->VtxBuffer.Size;
    click = contour_canvas({}, {}, 260);
    EXPECT_EQ(ImGui::GetWindowDrawList()->VtxBuffer.Size, before);
    ImGui::End();
  };
  h.frame(body);
  // This lookup needs the record that the canvas leaves in the probe even when it has no contour.
  h.move_to(h.widget("contour"));
  h.press();
  h.frame(body);
  h.release();
  h.frame(body);
  // `click` is overwritten in every frame, so this is the result of the release, the frame in
  // which a button reports its click.
  EXPECT_EQ(click, std::nullopt);
}

TEST(PanelFasteners, JoinsTheSelectedPanelsAndListsTheirInstances) {
  PanelFrames f;
  f.select({shelf_id});
  f.frame();
  // With a single panel selected the section starts closed, so it has to be opened before its
  // widgets can be found.
  EXPECT_EQ(f.harness().widget("Fasteners").value, "closed");
  f.click("Fasteners");
  f.frame();
  // A join needs two panels, and only one is selected.
  EXPECT_FALSE(f.harness().widget("fasteners/Between selected").enabled);
  EXPECT_EQ(f.value("fasteners/fastener0/label"), "Confirmat 7x50 — panels 10 and 11");
  f.select({side_id});
  f.frame();
  // The same instance is listed on both of the panels it joins, with the same text.
  EXPECT_EQ(f.value("fasteners/fastener0/label"), "Confirmat 7x50 — panels 10 and 11");

  // The countertop in the middle is not a free panel and must be passed over. The commands below
  // name only 11 and 10, in the order of selection.
  f.select({side_id, top_id, shelf_id});
  f.frame();
  // Read from the app and not written out, so the test does not depend on which kind is chosen at
  // the start.
  const std::string kind = f.app().tools.fastener.kind;
  ASSERT_FALSE(kind.empty());
  EXPECT_TRUE(f.harness().widget("fasteners/Between selected").enabled);
  f.click("fasteners/Between selected");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(fastener.add {"a":11,"b":10,"kind":")" + kind + R"("})"});
  // Takes back the fastener just added, so the joint is as it was before the next button is tried.
  ASSERT_TRUE(run_document_command(f.app(), "undo", json::Value(json::Object{}))) << f.app().window_message.value_or("");
  f.click("fasteners/On all joints of the selection");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(fastener.auto {"ids":[11,10],"kind":")" + kind + R"("})"});
  f.click("fasteners/fastener0/delete");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(fastener.remove {"id":20})"});
  // Only instance 20 was removed, so an empty list also shows that the automatic joining left no
  // other instance.
  EXPECT_TRUE(f.project().fasteners.empty());
}

TEST(PanelFasteners, AProblemShowsOnEveryPanel) {
  Project p = panels_project();
  // No object has the id 99, so this fastener is the problem to be reported.
  p.fasteners.push_back(FastenerInst{.id = 21, .kind = "Dowel 8x30", .a = side_id, .b = 99});
  PanelFrames f(p);
  f.select({side_id, shelf_id});  // two panels: the section starts open
  f.frame();
  EXPECT_EQ(f.harness().widget("Fasteners").value, "open");
  const auto problem = std::ranges::find_if(f.widgets(), [](const ui::WidgetRecord& w) {
    // The instance's own row may name 99 as well, so paths ending in "label" are left out and only
    // the problem's text can match.
    return w.path.starts_with("fasteners/") && w.value && w.value->find("99") != std::string::npos && !w.path.ends_with("label");
  });
  EXPECT_NE(problem, f.widgets().end());
}

TEST(CountertopEditor, ButtonsAndFieldsSendTheirCommands) {
  PanelFrames f;
  f.select({top_id});
  f.frame();
  EXPECT_EQ(f.value("title"), f.value("part_info/Part="));
  f.click("ctg/ct_edge");
  f.click("ctg/ct_edge/PVC 0.4");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(countertop.set {"edge":"PVC 0.4","id":13})"});
  f.click("ctg/ct_edge");
  // The dash stands for no banding and is sent as null.
  f.click("ctg/ct_edge/—");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(countertop.set {"edge":null,"id":13})"});
  f.type_into("ctg/depth", "650");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(countertop.set {"depth":650.0,"id":13})"});
  // Comes last, because it acts on the countertop that the steps above still need.
  f.click("Explode into a panel");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(countertop.explode {"id":13})"});
}

TEST(HardwareModelView, ShowsTheFocusedModelAndMovesIt) {
  PanelFrames f;
  f.focus(model_id);
  f.frame();
  EXPECT_EQ(f.value("title"), "Hardware");
  EXPECT_EQ(f.value("furn/Holes="), "4 (missed panels: 0)");
  // The size is the difference between the model's `hi` and `lo` corners.
  EXPECT_EQ(f.value("furn/Size="), "30 × 20 × 10 mm");
  EXPECT_EQ(f.harness().find("Some holes hang in the air: push the model against a panel."), nullptr);
  f.type_into("furn/origin/x", "100");
  // X goes from 40 to 100, so the command carries a shift of 60 and not the typed coordinate.
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(object.move {"d":[60.0,0.0,0.0],"ids":[12]})"});
  f.click("hardware/Z");
  f.click("hardware/Rotate");
  // The centre is at X 100, which shows that the move was applied before the rotation was made.
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(object.rotate {"angle":90.0,"axis":"z","center":[100.0,0.0,0.0],"ids":[12]})"});
  f.click("hardware/Delete hardware");
  EXPECT_EQ(f.sent(), std::vector<std::string>{R"(object.remove {"ids":[12]})"});
  // The deletion clears the focus at the end of its frame's work, so the new title is read after
  // one more frame.
  f.frame();
  EXPECT_EQ(f.value("title"), "Nothing selected");
}

}  // namespace
}  // namespace velk
