// An assistant turn against a stand-in provider on 127.0.0.1: its tool calls reach the window's
// project through the in-process link that the test's thread serves as the window's frames do.
#include "app/chat/chat_turn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/chat/chat_state.h"
#include "app/link_answers.h"
#include "app/testing/fake_platform.h"
#include "assistant/testing/mock_server.h"
#include "core/json/testing/json_literal.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
using assistant::Message;
using assistant::Part;
using assistant::Role;
using assistant::testing::MockServer;
using test::j;

std::string tool_call_reply(const std::string& arguments) {
  return R"({"choices":[{"finish_reason":"tool_calls","message":{"role":"assistant","content":null,"tool_calls":[)"
         R"({"id":"call_1","type":"function","function":{"name":"command","arguments":)" +
         json::to_compact(json::Value(arguments)) + R"(}}]}}],"usage":{"prompt_tokens":5,"completion_tokens":1}})";
}

const std::string text_reply =
    R"({"choices":[{"finish_reason":"stop","message":{"role":"assistant","content":"Added the material."}}],)"
    R"("usage":{"prompt_tokens":9,"completion_tokens":4,"prompt_tokens_details":{"cached_tokens":2}}})";

const std::string add_material = R"({"command":"material.add","params":{"name":"Chipboard 16","thickness":16}})";

// A provider whose answer waits until the test lets it go (at most 5 s).
struct HeldAnswers {
  std::atomic<bool> release{false};
  void wait() {
    for (int i = 0; i < 5000 && !release; ++i) std::this_thread::sleep_for(1ms);
  }
};

struct Turn {
  test::FakeApp f;
  std::vector<ChatEvent> events;

  void start(const MockServer& server) {
    f.app.chat->settings.provider = "openai";
    f.app.chat->settings.base_url = server.url("/v1");
    f.app.chat->settings.keys["openai"] = "sk-test";
    start_chat_turn(f.app, "You design furniture.", {Message{Role::User, {Part::Text{"add a material"}}, std::nullopt}});
  }
  // The window's frames until the turn has finished.
  const ChatEvent::TurnFinished& finish(std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      serve_link_requests(f.app);
      for (ChatEvent& e : take_turn_events(f.app)) events.push_back(std::move(e));
      if (!events.empty() && std::holds_alternative<ChatEvent::TurnFinished>(events.back().value)) break;
      std::this_thread::sleep_for(1ms);
    }
    static const ChatEvent::TurnFinished none{{}, fail("no TurnFinished")};
    if (events.empty() || !std::holds_alternative<ChatEvent::TurnFinished>(events.back().value)) return none;
    return std::get<ChatEvent::TurnFinished>(events.back().value);
  }
  std::vector<std::string> kinds() const {
    static const char* names[] = {"ReplyText", "ToolCallStarted", "ToolCallDone", "StepUsage", "TurnFinished", "ModelList"};
    std::vector<std::string> out;
    for (const ChatEvent& e : events) out.push_back(names[e.value.index()]);
    return out;
  }
};

TEST(ChatTurn, OneToolCallEditsTheWindowsProjectThenTheTextEndsIt) {
  MockServer server([](std::size_t n, const httplib::Request&, httplib::Response& res) {
    res.set_content(n == 0 ? tool_call_reply(add_material) : text_reply, "application/json");
  });
  Turn t;
  t.start(server);
  const ChatEvent::TurnFinished& end = t.finish();
  ASSERT_TRUE(end.outcome) << end.outcome.error();
  EXPECT_EQ(t.kinds(), (std::vector<std::string>{"StepUsage", "ToolCallStarted", "ToolCallDone", "StepUsage",
                                                  "ReplyText", "TurnFinished"}));
  const auto& started = std::get<ChatEvent::ToolCallStarted>(t.events[1].value);
  EXPECT_EQ(started.name, "command");
  EXPECT_EQ(started.args, j(add_material));
  const auto& done = std::get<ChatEvent::ToolCallDone>(t.events[2].value);
  EXPECT_FALSE(done.failed) << done.text;
  EXPECT_EQ(std::get<ChatEvent::ReplyText>(t.events[4].value).text, "Added the material.");
  EXPECT_EQ(std::get<ChatEvent::StepUsage>(t.events[3].value).usage, (assistant::Usage{9, 4, 2}));

  // The edit is the window's: one undo step of the active document.
  const Project* project = active_project(t.f.app);
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->materials.size(), 1u);
  EXPECT_EQ(project->materials[0].name, "Chipboard 16");
  EXPECT_EQ(active_document(t.f.app).history->undo.size(), 1u);
  EXPECT_TRUE(active_document(t.f.app).changed);

  // The history: the user's message, the call, its result, the answer; the raw replies kept.
  ASSERT_EQ(end.history.size(), 4u);
  EXPECT_TRUE(end.history[1].raw);
  const auto* result = end.history[2].parts[0].as<Part::Result>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->id, "call_1");
  EXPECT_FALSE(result->error);
  EXPECT_EQ(end.history[3].parts[0], Part(Part::Text{"Added the material."}));
  EXPECT_FALSE(t.f.app.chat->turn);  // over once TurnFinished is taken

  // The chat offers the ten tools of a linked window, not those that open another project.
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  const json::Value body = json::parse(requests[0].body).value();
  std::vector<std::string> names;
  for (const json::Value& tool : body.find("tools")->as_array()) names.push_back(tool.find("function")->find("name")->as_string());
  EXPECT_EQ(names, (std::vector<std::string>{"project_save", "command", "parts", "smeta", "cut", "export", "render_iso",
                                             "run_script", "quote", "render_front"}));
  EXPECT_EQ(requests[0].headers.find("Authorization")->second, "Bearer sk-test");
}

TEST(ChatTurn, StopWhileTheProviderThinksEndsTheTurnAtOnce) {
  HeldAnswers held;
  MockServer server([&](std::size_t, const httplib::Request&, httplib::Response& res) {
    held.wait();
    res.set_content(text_reply, "application/json");
  });
  Turn t;
  t.start(server);
  for (int i = 0; i < 5000 && server.count() == 0; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(server.count(), 1u);
  const auto asked = std::chrono::steady_clock::now();
  stop_chat_turn(t.f.app);
  const ChatEvent::TurnFinished& end = t.finish();
  const auto took = std::chrono::steady_clock::now() - asked;
  held.release = true;
  ASSERT_FALSE(end.outcome);
  EXPECT_EQ(end.outcome.error(), "stopped by the user");
  EXPECT_LT(took, 400ms);  // the wait looks at the flag every 100 ms
  EXPECT_EQ(end.history.size(), 1u);
  EXPECT_EQ(t.kinds(), (std::vector<std::string>{"TurnFinished"}));
}

TEST(ChatTurn, AModelThatCallsToolsForeverIsStoppedAfterSixtySteps) {
  MockServer server([](std::size_t, const httplib::Request&, httplib::Response& res) {
    res.set_content(tool_call_reply(R"({"command":"no.such.command"})"), "application/json");
  });
  Turn t;
  t.start(server);
  const ChatEvent::TurnFinished& end = t.finish(60s);
  ASSERT_FALSE(end.outcome);
  EXPECT_EQ(end.outcome.error(), "more than 60 steps in one answer — stopped");
  EXPECT_EQ(server.count(), 60u);
  EXPECT_EQ(end.history.size(), 1u + 2 * 60);
  const auto& done = std::get<ChatEvent::ToolCallDone>(t.events[2].value);
  EXPECT_TRUE(done.failed);  // the window refused the command; the model read why
  EXPECT_EQ(active_document(t.f.app).history->undo.size(), 0u);
}

TEST(ChatTurn, ALaterTurnNeverSeesAnAbandonedOnesEvents) {
  HeldAnswers held;
  MockServer server([&](std::size_t n, const httplib::Request&, httplib::Response& res) {
    if (n == 0) held.wait();
    res.set_content(n == 0 ? tool_call_reply(add_material) : text_reply, "application/json");
  });
  Turn t;
  t.start(server);
  for (int i = 0; i < 5000 && server.count() == 0; ++i) std::this_thread::sleep_for(1ms);
  t.start(server);  // the first turn is let go while its request waits
  for (int i = 0; i < 5000 && server.count() < 2; ++i) std::this_thread::sleep_for(1ms);
  const ChatEvent::TurnFinished& end = t.finish();
  ASSERT_TRUE(end.outcome) << end.outcome.error();
  EXPECT_EQ(t.kinds(), (std::vector<std::string>{"StepUsage", "ReplyText", "TurnFinished"}));
  held.release = true;
}

TEST(ChatTurn, ClosingTheWindowStopsTheTurnAndWaitsForIt) {
  HeldAnswers held;
  MockServer server([&](std::size_t, const httplib::Request&, httplib::Response& res) {
    held.wait();
    res.set_content(text_reply, "application/json");
  });
  Turn t;
  t.start(server);
  for (int i = 0; i < 5000 && server.count() == 0; ++i) std::this_thread::sleep_for(1ms);
  const auto asked = std::chrono::steady_clock::now();
  end_chat_workers(t.f.app);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
  EXPECT_FALSE(t.f.app.chat->turn);
  held.release = true;
}

TEST(ChatModelList, FillsTheLoadedModelsOrAddsANotice) {
  std::atomic<bool> broken{false};
  MockServer server([&](std::size_t, const httplib::Request& req, httplib::Response& res) {
    if (broken) {
      res.status = 401;
      res.set_content(R"({"error":{"message":"bad key"}})", "application/json");
      return;
    }
    EXPECT_EQ(req.path, "/v1/models");
    res.set_content(R"({"data":[{"id":"gpt-5"},{"id":"dall-e-3"},{"id":"gpt-4o"},{"id":"gpt-5"}]})", "application/json");
  });
  test::FakeApp f;
  f.app.chat->settings.provider = "openai";
  f.app.chat->settings.base_url = server.url("/v1");
  f.app.chat->settings.keys["openai"] = "sk-test";
  auto settle = [&] {
    for (int i = 0; i < 5000 && f.app.chat->model_list_job; ++i) {
      take_model_list_answer(f.app);
      std::this_thread::sleep_for(1ms);
    }
  };
  start_model_list(f.app);
  EXPECT_TRUE(f.app.chat->model_list_job);
  settle();
  EXPECT_FALSE(f.app.chat->model_list_job);
  EXPECT_EQ(f.app.chat->loaded_models, (std::vector<std::string>{"gpt-4o", "gpt-5"}));

  broken = true;
  start_model_list(f.app);
  settle();
  EXPECT_EQ(f.app.chat->loaded_models, (std::vector<std::string>{"gpt-4o", "gpt-5"}));  // kept
  ASSERT_EQ(f.app.chat->notices.size(), 1u);
  EXPECT_NE(f.app.chat->notices[0].text.find("bad key"), std::string::npos) << f.app.chat->notices[0].text;
  EXPECT_EQ(f.app.chat->notices[0].text.find("sk-test"), std::string::npos);
}

TEST(ChatTurn, ContentItemsBecomeTextsAndPictures) {
  struct Case {
    const char* item;
    std::optional<Part> want;
  };
  const Case cases[] = {
      {R"({"type":"text","text":"ok"})", Part(Part::Text{"ok"})},
      {R"({"type":"text","text":5})", Part(Part::Text{""})},
      {R"({"type":"image","data":"iVBO"})", Part(Part::Image{"image/png", "iVBO"})},
      {R"({"type":"image","mimeType":"","data":"x"})", Part(Part::Image{"", "x"})},
      {R"({"type":"image","mimeType":"image/jpeg"})", Part(Part::Image{"image/jpeg", ""})},
      {R"({"type":"audio","data":"x"})", std::nullopt},
      {R"({"type":1})", std::nullopt},
      {R"({"text":"x"})", std::nullopt},
      {R"("text")", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(content_item_to_part(j(c.item)), c.want) << c.item;
}

}  // namespace
}  // namespace velk
