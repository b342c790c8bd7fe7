// The chat panel in scripted frames: the chooser of a document's chats, the "Undo the answer"
// button and the Enter of the input box.
#include "velk/window/chat/chat_panel.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/chat/chat_state.h"
#include "app/command.h"
#include "app/chat/chat_session.h"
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

// Runs the real panel against a fake App in a scripted window, with a fresh test folder for each
// Panel. A test prepares the state and syncs the document's chats, then clicks, types or draws
// frames and reads back the widgets recorded by path. Each frame draws the panel into an Outbox
// and applies the intents after drawing, so a click changes the state at the end of one frame and
// its widgets in the next. That is why the tests draw extra frames before they look.
struct Panel {
  test::TestFolder dir;
  test::FakeApp fake;
  ui::test::Harness ui;
  int wakes = 0;  // the frames the panel asked for
  ChatSession& chat() { return fake.app.chat->session; }

  Panel() {
    fake.platform->folder = dir / "config";
    fake.app.chat->settings_shown = false;
    // The callback holds this Panel's address, so a Panel must stay where it was built and not be
    // copied or moved.
    fake.app.wake_frame = [this] { ++wakes; };
  }
  void frame() {
    ui.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      // A fixed size keeps the heights of different frames comparable, and leaves the transcript
      // short enough to overflow in the scrolling test.
      ImGui::SetNextWindowSize({500, 600});
      ImGui::Begin("dock");
      Outbox out;
      show_chat_panel(fake.app, out);
      ImGui::End();
      // Applied once the window has ended: the panel holds references into the chat while it
      // draws, and the whole frame must see one state.
      apply_all(fake.app, out);
    });
  }
  // One frame, then the frames it asked for, as the window draws: only when something happened.
  void settle() {
    wakes = 0;
    frame();
    // Stops at the first frame that asks for nothing. The limit of 10 keeps a panel that asks for
    // frames forever from hanging the test; reaching it is not reported here.
    for (int i = 0; i < 10 && wakes > 0; ++i) {
      wakes = 0;
      frame();
    }
  }
  void click(std::string_view path) {
    // The block under the transcript is laid out from the height measured one frame earlier,
    // starting from a guess of 150. These frames let the widgets reach their final places before
    // one is aimed at.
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
  // The newest chat is written between the two older ones (100, 300, 200), so taking simply the
  // first or the last of the file would not pass.
  ASSERT_TRUE(assistant::write_chat_file(kitchen, {chat_of(1, 100), chat_of(3, 300), chat_of(2, 200)}));
  active_document(p.fake.app).file_path = kitchen;
  sync_document_chats(p.fake.app);
  p.frame();
  // The open chat is not counted: three in the file less the one shown leaves 2.
  EXPECT_EQ(p.ui.widget("chat-panel/ai-chats").value, "Chats (2)");
  EXPECT_EQ(p.ui.widget("chat-panel/chat/0/text").value, "t3");
  EXPECT_TRUE(p.ui.widget("chat-panel/New chat").enabled);

  p.click("chat-panel/ai-chats");
  // The rows exist only while the combo is open, so the click above must come first. The 2 in the
  // path is the chat's id, not its position in the list.
  p.click("chat-panel/ai-chats/2/" + format_date(200) + " · t2");
  EXPECT_EQ(p.chat().id, 2u);
  // Chat 3, which was open until now, went back among the saved ones instead of being lost.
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
  // No assistant runs here, so the mark is set by hand to cover the three commands just run; the
  // button's count comes from it.
  p.chat().answer_mark = AnswerMark{0, 3};
  // The order is input, output, cached, while the line shows the cached tokens before the output.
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
  p.fake.app.chat->settings.provider = "openai";  // no key: a send shows the notice
  p.click("chat-panel/chat-input");
  p.ui.type("one");
  p.frame();
  // With Shift held the field's filter lets the line break through, so the text gets a second line
  // and no send is made.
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
  // A send that fails for want of a key adds just the notice, keeps the typed text and opens the
  // settings box, which Panel had closed.
  ASSERT_EQ(p.chat().transcript.size(), 1u);
  EXPECT_TRUE(p.fake.app.chat->settings_shown);
}

// A key that resolves, for a provider where nothing listens: a turn ends at once with an error.
void nobody_answers(App& app) {
  app.chat->settings.provider = "openai";
  app.chat->settings.keys["openai"] = "sk-test";
  app.chat->settings.base_url = "http://127.0.0.1:9/v1";
}

// Frames until the running turn is over.
void finish_turn(Panel& p) {
  // Events are taken before each frame so that it draws what has arrived. With 2000 rounds of at
  // least 2 ms, a turn gets about four seconds or more before the wait gives up.
  for (int i = 0; i < 2000 && chat_busy(p.fake.app); ++i) {
    take_assistant_events(p.fake.app);
    p.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A fatal assertion leaves only this helper: the calling test goes on with the failure recorded.
  ASSERT_FALSE(chat_busy(p.fake.app));
}

// Counts only the user's entries, since a turn that ends in an error may leave other entries in
// the transcript.
std::size_t user_messages(const ChatSession& chat) {
  return static_cast<std::size_t>(std::ranges::count_if(chat.transcript, [](const TranscriptEntry& e) {
    return std::holds_alternative<TranscriptEntry::UserMessage>(e.value);
  }));
}

TEST(ChatPanel, AMessageSentWithEnterEmptiesTheBoxAndASecondEnterSendsNothing) {
  Panel p;
  sync_document_chats(p.fake.app);
  nobody_answers(p.fake.app);
  p.click("chat-panel/chat-input");
  p.ui.type("a cabinet");
  p.frame();
  p.ui.key(ui::Key::Enter);
  p.frame();
  finish_turn(p);
  for (int i = 0; i < 3; ++i) p.frame();
  EXPECT_EQ(user_messages(p.chat()), 1u);
  EXPECT_EQ(p.chat().input, "");
  // Checked apart from the chat's input because the active field edits its own copy of the text.
  // Only a field under a new id, made when the input's generation changes, starts out empty.
  EXPECT_EQ(p.ui.widget("chat-panel/chat-input").value, "");

  p.ui.key(ui::Key::Enter);
  for (int i = 0; i < 3; ++i) p.frame();
  EXPECT_FALSE(chat_busy(p.fake.app));
  EXPECT_EQ(user_messages(p.chat()), 1u);
  // The box kept the keyboard: the next words go into it.
  p.ui.type("more");
  p.frame();
  EXPECT_EQ(p.chat().input, "more");
}

TEST(ChatPanel, SendingWithTheButtonEmptiesTheBoxToo) {
  Panel p;
  sync_document_chats(p.fake.app);
  nobody_answers(p.fake.app);
  p.click("chat-panel/chat-input");
  p.ui.type("a cabinet");
  p.frame();
  p.click("chat-panel/Send");
  finish_turn(p);
  p.frame();
  EXPECT_EQ(p.ui.widget("chat-panel/chat-input").value, "");
  // The box is empty and no picture is attached, so this second click must add no message.
  p.click("chat-panel/Send");
  EXPECT_EQ(user_messages(p.chat()), 1u);
}

float height_of(Panel& p, std::string_view path) { return p.ui.widget(path).rect.h; }

TEST(ChatPanel, TheInputBoxGrowsWithItsLinesUpTo170PointsWhileTheTranscriptShrinks) {
  Panel p;
  sync_document_chats(p.fake.app);
  p.click("chat-panel/chat-input");
  // Measured with an empty input, which still gets the minimum of three rows.
  const float box = height_of(p, "chat-panel/input-area"), transcript = height_of(p, "chat-panel/transcript-area");
  const auto type_lines = [&](int n) {
    for (int i = 0; i < n; ++i) {
      p.ui.key(ui::Key::Enter, {.shift = true});
      p.frame();
      p.ui.type("line");
      p.frame();
    }
    // A taller box is measured in one frame and the transcript gives up the room in the next, so
    // both heights need a few frames to agree.
    for (int i = 0; i < 3; ++i) p.frame();
  };
  type_lines(4);  // five lines
  const float grown = height_of(p, "chat-panel/input-area");
  // Five lines against the minimum of three: the box grows by two text lines, not four.
  EXPECT_GT(grown, box + 20);
  EXPECT_LT(grown, 170);
  // What the box gains the transcript loses. The tolerance of 1 covers the panel's habit of
  // ignoring height changes of up to half a point.
  EXPECT_NEAR(height_of(p, "chat-panel/transcript-area"), transcript - (grown - box), 1);

  type_lines(15);  // twenty lines: the box stops at 170 and its field scrolls in it
  EXPECT_FLOAT_EQ(height_of(p, "chat-panel/input-area"), 170);
  // The field is as tall as all its twenty rows; only the scroll area around it is capped.
  EXPECT_GT(height_of(p, "chat-panel/chat-input"), 170);
  EXPECT_NEAR(height_of(p, "chat-panel/transcript-area"), transcript - (170 - box), 1);
  // Its last line, where the typing goes on, is in view.
  const ui::Rect area = p.ui.widget("chat-panel/input-area").rect, field = p.ui.widget("chat-panel/chat-input").rect;
  EXPECT_NEAR(field.y + field.h, area.y + area.h, 2);
}

void add_notices(Panel& p, int n) {
  for (int i = 0; i < n; ++i) p.chat().transcript.push_back({TranscriptEntry::Notice{"notice " + std::to_string(i)}});
}
// The bottom of the last notice drawn against the transcript's visible bottom.
bool last_notice_in_view(Panel& p) {
  const ui::Rect area = p.ui.widget("chat-panel/transcript-area").rect;
  // The path is built from the entry's index, so the transcript's last entry has to be a notice.
  const ui::Rect last = p.ui.widget("chat-panel/chat/" + std::to_string(p.chat().transcript.size() - 1) + "/notice").rect;
  return last.y >= area.y && last.y + last.h <= area.y + area.h + 1;
}

TEST(ChatPanel, TheTranscriptFollowsNewContentUntilTheUserScrollsUp) {
  Panel p;
  sync_document_chats(p.fake.app);
  add_notices(p, 40);
  p.settle();
  EXPECT_TRUE(last_notice_in_view(p));
  add_notices(p, 3);
  p.settle();
  EXPECT_TRUE(last_notice_in_view(p));

  // The pictures row takes room under the transcript: the newest line stays in view.
  p.chat().pictures.push_back({"wall.png", "image/png", "AAAA"});
  // A shorter transcript keeps its scroll position, which leaves it above the new bottom. That
  // must not be taken for the user scrolling up, or following would end here.
  p.settle();
  EXPECT_TRUE(last_notice_in_view(p));
  add_notices(p, 1);
  p.settle();
  EXPECT_TRUE(last_notice_in_view(p));

  // The user scrolls up: new lines no longer pull the transcript down.
  const ui::Rect area = p.ui.widget("chat-panel/transcript-area").rect;
  p.ui.move(area.x + area.w / 2, area.y + area.h / 2);
  p.frame();
  // The wheel is set outside a frame, and the toolkit's IO belongs to the current context, so the
  // harness's context is chosen first.
  ImGui::SetCurrentContext(p.ui.context());
  ImGui::GetIO().MouseWheel = 5;
  p.frame();
  add_notices(p, 2);
  p.settle();
  EXPECT_FALSE(last_notice_in_view(p));

  // Back at the bottom, it follows again.
  ImGui::GetIO().MouseWheel = -100;
  // A wheel step far larger than the content ends at the bottom, where the panel starts following
  // again.
  p.frame();
  add_notices(p, 2);
  p.settle();
  EXPECT_TRUE(last_notice_in_view(p));
  // Once there, the panel asks for no more frames.
  p.wakes = 0;
  p.frame();
  EXPECT_EQ(p.wakes, 0);
}

// One red pixel.
std::string one_pixel_png() {
  const auto bytes = base64_decode(
                         "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")
                         .value();
  // Copied by range, so zero bytes inside the picture do not cut the string short.
  return {bytes.begin(), bytes.end()};
}

TEST(ChatPanel, CtrlVInTheInputAttachesTheClipboardsPictureOnce) {
  Panel p;
  sync_document_chats(p.fake.app);
  p.fake.platform->clipboard.png = one_pixel_png();
  p.click("chat-panel/chat-input");
  p.fake.platform->v_held = true;
  p.ui.key(ui::Key::V, {.ctrl = true, .command = true});
  // As long as Ctrl and V count as held, the panel sends a paste in every frame, yet all of them
  // together must attach one picture.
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
  // The list stays until it is replaced, and the panel sends it in each frame it draws, so it is
  // emptied before the next one.
  ui::set_dropped_files({});
  p.frame();
  ASSERT_EQ(p.chat().pictures.size(), 1u);
  EXPECT_EQ(p.chat().pictures[0].name, "wall.png");
  // The attached picture adds no entry; the only one is the refusal of notes.txt, a file that was
  // never created.
  ASSERT_EQ(p.chat().transcript.size(), 1u);
  EXPECT_EQ(p.chat().transcript[0], (TranscriptEntry{TranscriptEntry::Notice{
                                        (p.dir / "notes.txt").string() + ": only pictures (PNG, JPEG, WebP) go to the assistant"}}));
}

TEST(ChatPanel, ThePaperclipsDialogChoosesSeveralPictures) {
  Panel p;
  sync_document_chats(p.fake.app);
  test::make_file(p.dir / "wall.png", one_pixel_png());
  test::make_file(p.dir / "plan.png", one_pixel_png());
  // A single answer is queued, so the second opening of the dialog finds none and counts as
  // cancelled.
  p.fake.platform->files_answers.push_back(std::vector<std::filesystem::path>{p.dir / "wall.png", p.dir / "plan.png"});
  p.click("chat-panel/📎");
  ASSERT_EQ(p.fake.platform->dialogs.size(), 1u);
  EXPECT_EQ(p.fake.platform->dialogs[0], (test::DialogCall{"open files", FileFilter{"Image", {"png", "jpg", "jpeg", "webp"}}, ""}));
  ASSERT_EQ(p.chat().pictures.size(), 2u);
  EXPECT_EQ(p.chat().pictures[0].name, "wall.png");
  EXPECT_EQ(p.chat().pictures[1].name, "plan.png");
  p.click("chat-panel/📎");  // cancelled: nothing more
  EXPECT_EQ(p.chat().pictures.size(), 2u);
}

}  // namespace
}  // namespace velk
