#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "core/json/testing/json_literal.h"
#include "core/json/text_source.h"
#include "core/link/line_reader.h"
#include "core/link/link_path.h"
#include "core/link/link_server.h"
#include "core/link/pipe_link.h"
#include "core/link/testing/stand_in_window.h"
#include "core/link/testing/runtime_folder.h"
#include "core/link/unix_socket.h"
#include "core/link/wire.h"

namespace velk {
namespace {

using test::RuntimeFolder;
using test::StandInWindow;
using test::j;

// A window serving the link of the test's runtime folder.
struct ServedWindow {
  // Members go in reverse order: the server stops and removes its socket file first, then the
  // window goes, and the folder that held the socket goes last.
  RuntimeFolder runtime;
  StandInWindow window;
  std::unique_ptr<LinkServer> server;
  ServedWindow() {
    auto opened = open_link_server(link_name(), window.sender(), window.redraw());
    // EXPECT, not ASSERT: a fatal assertion returns from its function, which a constructor does
    // not allow. When opening fails, `server` stays null.
    EXPECT_TRUE(opened) << opened.error();
    if (opened) server = std::move(*opened);
  }
};

// A client that writes raw bytes and reads raw answer lines.
struct RawClient {
  UniqueFd fd;
  std::unique_ptr<LineReader> reader;
  explicit RawClient(const std::filesystem::path& path) {
    auto connected = connect_unix_socket(path);
    EXPECT_TRUE(connected) << connected.error().text;
    if (connected) fd = std::move(*connected);
    // Built only after the connection has been moved into `fd`, because the source is given the
    // descriptor as it is at this moment. The client keeps ownership of it through `fd`.
    reader = std::make_unique<LineReader>(socket_source(fd.get()));
  }
  void send(std::string_view bytes) { ASSERT_TRUE(send_all(fd.get(), bytes)); }
  std::string line() {
    std::string l;
    // End, failure and an overlong line all become this text, so a missing answer shows up as a
    // plain mismatch in the comparison.
    return reader->next(l) == LineReader::Got::Line ? l : "(no line)";
  }
};

TEST(LinkServer, AnswersEachLineInOrderAndKeepsTheConnectionAfterABadOne) {
  ServedWindow w;
  RawClient client(w.server->path());
  // Two bad lines of different kinds: "{}" parses as a request with an empty command and is
  // refused by the window, while the empty line already fails in parse_link_request. Both get an
  // error answer, and the connection goes on.
  client.send("{}\n\n");
  const json::Value empty_command = j(client.line());
  ASSERT_TRUE(empty_command.find("error") != nullptr && empty_command.find("error")->is_string());
  EXPECT_EQ(empty_command.as_object().size(), 1u);
  const json::Value empty_line = j(client.line());
  EXPECT_TRUE(empty_line.find("error")->as_string().starts_with("request: ")) << json::to_compact(empty_line);
  // Two requests at once, one ending in "\r\n": two answers, in order.
  client.send("{\"command\":\"window.info\"}\r\n{\"command\":\"material.add\",\"params\":{\"name\":\"LDSP\",\"thickness\":16}}\n");
  EXPECT_EQ(client.line(), R"({"ok":{"dirty":false,"editable":true,"name":"Stand-in","path":null}})");
  EXPECT_EQ(client.line(), R"({"ok":null})");
  EXPECT_EQ(w.window.project().materials.back().name, "LDSP");
  client.send("{\"command\":\"object.remove\",\"params\":null}\n");
  EXPECT_TRUE(j(client.line()).find("error") != nullptr);
  // A missing "params" reaches the window as {}, a null one as null.
  const std::vector<std::string> served = w.window.served();
  // Five lines were sent, but the empty one was answered by the server itself, so the window saw
  // four.
  ASSERT_EQ(served.size(), 4u);
  EXPECT_EQ(served[0], " {}");
  EXPECT_EQ(served[1], "window.info {}");
  EXPECT_EQ(served[3], "object.remove null");
  EXPECT_GT(w.window.redraws(), 0);
}

TEST(LinkServer, AnOverlongLineIsRefusedAndTheConnectionClosed) {
  StandInWindow window;
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  // The limit of 100 bytes replaces the usual one, and no listener is involved. The serving thread
  // owns ends[1] and closes it when the function returns.
  std::thread serving([&] { serve_link_connection(UniqueFd(ends[1]), window.sender(), window.redraw(), 100); });
  UniqueFd client(ends[0]);
  // Both lines go out in one write. The first has 25 bytes and passes; the second has 150 spaces
  // and "{}", 152 bytes, and goes over the limit of 100.
  ASSERT_TRUE(send_all(client.get(), "{\"command\":\"window.info\"}\n" + std::string(150, ' ') + "{}\n"));
  LineReader reader(socket_source(client.get()));
  std::string line;
  ASSERT_EQ(reader.next(line), LineReader::Got::Line);
  EXPECT_TRUE(line.starts_with(R"({"ok":)")) << line;
  ASSERT_EQ(reader.next(line), LineReader::Got::Line);
  // Only the start is compared: the server gives the limit in whole MiB, and 100 >> 20 is 0.
  EXPECT_TRUE(j(line).find("error")->as_string().starts_with("request: the line is longer than ")) << line;
  // End and Failed are both accepted, since a socket closed with input still unread can reach the
  // other side as a reset instead of a plain end.
  EXPECT_NE(reader.next(line), LineReader::Got::Line);
  serving.join();
  EXPECT_EQ(window.served().size(), 1u);
}

// A window whose link closes connections idle for `idle`.
struct ServedWindowWithIdleTime {
  RuntimeFolder runtime;
  StandInWindow window;
  std::unique_ptr<LinkServer> server;
  explicit ServedWindowWithIdleTime(std::chrono::milliseconds idle) {
    auto opened = open_link_server(link_name(), window.sender(), window.redraw(), idle);
    EXPECT_TRUE(opened) << opened.error();
    if (opened) server = std::move(*opened);
  }
};

// The 64 is max_link_connections written out, so this text has to change together with that
// constant.
const std::string busy_answer =
    R"({"error":"the VELK window is busy: it already serves 64 connections, try again later"})";

TEST(LinkServer, ServesAtMostSixtyFourConnectionsAtOnceAndSaysItIsBusy) {
  ServedWindow w;
  const std::string request = "{\"command\":\"window.info\"}\n";
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < max_link_connections; ++i) {
    clients.push_back(std::make_unique<RawClient>(w.server->path()));
    clients.back()->send(request);
    // Waiting for the answer proves that this connection has been accepted and counted before the
    // next one is made. After the loop the count is 64, so the next fetch_add returns 64 and that
    // client is refused.
    ASSERT_TRUE(clients.back()->line().starts_with(R"({"ok":)")) << i;
  }
  // One more is told that the window is busy, and closed.
  RawClient refused(w.server->path());
  (void)send_all(refused.fd.get(), request);
  // The busy answer is sent without reading the request, and the connection may be closed before
  // the request is written. That is why the result of the send above is ignored.
  EXPECT_EQ(refused.line(), busy_answer);
  std::string line;
  EXPECT_NE(refused.reader->next(line), LineReader::Got::Line) << line;
  // A connection that ends makes room for the next.
  clients.front().reset();
  bool served = false;
  // The place becomes free only when the serving thread has noticed the closed socket and lowered
  // the count, which takes a moment. Up to 300 tries with pauses of 10 ms give it about three
  // seconds.
  for (int attempt = 0; attempt < 300 && !served; ++attempt) {
    RawClient next(w.server->path());
    served = send_all(next.fd.get(), request) && next.line().starts_with(R"({"ok":)");
    if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(served);
}

TEST(LinkServer, ConnectionsThatSendNothingAreClosedAfterTheIdleTime) {
  using namespace std::chrono_literals;
  ServedWindowWithIdleTime w(1s);
  const std::string request = "{\"command\":\"window.info\"}\n";
  // Every place held by a client that says nothing, one of them half-way through a line.
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < max_link_connections; ++i) idle.push_back(std::make_unique<RawClient>(w.server->path()));
  // An unfinished line is no request: after these bytes the server waits for the rest, and the
  // same limit ends that wait.
  idle.back()->send("{\"command\":");
  std::this_thread::sleep_for(100ms);
  RawClient early(w.server->path());
  EXPECT_EQ(early.line(), busy_answer);
  // Through the MCP server's link, the window's answer is the same.
  auto link = link_connect(link_name());
  ASSERT_TRUE(link) << link.error();
  // The link hands on the window's own error text, without the "window link" prefix it puts before
  // failures of its own.
  EXPECT_EQ((*link)->call("window.info", j("{}")).error(), json::Value(j(busy_answer)).find("error")->as_string());
  // After the idle time they are closed, and the next client is served.
  std::this_thread::sleep_for(2s);
  for (auto& client : idle) {
    std::string line;
    // A plain End is expected here even for the half-way client: the server had read its bytes, so
    // nothing was left unread at the close.
    EXPECT_EQ(client->reader->next(line), LineReader::Got::End);
  }
  RawClient late(w.server->path());
  late.send(request);
  EXPECT_TRUE(late.line().starts_with(R"({"ok":)"));
  // A client that keeps asking is never idle, however long it stays.
  for (int i = 0; i < 4; ++i) {
    // Each pause is shorter than the limit of 1 s, but the four together last 1.6 s. A limit on
    // the whole life of the connection would fail here; the limit on each wait does not.
    std::this_thread::sleep_for(400ms);
    late.send(request);
    EXPECT_TRUE(late.line().starts_with(R"({"ok":)")) << i;
  }
  // One request before the loop and four in it. The half line and the clients turned away as busy
  // never reached the window.
  EXPECT_EQ(w.window.served().size(), 5u);
}

TEST(LinkServer, AnAnswerTheClientDoesNotTakeEndsTheConnectionAfterTheIdleTime) {
  using namespace std::chrono_literals;
  StandInWindow window;
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  UniqueFd client(ends[0]);
  // The client asks for many answers and reads none of them.
  std::string requests;
  // About 520,000 bytes of requests, each asking for a whole project. Once the unread answers fill
  // the socket's buffers, the server's write blocks, and the wait limit must end it.
  for (int i = 0; i < 20'000; ++i) requests += "{\"command\":\"project.get\"}\n";
  // Needs a thread of its own: when the server is stuck writing, it reads no more, so this send
  // blocks as well.
  std::thread asking([&] { (void)send_all(client.get(), requests); });
  std::atomic<bool> ended = false;
  std::thread serving([&] {
    serve_link_connection(UniqueFd(ends[1]), window.sender(), window.redraw(), max_link_line_bytes, 300ms);
    ended = true;
  });
  // Polls a flag for up to ten seconds instead of joining, so that a server that never gives up
  // fails the test and does not hang it.
  for (int i = 0; i < 500 && !ended; ++i) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(ended);
  // Whatever happened, both threads end now.
  ::shutdown(client.get(), SHUT_RDWR);
  serving.join();
  asking.join();
}

TEST(LinkServer, TheWindowsStartReportsOnStandardError) {
  RuntimeFolder runtime;
  StandInWindow first, second;
  testing::internal::CaptureStderr();
  // This also installs the termination handlers for the whole test process. When `served` goes,
  // its destructor clears the owner, so a later signal ends the process without looking for a
  // socket file.
  const std::unique_ptr<LinkServer> served = start_window_link(link_name(), first.redraw(), first.sender());
  EXPECT_TRUE(served);
  EXPECT_FALSE(start_window_link(link_name(), second.redraw(), second.sender()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[link] waiting for MCP commands: velk-tester.sock\n[link] velk-tester.sock is taken by another VELK window\n");
  auto link = link_connect(link_name());
  ASSERT_TRUE(link) << link.error();
  // The second window's probe was a real connection that ended without a request; the first window
  // must go on serving after it.
  EXPECT_TRUE((*link)->call("window.info", j("{}")));
}

TEST(LinkServer, TheSocketIsPrivateAndASecondWindowFindsTheNameTaken) {
  ServedWindow w;
  struct stat st {};
  ASSERT_EQ(::lstat(w.server->path().c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  // The umask of 077 during bind already keeps group and others out; the chmod after it sets
  // exactly 0600.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(w.server->path(), w.runtime.path() / "velk-tester.sock");
  StandInWindow second;
  auto again = open_link_server(link_name(), second.sender(), second.redraw());
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "[link] velk-tester.sock is taken by another VELK window");
}

TEST(LinkServer, RemovesOnlyAStaleSocketOfItsOwn) {
  RuntimeFolder runtime;
  const std::filesystem::path path = runtime.path() / "velk-tester.sock";
  {
    // A socket left behind by a window that died.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM, 0));
    // Bound but never listening, and closed at the end of the block: the file stays, and a connect
    // to it is refused. ECONNREFUSED is the one probe result after which open_link_server removes
    // a socket.
    ASSERT_EQ(::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  StandInWindow window;
  auto server = open_link_server(link_name(), window.sender(), window.redraw());
  ASSERT_TRUE(server) << server.error();
  // Takes the server's own socket file away, so that a plain file can be made under the same name.
  server->reset();

  // A file that is not a socket is never removed: the window goes without a link.
  test::make_file(path, "keep");
  auto refused = open_link_server(link_name(), window.sender(), window.redraw());
  ASSERT_FALSE(refused);
  // Only the name is compared, because the rest depends on which step refuses and on the system's
  // error text.
  EXPECT_TRUE(refused.error().starts_with("[link] velk-tester.sock")) << refused.error();
  EXPECT_EQ(test::read_file(path), "keep");
}

TEST(PipeLink, CallsTheWindowAndReportsWhenItGoes) {
  ServedWindow w;
  auto link = link_connect(link_name());
  ASSERT_TRUE(link) << link.error();
  EXPECT_EQ((*link)->call("material.add", j(R"({"name":"MDF","thickness":19})")), LinkAnswer(json::Value(nullptr)));
  EXPECT_EQ(w.window.project().materials.back().name, "MDF");
  const LinkAnswer bad = (*link)->call("no.such.command", j("{}"));
  ASSERT_FALSE(bad);
  // The prefix tells the two kinds of failure apart: errors with it come from the link, errors
  // without it from the window.
  EXPECT_FALSE(bad.error().starts_with("window link"));
  // The window closes: the waiting connection ends and so does the link.
  w.window.close();
  // Only the window is closed; the LinkServer still runs. Without an outcome serve_link_connection
  // returns and sends no answer line.
  const LinkAnswer closed = (*link)->call("window.info", j("{}"));
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.error(), "window link: the window is closed");
}

TEST(PipeLink, ALinkTheWindowClosedForBeingIdleConnectsAgainToTheSameWindow) {
  using namespace std::chrono_literals;
  ServedWindowWithIdleTime w(200ms);
  auto link = link_connect(link_name());
  ASSERT_TRUE(link) << link.error();
  EXPECT_TRUE((*link)->call("window.info", j("{}")));
  std::this_thread::sleep_for(500ms);
  // The pause of 500 ms is longer than the limit of 200 ms, so the first connection is gone by
  // now. The caller sees nothing of it: the same link object connects again and the command is
  // run.
  EXPECT_EQ((*link)->call("material.add", j(R"({"name":"MDF","thickness":19})")), LinkAnswer(json::Value(nullptr)));
  EXPECT_EQ(w.window.project().materials.back().name, "MDF");
  // With the window gone as well, the call says so.
  std::this_thread::sleep_for(500ms);
  // The destructor joins the listener and removes the socket file, so connecting again finds
  // nobody.
  w.server.reset();
  const LinkAnswer gone = (*link)->call("window.info", j("{}"));
  ASSERT_FALSE(gone);
  EXPECT_TRUE(gone.error().starts_with("window link: ")) << gone.error();
}

TEST(LinkServer, TheSocketFileGoesWithTheServerButAFileInItsPlaceStays) {
  RuntimeFolder runtime;
  StandInWindow window;
  auto server = open_link_server(link_name(), window.sender(), window.redraw());
  ASSERT_TRUE(server) << server.error();
  // A copy, since path() returns a reference into the server's state and the path is needed after
  // the reset.
  const std::filesystem::path path = (*server)->path();
  ASSERT_TRUE(std::filesystem::exists(path));
  server->reset();
  EXPECT_FALSE(std::filesystem::exists(path));
  // Another window's socket put in the place of this one's is left alone.
  auto replaced = open_link_server(link_name(), window.sender(), window.redraw());
  ASSERT_TRUE(replaced) << replaced.error();
  std::filesystem::remove(path);
  test::make_file(path, "another");
  replaced->reset();
  EXPECT_EQ(test::read_file(path), "another");
}

TEST(PipeLink, WithoutAWindowTheNameAndReasonAreGiven) {
  RuntimeFolder runtime;
  auto link = link_connect(link_name());
  ASSERT_FALSE(link);
  EXPECT_TRUE(link.error().starts_with("the VELK window is not running or not reachable (velk-tester.sock: ")) << link.error();
  // The last separator is at index 8, so the name starts at index 9.
  EXPECT_EQ(channel_name("some/dir/velk-a.sock"), "velk-a.sock");
}

TEST(LinkName, WithoutUsernameTheLoginNameNamesTheLink) {
  RuntimeFolder runtime;
  ::unsetenv("USERNAME");
  ::setenv("USER", "builder", 1);
  EXPECT_EQ(link_name(), "velk-builder.sock");
  ::setenv("USERNAME", "", 1);
  // An empty USERNAME counts as unset, so USER still decides.
  EXPECT_EQ(link_name(), "velk-builder.sock");
  ::unsetenv("USER");
  // link_name uses getpwuid_r with a buffer of its own, so calling it below does not overwrite
  // this entry.
  const passwd* entry = ::getpwuid(::geteuid());
  ASSERT_NE(entry, nullptr) << "the test user has an entry in the password database";
  EXPECT_EQ(link_name(), "velk-" + std::string(entry->pw_name) + ".sock");
}

TEST(InProcessLink, TimesOutBehindADialogAndTheLateRequestIsNeverRun) {
  StandInWindow window;
  InProcessLink link(window.sender(), window.redraw(), std::chrono::milliseconds(50));
  window.block(true);
  const LinkAnswer late = link.call("material.add", j(R"({"name":"Late","thickness":16})"));
  ASSERT_FALSE(late);
  // The wording is fixed: it speaks of a minute although this link waits only 50 ms.
  EXPECT_EQ(late.error(), "the window did not answer within a minute (is a dialog open?)");
  window.block(false);
  InProcessLink patient(window.sender(), window.redraw());
  EXPECT_TRUE(patient.call("window.info", j("{}")));
  // The material.add that timed out must be missing here. Had it stayed queued, it would have run
  // once the window was unblocked, after its caller had been told that it failed.
  EXPECT_EQ(window.served(), std::vector<std::string>{"window.info {}"});
  window.close();
  EXPECT_EQ(patient.call("window.info", j("{}")).error(), "window link: the window is closed");
}

TEST(LineReader, SplitsLinesAcrossReadsAndRefusesOverlongOnes) {
  struct Case {
    std::string input;
    // The most bytes one read hands over, which decides where lines are cut between reads.
    std::size_t chunk;
    std::size_t max_line;
    std::vector<std::string> want;  // lines, then "END", "TOO LONG"
  };
  // The cases cover "\r\n" split between reads, a last line without "\n", empty input, and a long
  // line gathered over several reads. With a limit of 5, "12345" just fits and "123456" is
  // refused; "next" is not expected, as reading stops there.
  const Case cases[] = {
      {"a\nb\r\n\nc", 1, 100, {"a", "b", "", "c", "END"}},
      {"abc\r", 2, 100, {"abc", "END"}},
      {"", 4, 100, {"END"}},
      {"12345\n123456\nnext\n", 3, 5, {"12345", "TOO LONG"}},
      {std::string(20000, 'x') + "\nz\n", 8192, 30000, {std::string(20000, 'x'), "z", "END"}},
  };
  for (const Case& c : cases) {
    std::size_t at = 0;
    LineReader reader([&](char* data, std::size_t size) -> long {
      // At the end of the input this is 0, which the reader takes as the end of the stream.
      const std::size_t n = std::min({size, c.chunk, c.input.size() - at});
      std::memcpy(data, c.input.data() + at, n);
      at += n;
      return static_cast<long>(n);
    }, c.max_line);
    std::vector<std::string> got;
    std::string line;
    // The bound stops a reader that would return lines for ever.
    while (got.size() < 10) {
      const LineReader::Got g = reader.next(line);
      if (g == LineReader::Got::Line) {
        got.push_back(line);
        continue;
      }
      got.push_back(g == LineReader::Got::End ? "END" : g == LineReader::Got::TooLong ? "TOO LONG" : "FAILED");
      break;
    }
    EXPECT_EQ(got, c.want) << c.input.substr(0, 20);
  }
}

TEST(LinkWire, RequestsAndAnswersRoundTrip) {
  EXPECT_EQ(link_request_line("save", j(R"({"path":null})")), "{\"command\":\"save\",\"params\":{\"path\":null}}\n");
  // The line break inside the error is escaped, so the answer remains a single line on the wire.
  EXPECT_EQ(link_answer_line(fail("no\nway")), "{\"error\":\"no\\nway\"}\n");
  EXPECT_EQ(read_link_answer(R"({"ok":[1]})"), LinkAnswer(j("[1]")));
  EXPECT_EQ(read_link_answer(R"({"error":"bad"})"), LinkAnswer(fail("bad")));
  // An "error" that is not a string does not count as an error; the answer reads as a success with
  // null.
  EXPECT_EQ(read_link_answer(R"({"error":5})"), LinkAnswer(json::Value(nullptr)));
  EXPECT_TRUE(read_link_answer("nope").error().starts_with("window link: "));
}

// A request keeps the order in which its caller wrote the params' keys from one end to the other.
TEST(LinkWire, ARequestCarriesTheCallersOrderOfTheParams) {
  // The value and the key order are passed separately. The order travels only as the order of the
  // keys in the text, and parse_link_request reads it back from there into params_order.
  const std::string line = link_request_line("cabinet.add", j(R"({"depth":560,"width":600,"material":"Oak"})"),
                                             {"width", "material", "depth"});
  EXPECT_EQ(line, "{\"command\":\"cabinet.add\",\"params\":{\"width\":600,\"material\":\"Oak\",\"depth\":560}}\n");
  const LinkRequest request = parse_link_request(line).value();
  EXPECT_EQ(request.command, "cabinet.add");
  EXPECT_EQ(request.params, j(R"({"depth":560,"material":"Oak","width":600})"));
  EXPECT_EQ(request.params_order, (json::KeyOrder{"width", "material", "depth"}));
  EXPECT_EQ(parse_link_request(R"({"params":{"b":1,"a":2},"command":"x"})").value().params_order, (json::KeyOrder{"b", "a"}));
  EXPECT_TRUE(parse_link_request(R"({"command":"x"})").value().params_order.empty());
}

// XDG_RUNTIME_DIR counts only when it is a folder of this user that nobody else may enter.
TEST(LinkPath, ARuntimeFolderOthersMayEnterIsNotUsed) {
  test::TestFolder temp, runtime_dir;
  RuntimeFolder runtime;
  const char* old_tmp = ::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards `old_tmp` only
  // tells whether the variable was set.
  const std::string kept = old_tmp ? old_tmp : "";
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtime_dir.path().c_str(), 1);
  ::chmod(runtime_dir.path().c_str(), 0700);
  EXPECT_EQ(link_runtime_folder().value(), runtime_dir.path());
  ::chmod(runtime_dir.path().c_str(), 0777);
  // 0777 & 077 is not 0, so is_private_folder refuses the folder and the one under TMPDIR is made.
  EXPECT_EQ(link_runtime_folder().value(), temp / fmt::format("velk-{}", ::geteuid()));
  ::setenv("XDG_RUNTIME_DIR", (runtime_dir / "missing").c_str(), 1);
  // lstat fails on the missing folder. The fallback folder exists from the call before, so mkdir
  // gives EEXIST, which is accepted because the checks after it pass.
  EXPECT_EQ(link_runtime_folder().value(), temp / fmt::format("velk-{}", ::geteuid()));
  if (old_tmp) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

TEST(LinkPath, TheFallbackFolderIsPrivateAndChecked) {
  test::TestFolder temp;
  RuntimeFolder runtime;
  ::unsetenv("XDG_RUNTIME_DIR");
  const char* old_tmp = ::getenv("TMPDIR");
  const std::string kept = old_tmp ? old_tmp : "";
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  auto folder = link_runtime_folder();
  ASSERT_TRUE(folder) << folder.error();
  EXPECT_EQ(*folder, temp / fmt::format("velk-{}", ::geteuid()));
  struct stat st {};
  ASSERT_EQ(::lstat(folder->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A folder others may enter is not taken, nor a link in its place.
  ::chmod(folder->c_str(), 0755);
  // 0755 & 077 is 055, so the folder is refused. Its mode is not corrected, and there is no
  // further folder to fall back on.
  EXPECT_FALSE(link_runtime_folder());
  std::filesystem::remove(*folder);
  // The link points to a folder that does exist, but lstat looks at the link itself, which is not
  // a directory.
  std::filesystem::create_directory_symlink(temp.path(), *folder);
  EXPECT_FALSE(link_runtime_folder());
  if (old_tmp) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// Forks a child that drops to nobody and runs `body`, whose result is its exit code.
template <class Body>
int as_nobody(int ready_fd, Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The groups go first, because after setuid the process may no longer change them. The child
    // leaves through _exit, so that its copies of the parent's objects are not destroyed; a copied
    // server would otherwise remove the parent's socket file. Code 90 means that the change of
    // user failed.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    ::_exit(body(ready_fd));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, which no caller expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LinkPeers, AnotherUserIsRefusedOnBothEnds) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  ServedWindow w;
  // Opened up only so that the other user reaches the socket: the uid check must refuse it.
  ::chmod(w.runtime.path().c_str(), 0755);
  ::chmod(w.server->path().c_str(), 0666);
  const std::string path = w.server->path();
  const int refused = as_nobody(-1, [&](int) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Connecting succeeds even for a refused user, because the server checks the peer only after
    // accept. Code 91 therefore means that the socket was not reachable, and the test proved
    // nothing.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 91;
    const char request[] = "{\"command\":\"material.add\",\"params\":{\"name\":\"Intruder\",\"thickness\":16}}\n";
    (void)::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    char byte = 0;
    return ::read(fd, &byte, 1) <= 0 ? 0 : 92;  // closed without a byte
  });
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(w.window.served().empty());

  // A socket of our name served by another user: the client does not talk to it.
  test::TestFolder shared;
  ::chmod(shared.path().c_str(), 01777);
  const std::filesystem::path theirs = shared / "velk-tester.sock";
  // The child writes one byte once it is listening, so the parent does not connect too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, theirs.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::umask(0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) ::_exit(91);
    (void)::write(ready[1], "r", 1);
    const int c = ::accept(fd, nullptr, nullptr);
    char byte = 0;
    ::_exit(c >= 0 && ::read(c, &byte, 1) == 0 ? 0 : 92);
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its own writing end, so if the child dies before it listens, this read
  // returns 0 and does not wait for ever.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  auto client = connect_unix_socket(theirs);
  ASSERT_FALSE(client);
  EXPECT_EQ(client.error().text, "the link belongs to another user");
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);  // the other user read nothing
}

}  // namespace
}  // namespace velk
