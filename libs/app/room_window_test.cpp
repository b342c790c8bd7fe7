#include "app/room_window.h"

#include <gtest/gtest.h>

#include "app/command.h"
#include "app/testing/fake_platform.h"
#include "core/json/json.h"

namespace velk {
namespace {

json::Value room_json(std::string_view text) { return json::parse(text).value(); }

// The "[command]" lines the window's frames ran, by command name.
std::vector<std::string> room_commands_run(const test::FakeApp& fake) {
  std::vector<std::string> names;
  for (const std::string& line : fake.platform->lines) {
    if (!line.starts_with("[command] ")) continue;
    const std::string rest = line.substr(10);
    names.push_back(rest.substr(0, rest.find(' ')));
  }
  return names;
}

struct RoomWindowLogic : ::testing::Test {
  test::FakeApp fake;
  App& app = fake.app;
  RoomWindowLogic() { app.open_windows.set(Window::Room, true); }
  const Project& project() { return *active_project(app); }
  void create_room() {
    ASSERT_TRUE(run_document_command(app, create_room_command(app.room_window.new_room_size).name,
                                     create_room_command(app.room_window.new_room_size).params));
    fake.platform->lines.clear();
  }
  // One frame: the copy taken, `edit` applied to it, then the window's end with that state.
  void frame(const std::function<void(Room&)>& edit, RoomWindowFrame f = {}, bool pointer_down = false) {
    if (Room* copy = room_working_copy(app)) edit(*copy);
    finish_room_window(app, true, std::move(f), pointer_down);
  }
};

TEST_F(RoomWindowLogic, TheButtonsRaiseTheseCommands) {
  struct Case {
    intent::RunCommand command;
    const char* name;
    const char* params;
  };
  for (const Case& c : {Case{create_room_command({3000, 2500, 2700}), "room.set", R"({"width":3000.0,"depth":2500.0,"height":2700.0})"},
                        Case{add_room_item_command(ItemKind::Opening, Side::Left), "room.item_add",
                             R"({"kind":"opening","wall":"left","at":0})"},
                        Case{add_room_item_command(ItemKind::Window, Side::Back), "room.item_add",
                             R"({"kind":"window","wall":"back","at":0})"},
                        Case{remove_room_item_command(2), "room.item_remove", R"({"index":2})"},
                        Case{remove_room_command(), "room.remove", "{}"}}) {
    EXPECT_EQ(c.command.name, c.name);
    EXPECT_EQ(c.command.params, room_json(c.params)) << c.name;
  }
}

TEST_F(RoomWindowLogic, CreatingWithTheDefaultsMakesTheOfferedRoom) {
  create_room();
  ASSERT_TRUE(project().room);
  EXPECT_EQ(project().room->width, 3000);
  EXPECT_EQ(project().room->depth, 2500);
  EXPECT_EQ(project().room->height, 2700);
}

TEST_F(RoomWindowLogic, ADragIsOneRoomSetWhenItEnds) {
  create_room();
  const std::size_t undo_before = active_document(app).history->undo.size();
  // Held down over three frames: only the copy changes.
  for (double width : {3100.0, 3200.0, 3300.0}) frame([&](Room& r) { r.width = width; }, {.busy = true}, true);
  EXPECT_EQ(project().room->width, 3000);
  EXPECT_TRUE(room_commands_run(fake).empty());
  // Released: the whole room in one command, one undo step.
  frame([](Room&) {});
  EXPECT_EQ(room_commands_run(fake), std::vector<std::string>{"room.set"});
  EXPECT_EQ(project().room->width, 3300);
  EXPECT_EQ(active_document(app).history->undo.size(), undo_before + 1);
  EXPECT_FALSE(app.room_window.room_edit);
  // The command carries the whole room and no "items" while there are none.
  const std::string& line = fake.platform->lines.back();
  EXPECT_NE(line.find(R"({"depth":2500.0,"height":2700.0,"origin":[0.0,0.0,0.0],"wall":100.0,"width":3300.0})"),
            std::string::npos)
      << line;
  EXPECT_EQ(line.find("items"), std::string::npos) << line;
}

TEST_F(RoomWindowLogic, AnEditTakenBackOrUnchangedSendsNothing) {
  create_room();
  frame([](Room& r) { r.depth = 2600; }, {.busy = true});
  frame([](Room& r) { r.depth = 2500; });
  frame([](Room&) {});
  EXPECT_TRUE(room_commands_run(fake).empty());
}

TEST_F(RoomWindowLogic, AButtonInTheSameFrameDropsTheUncommittedEdits) {
  create_room();
  RoomWindowFrame f;
  f.queue.push_back(add_room_item_command(ItemKind::Pipe, Side::Right));
  frame([](Room& r) { r.height = 2400; }, std::move(f));
  EXPECT_EQ(room_commands_run(fake), std::vector<std::string>{"room.item_add"});
  EXPECT_EQ(project().room->height, 2700);
  ASSERT_EQ(project().room->items.size(), 1u);
  EXPECT_EQ(project().room->items[0].at, 0);
  EXPECT_EQ(project().room->items[0].wall, Side::Right);
  // The next idle frame takes a fresh copy and sends nothing.
  frame([](Room&) {});
  EXPECT_EQ(room_commands_run(fake).size(), 1u);

  // Removing it is one command too; an edited item goes out with the whole list.
  frame([](Room& r) { r.items[0].name = "Riser"; });
  ASSERT_EQ(project().room->items.size(), 1u);
  EXPECT_EQ(project().room->items[0].name, "Riser");
  RoomWindowFrame remove;
  remove.queue.push_back(remove_room_item_command(0));
  frame([](Room&) {}, std::move(remove));
  EXPECT_TRUE(project().room->items.empty());
  EXPECT_EQ(room_commands_run(fake), (std::vector<std::string>{"room.item_add", "room.set", "room.item_remove"}));
}

TEST_F(RoomWindowLogic, ARefusedSetDropsTheCopyAndTheNextEditGoesOn) {
  create_room();
  const Room before = *project().room;
  frame([](Room& r) { r.width = 0; });  // a room needs its walls
  EXPECT_EQ(*project().room, before);
  ASSERT_TRUE(app.window_message);
  EXPECT_FALSE(app.room_window.room_edit);
  // The message does not block the next edit; that edit's result replaces it.
  frame([](Room& r) { r.width = 3600; });
  EXPECT_EQ(project().room->width, 3600);
  EXPECT_FALSE(app.window_message);
}

TEST_F(RoomWindowLogic, ACopyOfOneDocumentIsNeverSentToAnother) {
  create_room();
  ASSERT_NE(room_working_copy(app), nullptr);
  app.room_window.room_edit->width = 4000;
  // Another tab with a room of its own becomes active before the commit.
  app.documents.push_back(new_document());
  app.active_index = 1;
  ASSERT_TRUE(run_document_command(app, "room.set", room_json(R"({"width":2000,"depth":2000})")));
  fake.platform->lines.clear();
  finish_room_window(app, true, {}, false);
  EXPECT_TRUE(room_commands_run(fake).empty());
  EXPECT_EQ(project().room->width, 2000);
  EXPECT_FALSE(app.room_window.room_edit);
}

TEST_F(RoomWindowLogic, ClosingTheWindowDropsTheCopy) {
  create_room();
  ASSERT_NE(room_working_copy(app), nullptr);
  app.room_window.room_edit->width = 4000;
  finish_room_window(app, false, {.busy = true}, true);
  EXPECT_FALSE(app.open_windows.contains(Window::Room));
  EXPECT_FALSE(app.room_window.room_edit);
  EXPECT_EQ(project().room->width, 3000);
}

}  // namespace
}  // namespace velk
