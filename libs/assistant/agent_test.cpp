/*
 * Tests the agent loop from outside: the events it reports, the conversation it leaves behind, the
 * number of requests it posts and the error it ends with. Most tests fill a Turn with scripted
 * OpenAI answers, which it feeds to agent_run while turning each event into one line of text for
 * comparison. The step limit is tested over HTTP against a mock server instead, and the provider
 * names are checked directly.
 */
#include "assistant/agent.h"

#include <gtest/gtest.h>

#include <deque>

#include "assistant/http_agent.h"
#include "assistant/testing/mock_server.h"
#include "core/json/json.h"
#include "core/json/testing/json_literal.h"

namespace velk::assistant {
namespace {

using testing::CountingClock;
using testing::MockServer;
using velk::test::j;

// Answers each post with the next scripted answer (an OpenAI reply or an error text).
class ScriptedTransport : public Transport {
 public:
  std::deque<Result<json::Value>> answers;
  int posts = 0;
  // Takes the answers in order and does not check for an empty queue, so a test must script one
  // answer for each post it expects. The count of posts shows whether the loop asked again.
  Result<json::Value> post_json(const ProviderRequest&) override {
    ++posts;
    auto a = std::move(answers.front());
    answers.pop_front();
    return a;
  }
  Result<json::Value> get_json(const std::string&, const Headers&) override { return fail("unused"); }
};

// Wraps a message in a full reply. The fixed token counts are why each answered step reports
// "usage 7 2 0": 7 prompt tokens, 2 completion tokens and no cached ones. Doubled braces are fmt's
// escape for a single one.
std::string openai_answer(std::string_view message, std::string_view finish = "stop") {
  return fmt::format(R"({{"choices":[{{"finish_reason":"{}","message":{}}}],"usage":{{"prompt_tokens":7,"completion_tokens":2}}}})",
                     finish, message);
}

// Builds a message that has only tool calls, with ids numbered from zero: the names "one" and
// "two" give the ids c0 and c1. The arguments are a string holding an empty JSON object, which the
// events show as {}.
std::string calls_message(const std::vector<std::string>& names) {
  std::string calls;
  for (std::size_t i = 0; i < names.size(); ++i)
    calls += fmt::format(R"({}{{"id":"c{}","function":{{"name":"{}","arguments":"{{}}"}}}})", i ? "," : "", i, names[i]);
  return fmt::format(R"({{"content":null,"tool_calls":[{}]}})", calls);
}

// What a turn reported, one line per event.
struct Turn {
  std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
  StopFlag stop = std::make_shared<std::atomic<bool>>(false);
  // One user message is there from the start, so the sizes expected in the tests are one more than
  // what the turn appended.
  std::vector<Message> conversation = {{Role::User, {Part::Text{"hi"}}, std::nullopt}};
  std::vector<std::string> events;
  ToolRunner runner = [](const std::string&, const json::Value&) -> Result<std::vector<Part>> {
    return std::vector<Part>{Part::Text{"done"}};
  };

  void answer(std::string text) { transport->answers.push_back(j(text)); }
  // Uses the OpenAI provider because the scripted answers have that form. The tool list is empty,
  // yet the runner is still called for the calls in an answer, as the loop does not look names up
  // in the list.
  Status run() {
    AgentContext context{{"m", "k", std::nullopt, std::nullopt, Provider::OpenAI}, "sys", {}, transport, stop};
    return agent_run(context, conversation, runner, [this](AgentEvent e) {
      std::visit(
          [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, AgentEvent::Text>) events.push_back("text " + v.text);
            else if constexpr (std::is_same_v<T, AgentEvent::ToolCall>) events.push_back("call " + v.name + " " + json::compact_text(v.args));
            else if constexpr (std::is_same_v<T, AgentEvent::ToolResult>)
              events.push_back("result " + v.name + (v.error ? " error " : " ok ") + v.text);
            else events.push_back(fmt::format("usage {} {} {}", v.usage.input, v.usage.output, v.usage.cached));
          },
          e.value);
    });
  }
};

// White space gives no text event and there are no calls, so the turn succeeds after one step. The
// answer is still appended, and its raw form keeps the message exactly as it came, spaces and line
// break included.
TEST(Agent, WhiteSpaceAnswerEndsTheTurn) {
  Turn t;
  t.answer(openai_answer(R"({"content":"  \n "})"));
  ASSERT_TRUE(t.run());
  EXPECT_EQ(t.events, (std::vector<std::string>{"usage 7 2 0"}));
  ASSERT_EQ(t.conversation.size(), 2u);
  EXPECT_EQ(t.conversation[1].role, Role::Assistant);
  EXPECT_EQ(t.conversation[1].raw->provider, Provider::OpenAI);
  EXPECT_EQ(t.conversation[1].raw->value, j(R"({"content":"  \n "})"));
}

// The error of the first tool becomes an error result and the second tool runs all the same. The
// four messages at the end are the question, the answer with the calls, one message with both
// results and the final answer.
TEST(Agent, FailedToolDoesNotStopTheOthers) {
  Turn t;
  t.answer(openai_answer(R"({"content":"Let me look.","tool_calls":[{"id":"a","function":{"name":"bad","arguments":"{\"x\":1}"}},)"
                         R"({"id":"b","function":{"name":"good","arguments":"{}"}}]})"));
  t.answer(openai_answer(R"({"content":"Done."})"));
  t.runner = [](const std::string& name, const json::Value&) -> Result<std::vector<Part>> {
    if (name == "bad") return fail("no such cabinet");
    return std::vector<Part>{Part::Text{"one"}, Part::Image{"image/png", "AA"}, Part::Text{"two"}};
  };
  ASSERT_TRUE(t.run());
  // The image does not appear in the event, which joins only the texts, while the result in the
  // conversation keeps all three parts.
  EXPECT_EQ(t.events, (std::vector<std::string>{"usage 7 2 0", "text Let me look.", R"(call bad {"x":1})",
                                                "result bad error no such cabinet", "call good {}", "result good ok one\ntwo",
                                                "usage 7 2 0", "text Done."}));
  ASSERT_EQ(t.conversation.size(), 4u);
  const Message& results = t.conversation[2];
  EXPECT_EQ(results.role, Role::User);
  // This message was put together by the loop and not received from a provider, so it has no raw
  // form.
  EXPECT_FALSE(results.raw);
  ASSERT_EQ(results.parts.size(), 2u);
  const auto* first = results.parts[0].as<Part::Result>();
  const auto* second = results.parts[1].as<Part::Result>();
  EXPECT_EQ(first->id, "a");
  EXPECT_TRUE(first->error);
  EXPECT_EQ(first->content.at(0).as<Part::Text>()->text, "no such cabinet");
  EXPECT_EQ(second->id, "b");
  EXPECT_FALSE(second->error);
  EXPECT_EQ(second->content.size(), 3u);
}

// The flag is set while "two" runs, so that tool still finishes with a normal result. "three" is
// then refused without a call event but gets an error result, and the loop sees the flag before a
// second request: one post, and three messages with all three calls answered.
TEST(Agent, StopDuringAToolLeavesEveryCallAnswered) {
  Turn t;
  t.answer(openai_answer(calls_message({"one", "two", "three"})));
  t.runner = [&](const std::string& name, const json::Value&) -> Result<std::vector<Part>> {
    if (name == "two") t.stop->store(true);
    return std::vector<Part>{Part::Text{name}};
  };
  EXPECT_EQ(t.run().error(), "stopped by the user");
  EXPECT_EQ(t.transport->posts, 1);
  EXPECT_EQ(t.events, (std::vector<std::string>{"usage 7 2 0", "call one {}", "result one ok one", "call two {}",
                                                "result two ok two", "result three error stopped by the user"}));
  ASSERT_EQ(t.conversation.size(), 3u);
  ASSERT_EQ(t.conversation[2].parts.size(), 3u);
  EXPECT_TRUE(t.conversation[2].parts[2].as<Part::Result>()->error);
}

// Each case gives the scripted answers and how the turn must end. The message counts include the
// opening question: being cut off with a call gives 1 + answer + results + second answer = 4,
// while a transport error in the first step leaves 1.
TEST(Agent, EndsOfATurn) {
  struct Case {
    std::string name;
    std::vector<std::string> answers;  // an entry starting with "!" is a transport error
    std::string error;                 // empty: success
    std::size_t messages;              // conversation size after the turn
    int posts;
  };
  const std::vector<Case> cases = {
      {"cut off without calls", {openai_answer(R"({"content":"Half"})", "length")},
       "the answer was cut off by the length limit", 2, 1},
      {"cut off with calls goes on", {openai_answer(calls_message({"a"}), "length"), openai_answer(R"({"content":"ok"})")}, "", 4, 2},
      {"refusal ends before the calls", {openai_answer(R"({"content":"Sorry.","refusal":"unsafe","tool_calls":[{"id":"x","function":{"name":"a"}}]})")},
       "the model declined to answer: unsafe", 2, 1},
      {"transport error appends nothing", {"!HTTP 500: boom"}, "HTTP 500: boom", 1, 1},
      {"reader error appends nothing", {R"({"choices":[]})"}, R"(unexpected reply: {"choices":[]})", 1, 1},
      {"error after a step keeps it", {openai_answer(calls_message({"a"})), "!network: gone"}, "network: gone", 3, 2},
  };
  for (const Case& c : cases) {
    Turn t;
    int ran = 0;
    t.runner = [&](const std::string&, const json::Value&) -> Result<std::vector<Part>> {
      ++ran;
      return std::vector<Part>{};
    };
    for (const std::string& a : c.answers) {
      // The mark is cut off, so the rest is the exact error text the turn must return.
      if (a.starts_with('!')) t.transport->answers.push_back(fail(a.substr(1)));
      else t.answer(a);
    }
    const Status got = t.run();
    EXPECT_EQ(got ? std::string() : got.error(), c.error) << c.name;
    EXPECT_EQ(t.conversation.size(), c.messages) << c.name;
    EXPECT_EQ(t.transport->posts, c.posts) << c.name;
    // The text of a refused answer is reported before the refusal is looked at, but its call is
    // never run.
    if (c.name.starts_with("refusal")) {
      EXPECT_EQ(ran, 0);
      EXPECT_EQ(t.events, (std::vector<std::string>{"usage 7 2 0", "text Sorry."}));
    }
  }
}

// The flag is checked before the request is built, so nothing is posted and only the opening
// question remains.
TEST(Agent, StopBeforeARequestSendsNothing) {
  Turn t;
  t.stop->store(true);
  EXPECT_EQ(t.run().error(), "stopped by the user");
  EXPECT_EQ(t.transport->posts, 0);
  EXPECT_EQ(t.conversation.size(), 1u);
}

// The server answers every request with one more call, so only the step limit can end the turn.
// The request number goes into the call's id, which lets the last result be matched to its
// request.
TEST(Agent, AModelThatAlwaysCallsAToolIsStoppedAfterSixtySteps) {
  MockServer server([](std::size_t n, const httplib::Request&, httplib::Response& res) {
    res.set_content(openai_answer(fmt::format(R"({{"content":null,"tool_calls":[{{"id":"c{}","function":{{"name":"look","arguments":"{{}}"}}}}]}})", n)),
                    "application/json");
  });
  AgentContext context{{"m", "k", server.url("/v1"), std::nullopt, Provider::OpenAI}, "sys", {},
                       std::make_shared<DirectTransport>(new_curl_client(), std::make_shared<CountingClock>()),
                       std::make_shared<std::atomic<bool>>(false)};
  std::vector<Message> conversation = {{Role::User, {Part::Text{"go"}}, std::nullopt}};
  int runs = 0;
  const Status got = agent_run(
      context, conversation,
      [&](const std::string&, const json::Value&) -> Result<std::vector<Part>> {
        ++runs;
        return std::vector<Part>{Part::Text{"nothing yet"}};
      },
      [](AgentEvent) {});
  // The limit is checked at the top of the loop: after 60 full steps the next request is refused,
  // so requests and tool runs are both 60. The conversation then holds 1 + 60 × 2 = 121 messages,
  // and with ids counted from zero the last one is c59.
  EXPECT_EQ(got.error(), "more than 60 steps in one answer — stopped");
  EXPECT_EQ(server.count(), 60u);
  EXPECT_EQ(runs, 60);
  // The 60th answer's tools ran and their results are the last message.
  ASSERT_EQ(conversation.size(), 121u);
  EXPECT_EQ(conversation.back().parts.at(0).as<Part::Result>()->id, "c59");
}

TEST(Agent, ProviderNames) {
  EXPECT_EQ(parse_provider("anthropic"), Provider::Anthropic);
  EXPECT_EQ(parse_provider("openai"), Provider::OpenAI);
  EXPECT_EQ(parse_provider("gemini"), Provider::Gemini);
  // Other letter case, an empty name, a trailing space and a name that is not in the table all
  // give none.
  for (const char* other : {"OpenAI", "", "gemini ", "claude"}) EXPECT_EQ(parse_provider(other), std::nullopt) << other;
}

}  // namespace
}  // namespace velk::assistant
