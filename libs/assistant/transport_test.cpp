/*
 * Drives the provider transports with the real curl client against a mock HTTP server, and checks
 * what they return, what the server received and how long they would have waited. Handlers can
 * choose an answer by the request's number, counted from 0, which scripts a sequence of failures.
 * A counting clock records the waits in seconds in place of sleeping, so retry schedules are
 * compared exactly. The parsing, error-text and address rules are also checked directly from
 * tables.
 */
#include "assistant/transport.h"

#include <gtest/gtest.h>

#include <string>

#include "assistant/http_agent.h"
#include "assistant/testing/mock_server.h"
#include "core/json/json.h"

namespace velk::assistant {
namespace {

using testing::CountingClock;
using testing::MockServer;

// The clock must stay declared before the transport: members are initialised in that order, and
// the transport takes a copy of the clock's pointer, which the tests then read.
struct Fixture {
  std::shared_ptr<CountingClock> clock = std::make_shared<CountingClock>();
  DirectTransport transport{new_curl_client(), clock};
};

// Requests 0 and 1 get 503 and cost waits of 2 and 4 seconds; request 2 succeeds, so three arrive
// in all.
TEST(Transport, RetriesServerErrorsWithDoublingWaits) {
  MockServer server([](std::size_t n, const httplib::Request&, httplib::Response& res) {
    if (n < 2) {
      res.status = 503;
      res.set_content("busy", "text/plain");
    } else {
      res.set_content(R"({"a":1})", "application/json");
    }
  });
  Fixture f;
  auto got = f.transport.post_json({server.url("/x"), {}, json::Object()});
  ASSERT_TRUE(got) << got.error();
  EXPECT_EQ(json::compact_text(*got), R"({"a":1})");
  EXPECT_EQ(f.clock->waits(), (std::vector<long>{2, 4}));
  EXPECT_EQ(server.count(), 3u);
}

// The header asks for 120 seconds and each wait is cut to 60. Four waits separate five requests,
// and the fifth answer supplies the error text.
TEST(Transport, RetryAfterIsCappedAndRetriesRunOut) {
  MockServer server([](std::size_t, const httplib::Request&, httplib::Response& res) {
    res.status = 429;
    res.set_header("Retry-After", "120");
    res.set_content(R"({"error":{"message":"slow down"}})", "application/json");
  });
  Fixture f;
  auto got = f.transport.get_json(server.url("/models"), {});
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), "HTTP 429: slow down");
  EXPECT_EQ(f.clock->waits(), (std::vector<long>{60, 60, 60, 60}));
  EXPECT_EQ(server.count(), 5u);
}

// The fraction and the date are ignored, giving waits of 2 and 4; the usable "0" gives 0 while the
// back-off still moves from 8 to 16, which the fourth answer, without a header, then uses.
TEST(Transport, UnusableRetryAfterFallsBackToTheBackOff) {
  MockServer server([](std::size_t n, const httplib::Request&, httplib::Response& res) {
    if (n == 0) {
      res.status = 500;
      res.set_header("Retry-After", "1.5");
    } else if (n == 1) {
      res.status = 408;
      res.set_header("Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT");
    } else if (n == 2) {
      res.status = 502;
      res.set_header("Retry-After", "0");
    } else {
      res.status = 500;
      res.set_content(R"({"error":"boom"})", "application/json");
    }
  });
  Fixture f;
  auto got = f.transport.get_json(server.url(), {});
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), "HTTP 500: boom");
  // The back-off doubles after every wait, also after one that retry-after set.
  EXPECT_EQ(f.clock->waits(), (std::vector<long>{2, 4, 0, 16}));
}

// The two longest numbers are the largest 64-bit value and one more, so the second overflows. The
// last two cases have a valid digit first and fail on the control or non-ASCII byte after it.
TEST(Transport, ParsesRetryAfter) {
  const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases = {
      {"120", 120},
      {" +7\t", 7},
      {"0", 0},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", std::nullopt},
      {"1.5", std::nullopt},
      {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-3", std::nullopt},
      {"5\x01", std::nullopt},
      {"5\xC3\xA9", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(parse_retry_after(text), want) << text;
}

// The message is looked for in "error", then at the top level, then as "error" itself. An empty
// array or a message that is a number yields no text, so the body is quoted instead.
TEST(Transport, ProviderErrorTexts) {
  const std::string html = "<html>" + std::string(400, 'x') + "</html>";
  const std::vector<std::tuple<long, std::string, std::string>> cases = {
      {401, R"({"error":{"message":"bad key"}})", "check the API key (HTTP 401: bad key)"},
      {401, R"([{"error":{"message":"bad key"}}])", "check the API key (HTTP 401: bad key)"},
      {403, R"({"message":"no access"})", "check the API key (HTTP 403: no access)"},
      {400, R"({"error":{"message":"bad field","type":"x"}})", "HTTP 400: bad field"},
      {404, html, "check the model name (HTTP 404: " + html.substr(0, 300) + ")"},
      {500, R"({"error":"boom"})", "HTTP 500: boom"},
      {409, "[]", "HTTP 409: []"},
      {418, R"({"error":{"message":7}})", R"(HTTP 418: {"error":{"message":7}})"},
  };
  for (const auto& [status, body, want] : cases) EXPECT_EQ(provider_error_text(status, body), want) << body;
  // Characters, not bytes: a quoted Cyrillic body is not cut inside a letter.
  const std::string cyrillic = [] {
    std::string s;
    for (int i = 0; i < 301; ++i) s += "ж";
    return s;
  }();
  // Each letter takes two bytes, so the 301 letters are cut to 300, which is 600 bytes.
  EXPECT_EQ(provider_error_text(502, cyrillic), "HTTP 502: " + cyrillic.substr(0, 600));
}

// One request and no waits show that neither an unreadable 200 nor a plain client error is
// retried. Only the start of the text is compared, because the JSON parser's own message follows
// "reply: ".
TEST(Transport, AnswersThatAreNotAcceptedEndAtOnce) {
  struct Case {
    int status;
    std::string body;
    std::string want;
  };
  const std::vector<Case> cases = {
      {200, "not json", "reply: "},
      {401, R"({"error":{"message":"bad key"}})", "check the API key (HTTP 401: bad key)"},
      {400, R"({"error":{"message":"bad field"}})", "HTTP 400: bad field"},
  };
  for (const Case& c : cases) {
    MockServer server([&](std::size_t, const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.body, "application/json");
    });
    Fixture f;
    auto got = f.transport.post_json({server.url(), {}, json::Object()});
    ASSERT_FALSE(got);
    EXPECT_TRUE(got.error().starts_with(c.want)) << got.error();
    EXPECT_EQ(server.count(), 1u);
    EXPECT_TRUE(f.clock->waits().empty());
  }
}

TEST(Transport, SendsHeadersAndJsonBody) {
  MockServer server([](std::size_t, const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  Fixture f;
  json::Object body;
  body.insert("z", 1);
  body.insert("a", "b");
  ASSERT_TRUE(f.transport.post_json({server.url("/chat"), {{"authorization", "Bearer k"}, {"x-extra", "1"}}, body}));
  const auto req = server.requests().at(0);
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.path, "/chat");
  // The keys arrive sorted although "z" was inserted first.
  EXPECT_EQ(req.body, R"({"a":"b","z":1})");
  EXPECT_EQ(req.headers.find("authorization")->second, "Bearer k");
  EXPECT_EQ(req.headers.find("x-extra")->second, "1");
  // The caller passed no content type; the client adds it to a post.
  EXPECT_EQ(req.headers.find("Content-Type")->second, "application/json");
}

// Following the redirect would reach the handler's second branch and succeed with a count of 2.
// Instead the 302 itself is the final answer, and the authorization header goes to no second
// address.
TEST(Transport, RedirectsAreNotFollowed) {
  MockServer server([](std::size_t, const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/start") res.set_redirect("/elsewhere");
    else res.set_content("{}", "application/json");
  });
  Fixture f;
  auto got = f.transport.post_json({server.url("/start"), {{"authorization", "Bearer secret"}}, json::Object()});
  ASSERT_FALSE(got);
  EXPECT_TRUE(got.error().starts_with("HTTP 302: ")) << got.error();
  EXPECT_EQ(server.count(), 1u);
}

TEST(Transport, BodiesOverTenMebibytesAreRefused) {
  MockServer server([](std::size_t, const httplib::Request&, httplib::Response& res) {
    // The two quotes put the body two bytes over the limit; it is valid JSON, so only its size can
    // make it fail.
    res.set_content("\"" + std::string(max_answer_bytes, 'a') + "\"", "application/json");
  });
  Fixture f;
  auto got = f.transport.get_json(server.url(), {});
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), "network: the answer is larger than 10 MiB");
}

TEST(Transport, BodiesThatAreNotUtf8AreRefused) {
  MockServer server([](std::size_t, const httplib::Request&, httplib::Response& res) {
    // The byte 0xFF occurs nowhere in valid UTF-8, even inside a quoted JSON string.
    res.set_content("\"\xFF\"", "application/json");
  });
  Fixture f;
  auto got = f.transport.get_json(server.url(), {});
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), "network: the answer is not valid UTF-8");
}

TEST(Transport, NoAnswerIsANetworkErrorWithoutRetry) {
  std::string url;
  {
    // The inner block destroys the server before the request is made, leaving an address where
    // nothing answers.
    MockServer gone([](std::size_t, const httplib::Request&, httplib::Response&) {});
    url = gone.url("/x");
  }
  Fixture f;
  auto got = f.transport.get_json(url, {});
  // The failure comes from the client and carries no HTTP status, so the retry loop passes it on
  // without consulting the clock.
  ASSERT_FALSE(got);
  EXPECT_TRUE(got.error().starts_with("network: ")) << got.error();
  EXPECT_TRUE(f.clock->waits().empty());
}

// Plain http passes only for a loopback host. Two refused cases merely begin like one: in the
// first the loopback address is user information before the "@", in the second it is part of a
// longer domain name.
TEST(Transport, KeysTravelOnlyOverHttpsOrToThisComputer) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://api.example.com/v1", true},
      {"http://127.0.0.1:8080/v1", true},
      {"http://127.1.2.3/v1", true},
      {"http://localhost:11434/v1", true},
      {"http://[::1]:8080/v1", true},
      {"http://api.example.com/v1", false},
      {"http://127.0.0.1@api.example.com/v1", false},
      {"http://127.0.0.1.example.com/v1", false},
      {"ftp://127.0.0.1/", false},
      {"not a url", false},
  };
  for (const auto& [url, want] : cases) EXPECT_EQ(address_may_carry_key(url), want) << url;

  Fixture f;
  // The same rule must hold inside the client, so a post that carries a key fails before any
  // exchange.
  auto got = f.transport.post_json({"http://192.0.2.1/v1/chat", {{"authorization", "Bearer secret"}}, json::Object()});
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), "the address “http://192.0.2.1/v1/chat” is refused: use https, or plain http only to this computer");
}

TEST(Transport, StopCancelsARequestInFlight) {
  // Declared before the server, whose handler refers to it, so that it is destroyed after the
  // server.
  std::atomic<bool> release = false;
  MockServer server([&](std::size_t, const httplib::Request&, httplib::Response& res) {
    // Holds the answer back until the test lets it go (bounded, so a fault cannot hang the test).
    for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    res.set_content("{}", "application/json");
  });
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto clock = std::make_shared<CountingClock>();
  StoppableTransport transport(new_curl_client(), clock, stop);
  // Sets the flag only once the server has counted the request; an earlier stop would be caught
  // before sending and leave the cancelling untested.
  std::thread stopper([&] {
    while (server.count() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop->store(true);
  });
  auto got = transport.post_json({server.url(), {}, json::Object()});
  // Joined before the first assertion that can leave the test, since destroying a thread that is
  // still joinable ends the process.
  stopper.join();
  // Lets the handler return now; otherwise it would hold its answer for up to 2000 waits of 5 ms,
  // ten seconds.
  release = true;
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), "stopped by the user");
}

// The flag stays unset, so the parsed reply has to come back from the worker to the waiting
// caller.
TEST(Transport, ChatPostsGiveTheWorkersOutcome) {
  MockServer server([](std::size_t, const httplib::Request&, httplib::Response& res) { res.set_content(R"({"ok":true})", "application/json"); });
  auto stop = std::make_shared<std::atomic<bool>>(false);
  StoppableTransport transport(new_curl_client(), std::make_shared<CountingClock>(), stop);
  auto got = transport.post_json({server.url(), {}, json::Object()});
  ASSERT_TRUE(got) << got.error();
  EXPECT_EQ(json::compact_text(*got), R"({"ok":true})");
}

}  // namespace
}  // namespace velk::assistant
