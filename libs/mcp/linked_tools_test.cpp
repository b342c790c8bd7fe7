// The tools while a session holds a window link, and the window's own chat runner, against a
// stand-in window.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "core/json/testing/json_literal.h"
#include "core/i18n/language.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/link/link_path.h"
#include "core/link/link_server.h"
#include "core/link/testing/stand_in_window.h"
#include "core/link/testing/runtime_folder.h"
#include "core/parts/expand/load_project.h"
#include "core/util/testing/test_folder.h"
#include "mcp/chat_tools.h"
#include "mcp/session.h"
#include "mcp/testing/tool_calls.h"

namespace velk {
namespace {

using test::StandInWindow;
using test::TestFolder;

using test::call;
using test::j;
using test::tool_text;

// Calls through chat_call_tool, so the ChatTools tests meet its path checks and its own answer to
// a closed window, which differ from what `call` gives.
std::string chat(McpSession& s, std::string_view tool, std::string_view arguments = "{}") {
  return tool_text(chat_call_tool(s, tool, j(arguments)));
}

// Built with the JSON writer, so a path is quoted and escaped properly. The same compact text
// follows the command name in served(), which lets the tests compare against it directly.
std::string path_args(const std::filesystem::path& path) {
  return json::to_compact(json::Value(json::Object::from_unsorted({{"path", json::Value(path.string())}})));
}

// Sets the link alone, without window_connect, so the window has served nothing before the test's
// first call.
McpSession linked(const StandInWindow& window) {
  McpSession s = new_session();
  s.link = std::make_unique<InProcessLink>(window.sender(), window.redraw());
  return s;
}

const std::string add_ldsp = R"({"command":"material.add","params":{"name":"LDSP","thickness":16}})";
// The project brings the part “Side” and the material “B16”, which tell the window's project from
// the session's own.
Project one_panel() { return *load_project(test::read_file(VELK_TESTDATA "/one_panel.velk")); }

TEST(LinkedTools, CommandsAndSavesGoToTheWindowAndOpeningIsRefused) {
  TestFolder dir;
  StandInWindow window;
  McpSession s = linked(window);
  EXPECT_EQ(call(s, "command", add_ldsp), "ok");
  EXPECT_EQ(window.project().materials.back().name, "LDSP");
  // A linked command is sent on and not run a second time on the session's own project.
  EXPECT_TRUE(s.history.project.materials.empty());
  // This call and the next are refused before the link is used, so neither appears in served()
  // below.
  EXPECT_EQ(call(s, "command", R"({"params":{}})"), "error: the “command” parameter is required");
  EXPECT_EQ(call(s, "project_open", R"({"path":"a.velk"})"),
            "error: connected to the window: window_disconnect first (or open the file in the window)");
  // A missing path is sent as null, and the window, not the session, answers that there is no
  // file.
  EXPECT_EQ(call(s, "project_save"), "error: the project has no file yet: give a path or save it in the window (Ctrl+S)");
  // A path that is not a string is passed on as it stands; the window treats 5 like no path.
  EXPECT_EQ(call(s, "project_save", R"({"path":5})"), "error: the project has no file yet: give a path or save it in the window (Ctrl+S)");
  EXPECT_EQ(call(s, "project_save", path_args(dir / "w.velk")), "Saved: " + (dir / "w.velk").string());
  EXPECT_NE(test::read_file(dir / "w.velk").find("LDSP"), std::string::npos);
  const std::vector<std::string> want{"material.add {\"name\":\"LDSP\",\"thickness\":16}", "save {\"path\":null}",
                                      "save {\"path\":5}", "save " + path_args(dir / "w.velk")};
  EXPECT_EQ(window.served(), want);
  // Only errors that start with “window link” drop the link; the refusals above leave it in place.
  ASSERT_TRUE(s.link);
}

TEST(LinkedTools, ReadingToolsRunOnAFreshCopyOfTheWindowsProject) {
  StandInWindow window(one_panel());
  McpSession s = new_session();
  // Done before linking, so the session has a material and an undo step of its own that the
  // window's copy must replace.
  call(s, "command", R"({"command":"material.add","params":{"name":"Mine","thickness":18}})");
  s.link = std::make_unique<InProcessLink>(window.sender(), window.redraw());
  const std::string parts = call(s, "parts");
  EXPECT_NE(parts.find("Side"), std::string::npos) << parts;
  // Taking the copy replaces the whole session project: the undo step for “Mine” is gone and “B16”
  // comes first.
  EXPECT_TRUE(s.history.undo.empty());
  EXPECT_EQ(s.history.project.materials.front().name, "B16");
  // An unknown name is not caught early: it falls through to the copy path, so the project is
  // fetched before the tool runner refuses it. That is the second project.get below.
  EXPECT_EQ(call(s, "Parts"), "error: unknown tool “Parts”");
  EXPECT_EQ(window.served(), (std::vector<std::string>{"project.get {}", "project.get {}"}));
}

TEST(LinkedTools, AScriptIsAppliedAsOneReplacementUnlessTheWindowChangedMeanwhile) {
  StandInWindow window;
  McpSession s = linked(window);
  std::string ran = call(s, "run_script", R"({"source":"var p = AddFrontPanel(0, 0, 600, 720, 0);"})");
  ASSERT_FALSE(ran.starts_with("error")) << ran;
  EXPECT_FALSE(window.project().objects.empty());
  // The prefix is 16 characters with its space; what follows is the whole project, before and
  // after the script.
  EXPECT_EQ(window.served().back().substr(0, 16), "project.replace ");

  // Slips an edit in between the session's project.get and its project.replace, so the base sent
  // along no longer matches the window's project.
  window.before_serving([&](const std::string& command) {
    if (command == "project.replace") window.edit("material.add", j(R"({"name":"Edited","thickness":16})"));
  });
  // The edit adds a material and no object, so an unchanged count shows that neither of the
  // script's two panels got in.
  const std::size_t objects = window.project().objects.size();
  ran = call(s, "run_script", R"({"source":"AddFrontPanel(0, 0, 600, 720, 0); AddFrontPanel(0, 0, 600, 720, 0);"})");
  EXPECT_EQ(ran, "error: the project in the window changed while the script ran (an edit or another tab) — run the script again");
  EXPECT_EQ(window.project().objects.size(), objects);
}

TEST(LinkedTools, ABrokenLinkIsDroppedAndTheSessionWorksOnItsCopy) {
  StandInWindow window;
  window.edit("material.add", j(R"({"name":"LDSP","thickness":16})"));
  McpSession s = linked(window);
  // This reading call is what leaves the session a copy holding LDSP, used again after the link
  // breaks.
  EXPECT_FALSE(call(s, "smeta").starts_with("error"));
  window.close();
  // The failed command is not retried on the copy: the caller learns of the switch and must send
  // it again.
  EXPECT_EQ(call(s, "command", add_ldsp),
            "error: window link: the window is closed. Disconnected from the window, working on our own copy of the project "
            "from now on.");
  EXPECT_FALSE(s.link);
  EXPECT_EQ(call(s, "command", R"({"command":"material.add","params":{"name":"Own","thickness":18}})"), "ok");
  // LDSP still comes first, with “Own” added after it, so work goes on from the last copy and not
  // from an empty project.
  EXPECT_EQ(s.history.project.materials.front().name, "LDSP");
}

TEST(LinkedTools, InRussianABrokenLinkIsStillRecognisedAndDropped) {
  set_language("ru");
  StandInWindow window;
  McpSession s = linked(window);
  window.close();
  const std::string closed = call(s, "parts");
  // The language outlives the test, so it is set back before the checks.
  set_language("en");
  // The link's error keeps its English “window link” start until mcp_call_tool has matched it;
  // only then is it translated.
  EXPECT_EQ(closed, "error: связь с окном: окно закрыто. Отключено от окна, дальше работаем со своей копией проекта.");
  EXPECT_FALSE(s.link);
}

TEST(LinkedTools, ConnectingOverTheSocketTakesTheWindowsFileForItsCopies) {
  test::RuntimeFolder runtime;
  TestFolder dir;
  const std::filesystem::path mine = dir / "mine.velk", theirs = dir / "theirs.velk";
  McpSession s = new_session();
  // Gives the session an older file of its own, the one a later save without a path could wrongly
  // overwrite.
  ASSERT_EQ(call(s, "project_save", path_args(mine)), "Saved: " + mine.string());
  const std::string mine_before = test::read_file(mine);

  StandInWindow window(new_project("Kitchen"), theirs.string());
  auto server = open_link_server(link_name(), window.sender(), window.redraw());
  ASSERT_TRUE(server) << server.error();
  EXPECT_EQ(call(s, "window_connect"), "Connected to the window: tab “Kitchen”, file " + theirs.string() + ". Commands go to it.");
  EXPECT_EQ(call(s, "command", add_ldsp), "ok");
  EXPECT_EQ(window.project().materials.back().name, "LDSP");
  // Fetches the copy and ties it to the window's file, which the save after the break depends on.
  EXPECT_FALSE(call(s, "parts").starts_with("error"));
  window.show_bazis_model(true);
  // window_connect is handled by the session even while linked, so connecting again reports the
  // window's new state.
  EXPECT_EQ(call(s, "window_connect"),
            "Connected to the window: tab “Kitchen”, file " + theirs.string() +
                " (a read-only Bazis model — it cannot be changed). Commands go to it.");
  window.close();
  EXPECT_TRUE(call(s, "cut").starts_with("error: window link: the window is closed. Disconnected"));
  // The copy came from the window's file: saving it never goes over the session's own older file.
  EXPECT_EQ(call(s, "project_save"), "Saved: " + theirs.string());
  EXPECT_EQ(test::read_file(mine), mine_before);
  // The link was already dropped by the failed call, yet disconnecting still answers the same way.
  EXPECT_EQ(call(s, "window_disconnect"), "Disconnected from the window.");
}

// HOME for one test.
class Home {
 public:
  // Null means no home at all. USERPROFILE is cleared in both cases, so HOME alone decides.
  explicit Home(const char* value) {
    for (const char* name : {"HOME", "USERPROFILE"})
      if (const char* v = ::getenv(name)) kept_.emplace_back(name, v);
    ::unsetenv("USERPROFILE");
    if (value != nullptr) {
      ::setenv("HOME", value, 1);
    } else {
      ::unsetenv("HOME");
    }
  }
  // HOME is cleared first because a variable that was unset before has no entry in kept_ to
  // restore it.
  ~Home() {
    ::unsetenv("HOME");
    for (const auto& [name, value] : kept_) ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  // Holds copies, since the text getenv returns may not survive a later setenv or unsetenv.
  std::vector<std::pair<std::string, std::string>> kept_;
};

TEST(ChatTools, PathsAreConfinedToTheProjectFolderAndDocuments) {
  TestFolder home, elsewhere;
  Home h(home.path().c_str());
  const std::filesystem::path documents = home / "Documents" / "VELK";
  StandInWindow window;
  McpSession s = new_linked_session(std::make_unique<InProcessLink>(window.sender(), window.redraw()));

  // No path: no window.info, no folder.
  EXPECT_EQ(chat(s, "command", add_ldsp), "ok");
  EXPECT_EQ(chat(s, "command", R"({"command":"undo"})"), "ok");
  EXPECT_FALSE(std::filesystem::exists(documents));
  // Just the two commands: looking up the window's file would have added a third entry.
  EXPECT_EQ(window.served().size(), 2u);

  EXPECT_EQ(chat(s, "project_open", R"({"path":"a.velk"})"), "error: unknown tool “project_open”");
  EXPECT_EQ(chat(s, "export", R"({"kind":"spec_csv","path":"../x.csv"})"),
            "error: files only go into these folders: " + documents.string() + "; “../x.csv” is outside them");
  // Even a refused path creates the folder, which did not exist a moment ago.
  EXPECT_TRUE(std::filesystem::is_directory(documents));
  const std::string outside = (elsewhere / "x.velk").string();
  EXPECT_EQ(chat(s, "project_save", path_args(outside)),
            "error: files only go into these folders: " + documents.string() + "; “" + outside + "” is outside them");
  // A path inside a command's own params is checked too, not just a tool's path argument.
  EXPECT_EQ(chat(s, "command", R"({"command":"panel.add","params":{"path":"/etc/x"}})"),
            "error: files only go into these folders: " + documents.string() + "; “/etc/x” is outside them");
  EXPECT_EQ(chat(s, "project_save", R"({"path":".hidden.velk"})"), "error: a file name may not start with “.”: “.hidden.velk”");

  // A relative path lands in the Documents folder while the project has no file.
  EXPECT_EQ(chat(s, "project_save", R"({"path":"k.velk"})"), "Saved: " + (documents / "k.velk").string());
  // The window receives the full path, already resolved.
  EXPECT_EQ(window.served().back(), "save " + path_args(documents / "k.velk"));
}

TEST(ChatTools, TheProjectFolderCountsButNeverTheHomeFolderItself) {
  TestFolder home, orders;
  Home h(home.path().c_str());
  const std::filesystem::path documents = home / "Documents" / "VELK";
  {
    StandInWindow window(new_project("K"), (orders / "k.velk").string());
    McpSession s = new_linked_session(std::make_unique<InProcessLink>(window.sender(), window.redraw()));
    // With a project file open, a relative path lands beside it, not in Documents.
    EXPECT_EQ(chat(s, "project_save", R"({"path":"copy.velk"})"), "Saved: " + (orders / "copy.velk").string());
  }
  {
    // Here the project lies directly in the home folder, which is therefore not added to the
    // allowed ones.
    StandInWindow window(new_project("K"), (home / "k.velk").string());
    McpSession s = new_linked_session(std::make_unique<InProcessLink>(window.sender(), window.redraw()));
    EXPECT_EQ(chat(s, "project_save", path_args(home / "other.velk")),
              "error: files only go into these folders: " + documents.string() + "; “" + (home / "other.velk").string() +
                  "” is outside them");
    EXPECT_EQ(chat(s, "project_save", R"({"path":"copy.velk"})"), "Saved: " + (documents / "copy.velk").string());
  }
}

TEST(ChatTools, WithoutHomeEveryPathIsRefusedAndAClosedWindowEndsTheTurn) {
  Home h(nullptr);
  StandInWindow window;
  McpSession s = new_linked_session(std::make_unique<InProcessLink>(window.sender(), window.redraw()));
  // With no home and no project file the list of allowed folders is empty, hence the bare “;”.
  EXPECT_EQ(chat(s, "project_save", R"({"path":"k.velk"})"), "error: files only go into these folders: ; “k.velk” is outside them");
  window.close();
  EXPECT_EQ(chat(s, "parts"), "error: window link: the window is closed");
  EXPECT_FALSE(s.link);
  // Unlike a session under `call`, this one does not carry on with its own copy: each later call
  // gets the same error.
  EXPECT_EQ(chat(s, "parts"), "error: window link: the window is closed");
}

}  // namespace
}  // namespace velk
