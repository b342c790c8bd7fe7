// The chat's conversation in the window: the texts of its lines, the chats that follow the active
// document's file, and whole turns against a stand-in provider on 127.0.0.1 with their answer mark,
// undo and rewind.
#include "app/chat/chat_session.h"
#include "app/chat/chat_install.h"
#include "app/command.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/chat/chat_state.h"
#include "app/document_files.h"
#include "app/tabs.h"
#include "app/link_answers.h"
#include "app/testing/fake_platform.h"
#include "assistant/testing/mock_server.h"
#include "core/json/testing/json_literal.h"
#include "core/json/writer.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
using assistant::Message;
using assistant::Part;
using assistant::Role;
using assistant::Saved;
using assistant::testing::MockServer;
using test::j;

TEST(ChatTexts, ShortenDescribeAndUsage) {
  EXPECT_EQ(shorten_text("  abc  ", 2), "ab…");
  EXPECT_EQ(shorten_text("  abc  ", 3), "abc");
  EXPECT_EQ(shorten_text("\u00a0шкаф\u3000", 3), "шка…");  // characters, not bytes; Unicode blanks
  EXPECT_EQ(shorten_text("", 5), "");
  EXPECT_EQ(describe_tool_call("command", j(R"({"command":"cabinet.set","params":{"id":3}})")), R"(cabinet.set {"id":3})");
  EXPECT_EQ(describe_tool_call("command", j(R"({"command":"check"})")), "check ");
  EXPECT_EQ(describe_tool_call("command", j(R"({"command":5})")), R"({"command":5})");
  EXPECT_EQ(describe_tool_call("render_iso", j("{}")), "{}");
  EXPECT_EQ(usage_line({1200, 300, 800}), "tokens: 1200 in (800 cached), 300 out");
  EXPECT_EQ(usage_line({}), "");
}

Message user_text(std::string text) { return {Role::User, {Part::Text{std::move(text)}}, std::nullopt}; }
Message reply_text(std::string text) { return {Role::Assistant, {Part::Text{std::move(text)}}, std::nullopt}; }
Saved saved_chat(std::uint64_t id, std::uint64_t created, std::string title) {
  return Saved{.id = id, .title = title, .created = created, .provider = "openai", .model = "m",
               .history = {user_text(title), reply_text("ok")}};
}

struct Chats {
  test::TestFolder dir;
  test::FakeApp f;
  Chats() { install_chat(f.app); }
  ChatSession& chat() { return f.app.chat->session; }
  void open_path(const std::filesystem::path& path) { active_document(f.app).file_path = path; }
};

TEST(ChatsOfADocument, FollowTheActiveDocumentsFile) {
  Chats c;
  const auto kitchen = c.dir / "kitchen.velk", other = c.dir / "other.velk";
  ASSERT_TRUE(assistant::write_chat_file(kitchen, {saved_chat(2, 200, "b"), saved_chat(3, 300, "c"), saved_chat(1, 100, "a")}));

  // Never bound, a path: the newest is current, the two others are in the chooser.
  c.open_path(kitchen);
  sync_document_chats(c.f.app);
  EXPECT_EQ(c.chat().id, 3u);
  EXPECT_EQ(c.chat().title, "c");
  ASSERT_EQ(c.chat().saved.size(), 2u);
  EXPECT_EQ(c.chat().saved[0].id, 2u);
  ASSERT_EQ(c.chat().transcript.size(), 2u);
  EXPECT_EQ(c.chat().transcript[0], (TranscriptEntry{TranscriptEntry::UserMessage{std::nullopt, "c", 0, 0}}));

  // The same path: nothing; another path without chats: an empty chat.
  sync_document_chats(c.f.app);
  EXPECT_EQ(c.chat().id, 3u);
  c.open_path(other);
  sync_document_chats(c.f.app);
  EXPECT_TRUE(c.chat().history.empty());
  EXPECT_TRUE(c.chat().saved.empty());

  // A path, then none: unbound and empty.
  c.open_path(kitchen);
  sync_document_chats(c.f.app);
  active_document(c.f.app).file_path.reset();
  sync_document_chats(c.f.app);
  EXPECT_TRUE(std::holds_alternative<ChatsWithoutFile>(c.chat().bound));
  EXPECT_TRUE(c.chat().history.empty());

  // A chat of an unsaved project is carried into the file it is saved to, before that file's chats.
  c.chat().history = {user_text("new"), reply_text("done")};
  c.chat().id = 9;
  c.chat().created = 400;
  c.chat().title = "new";
  c.open_path(kitchen);
  sync_document_chats(c.f.app);
  EXPECT_EQ(c.chat().id, 9u);
  const std::vector<Saved> written = assistant::load_chat_file(kitchen);
  std::vector<std::uint64_t> ids;
  for (const Saved& s : written) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{9, 3, 2, 1}));
}

TEST(ChatsOfADocument, SavingUnderANewNameCarriesTheCurrentChatAndLeavesTheOldFilesChats) {
  Chats c;
  const auto kitchen = c.dir / "kitchen.velk", copy = c.dir / "copy.velk";
  ASSERT_TRUE(assistant::write_chat_file(kitchen, {saved_chat(3, 300, "c"), saved_chat(2, 200, "b")}));
  const std::string old_chats = test::read_file(c.dir / "kitchen.chat.json");
  c.open_path(kitchen);
  sync_document_chats(c.f.app);
  ASSERT_EQ(c.chat().id, 3u);

  ASSERT_TRUE(save_document_to(c.f.app, copy));
  EXPECT_EQ(c.chat().id, 3u);  // the panel still shows it
  EXPECT_EQ(c.chat().transcript.size(), 2u);
  EXPECT_EQ(c.chat().bound, ChatBinding(copy));
  const std::vector<Saved> carried = assistant::load_chat_file(copy);
  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].history, saved_chat(3, 300, "c").history);
  EXPECT_EQ(test::read_file(c.dir / "kitchen.chat.json"), old_chats);

  // A plain save writes the same file again; the chats of a file saved over stay beside the carried one.
  ASSERT_TRUE(save_document_to(c.f.app, copy));
  EXPECT_EQ(assistant::load_chat_file(copy).size(), 1u);
  // The same file under another spelling: the current chat is not listed beside itself.
  ASSERT_TRUE(save_document_to(c.f.app, c.dir / "." / "copy.velk"));
  EXPECT_TRUE(c.chat().saved.empty());
  EXPECT_EQ(assistant::load_chat_file(copy).size(), 1u);
  const auto third = c.dir / "third.velk";
  ASSERT_TRUE(assistant::write_chat_file(third, {saved_chat(7, 700, "g")}));
  ASSERT_TRUE(save_document_to(c.f.app, third));
  EXPECT_EQ(c.chat().id, 3u);
  const std::vector<Saved> merged = assistant::load_chat_file(third);  // newest first
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].id, 7u);
  EXPECT_EQ(merged[1].id, 3u);
  ASSERT_EQ(c.chat().saved.size(), 1u);
  EXPECT_EQ(c.chat().saved[0].id, 7u);
}

TEST(ChatsOfADocument, NewOpenAndDelete) {
  Chats c;
  const auto kitchen = c.dir / "kitchen.velk";
  ASSERT_TRUE(assistant::write_chat_file(kitchen, {saved_chat(3, 300, "c"), saved_chat(2, 200, "b")}));
  c.open_path(kitchen);
  sync_document_chats(c.f.app);

  apply_chat_action(c.f.app, chat_action::NewChat{});
  EXPECT_TRUE(c.chat().transcript.empty());
  ASSERT_EQ(c.chat().saved.size(), 2u);
  EXPECT_EQ(c.chat().saved[0].id, 3u);

  apply_chat_action(c.f.app, chat_action::OpenChat{2});
  EXPECT_EQ(c.chat().id, 2u);
  ASSERT_EQ(c.chat().saved.size(), 1u);  // the empty current chat is not parked
  apply_chat_action(c.f.app, chat_action::OpenChat{3});
  EXPECT_EQ(c.chat().id, 3u);
  ASSERT_EQ(c.chat().saved.size(), 1u);
  EXPECT_EQ(c.chat().saved[0].id, 2u);
  EXPECT_EQ(assistant::load_chat_file(kitchen).front().id, 3u);

  // Deleting the last saved chat while the current one is empty removes the file.
  apply_chat_action(c.f.app, chat_action::NewChat{});
  apply_chat_action(c.f.app, chat_action::DeleteChat{3});
  apply_chat_action(c.f.app, chat_action::DeleteChat{2});
  EXPECT_FALSE(std::filesystem::exists(assistant::chat_file_path(kitchen)));
}

TEST(ChatsOfADocument, AReopenedChatShowsToolResultsAndPictures) {
  ChatSession chat;
  Saved record{.id = 5,
               .history = {{Role::User, {Part::Image{"image/jpeg", "AA=="}, Part::Image{"image/png", "AA=="}}, std::nullopt},
                           {Role::Assistant, {Part::Text{"  "}, Part::Call{"c1", "command", j(R"({"command":"check"})")}}, std::nullopt},
                           {Role::User, {Part::Result{"c1", "command", {Part::Text{"a"}, Part::Text{"b"}}, true}}, std::nullopt}}};
  open_chat(chat, record);
  ASSERT_EQ(chat.transcript.size(), 2u);
  EXPECT_EQ(chat.transcript[0], (TranscriptEntry{TranscriptEntry::UserMessage{std::nullopt, "", 2, 0}}));
  EXPECT_EQ(chat.transcript[1], (TranscriptEntry{TranscriptEntry::ToolLine{
                                    "command", "check ", TranscriptEntry::ToolResult{"a\nb", true}}}));
}

std::string command_call(const std::string& name) {
  const std::string args = R"({"command":"material.add","params":{"name":")" + name + R"(","thickness":16}})";
  return R"({"choices":[{"finish_reason":"tool_calls","message":{"role":"assistant","content":null,"tool_calls":[)"
         R"({"id":"call_)" + name + R"(","type":"function","function":{"name":"command","arguments":)" +
         json::to_compact(json::Value(args)) + R"(}}]}}],"usage":{"prompt_tokens":5,"completion_tokens":1}})";
}

const std::string done_reply =
    R"({"choices":[{"finish_reason":"stop","message":{"role":"assistant","content":"Done."}}],)"
    R"("usage":{"prompt_tokens":9,"completion_tokens":4}})";

// A provider that answers each message with `calls` design commands, then "Done.".
struct ChatAgainstProvider {
  std::atomic<std::size_t> calls = 3, step = 0;
  MockServer server{[this](std::size_t n, const httplib::Request&, httplib::Response& res) {
    const bool call = step < calls;
    step = call ? step + 1 : 0;
    res.set_content(call ? command_call("M" + std::to_string(n)) : done_reply, "application/json");
  }};
  test::FakeApp f;
  ChatSession& chat() { return f.app.chat->session; }
  std::size_t undo_count() { return active_document(f.app).history->undo.size(); }

  ChatAgainstProvider() {
    f.app.chat->settings.provider = "openai";
    f.app.chat->settings.base_url = server.url("/v1");
    f.app.chat->settings.keys["openai"] = "sk-test";
    sync_document_chats(f.app);
  }
  // Types the text, sends it and runs the window's frames until the turn is over.
  void say(const std::string& text) {
    apply_chat_action(f.app, chat_action::SetInput{text});
    apply_chat_action(f.app, chat_action::Send{});
    ASSERT_TRUE(chat_busy(f.app));
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (chat_busy(f.app) && std::chrono::steady_clock::now() < end) {
      serve_link_requests(f.app);
      take_assistant_events(f.app);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(chat_busy(f.app));
  }
};

TEST(ChatTurnInThePanel, AnAnswersChangesAreUndoneInOneClick) {
  ChatAgainstProvider c;
  const std::string first(61, 'x');
  c.say(first);
  EXPECT_EQ(c.chat().title, std::string(60, 'x') + "…");
  EXPECT_TRUE(c.chat().input.empty());
  EXPECT_FALSE(c.f.app.show_start_page);
  EXPECT_EQ(c.undo_count(), 3u);
  EXPECT_EQ(undo_answer_offer(c.f.app), 3u);
  ASSERT_EQ(c.chat().transcript.size(), 5u);  // the message, three tool lines, the answer
  const auto* line = std::get_if<TranscriptEntry::ToolLine>(&c.chat().transcript[1].value);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->description, R"(material.add {"name":"M0","thickness":16})");
  ASSERT_TRUE(line->result);
  EXPECT_FALSE(line->result->failed) << line->result->text;
  EXPECT_EQ(c.chat().transcript[4], (TranscriptEntry{TranscriptEntry::AssistantText{"Done."}}));
  EXPECT_EQ(c.chat().history.size(), 8u);
  EXPECT_EQ(c.chat().usage, (assistant::Usage{24, 7, 0}));

  // An undo by hand hides the offer; the redo brings it back.
  (void)run_document_command(c.f.app, "undo", j("{}"));
  EXPECT_FALSE(undo_answer_offer(c.f.app));
  (void)run_document_command(c.f.app, "redo", j("{}"));
  EXPECT_EQ(undo_answer_offer(c.f.app), 3u);

  apply_chat_action(c.f.app, chat_action::UndoAnswer{});
  EXPECT_EQ(c.undo_count(), 0u);
  EXPECT_TRUE(active_project(c.f.app)->materials.empty());
  EXPECT_FALSE(undo_answer_offer(c.f.app));
}

TEST(ChatTurnInThePanel, RevertCutsTheTranscriptTheHistoryAndTheProject) {
  ChatAgainstProvider c;
  c.say("first");
  c.calls = 4;
  c.say("second");
  EXPECT_EQ(c.undo_count(), 7u);
  EXPECT_EQ(undo_answer_offer(c.f.app), 4u);
  ASSERT_EQ(c.chat().transcript.size(), 11u);  // 5 for the first exchange, 6 for the second

  apply_chat_action(c.f.app, chat_action::RevertTo{5});
  EXPECT_EQ(c.chat().input, "second");
  EXPECT_TRUE(c.chat().focus_input);
  EXPECT_EQ(c.chat().transcript.size(), 5u);
  EXPECT_EQ(c.chat().history.size(), 8u);
  EXPECT_EQ(c.undo_count(), 3u);
  EXPECT_FALSE(c.chat().answer_mark);

  // An index that is not a user message changes nothing.
  apply_chat_action(c.f.app, chat_action::RevertTo{4});
  EXPECT_EQ(c.chat().transcript.size(), 5u);
}

TEST(ChatTurnInThePanel, TheAnswersUndoBelongsToTheDocumentItChanged) {
  ChatAgainstProvider c;
  c.calls = 1;
  c.say("a cabinet");
  EXPECT_EQ(undo_answer_offer(c.f.app), 1u);

  // Another unsaved project with one edit of the user's own: the same undo count as the answer left.
  new_project_tab(c.f.app);
  sync_document_chats(c.f.app);
  ASSERT_TRUE(run_document_command(c.f.app, "material.add", j(R"({"name":"Mine","thickness":16})")));
  ASSERT_EQ(c.undo_count(), 1u);
  EXPECT_FALSE(undo_answer_offer(c.f.app));
  apply_chat_action(c.f.app, chat_action::UndoAnswer{});
  EXPECT_EQ(c.undo_count(), 1u);
  // Nor does "Revert" of the message sent in the first project undo anything here.
  apply_chat_action(c.f.app, chat_action::RevertTo{0});
  EXPECT_EQ(c.undo_count(), 1u);
  ASSERT_EQ(active_project(c.f.app)->materials.size(), 1u);
  EXPECT_EQ(active_project(c.f.app)->materials[0].name, "Mine");
  EXPECT_EQ(c.chat().input, "a cabinet");

  // The answer's own document still offers its undo until the rewind above removed the mark.
  c.say("again");
  EXPECT_EQ(undo_answer_offer(c.f.app), 1u);
  switch_document(c.f.app, 0);
  EXPECT_FALSE(undo_answer_offer(c.f.app));
  switch_document(c.f.app, 1);
  apply_chat_action(c.f.app, chat_action::UndoAnswer{});
  EXPECT_EQ(c.undo_count(), 1u);
  EXPECT_EQ(active_project(c.f.app)->materials[0].name, "Mine");
}

TEST(ChatTurnInThePanel, SendingIsRefusedWithoutAKeyAndKeepsTheInput) {
  test::FakeApp f;
  sync_document_chats(f.app);
  f.app.chat->settings.provider = "openai";
  apply_chat_action(f.app, chat_action::SetInput{"   "});
  apply_chat_action(f.app, chat_action::Send{});
  EXPECT_TRUE(f.app.chat->session.transcript.empty());  // blanks send nothing
  apply_chat_action(f.app, chat_action::SetInput{"hello"});
  apply_chat_action(f.app, chat_action::Send{});
  EXPECT_FALSE(chat_busy(f.app));
  EXPECT_TRUE(f.app.chat->settings_shown);
  EXPECT_EQ(f.app.chat->session.input, "hello");
  ASSERT_EQ(f.app.chat->session.transcript.size(), 1u);
  EXPECT_EQ(f.app.chat->session.transcript[0],
            (TranscriptEntry{TranscriptEntry::Notice{"Enter an API key in the settings above."}}));
}

TEST(ChatTurnInThePanel, TheSystemTextNamesTheProjectFile) {
  test::FakeApp f;
  EXPECT_TRUE(build_system_text(f.app).ends_with(
      "The project is not saved yet: before saving files, ask the user where.\n"
      "The window's language is English; answer in the language the user writes in."));
  active_document(f.app).file_path = "/home/u/kitchen.velk";
  EXPECT_NE(build_system_text(f.app).find("The project file is /home/u/kitchen.velk; save files in /home/u."),
            std::string::npos);
  // A file named relative to the folder the window was started in: both paths are whole.
  active_document(f.app).file_path = "k1.velk";
  const std::filesystem::path here = std::filesystem::current_path();
  EXPECT_NE(build_system_text(f.app).find(fmt::format("The project file is {}; save files in {}.",
                                                      (here / "k1.velk").string(), here.string())),
            std::string::npos);
}

}  // namespace
}  // namespace velk
