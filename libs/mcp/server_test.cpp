/*
 * Drives the server loop end to end with text: each test joins its input lines into one string,
 * serve() runs the loop over it, and the output is compared byte for byte or read back with
 * parsed(). Lines of one input share a session, so a later line can show what an earlier one
 * changed, while separate serve() calls must not affect each other. Many cases put a known good
 * request after the line under test, to prove the loop kept going. The language setting lives
 * outside the session, so the test that changes it sets it back.
 */
#include "mcp/server.h"

#include <sstream>

#include <gtest/gtest.h>

#include "core/i18n/language.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk {
namespace {

// The whole output of the loop for the given input.
std::string serve(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  mcp_serve(in, out);
  return out.str();
}

json::Value parsed(const std::string& line) {
  auto v = json::parse(line);
  // EXPECT, not ASSERT: gtest's ASSERT macros work only in functions returning void. A bad line
  // fails the test here and the caller goes on with a default Value.
  EXPECT_TRUE(v) << line;
  return v ? *v : json::Value();
}

TEST(McpLoop, PingIsAnsweredWithOneCompactLine) {
  EXPECT_EQ(serve(R"({"jsonrpc":"2.0","id":"a1","method":"ping"})"
                  "\n"),
            "{\"id\":\"a1\",\"jsonrpc\":\"2.0\",\"result\":{}}\n");
}

TEST(McpLoop, LinesWithoutAReplyAndLinesThatAreNotJson) {
  const std::string ping = R"({"id":9,"method":"ping"})";
  const std::string pong = "{\"id\":9,\"jsonrpc\":\"2.0\",\"result\":{}}\n";
  struct Case {
    std::string line;
    std::string want;  // the reply before the ping's, or empty
  };
  const Case cases[] = {
      {"", ""},
      {" \t ", ""},
      {"\xC2\xA0", ""},                                    // a no-break space is white space too
      {R"({"method":"tools/call","params":{}})", ""},      // a notification
      {R"([{"id":1,"method":"ping"},{"id":2,"method":"ping"}])", ""},
      {"\xC2\xA0" + ping, "-32700"},                        // but the JSON reader does not take it
      {"plain words", "-32700"},
      {"\xFF", "-32700"},                                   // a bad byte is answered and the loop goes on
  };
  for (const Case& c : cases) {
    const std::string out = serve(c.line + "\n" + ping + "\n");
    // The pong at the end proves the loop outlived the line. It also keeps the size subtraction
    // below from wrapping around.
    ASSERT_TRUE(out.ends_with(pong)) << c.line << "\n" << out;
    const std::string before = out.substr(0, out.size() - pong.size());
    if (c.want.empty()) {
      EXPECT_EQ(before, "") << c.line;
    } else {
      const json::Value reply = parsed(before);
      EXPECT_EQ(reply.find("error")->find("code")->as_signed(), -32700) << c.line;
      // No id could be read from such a line, so the reply carries null instead of leaving the key
      // out.
      EXPECT_TRUE(reply.find("id")->is_null());
      EXPECT_FALSE(reply.find("error")->find("message")->as_string().empty());
    }
  }
}

TEST(McpLoop, IdsAreEchoedAndUnknownMethodsNamed) {
  // A null id is still an id and gets a reply; only a missing one makes a notification. Method
  // names are case-sensitive, so "Ping" is unknown, and a missing method is reported as an empty
  // name. The carriage return of the first line must not spoil its JSON.
  const std::string out = serve(
      "{\"id\":7,\"method\":\"ping\"}\r\n"
      "{\"id\":null,\"method\":\"ping\"}\n"
      "{\"id\":{\"k\":1},\"method\":\"Ping\"}\n"
      "{\"id\":1}");  // the last line has no line feed
  EXPECT_EQ(out,
            "{\"id\":7,\"jsonrpc\":\"2.0\",\"result\":{}}\n"
            "{\"id\":null,\"jsonrpc\":\"2.0\",\"result\":{}}\n"
            "{\"error\":{\"code\":-32601,\"message\":\"unknown method Ping\"},\"id\":{\"k\":1},\"jsonrpc\":\"2.0\"}\n"
            "{\"error\":{\"code\":-32601,\"message\":\"unknown method \"},\"id\":1,\"jsonrpc\":\"2.0\"}\n");
}

// A numeric id comes back in the very digits it was sent with, however many; a duplicated or
// escaped key leaves the reader's value.
TEST(McpLoop, NumericIdsComeBackAsSent) {
  struct Case {
    std::string line;
    std::string id;  // as the reply writes it
  };
  // In the third case the id inside params must not be taken for the request's own.
  const Case cases[] = {
      {R"({"id":123456789012345678901234567890,"method":"ping"})", "123456789012345678901234567890"},
      {R"({ "method" : "ping" , "id" : 1.50 })", "1.50"},
      {R"({"params":{"id":5},"id":-0,"method":"ping"})", "-0"},
      {R"({"id":1E2,"method":"ping"})", "1E2"},
      {R"({"id":"x\"y","method":"ping"})", R"("x\"y")"},
      {R"({"id":1,"id":2,"method":"ping"})", ""},
      {R"({"i\u0064":3.0,"method":"ping"})", ""},
  };
  for (const Case& c : cases) {
    const std::string out = serve(c.line + "\n");
    ASSERT_TRUE(out.ends_with("\n")) << c.line;
    const json::Value reply = parsed(out.substr(0, out.size() - 1));
    // Compared as text, because reading the reply back could hide a change of digits: 1.50 and 1.5
    // may be the same number.
    if (!c.id.empty()) EXPECT_EQ(out, "{\"id\":" + c.id + ",\"jsonrpc\":\"2.0\",\"result\":{}}\n") << c.line;
    else EXPECT_EQ(*reply.find("id"), *json::parse(c.line).value().find("id")) << c.line;
  }
  // Error replies keep the digits as well, not only results.
  EXPECT_EQ(serve(R"({"id":123456789012345678901234567890,"method":"nothing"})" "\n"),
            R"({"error":{"code":-32601,"message":"unknown method nothing"},"id":123456789012345678901234567890,"jsonrpc":"2.0"})" "\n");
}

TEST(McpLoop, InitializeAnswersTheVersionAskedForOnlyWhenItIsAText) {
  struct Case {
    std::string params;
    std::string want;
  };
  const Case cases[] = {
      {"", "2025-06-18"},
      {R"(,"params":{"protocolVersion":"1999-01-01"})", "1999-01-01"},
      {R"(,"params":{"protocolVersion":3})", "2025-06-18"},
  };
  for (const Case& c : cases) {
    const json::Value whole = parsed(serve("{\"id\":1,\"method\":\"initialize\"" + c.params + "}\n"));
    // A reference into `whole`, which therefore has to be a named variable that outlives it.
    const json::Value& r = *whole.find("result");
    EXPECT_EQ(r.find("protocolVersion")->as_string(), c.want);
    EXPECT_EQ(json::to_compact(*r.find("serverInfo")), R"({"name":"velk","version":"0.5.0"})");
    EXPECT_EQ(json::to_compact(*r.find("capabilities")), R"({"tools":{}})");
    const std::string& instructions = r.find("instructions")->as_string();
    // Counted in bytes; any edit of the instructions changes this number too.
    EXPECT_EQ(instructions.size(), 5271u);
    EXPECT_TRUE(instructions.starts_with("Kitchen furniture design for a furniture company:"));
    EXPECT_TRUE(instructions.ends_with("anything you assumed."));
  }
}

TEST(McpLoop, ToolCallsWithoutAnIdDoNotRunAndTheSessionLivesAcrossLines) {
  const std::string out = serve(
      R"({"method":"tools/call","params":{"name":"command","arguments":{"command":"material.add","params":{"name":"A","thickness":16}}}})"
      "\n"
      R"({"id":1,"method":"tools/call","params":{"name":"command","arguments":{"command":"material.add","params":{"name":"B","thickness":16}}}})"
      "\n\xFF\n"
      R"({"id":2,"method":"tools/call","params":{"name":"command","arguments":{"command":"project.get"}}})"
      "\n");
  // The tool's JSON travels as a string inside the reply, so its quotes arrive escaped: the search
  // is for \"A\", backslashes included.
  EXPECT_EQ(out.find("\\\"A\\\""), std::string::npos) << out;
  EXPECT_NE(out.find("\\\"B\\\""), std::string::npos) << out;
}

// A call's name and arguments are the last of a key written twice, however the key is written,
// and none where the params are not an object.
TEST(McpLoop, ACallsNameAndArgumentsAreTheLastOfEachKey) {
  const std::string tool = R"("name":"command","arguments":{"command":"material.add","params":{"name":"B","thickness":16}})";
  struct Case {
    std::string params;
    bool added;  // the material "B" is in the project afterwards
  };
  // With "parts" as the last name the parts tool runs and adds nothing; placed first, it is
  // overridden by "command". A "params" nested inside the params has no say.
  const Case cases[] = {
      {"{" + tool + "}", true},
      {R"({"params":{"name":"ping"},)" + tool + "}", true},
      {R"({"name":"parts",)" + tool + "}", true},
      {"{" + tool + R"(,"name":"parts"})", false},
      {"{" + tool + R"(,"arguments":{"command":"project.get"}})", false},
      {R"({"n\u0061me":"command","\u0061rguments":{"command":"material.add","params":{"name":"B","thickness":16}}})", true},
      {"[" + std::string(R"("name","command")") + "]", false},
  };
  // Each case runs three ways: plain, with an earlier "params" that the later one must replace,
  // and with the key written with an escape.
  for (const Case& c : cases)
    for (const std::string& line : {R"({"id":1,"method":"tools/call","params":)" + c.params + "}",
                                    R"({"id":1,"params":{"name":"parts"},"method":"tools/call","params":)" + c.params + "}",
                                    R"({"id":1,"method":"tools/call","p\u0061rams":)" + c.params + "}"}) {
      const std::string out = serve(line + "\n" +
                                    R"({"id":2,"method":"tools/call","params":{"name":"command","arguments":{"command":"project.get"}}})"
                                    "\n");
      EXPECT_EQ(out.find("\\\"B\\\"") != std::string::npos, c.added) << line << "\n" << out;
    }
}

TEST(McpLoop, FailedToolsAreErrorResultsInTheUsersLanguage) {
  set_language("ru");
  const std::string out = serve("{\"id\":1,\"method\":\"tools/call\"}\n"
                                "{\"id\":2,\"method\":\"tools/call\",\"params\":{\"name\":\"render_front\"}}\n"
                                "{\"id\":3,\"method\":\"tools/call\",\"params\":{\"name\":\"Parts\"}}\n");
  // The output is already complete text, so the language can go back before the comparison.
  set_language("en");
  // A failed tool is a normal result with isError set, not a JSON-RPC error. The second call fails
  // because a new session's project has no parts.
  EXPECT_EQ(out,
            "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"content\":[{\"text\":\"неизвестный инструмент «»\",\"type\":"
            "\"text\"}],\"isError\":true}}\n"
            "{\"id\":2,\"jsonrpc\":\"2.0\",\"result\":{\"content\":[{\"text\":\"в проекте нет деталей\",\"type\":"
            "\"text\"}],\"isError\":true}}\n"
            // The tool's name the agent sent stays as sent, though "Parts" is a word the tables translate.
            "{\"id\":3,\"jsonrpc\":\"2.0\",\"result\":{\"content\":[{\"text\":\"неизвестный инструмент «Parts»\","
            "\"type\":\"text\"}],\"isError\":true}}\n");
}

TEST(McpLoop, AFailedWriteEndsTheLoop) {
  std::istringstream in("{\"id\":1,\"method\":\"ping\"}\n{\"id\":2,\"method\":\"ping\"}\n");
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  mcp_serve(in, out);
  // The first request is read and its reply fails to write, so the second line, 25 bytes with its
  // line feed, must still be unread.
  EXPECT_EQ(in.rdbuf()->in_avail(), static_cast<std::streamsize>(std::string("{\"id\":2,\"method\":\"ping\"}\n").size()));
}

}  // namespace
}  // namespace velk
