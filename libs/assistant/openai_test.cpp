/*
 * Checks the OpenAI client at three depths. The request and reply tests call the translation
 * functions directly on fixed values and compare compact JSON text. The model list tests send real
 * HTTP requests to a local mock server through the curl client. The last test runs the whole agent
 * loop against such a server, so that a tool call, its result and the final answer pass through
 * both directions of the translation.
 */
#include "assistant/openai.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "assistant/agent.h"
#include "assistant/http_agent.h"
#include "assistant/testing/mock_server.h"
#include "assistant/tool_lists.h"
#include "core/json/json.h"
#include "core/json/testing/json_literal.h"

namespace velk::assistant {
namespace {

using testing::CountingClock;
using testing::MockServer;
using velk::test::j;

// Opened as binary so that line ends arrive unchanged. A file that cannot be opened gives an empty
// string here, so the failure shows up later, in the caller.
std::string read_testdata(const std::string& name) {
  std::ifstream in(std::string(VELK_TESTDATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The second tool has neither description nor schema, which covers the empty values as well.
std::vector<ToolDef> sample_tools() {
  return {
      {"list_parts", "Lists the parts.", j(R"({"type":"object","properties":{},"additionalProperties":false})")},
      {"render", "", json::Value()},
  };
}

// A fixed conversation: a question with a picture, an answer that calls two tools, their results
// (one failed without text, one only a picture) with a follow-up question, and a two-line answer.
std::vector<Message> sample_conversation() {
  // The first answer carries a raw message that lacks its calls. The request is built from the
  // parts alone, so the calls must appear in the body all the same.
  return {
      {Role::User, {Part::Text{"What is this?"}, Part::Image{"image/png", "iVBORw0K"}}, std::nullopt},
      {Role::Assistant,
       {Part::Call{"call_1", "list_parts", json::Object()},
        Part::Call{"call_2", "render", j(R"({"view":"front","size":[2,3]})")}},
       RawMessage{Provider::OpenAI, j(R"({"role":"assistant"})")}},
      {Role::User,
       {Part::Result{"call_1", "list_parts", {}, true},
        Part::Result{"call_2", "render", {Part::Image{"image/png", "AAAA"}}, false},
        Part::Text{"and now?"}},
       std::nullopt},
      {Role::Assistant, {Part::Text{"First line"}, Part::Text{"second line"}}, std::nullopt},
  };
}

// Pins the address, the key header and the whole body for a conversation that uses every kind of
// part.
TEST(OpenAiRequest, MatchesTheGoldenBody) {
  const ProviderConfig config{"gpt-test", "sk-secret", std::nullopt, std::string("high"), Provider::OpenAI};
  const ProviderRequest req = openai_build_request(config, "You design furniture.", sample_tools(), sample_conversation());
  EXPECT_EQ(req.url, "https://api.openai.com/v1/chat/completions");
  EXPECT_EQ(req.headers, (Headers{{"authorization", "Bearer sk-secret"}}));
  // The exact bytes sent: the golden value written compactly, keys sorted.
  EXPECT_EQ(json::compact_text(req.body), json::compact_text(j(read_testdata("openai_request.json"))));
}

TEST(OpenAiRequest, BaseAddressAndEmptyConversation) {
  // A base of nothing but spaces counts as not configured. In the third case the outer spaces have
  // to go before the slashes: the last character is a space, which would otherwise hide the "///"
  // from the stripping.
  const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
      {std::nullopt, "https://api.openai.com/v1/chat/completions"},
      {"   ", "https://api.openai.com/v1/chat/completions"},
      {" http://127.0.0.1:8080/v1/// ", "http://127.0.0.1:8080/v1/chat/completions"},
      {"http://127.0.0.1:8080/v1", "http://127.0.0.1:8080/v1/chat/completions"},
  };
  for (const auto& [base, url] : cases) {
    const ProviderConfig config{"m", "k", base, std::nullopt, Provider::OpenAI};
    const ProviderRequest req = openai_build_request(config, "", {}, {});
    EXPECT_EQ(req.url, url);
    // An empty system text still makes a message, and having no tools gives an empty array, not a
    // missing field.
    EXPECT_EQ(json::compact_text(req.body), R"({"messages":[{"content":"","role":"system"}],"model":"m","tools":[]})");
  }
}

TEST(OpenAiRequest, ToolResultsAndTextsInOrder) {
  // Two pictures from two results go into one message after both tool messages; the user's own
  // text comes last; a result with text keeps it; an empty assistant text is null.
  const std::vector<Message> conversation = {
      {Role::User,
       {Part::Text{"look"},
        Part::Result{"a", "render", {Part::Text{"front"}, Part::Image{"image/png", "P1"}}, false},
        Part::Result{"b", "render", {Part::Image{"image/jpeg", "P2"}, Part::Text{"x"}, Part::Text{"y"}}, true},
        Part::Call{"ignored", "n", json::Object()}},
       std::nullopt},
      {Role::Assistant, {Part::Text{""}}, std::nullopt},
      {Role::User, {}, std::nullopt},
  };
  const ProviderRequest req = openai_build_request({"m", "k", std::nullopt, std::nullopt, Provider::OpenAI}, "s", {}, conversation);
  const json::Array& messages = req.body.find("messages")->as_array();
  // Six messages: the system text, two tool results, the pictures, the text "look" and the
  // assistant's null. The call inside the user message and the user message without parts add
  // nothing.
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(json::compact_text(messages[1]), R"({"content":"front","role":"tool","tool_call_id":"a"})");
  // The texts "x" and "y" are joined by a line break, the error flag puts the prefix in front, and
  // the picture of the same result is left to the next message.
  EXPECT_EQ(json::compact_text(messages[2]), R"({"content":"Error: x\ny","role":"tool","tool_call_id":"b"})");
  EXPECT_EQ(json::compact_text(messages[3]),
            R"({"content":[{"text":"Pictures returned by the tools above:","type":"text"},)"
            R"({"image_url":{"url":"data:image/png;base64,P1"},"type":"image_url"},)"
            R"({"image_url":{"url":"data:image/jpeg;base64,P2"},"type":"image_url"}],"role":"user"})");
  // "look" was the first part of its message but is sent after the results and their pictures.
  EXPECT_EQ(json::compact_text(messages[4]), R"({"content":[{"text":"look","type":"text"}],"role":"user"})");
  EXPECT_EQ(json::compact_text(messages[5]), R"({"content":null,"role":"assistant"})");
}

TEST(OpenAiReply, ReadsPartsUsageAndRaw) {
  // The four calls go from well formed to badly damaged: good arguments with stray blanks,
  // arguments that are not JSON, no id and no arguments, and an id and arguments of the wrong
  // type. The second choice must be ignored.
  const json::Value answer = j(R"({
    "choices":[{"finish_reason":"length","message":{"role":"assistant","content":"Hi",
      "tool_calls":[
        {"id":"c1","function":{"name":"a","arguments":"{\"x\": 1} "}},
        {"id":"c2","function":{"name":"b","arguments":"{"}},
        {"function":{"name":"c"}},
        {"id":5,"function":{"arguments":7}}]}},
      {"message":{"content":"second choice"}}],
    "usage":{"prompt_tokens":10,"completion_tokens":4,"prompt_tokens_details":{"cached_tokens":3}}})");
  auto reply = openai_read_reply(answer);
  ASSERT_TRUE(reply) << reply.error();
  // One text and four calls; a damaged call is still a part.
  ASSERT_EQ(reply->parts.size(), 5u);
  EXPECT_EQ(reply->parts[0].as<Part::Text>()->text, "Hi");
  // Expected id, name and arguments of each call. The stray blanks vanish in parsing, the lone "{"
  // stays as a JSON string, and absent or numeric arguments become an empty object. The numeric id
  // 5 reads as empty.
  const std::vector<std::tuple<std::string, std::string, std::string>> calls = {
      {"c1", "a", R"({"x":1})"}, {"c2", "b", R"("{")"}, {"", "c", "{}"}, {"", "", "{}"}};
  // The text is part 0, hence the offset of one.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const auto* c = reply->parts[i + 1].as<Part::Call>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, std::get<0>(calls[i]));
    EXPECT_EQ(c->name, std::get<1>(calls[i]));
    EXPECT_EQ(json::compact_text(c->args), std::get<2>(calls[i]));
  }
  // Follows from the finish reason "length" of the first choice.
  EXPECT_TRUE(reply->cut_off);
  EXPECT_FALSE(reply->refusal);
  // In the order input, output, cached.
  EXPECT_EQ(reply->usage, (Usage{10, 4, 3}));
  // The raw message is the complete JSON of the first choice's message, including the fields that
  // were not understood.
  EXPECT_EQ(reply->raw, *answer.find("choices")->as_array()[0].find("message"));
}

TEST(OpenAiReply, RefusalsMissingMessagesAndOddUsage) {
  struct Case {
    std::string answer;
    std::optional<std::string> refusal;
    std::size_t parts;
  };
  // An empty refusal is still a refusal, and an empty content string still makes a part, whereas
  // null content makes none. The refusal text "no" wins over the filter reason. The counts -1, 2.5
  // and "9" are not non-negative whole numbers and read as 0.
  const std::vector<Case> cases = {
      {R"({"choices":[{"message":{"content":"","refusal":""}}]})", "", 1},
      {R"({"choices":[{"finish_reason":"content_filter","message":{"content":null}}]})", "content filter", 0},
      {R"({"choices":[{"finish_reason":"content_filter","message":{"refusal":"no"}}]})", "no", 0},
      {R"({"choices":[{"message":null}],"usage":{"prompt_tokens":-1,"completion_tokens":2.5}})", std::nullopt, 0},
      {R"({"choices":[{"message":{}}],"usage":{"prompt_tokens_details":{"cached_tokens":"9"}}})", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    auto reply = openai_read_reply(j(c.answer));
    ASSERT_TRUE(reply) << c.answer;
    EXPECT_EQ(reply->refusal, c.refusal) << c.answer;
    EXPECT_EQ(reply->parts.size(), c.parts) << c.answer;
    EXPECT_EQ(reply->usage, Usage{}) << c.answer;
    EXPECT_FALSE(reply->cut_off);
  }
  // A null message is kept as it came, so the raw value is null too.
  EXPECT_TRUE(openai_read_reply(j(R"({"choices":[{"message":null}]})"))->raw.is_null());

  // No choice at all, no choices field, and a choice without a message. The samples are written
  // compactly with sorted keys, so that the quoted answer in the error equals them exactly.
  for (const std::string bad : {R"({"choices":[]})", R"({"id":"x"})", R"({"choices":[{"text":"x"}]})"})
    EXPECT_EQ(openai_read_reply(j(bad)).error(), "unexpected reply: " + bad);
  // The answer is 421 characters long and the error quotes its first 300; the words in front of
  // the quotation do not count towards that limit.
  const std::string long_answer = R"({"choices":[],"x":")" + std::string(400, 'y') + "\"}";
  EXPECT_EQ(openai_read_reply(j(long_answer)).error(), "unexpected reply: " + long_answer.substr(0, 300));
}

// The array keeps the tools in the order given, "b_tool" before "a_tool", while the keys inside
// each object come out sorted. A tool without a schema gets null in both forms.
TEST(ToolLists, BothFormsKeepOrderAndFields) {
  const std::vector<ToolDef> tools = {
      {"b_tool", "", j(R"({"type":"object","anyOf":[{"required":["x"]}],"$defs":{}})")},
      {"a_tool", "Second.", json::Value()},
  };
  EXPECT_EQ(json::compact_text(json::Value(openai_tool_list(tools))),
            R"([{"function":{"description":"","name":"b_tool","parameters":{"$defs":{},"anyOf":[{"required":["x"]}],"type":"object"}},"type":"function"},)"
            R"({"function":{"description":"Second.","name":"a_tool","parameters":null},"type":"function"}])");
  EXPECT_EQ(json::compact_text(json::Value(anthropic_tool_list(tools))),
            R"([{"description":"","input_schema":{"$defs":{},"anyOf":[{"required":["x"]}],"type":"object"},"name":"b_tool"},)"
            R"({"description":"Second.","input_schema":null,"name":"a_tool"}])");
  EXPECT_TRUE(openai_tool_list({}).empty());
  EXPECT_TRUE(anthropic_tool_list({}).empty());
}

TEST(OpenAiModels, ListsIdsInServerOrder) {
  // The ids keep the server's order, since sorting and filtering happen later, in list_models. A
  // numeric id and an entry without one are skipped, and a data field that is not an array counts
  // as an empty list.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {R"({"data":[{"id":"gpt-b"},{"id":3},{"name":"x"},{"id":"gpt-a"}]})", {"gpt-b", "gpt-a"}},
      {R"({"object":"list"})", {}},
      {R"({"data":{"id":"x"}})", {}},
  };
  for (const auto& [body, want] : cases) {
    MockServer server([&](std::size_t, const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    // The counting clock takes the place of real waiting, so a retry would not slow the test down.
    DirectTransport transport(new_curl_client(), std::make_shared<CountingClock>());
    // The base ends in "/", yet the recorded path below must hold only a single slash before
    // "models".
    auto ids = openai_list_models({"m", "sk-1", server.url("/v1/"), std::nullopt, Provider::OpenAI}, transport);
    ASSERT_TRUE(ids) << ids.error();
    EXPECT_EQ(*ids, want);
    EXPECT_EQ(server.requests().at(0).path, "/v1/models");
    EXPECT_EQ(server.requests().at(0).headers.find("authorization")->second, "Bearer sk-1");
  }
  MockServer denied([](std::size_t, const httplib::Request&, httplib::Response& res) {
    res.status = 401;
    res.set_content(R"({"error":{"message":"bad key"}})", "application/json");
  });
  DirectTransport transport(new_curl_client(), std::make_shared<CountingClock>());
  // The error joins a hint for the user with the status and the message found in the server's
  // body; the lister passes it on unchanged.
  EXPECT_EQ(openai_list_models({"m", "k", denied.url("/v1"), std::nullopt, Provider::OpenAI}, transport).error(),
            "check the API key (HTTP 401: bad key)");
}

// Follows one full turn: question, tool call, tool result, final answer. It takes two requests,
// and the second must repeat the call and carry its result under the same id.
TEST(OpenAiTurn, ToolCallsRunAndTheirResultsGoBack) {
  // The request number drives the script: the first request is answered with a tool call, later
  // ones with plain text, which ends the turn.
  MockServer server([](std::size_t n, const httplib::Request&, httplib::Response& res) {
    if (n == 0)
      res.set_content(R"({"choices":[{"finish_reason":"tool_calls","message":{"role":"assistant","content":null,
        "tool_calls":[{"id":"call_9","type":"function","function":{"name":"list_parts","arguments":"{\"cabinet\":2}"}}]}}],
        "usage":{"prompt_tokens":5,"completion_tokens":1}})", "application/json");
    else
      res.set_content(R"({"choices":[{"finish_reason":"stop","message":{"role":"assistant","content":"Two shelves."}}]})",
                      "application/json");
  });
  AgentContext context{{"gpt-test", "sk-1", server.url("/v1"), std::nullopt, Provider::OpenAI},
                       "sys",
                       sample_tools(),
                       std::make_shared<DirectTransport>(new_curl_client(), std::make_shared<CountingClock>()),
                       std::make_shared<std::atomic<bool>>(false)};
  std::vector<Message> conversation = {{Role::User, {Part::Text{"How many shelves?"}}, std::nullopt}};
  std::vector<std::string> ran;
  // Stands in for the real tools: it notes each call and returns a fixed two-line text.
  auto runner = [&](const std::string& name, const json::Value& args) -> Result<std::vector<Part>> {
    ran.push_back(name + " " + json::compact_text(args));
    return std::vector<Part>{Part::Text{"shelf 1\nshelf 2"}};
  };
  ASSERT_TRUE(agent_run(context, conversation, runner, [](AgentEvent) {}));
  // The arguments left the server as a string and reach the runner as parsed JSON.
  EXPECT_EQ(ran, (std::vector<std::string>{R"(list_parts {"cabinet":2})"}));
  // The agent appends to the caller's conversation: the question, the answer with the call, the
  // tool result and the final answer.
  ASSERT_EQ(conversation.size(), 4u);
  EXPECT_EQ(conversation[3].parts.at(0).as<Part::Text>()->text, "Two shelves.");
  // Only the second request shows how the call and its result are sent back.
  const json::Value second = j(server.requests().at(1).body);
  const json::Array& messages = second.find("messages")->as_array();
  // The system text, the question, the call and the result.
  ASSERT_EQ(messages.size(), 4u);
  // The arguments are a string again, and the id is the one the server gave out.
  EXPECT_EQ(json::compact_text(messages[2]),
            R"({"content":null,"role":"assistant","tool_calls":[{"function":{"arguments":"{\"cabinet\":2}","name":"list_parts"},"id":"call_9","type":"function"}]})");
  EXPECT_EQ(json::compact_text(messages[3]), R"({"content":"shelf 1\nshelf 2","role":"tool","tool_call_id":"call_9"})");
}

}  // namespace
}  // namespace velk::assistant
