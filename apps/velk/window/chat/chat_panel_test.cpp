// The chat panel in scripted frames: the chooser of a document's chats, the "Undo the answer"
// button and the Enter of the input box.
#include "velk/window/chat/chat_panel.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/chat_state.h"
#include "app/command.h"
#include "app/later_steps.h"
#include "app/testing/fake_platform.h"
#include "core/json/testing/json_literal.h"
#include "core/util/base64.h"
#include "core/util/dates.h"
#include "core/util/testing/test_folder.h"
#include "ui/dropped_files.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

using assistant::Message;
using assistant::Part;
using assistant::Role;

struct Panel {
  test::TestFolder dir;
  test::FakeApp fake;
  ui::test::Harness ui;
  ChatSession& chat() { return fake.app.chat.session; }

  Panel() {
    fake.platform->folder = dir / "config";
    fake.app.chat.settings_shown = false;
  }
  void frame() {
    ui.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({500, 600});
      ImGui::Begin("dock");
      Outbox out;
      show_chat_panel(fake.app, out);
      ImGui::End();
      apply_all(fake.app, out);
    });
  }
  void click(std::string_view path) {
    for (int i = 0; i < 3; ++i) frame();
    ui.click(path, [&] { frame(); });
    frame();
  }
};

assistant::Saved chat_of(std::uint64_t id, std::uint64_t created) {
  return {.id = id, .title = "t" + std::to_string(id), .created = created, .provider = "openai",
          .history = {Message{Role::User, {Part::Text{"t" + std::to_string(id)}}, std::nullopt}}};
}

TEST(ChatPanel, AProjectWithThreeChatsShowsTheNewestAndAChooserOfTwo) {
  Panel p;
  const auto kitchen = p.dir / "kitchen.velk";
  ASSERT_TRUE(assistant::write_chat_file(kitchen, {chat_of(1, 100), chat_of(3, 300), chat_of(2, 200)}));
  active_document(p.fake.app).file_path = kitchen;
  sync_document_chats(p.fake.app);
  p.frame();
  EXPECT_EQ(p.ui.widget("chat-panel/ai-chats").value, "Chats (2)");
  EXPECT_EQ(p.ui.widget("chat-panel/chat/0/text").value, "t3");
  EXPECT_TRUE(p.ui.widget("chat-panel/New chat").enabled);

  p.click("chat-panel/ai-chats");
  p.click("chat-panel/ai-chats/2/" + format_date(200) + " · t2");
  EXPECT_EQ(p.chat().id, 2u);
  EXPECT_EQ(p.chat().saved.front().id, 3u);
}

TEST(ChatPanel, AnEmptyChatHasNoChooserAndNoNewChat) {
  Panel p;
  sync_document_chats(p.fake.app);
  p.frame();
  EXPECT_EQ(p.ui.find("chat-panel/ai-chats"), nullptr);
  EXPECT_FALSE(p.ui.widget("chat-panel/New chat").enabled);
  EXPECT_NE(p.ui.find("chat-panel/chat/hint"), nullptr);
  EXPECT_EQ(p.ui.find("chat-panel/usage"), nullptr);
}

TEST(ChatPanel, UndoTheAnswerRunsUndoForEachChange) {
  Panel p;
  sync_document_chats(p.fake.app);
  for (const char* name : {"A", "B", "C"}) {
    ASSERT_TRUE(run_document_command(p.fake.app, "material.add", test::j(std::string(R"({"thickness":16,"name":")") + name + "\"}")));
  }
  p.chat().answer_mark = AnswerMark{0, 3};
  p.chat().usage = {1200, 300, 800};
  p.frame();
  EXPECT_EQ(p.ui.widget("chat-panel/usage").value, "tokens: 1200 in (800 cached), 300 out");
  p.click("chat-panel/Undo the answer (3)");
  EXPECT_TRUE(active_project(p.fake.app)->materials.empty());
  EXPECT_EQ(p.ui.find("chat-panel/Undo the answer (3)"), nullptr);
}

TEST(ChatPanel, EnterSendsAndShiftEnterBreaksTheLine) {
  Panel p;
  sync_document_chats(p.fake.app);
  p.fake.app.chat.settings.provider = "openai";  // no key: a send shows the notice
  p.click("chat-panel/chat-input");
  p.ui.type("one");
  p.frame();
  p.ui.key(ui::Key::Enter, {.shift = true});
  p.frame();
  p.ui.type("two");
  p.frame();
  EXPECT_EQ(p.chat().input, "one\ntwo");
  EXPECT_TRUE(p.chat().transcript.empty());
  p.ui.key(ui::Key::Enter);
  p.frame();
  p.frame();
  EXPECT_EQ(p.chat().input, "one\ntwo");  // the Enter did not reach the field
  ASSERT_EQ(p.chat().transcript.size(), 1u);
  EXPECT_TRUE(p.fake.app.chat.settings_shown);
}

// One red pixel.
std::string one_pixel_png() {
  const auto bytes = base64_decode(
                         "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")
                         .value();
  return {bytes.begin(), bytes.end()};
}

TEST(ChatPanel, CtrlVInTheInputAttachesTheClipboardsPictureOnce) {
  Panel p;
  sync_document_chats(p.fake.app);
  p.fake.platform->clipboard.png = one_pixel_png();
  p.click("chat-panel/chat-input");
  p.fake.platform->v_held = true;
  p.ui.key(ui::Key::V, {.ctrl = true, .command = true});
  for (int i = 0; i < 30; ++i) p.frame();  // held on
  ASSERT_EQ(p.chat().pictures.size(), 1u);
  EXPECT_EQ(p.chat().pictures[0].name, "picture 1");
  EXPECT_EQ(p.chat().input, "");  // no text reached the field
}

TEST(ChatPanel, DroppedFilesAreAttachedWhileThePanelIsDrawn) {
  Panel p;
  sync_document_chats(p.fake.app);
  test::make_file(p.dir / "wall.png", one_pixel_png());
  ui::set_dropped_files({p.dir / "wall.png", p.dir / "notes.txt"});
  p.frame();
  ui::set_dropped_files({});
  p.frame();
  ASSERT_EQ(p.chat().pictures.size(), 1u);
  EXPECT_EQ(p.chat().pictures[0].name, "wall.png");
  ASSERT_EQ(p.chat().transcript.size(), 1u);
  EXPECT_EQ(p.chat().transcript[0], (TranscriptEntry{TranscriptEntry::Notice{
                                        (p.dir / "notes.txt").string() + ": only pictures (PNG, JPEG, WebP) go to the assistant"}}));
}

}  // namespace
}  // namespace velk
