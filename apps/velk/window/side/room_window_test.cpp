#include "velk/window/side/room_window.h"

#include <gtest/gtest.h>

#include "app/command.h"
#include "app/testing/fake_platform.h"
#include "core/json/testing/json_literal.h"
#include "ui/testing/harness.h"
#include "velk/window/side/frame_windows.h"

namespace velk {
namespace {

using test::j;

// The frame's side windows on an App, drawn as the frame draws them.
struct SideWindowsFrame {
  test::FakeApp fake;
  App& app = fake.app;
  ui::test::Harness ui;

  void frame() {
    ui.frame([&] {
      for (const auto draw : {show_room, show_kitchen_layout, show_collections}) {
        Outbox out;
        draw(app, out);
        apply_all(app, out);
      }
    });
  }
  // Two frames first: a table lays out its columns in the first frame it is drawn.
  void click(std::string_view path) {
    frame();
    frame();
    ui.click(path, [&] { frame(); });
  }
  std::size_t commands_named(std::string_view name) const {
    std::size_t n = 0;
    for (const std::string& line : fake.platform->lines)
      if (line.starts_with("[command] " + std::string(name) + " ")) ++n;
    return n;
  }
  const Project& project() const { return *active_project(app); }
};

TEST(RoomWindowFrame, CreatingADraggedRoomAndItsItemsAreOneCommandEach) {
  SideWindowsFrame w;
  w.app.open_windows.set(Window::Room, true);
  w.frame();
  w.frame();
  EXPECT_EQ(w.ui.widget("room/new width").value, "3000");
  w.click("room/Create the room");
  ASSERT_TRUE(w.project().room);
  EXPECT_EQ(w.project().room->width, 3000);
  const std::size_t undo = active_document(w.app).history->undo.size();

  // A drag of the back wall's length: the project keeps its room until the button is let go.
  w.frame();
  w.frame();
  const ui::WidgetRecord field = w.ui.widget("room/width");
  w.ui.move(field.rect.x + field.rect.w / 2, field.rect.y + field.rect.h / 2);
  w.frame();
  w.ui.press();
  for (int step = 1; step <= 8; ++step) {
    w.ui.move(field.rect.x + field.rect.w / 2 + 5.0f * static_cast<float>(step), field.rect.y + field.rect.h / 2);
    w.frame();
  }
  EXPECT_EQ(w.project().room->width, 3000);
  EXPECT_EQ(w.commands_named("room.set"), 1u);  // the creation
  w.ui.release();
  w.frame();
  w.frame();
  EXPECT_EQ(w.commands_named("room.set"), 2u);
  EXPECT_GT(w.project().room->width, 3000);
  EXPECT_EQ(active_document(w.app).history->undo.size(), undo + 1);

  // "Add" puts a window at 0 mm on the back wall; "🗑" takes it away.
  w.click("room/Add");
  EXPECT_EQ(w.commands_named("room.item_add"), 1u);
  ASSERT_EQ(w.project().room->items.size(), 1u);
  EXPECT_EQ(w.project().room->items[0].kind, ItemKind::Window);
  EXPECT_EQ(w.project().room->items[0].at, 0);
  w.frame();
  EXPECT_EQ(w.ui.widget("room/item 0/at").value, "0");
  w.click("room/item 0/🗑");
  EXPECT_EQ(w.commands_named("room.item_remove"), 1u);
  EXPECT_TRUE(w.project().room->items.empty());
  EXPECT_EQ(w.commands_named("room.set"), 2u);  // no edit was left over to send

  w.click("room/Remove the room");
  EXPECT_FALSE(w.project().room);
}

TEST(RoomWindowFrame, ALengthTakesAFormulaAfterOneClick) {
  SideWindowsFrame w;
  w.app.open_windows.set(Window::Room, true);
  const auto type_into = [&](std::string_view path, std::string_view text) {
    w.click(path);
    w.frame();
    w.frame();
    w.ui.type(text);
    w.frame();
    w.ui.key(ui::Key::Enter);
    w.frame();
    w.frame();
  };
  type_into("room/new width", "1200+34.56");
  EXPECT_DOUBLE_EQ(w.app.room_window.new_room_size[0], 1234.56);
  type_into("room/new width", "2*(");  // does not read: the length stays
  EXPECT_DOUBLE_EQ(w.app.room_window.new_room_size[0], 1234.56);
  type_into("room/new depth", "99999*9");  // beyond the longest wall
  EXPECT_EQ(w.app.room_window.new_room_size[1], 100000);
}

TEST(RoomWindowFrame, ABazisModelClosesTheSideWindowsAtOnce) {
  SideWindowsFrame w;
  w.app.documents[0].history.reset();
  for (const Window window : {Window::Room, Window::KitchenLayout, Window::Collections}) w.app.open_windows.set(window, true);
  w.frame();
  EXPECT_FALSE(w.app.open_windows.contains(Window::Room));
  EXPECT_FALSE(w.app.open_windows.contains(Window::KitchenLayout));
  EXPECT_FALSE(w.app.open_windows.contains(Window::Collections));
  EXPECT_FALSE(w.ui.find("room/window"));
}

TEST(KitchenLayoutFrame, ABadRowIsMarkedAndDisablesTheBuild) {
  SideWindowsFrame w;
  ASSERT_TRUE(run_document_command(w.app, "material.add", j(R"({"name":"Chipboard 16","thickness":16})")));
  w.app.open_windows.set(Window::KitchenLayout, true);
  w.frame();
  w.frame();
  EXPECT_TRUE(w.ui.widget("kitchen_layout/Build the kitchen").enabled);
  EXPECT_EQ(w.ui.widget("kitchen_layout/layout_mat").value, "Chipboard 16");
  EXPECT_EQ(w.ui.widget("kitchen_layout/layout_back").value, "—");
  EXPECT_FALSE(w.ui.find("kitchen_layout/warning 0"));
  w.app.kitchen_layout.rows[0] = "base shelf";
  w.frame();
  EXPECT_FALSE(w.ui.widget("kitchen_layout/Build the kitchen").enabled);
  EXPECT_NE(w.ui.widget("kitchen_layout/warning 0").tooltip.find("shelf"), std::string::npos);

  // With the default rows back, the press builds and closes the window.
  w.app.kitchen_layout.rows[0] = "base-corner sink:800@480x420 drawers";
  w.click("kitchen_layout/Build the kitchen");
  EXPECT_EQ(w.commands_named("kitchen.run"), 1u);
  EXPECT_FALSE(w.app.open_windows.contains(Window::KitchenLayout));
  EXPECT_FALSE(w.project().cabinets.empty());
}

TEST(CollectionsFrame, SavingEmptiesTheNameAndTheRowShowsTheCollection) {
  SideWindowsFrame w;
  ASSERT_TRUE(run_document_command(w.app, "material.add", j(R"({"name":"Oak 16","thickness":16})")));
  w.app.open_windows.set(Window::Collections, true);
  w.app.collection_name = "  Classic ";
  w.frame();
  w.frame();
  EXPECT_FALSE(w.ui.widget("collections/Save the kitchen's materials as a collection").enabled);
  EXPECT_FALSE(w.ui.widget("collections/Price list in the kitchen's materials (Excel)…").enabled);
  ASSERT_TRUE(run_document_command(
      w.app, "cabinet.add", j(R"({"width":600,"height":720,"depth":560,"material":"Oak 16","doors":1})")));
  w.click("collections/Save the kitchen's materials as a collection");
  EXPECT_EQ(w.commands_named("collection.save"), 1u);
  EXPECT_TRUE(w.app.collection_name.empty());
  w.frame();
  EXPECT_EQ(w.ui.widget("collections/collection 0/name").value, "Classic");
  EXPECT_EQ(w.ui.widget("collections/collection 0/summary").value, "Oak 16");
  w.click("collections/collection 0/🗑");
  EXPECT_TRUE(w.project().pricing.collections.empty());
}

}  // namespace
}  // namespace velk
