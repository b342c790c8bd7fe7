// The window's answers, asked through the link's real server and socket as `velk mcp` asks them;
// the test's thread is the interface thread that serves them.
#include "app/link_answers.h"

#include <gtest/gtest.h>

#include <future>

#include "app/command.h"
#include "app/document_files.h"
#include "app/recent_files.h"
#include "app/testing/fake_platform.h"
#include "core/io/project_files/project_file.h"
#include "core/json/testing/json_literal.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/link/link_path.h"
#include "core/link/link_server.h"
#include "core/link/pipe_link.h"
#include "core/link/testing/runtime_folder.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
using test::j;
namespace fs = std::filesystem;

// A window's App behind the link of the test's own runtime folder.
struct LinkedApp {
  // Members are destroyed in reverse order, so the client goes first, then the server, then the
  // app whose channel the server feeds, and the two folders last.
  test::RuntimeFolder runtime;
  test::TestFolder dir;
  test::FakeApp f;
  std::unique_ptr<LinkServer> server;
  std::unique_ptr<PipeLink> client;
  LinkedApp() {
    // The app's settings, the recent files among them, go into the test's own folder.
    f.platform->folder = dir / "config";
    // The server gets only a sender to the app's channel; requests wait there until
    // `serve_link_requests` takes them.
    auto opened = open_link_server(link_name(), f.app.link_requests.sender(), [] {});
    EXPECT_TRUE(opened) << opened.error();
    // A failed EXPECT does not stop the constructor, so the result is tested again before it is
    // dereferenced.
    if (opened) server = std::move(*opened);
    auto connected = link_connect(link_name());
    EXPECT_TRUE(connected) << connected.error();
    if (connected) client = std::move(*connected);
  }
  App& app() { return f.app; }

  // One request over the socket, served by frames of the interface thread until it is answered.
  LinkAnswer call(std::string_view command, const json::Value& params = json::Value(json::Object{})) {
    // `link_request` blocks until the reply comes, so it runs on a second thread while this one
    // serves the channel about every millisecond. Serving has to stay on this thread, which stands
    // for the interface thread. Capturing by reference works because the answer is collected
    // before the function returns.
    auto answer = std::async(std::launch::async, [&] { return link_request(*client, command, params); });
    while (answer.wait_for(1ms) != std::future_status::ready) serve_link_requests(f.app);
    return answer.get();
  }
  // Folds success and refusal into one string, so a single comparison checks both the outcome and
  // its content.
  std::string call_text(std::string_view command, std::string_view params = "{}") {
    const LinkAnswer a = call(command, j(params));
    return a ? "ok " + json::to_compact(*a) : "error " + a.error();
  }
};

TEST(LinkAnswers, WindowInfoAndSaveChooseTheirFileAsTheWindowDoes) {
  LinkedApp l;
  EXPECT_EQ(l.call_text("window.info"), R"(ok {"dirty":false,"editable":true,"name":"New project","path":null})");
  EXPECT_EQ(l.call_text("save"), "error the project has no file yet: give a path or save it in the window (Ctrl+S)");
  // A path that is not a string counts as no path, so the save falls back to the document's own
  // file, and there is none yet.
  EXPECT_EQ(l.call_text("save", R"({"path":7})"),
            "error the project has no file yet: give a path or save it in the window (Ctrl+S)");
  EXPECT_EQ(l.call_text("save", R"({"path":"x.json"})"), "error a project is saved to a .velk file");

  EXPECT_EQ(l.call_text("material.add", R"({"name":"Oak","thickness":18})"), "ok null");
  EXPECT_EQ(l.call_text("window.info"), R"(ok {"dirty":true,"editable":true,"name":"New project","path":null})");
  // The upper-case extension is deliberate: it has to pass as a project file too.
  const std::string target = (l.dir / "A.VELK").string();
  EXPECT_EQ(l.call_text("save", fmt::format(R"({{"path":"{}"}})", target)), fmt::format(R"(ok "{}")", target));
  EXPECT_EQ(test::read_file(target), save_project(*active_project(l.app())).value());
  EXPECT_EQ(load_recent_files(l.dir / "config").at(0), fs::canonical(target));
  // The save changes `dirty` and `path` only; the name stays the project's and does not become the
  // file's.
  EXPECT_EQ(l.call_text("window.info"),
            fmt::format(R"(ok {{"dirty":false,"editable":true,"name":"New project","path":"{}"}})", target));
  // Now the document has its file.
  EXPECT_EQ(l.call_text("material.add", R"({"name":"Ash","thickness":18})"), "ok null");
  // Without a path the save goes to the file remembered from the save before.
  EXPECT_EQ(l.call_text("save"), fmt::format(R"(ok "{}")", target));
  EXPECT_NE(test::read_file(target).find("\"Ash\""), std::string::npos);

  // A file that cannot be written is the save's own error; the document stays changed.
  EXPECT_EQ(l.call_text("material.add", R"({"name":"Elm","thickness":18})"), "ok null");
  // The folder `missing` does not exist, so the name passes the file rules and the writing itself
  // fails.
  const std::string missing = (l.dir / "missing/B.velk").string();
  const std::string failed = l.call_text("save", fmt::format(R"({{"path":"{}"}})", missing));
  // `rfind` with position 0 matches only at the start, so this is a prefix test; the reason after
  // the path is left open.
  EXPECT_EQ(failed.rfind("error " + missing + ": ", 0), 0u) << failed;
  EXPECT_TRUE(active_document(l.app()).changed);
}

// A peer in another folder learns the window's file by its absolute path, and the link's save
// refuses, as the window's own does, a file another program changed since the window read it.
TEST(LinkAnswers, TheLinkNamesTheFileAbsolutelyAndKeepsAChangeMadeOnDisk) {
  LinkedApp l;
  // The current folder belongs to the whole process, so it is put back before the next request.
  // That also proves that `window.info` gives the full path after the folder has changed.
  const fs::path before = fs::current_path();
  fs::current_path(l.dir.path());
  EXPECT_EQ(l.call_text("save", R"({"path":"A.velk"})"), fmt::format(R"(ok "{}")", (l.dir / "A.velk").string()));
  fs::current_path(before);
  EXPECT_EQ(l.call_text("window.info"),
            fmt::format(R"(ok {{"dirty":false,"editable":true,"name":"New project","path":"{}"}})", (l.dir / "A.velk").string()));

  EXPECT_EQ(l.call_text("material.add", R"({"name":"Oak","thickness":18})"), "ok null");
  const std::string by_hand = R"({"format":"velk/2","name":"by hand"})";
  // Written past the window, so the file no longer holds what the window last saved and the next
  // save has to refuse.
  test::make_file(l.dir / "A.velk", by_hand);
  EXPECT_EQ(l.call_text("save"), "error " + (l.dir / "A.velk").string() +
                                     " changed on disk since it was opened: open it again or save under another name");
  EXPECT_EQ(test::read_file(l.dir / "A.velk"), by_hand);
  EXPECT_TRUE(active_document(l.app()).changed);
}

// A linked agent's saves hold to the file a path resolves to: a .velk link to a text file or a
// device is no project file, and a catalogue goes only to a .json file.
TEST(LinkAnswers, SavesOverTheLinkJudgeTheResolvedTarget) {
  LinkedApp l;
  const fs::path victim = l.dir / "victim.txt";
  test::make_file(victim, "keep");
  // The link has the right extension and its target the wrong one, so a check of the name alone
  // would let the save overwrite the text file.
  fs::create_symlink(victim, l.dir / "v.velk");
  fs::create_symlink("/dev/zero", l.dir / "z.velk");
  fs::create_symlink(victim, l.dir / "c.json");
  struct Case {
    std::string command;
    fs::path path;
    std::string want;
  };
  // The third path is an ordinary name that does not exist yet; its refusal must not leave a new
  // file behind.
  const Case cases[] = {
      {"save", l.dir / "v.velk", "error a project is saved to a .velk file"},
      {"save", l.dir / "z.velk", "error a project is saved to a .velk file"},
      {"catalog.save", l.dir / "etc-new.conf", "error a catalogue is saved to a .json file"},
      {"catalog.save", l.dir / "c.json", "error a catalogue is saved to a .json file"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(l.call_text(c.command, fmt::format(R"({{"path":"{}"}})", c.path.string())), c.want) << c.path;
  EXPECT_EQ(test::read_file(victim), "keep");
  EXPECT_FALSE(fs::exists(l.dir / "etc-new.conf"));
  // The counterpart to the refusals: a new file with the right extension is written, so the rule
  // does not block every catalogue.
  EXPECT_EQ(l.call_text("catalog.save", fmt::format(R"({{"path":"{}"}})", (l.dir / "new.json").string())).rfind("ok", 0), 0u);
  EXPECT_TRUE(fs::exists(l.dir / "new.json"));
}

// A script reads the project, works on it and sends back the new text with the reading it started
// from. The replacement goes in only while that reading still equals the window's project.
TEST(LinkAnswers, ReplacingNeedsTheCurrentBaseAndIsOneUndoStep) {
  LinkedApp l;
  const LinkAnswer before = l.call("project.get");
  ASSERT_TRUE(before);
  // The reply equals the saved text parsed again, the same form in which the window later compares
  // a base.
  EXPECT_EQ(json::to_compact(*before), json::to_compact(json::parse(save_project(*active_project(l.app())).value()).value()));
  Project replacement = new_project("Script");
  replacement.materials.push_back({.name = "Oak", .thickness = 18});
  const std::string text = save_project(replacement).value();
  // `project` travels as the text of a project file, while `base` is the JSON value exactly as
  // `project.get` answered it.
  auto replace_params = [&](const json::Value& base) {
    json::Object p;
    p.insert("project", text);
    p.insert("base", base);
    return json::Value(std::move(p));
  };

  // An edit in the window meanwhile: the script's reading is stale.
  ASSERT_TRUE(run_document_command(l.app(), "material.add", j(R"({"name":"Ash","thickness":16})")));
  // A copy of the state with Ash in it, which both the refused replacement and the later undo must
  // leave in place.
  const Project edited = *active_project(l.app());
  LinkAnswer stale = l.call("project.replace", replace_params(*before));
  ASSERT_FALSE(stale);
  EXPECT_EQ(stale.error(),
            "the project in the window changed while the script ran (an edit or another tab) — run the script again");
  EXPECT_EQ(*active_project(l.app()), edited);

  const LinkAnswer current = l.call("project.get");
  ASSERT_TRUE(current);
  // The flag is cleared and an old message planted, so the checks below show that the replacement
  // itself sets the one and removes the other.
  active_document(l.app()).changed = false;
  l.app().window_message = "old";
  const LinkAnswer replaced = l.call("project.replace", replace_params(*current));
  ASSERT_TRUE(replaced) << replaced.error();
  EXPECT_TRUE(replaced->is_null());
  EXPECT_EQ(*active_project(l.app()), replacement);
  EXPECT_TRUE(active_document(l.app()).changed);
  EXPECT_EQ(l.app().window_message, std::nullopt);
  EXPECT_FALSE(l.app().built_parts.error);
  // One undo returns to the edited project, so the whole replacement is a single step and the edit
  // before it survives.
  EXPECT_EQ(l.call_text("undo"), "ok null");
  EXPECT_EQ(*active_project(l.app()), edited);

  struct Case {
    std::string params, error;
  };
  // A project given as an object instead of text counts as missing. The third case has its text
  // but no base, which gets the same answer as a stale one; the base is compared before the text
  // is parsed, so "{}" is never loaded.
  for (const Case& c : {Case{R"({"project":{"format":"velk/2"}})", "the “project” parameter is required"},
                        Case{R"({})", "the “project” parameter is required"},
                        Case{R"({"project":"{}"})",
                             "the project in the window changed while the script ran (an edit or another tab) — run the script again"}}) {
    EXPECT_EQ(l.call_text("project.replace", c.params), "error " + c.error) << c.params;
  }
  json::Object broken;
  broken.insert("project", "{not json");
  // A current base takes the request past the stale check, so the refusal has to come from loading
  // the broken text.
  broken.insert("base", l.call("project.get").value());
  const LinkAnswer refused = l.call("project.replace", json::Value(std::move(broken)));
  ASSERT_FALSE(refused);
  EXPECT_EQ(*active_project(l.app()), edited);
}

TEST(LinkAnswers, CommandsRunOnTheActiveDocumentAndAReadOnlyModelRefusesAllButInfo) {
  LinkedApp l;
  EXPECT_EQ(l.call_text("check").substr(0, 3), "ok ");
  EXPECT_FALSE(active_document(l.app()).changed);  // a reading command
  // The required name is left out, so the command fails and must leave the document unchanged.
  const std::string failed = l.call_text("material.add", R"({"thickness":18})");
  EXPECT_EQ(failed.rfind("error ", 0), 0u);
  // The peer gets the same text that the window shows, because a failed command is answered with
  // `window_message`.
  EXPECT_EQ("error " + l.app().window_message.value_or("(none)"), failed);
  EXPECT_FALSE(active_document(l.app()).changed);

  // A model opened this way has no history, which is what `editable` reports and what the other
  // commands are refused for.
  open_file(l.app(), VELK_BAZIS_TESTDATA "/pawn-white.fr3d");
  EXPECT_EQ(l.call_text("window.info"),
            fmt::format(R"(ok {{"dirty":false,"editable":false,"name":"pawn-white","path":"{}"}})",
                        VELK_BAZIS_TESTDATA "/pawn-white.fr3d"));
  // The history is checked before any command is told apart, so `project.replace` without
  // parameters also gets the read-only answer and not the one about a missing parameter.
  for (const char* command : {"parts", "save", "project.get", "project.replace", "material.add"}) {
    EXPECT_EQ(l.call_text(command), "error the window shows a Bazis model, read-only — press “Make editable”") << command;
  }
}

TEST(LinkAnswers, ARequestPastItsDeadlineIsDroppedUnanswered) {
  test::FakeApp f;
  // Shared with the request, so the test can still look at the channel after the request is gone.
  auto answers = std::make_shared<Channel<LinkAnswer>>();
  // The deadline lies one millisecond in the past, so the request has expired before it is first
  // looked at.
  ASSERT_TRUE(f.app.link_requests.sender()->send(
      WindowRequest{ReplySender(answers), "material.add", j(R"({"name":"Oak","thickness":18})"),
                    std::chrono::steady_clock::now() - 1ms}));
  serve_link_requests(f.app);
  EXPECT_FALSE(answers->try_receive());
  // Closed though nothing was sent, so a caller still waiting on it learns that no answer will
  // come.
  EXPECT_TRUE(answers->is_closed());
  // The command did not run either: an expired request must not edit the project after its caller
  // has given up.
  EXPECT_TRUE(active_project(f.app)->materials.empty());
}

TEST(LinkAnswers, AWindowThatGoesClosesItsChannel) {
  // Declared outside the block so that it outlives the app whose channel it sends to.
  RequestSender sender;
  {
    test::FakeApp f;
    sender = f.app.link_requests.sender();
  }
  // With the app destroyed the request fails instead of waiting for an answer nobody can give.
  EXPECT_FALSE(forward_link_request(sender, {}, "window.info", json::Value(json::Object{})).has_value());
}

}  // namespace
}  // namespace velk
