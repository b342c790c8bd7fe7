/*
 * Runs the request functions against small servers on the loopback address and compares both
 * sides: what the server received and what the caller got back. TestServer records requests and
 * gives out prepared replies, RawHeadCapture shows the request head as raw text, and
 * TricklingServer never finishes its answer in useful time. Further tests cover the address check
 * on its own and the server named by the environment. Tests that switch the language set it back
 * to English, since it is shared by the whole program.
 */
#include "account/api_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>

#include "account/server_address.h"
#include "account/testing/env.h"
#include "account/testing/server.h"
#include "core/i18n/language.h"
#include "core/json/json.h"

namespace velk {
namespace {

using test::Reply;
using test::TestServer;

// Without a second argument the login has an empty token, which means a request with no
// authorization header.
Login login_at(const std::string& server, std::string token = "") { return Login{server, "", std::move(token)}; }

TEST(ApiRequest, AddressTokenAndBodies) {
  TestServer server;
  // Spaces, a tab and two slashes surround the address; the paths compared below show that they
  // are trimmed before the path is added.
  const Login login = login_at("  " + server.address() + "//\t", "");
  ASSERT_TRUE(api_request(login, "POST", "/api/logout", std::nullopt, 5));
  ASSERT_TRUE(api_request(login, "PUT", "/api/projects/3", json::parse(R"({"b":1,"a":[true]})").value(), 5));
  // The body given to this GET must not reach the server, so the expected body below is empty.
  ASSERT_TRUE(api_request(login_at(server.address(), "T k"), "GET", "/api/projects", json::Value("ignored"), 5));
  const auto seen = server.seen();
  // The loop below indexes want by the number of requests seen, so a wrong count has to stop the
  // test here.
  ASSERT_EQ(seen.size(), 3u);
  struct Want {
    std::string method, path, body, authorization, content_type;
  };
  // The PUT body was given as {"b":1,"a":[true]} and arrives with its keys in sorted order.
  // "(missing)" is what the test server reports for a header that was not sent.
  const Want want[] = {
      {"POST", "/api/logout", "{}", "(missing)", "application/json"},  // nobody logged in
      {"PUT", "/api/projects/3", R"({"a":[true],"b":1})", "(missing)", "application/json"},
      {"GET", "/api/projects", "", "Bearer T k", "(missing)"},
  };
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].method, want[i].method);
    EXPECT_EQ(seen[i].path, want[i].path);
    EXPECT_EQ(seen[i].body, want[i].body);
    EXPECT_EQ(seen[i].header("Authorization"), want[i].authorization) << i;
    EXPECT_EQ(seen[i].header("Content-Type"), want[i].content_type) << i;
  }
}

TEST(ApiRequest, AnEmptyTokenSendsNoAuthorization) {
  test::RawHeadCapture raw("null");
  ASSERT_TRUE(api_call(login_at(raw.address() + "/"), "GET", "/api/projects", std::nullopt));
  std::string head = raw.head();
  EXPECT_TRUE(head.starts_with("GET /api/projects HTTP/1.1\r\n")) << head;
  // Header names ignore case, so the whole head is lowered before the search; any spelling of the
  // name would then be found.
  std::ranges::transform(head, head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(head.find("authorization"), std::string::npos) << head;
  // A token of spaces is a token: it is sent as it is.
  test::RawHeadCapture spaces("null");
  ASSERT_TRUE(api_call(login_at(spaces.address(), " "), "GET", "/api/projects", std::nullopt));
  // Two spaces follow "Bearer": the separator and the token itself.
  EXPECT_NE(spaces.head().find("\r\nauthorization: Bearer  \r\n"), std::string::npos);
}

// A listener on 127.0.0.1 that answers with a head and then one byte of the body every 100 ms.
class TricklingServer {
 public:
  // Serves a single client, since accept is called once. The head promises 100000 bytes, which at
  // ten a second would take 10000 seconds, so it is the client's time limit that ends the
  // exchange.
  TricklingServer() {
    fd_ = test::loopback_listener(port_);
    thread_ = std::thread([this] {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n";
      // MSG_NOSIGNAL: the client hanging up may not end the test program.
      bool open = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) > 0;
      while (open && !stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        open = ::send(c, " ", 1, MSG_NOSIGNAL) == 1;
      }
      ::close(c);
    });
  }
  ~TricklingServer() {
    // The flag ends the sending loop at its next turn, and the shutdown wakes a thread still
    // waiting in accept. The socket is closed only after the join, so the thread never uses a
    // descriptor that has been closed.
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  // Started in the constructor's body, when the descriptor and the stop flag it reads are already
  // initialized.
  std::thread thread_;
};

TEST(ApiRequest, AServerThatTricklesItsAnswerEndsAtTheTimeLimit) {
  TricklingServer server;
  const auto start = std::chrono::steady_clock::now();
  // The limit is 1 second; the bound of 5 below leaves room for a slow machine and still catches a
  // client that waits for the full body.
  const auto answer = api_request(login_at(server.address()), "POST", "/api/render", std::nullopt, 1);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(answer, std::unexpected(ApiError{"the server did not finish its answer in time (1 s)", 0}));
  EXPECT_LT(took, std::chrono::seconds(5));
  set_language("ru");
  // The first server has spent its only accept, so the second request needs one of its own.
  TricklingServer again;
  EXPECT_EQ(api_request(login_at(again.address()), "GET", "/api/projects", std::nullopt, 1).error().message,
            "сервер не завершил ответ за отведённое время (1 с)");
  set_language("en");
}

TEST(ApiRequest, AnswersAndErrors) {
  struct Case {
    int status;
    std::string body;
    ApiResult<json::Value> want;
  };
  // Success with an empty or unreadable body gives null, not an error. From 400 up the status is
  // kept, and the text is the server's only when "error" is a string: "bad token" for 401, but
  // "server error" for 403 with the number 5.
  const Case cases[] = {
      {200, R"({"ok":1})", json::parse(R"({"ok":1})").value()},
      {200, "", json::Value()},
      {201, "not json", json::Value()},
      {401, R"({"error":"bad token"})", std::unexpected(ApiError{"bad token", 401})},
      {500, "oops", std::unexpected(ApiError{"server error", 500})},
      {403, R"({"error":5})", std::unexpected(ApiError{"server error", 403})},
      {404, "", std::unexpected(ApiError{"server error", 404})},
  };
  TestServer server;
  for (const Case& c : cases) {
    server.reply(Reply{c.status, c.body});
    EXPECT_EQ(api_call(login_at(server.address()), "GET", "/api/x", std::nullopt), c.want) << c.status << " " << c.body;
  }
}

TEST(ApiRequest, ErrorTextsComeOutInTheCurrentLanguage) {
  TestServer server;
  server.reply(Reply{500, "oops"});
  server.reply(Reply{400, R"({"error":"no home folder"})"});  // one of the program's own texts
  server.reply(Reply{400, R"({"error":"bad token"})"});  // not one of them: as the server wrote it
  set_language("ru");
  // The three replies queued above are used up in order, one for each call.
  const auto a = api_call(login_at(server.address()), "GET", "/", std::nullopt);
  const auto b = api_call(login_at(server.address()), "GET", "/", std::nullopt);
  const auto c = api_call(login_at(server.address()), "GET", "/", std::nullopt);
  // The messages were translated during the calls, so the language can go back before they are
  // compared; a failed expectation then leaves no Russian behind for later tests.
  set_language("en");
  EXPECT_EQ(a.error().message, "ошибка сервера");
  EXPECT_EQ(b.error().message, "нет домашней папки");
  EXPECT_EQ(c.error().message, "bad token");
}

TEST(ApiRequest, NoAnswerIsStatusZero) {
  const ApiError unreachable{"the server is not reachable: check the internet connection", 0};
  // No one listens on this port, so the connection is refused at once and the test does not wait
  // for the timeout.
  const std::string closed = "http://127.0.0.1:" + std::to_string(test::closed_port());
  EXPECT_EQ(api_call(login_at(closed), "POST", "/api/login", std::nullopt), std::unexpected(unreachable));
}

TEST(ApiRequest, RedirectsAreNotFollowed) {
  TestServer server;
  server.reply(Reply{302, R"({"moved":true})", {{"Location", server.address() + "/elsewhere"}}});
  // 302 is below 400, so the redirect's own body comes back as an ordinary value; the single
  // request seen shows that "/elsewhere" was not asked for.
  EXPECT_EQ(api_call(login_at(server.address(), "T"), "GET", "/api/projects", std::nullopt),
            json::parse(R"({"moved":true})").value());
  EXPECT_EQ(server.seen().size(), 1u);
}

TEST(ApiRequest, AddressesThatWouldCarryTheTokenInTheClearAreRefused) {
  struct Case {
    std::string address;
    bool allowed;
  };
  const Case cases[] = {
      {"https://account.velk.example/api", true},
      {"HTTPS://account.velk.example", true},
      {"http://127.0.0.1:8080/api", true},
      {"http://127.200.3.4/", true},
      {"http://[::1]:9000/", true},
      {"http://10.0.0.1/api", false},
      {"http://account.velk.example/api", false},
      {"http://localhost:8080/", true},
      {"http://LocalHost/", true},
      {"http://localhost.example/", false},
      {"http://127.0.0.1@account.velk.example/", false},
      {"http://128.0.0.1/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1:8080", false},
      {"", false},
  };
  // Calls the check directly, so none of these addresses is contacted.
  for (const Case& c : cases) EXPECT_EQ(check_server_address(c.address).has_value(), c.allowed) << c.address;

  TestServer server;  // never reached: the refusal comes before any connection
  const auto refused = api_call(login_at("http://account.velk.example"), "GET", "/api/projects", std::nullopt);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().status, 0);
  EXPECT_EQ(refused.error().message,
            "the server address “http://account.velk.example/api/projects” is refused: the login travels only over "
            "https:// (http:// only to this computer)");
}

TEST(ApiRequest, ATokenThatWouldAddHeadersIsNotSent) {
  TestServer server;
  // Sent as it is, the line break would end the authorization line and make "x-admin: 1" a header
  // of its own.
  const auto sent = api_call(login_at(server.address(), "T\r\nx-admin: 1"), "GET", "/api/projects", std::nullopt);
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.error().message, "the stored login is damaged: log in again");
  EXPECT_TRUE(server.seen().empty());
}

TEST(AccountServer, BuiltInUnlessTheEnvironmentNamesOne) {
  test::ScopedEnv env;
  env.unset("VELK_SERVER");
  EXPECT_EQ(account_server(), "https://account.velk.example");
  env.set("VELK_SERVER", " http://127.0.0.1:1/ ");
  // The value comes back with its spaces; trimming is left to the building of the request address.
  EXPECT_EQ(account_server(), " http://127.0.0.1:1/ ");
  // `VELK_SERVER=` in a shell names no server.
  for (const char* none : {"", " \t"}) {
    env.set("VELK_SERVER", none);
    EXPECT_EQ(account_server(), "https://account.velk.example") << '"' << none << '"';
  }
}

}  // namespace
}  // namespace velk
