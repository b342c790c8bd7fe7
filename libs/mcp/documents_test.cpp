// `export` and `quote` with a path against a document server on 127.0.0.1: what the server is
// asked for, the files written, the answer, and the failures of the exchange.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "account/stored_login.h"
#include "account/testing/env.h"
#include "account/testing/render_request.h"
#include "account/testing/server.h"
#include "core/bazis/testing/model_fixtures.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_json.h"
#include "core/json/json.h"
#include "core/json/writer.h"
#include "core/link/testing/stand_in_window.h"
#include "core/link/window_requests.h"
#include "core/util/base64.h"
#include "core/util/testing/test_folder.h"
#include "mcp/chat_tools.h"
#include "mcp/session.h"
#include "mcp/testing/tool_calls.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::Reply;
using test::StandInWindow;
using test::TestFolder;
using test::TestServer;
using test::request_with;

// The tool's one text, or its error text, for arguments given as a value.
std::string call_with(McpSession& s, std::string_view tool, const json::Value& arguments) {
  return test::tool_text(mcp_call_tool(s, tool, arguments));
}

// An arguments object from a text with "{dir}" standing for the test folder.
json::Value args(std::string text, const fs::path& dir) {
  for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir.string());
  return json::parse(text).value();
}

// A server answer with these files (name, bytes) and whatever else `rest` adds.
std::string answer(const std::vector<std::pair<std::string, std::string>>& files, const std::string& rest = "") {
  std::string text = R"({"summary":["parts 2","sheets 1"],"files":[)";
  for (std::size_t i = 0; i < files.size(); ++i)
    text += (i ? "," : "") + std::string(R"({"name":")") + files[i].first + R"(","data":")" +
            base64_encode(files[i].second) + "\"}";
  return text + "]" + rest + "}";
}

json::Value project_model(const Project& project) {
  json::Object model;
  model.insert("project", serialize_project_value(project));
  return json::Value(std::move(model));
}

// The document server's world: its address, a configuration folder of the test's own and a
// login with a token in a secret store of the test's own.
struct ServerWorld {
  TestServer server;
  TestFolder config, dir;
  test::ScopedEnv env;
  test::UseFakeStore store;
  explicit ServerWorld(bool logged_in = true) {
    env.set("VELK_SERVER", server.address()).set("XDG_CONFIG_HOME", config.path().string());
    if (logged_in) {
      EXPECT_TRUE(save_login(Login{server.address(), "a@b.uz", "tok"}));
    }
  }
  json::Value last_body() const { return json::parse(server.seen().back().body).value(); }
  // Every file under the test folder, by its path inside it.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
      if (e.is_regular_file()) found[fs::relative(e.path(), dir.path()).string()] = test::read_file(e.path());
    }
    return found;
  }
};

TEST(McpDocuments, ExportSendsTheRequestAndWritesWhatComesBack) {
  struct Case {
    std::string arguments;
    std::string reply;
    std::string sent;  // the request's keys that are not null
    std::map<std::string, std::string> files;
    std::string text;  // the answer, with "{dir}" for the folder
  };
  const Case cases[] = {
      {R"({"kind":"spec_xlsx","path":"{dir}/parts.xlsx","sheet":[2750,1830],"kerf":3.5,"trim":"10"})",
       answer({{"", "XLSX"}}), R"("what":"spec_xlsx","sheet":[2750.0,1830.0],"kerf":3.5,"stem":"parts")",
       {{"parts.xlsx", "XLSX"}}, "parts 2\nsheets 1\nSaved: {dir}/parts.xlsx"},
      // A sheet of one number is no sheet; the cutting cards go by the server's name.
      {R"({"kind":"cards_html","path":"{dir}/maps.html","sheet":[2750],"trim":12})",
       answer({{"", "<html>"}}, R"(,"warnings":["no edge banding",""])"),
       R"("what":"cut_html","trim":12.0,"stem":"maps")", {{"maps.html", "<html>"}},
       "parts 2\nsheets 1\nno edge banding\n\nSaved: {dir}/maps.html"},
      {R"({"kind":"pricelist_xlsx","path":"{dir}/prices.xlsx","collection":"Oak"})", answer({{"", "P"}}),
       R"("what":"pricelist_xlsx","stem":"prices","collection":"Oak")", {{"prices.xlsx", "P"}},
       "parts 2\nsheets 1\nSaved: {dir}/prices.xlsx"},
      // A nameless file goes to the path, a named one beside it.
      {R"({"kind":"obj","path":"{dir}/k.obj"})", answer({{"", "v 0 0 0"}, {"k.mtl", "newmtl"}}),
       R"("what":"obj","stem":"k")", {{"k.obj", "v 0 0 0"}, {"k.mtl", "newmtl"}},
       "parts 2\nsheets 1\nSaved: {dir}/k.obj"},
      // Named files only: the path is a folder.
      {R"({"kind":"dxf","path":"{dir}/cnc"})", R"({"summary":[],"files":[{"name":"1.dxf","data":"QQ=="},{"name":"2.dxf","data":"Qg=="}]})",
       R"("what":"dxf","stem":"cnc")", {{"cnc/1.dxf", "A"}, {"cnc/2.dxf", "B"}}, "Saved: {dir}/cnc"},
  };
  const Project project = new_project("K");
  for (const Case& c : cases) {
    ServerWorld world;
    McpSession s = new_session();
    set_session_project(s, project, std::nullopt);
    world.server.reply(Reply{200, c.reply});
    std::string text = c.text;
    text.replace(text.find("{dir}"), 5, world.dir.path().string());
    EXPECT_EQ(call_with(s, "export", args(c.arguments, world.dir.path())), text) << c.arguments;
    ASSERT_EQ(world.server.seen().size(), 1u) << c.arguments;
    EXPECT_EQ(world.server.seen()[0].path, "/api/render");
    EXPECT_EQ(world.server.seen()[0].header("authorization"), "Bearer tok");
    const json::Value body = world.last_body();
    EXPECT_EQ(*body.find("request"), request_with(c.sent)) << c.arguments;
    EXPECT_EQ(*body.find("model"), project_model(project)) << c.arguments;
    EXPECT_EQ(*body.find("lang"), json::Value("en"));
    EXPECT_EQ(world.files(), c.files) << c.arguments;
  }
}

// A named file of the answer never replaces the session's own project file.
TEST(McpDocuments, AnAnswerNeverReplacesTheSessionsFile) {
  ServerWorld world;
  McpSession s = new_session();
  const std::string own = (world.dir / "p.velk").string();
  test::make_file(own, "mine");
  set_session_project(s, new_project("K"), own);
  world.server.reply(Reply{200, answer({{"", "a;b"}, {"p.velk", "{}"}})});
  EXPECT_EQ(call_with(s, "export", args(R"({"kind":"spec_csv","path":"{dir}/out.csv"})", world.dir.path())),
            "error: the server sent a bad file name “p.velk”");
  EXPECT_EQ(test::read_file(own), "mine");
  // Nor does the document itself, asked for at the session's file.
  for (const char* tool : {"export", "quote"}) {
    world.server.reply(Reply{200, answer({{"", "a;b"}})});
    EXPECT_EQ(call_with(s, tool, args(R"({"kind":"spec_csv","path":"{dir}/p.velk"})", world.dir.path())),
              "error: the document would replace “" + own + "”, which was sent to make it: choose another file")
        << tool;
    EXPECT_EQ(test::read_file(own), "mine") << tool;
  }
}

// An export to a pipe nobody reads fails at once instead of holding the session.
TEST(McpDocuments, AnExportToAPipeAnswersAtOnce) {
  ServerWorld world;
  McpSession s = new_session();
  set_session_project(s, new_project("K"), std::nullopt);
  ASSERT_EQ(::mkfifo((world.dir / "f.csv").c_str(), 0600), 0);
  world.server.reply(Reply{200, answer({{"", "a;b"}})});
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(call_with(s, "export", args(R"({"kind":"spec_csv","path":"{dir}/f.csv"})", world.dir.path())),
            "error: " + (world.dir / "f.csv").string() + ": No such device or address");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(McpDocuments, ABazisModelGoesAsItsOwnFileAndAQuoteOfItIsRefused) {
  ServerWorld world;
  const std::string bytes = test::b3d_file(
      {test::document({test::group("Box", {test::panel("Side", 16, test::rect_segs(0, 0, 600, 400), {test::str("Mat", "White")})})})});
  test::make_file(world.dir / "kitchen.b3d", bytes);
  McpSession s = new_session();
  ASSERT_FALSE(call_with(s, "project_open", args(R"({"path":"{dir}/kitchen.b3d"})", world.dir.path())).starts_with("error"));
  world.server.reply(Reply{200, answer({{"", "S"}})});
  EXPECT_EQ(call_with(s, "export", args(R"({"kind":"spec_csv","path":"{dir}/k.csv"})", world.dir.path())),
            "parts 2\nsheets 1\nSaved: " + (world.dir / "k.csv").string());
  json::Object b3d;
  b3d.insert("data", json::Value(base64_encode(bytes)));
  b3d.insert("name", json::Value("kitchen"));
  json::Object model;
  model.insert("b3d", json::Value(std::move(b3d)));
  EXPECT_EQ(*world.last_body().find("model"), json::Value(std::move(model)));

  EXPECT_EQ(call_with(s, "quote", args(R"({"path":"{dir}/q.pdf"})", world.dir.path())),
            "error: a quote needs your own project (.velk): a Bazis model has no prices");
  EXPECT_EQ(world.server.seen().size(), 1u);
}

TEST(McpDocuments, AQuoteWithAPathAsksForTheKindOfItsExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"q.pdf", "quote_pdf"}, {"Q.XLSX", "quote_xlsx"}, {"q.Html", "quote_html"}, {"quote", "quote_pdf"}, {"q.htm", "quote_pdf"}};
  McpSession s = new_session();
  const std::string text = call_with(s, "quote", json::Value(json::Object{}));
  ASSERT_TRUE(text.ends_with("\n")) << text;
  for (const auto& [name, what] : cases) {
    ServerWorld world;
    world.server.reply(Reply{200, answer({{"", "Q"}}, R"(,"warnings":["w"])")});
    const fs::path path = world.dir / name;
    // Only the kind is asked for, and the server's summary and warnings are not shown.
    EXPECT_EQ(call_with(s, "quote", args(R"({"path":"{dir}/)" + name + "\"}", world.dir.path())), text + "Saved: " + path.string());
    EXPECT_EQ(*world.last_body().find("request"), request_with("\"what\":\"" + what + "\"")) << name;
    EXPECT_EQ(*world.last_body().find("model"), project_model(s.history.project)) << name;
    EXPECT_EQ(world.files(), (std::map<std::string, std::string>{{name, "Q"}})) << name;
  }
}

TEST(McpDocuments, FailuresOfTheExchangeFailTheTool) {
  struct Case {
    Reply reply;
    std::string error;
  };
  const Case cases[] = {
      {{500, R"({"error":"unknown collection “Oak”"})"}, "error: unknown collection “Oak”"},
      {{502, "<html>bad gateway</html>"}, "error: server error"},
      {{401, R"({"error":"log in again"})"}, "error: log in again"},
      {{200, R"({"files":[{"name":"","data":"not base64!"}],"summary":[]})"}, "error: the server's answer could not be read"},
      {{200, answer({{"../up.csv", "x"}})}, "error: the server sent a bad file name “../up.csv”"},
  };
  for (const Case& c : cases) {
    for (const char* tool : {"export", "quote"}) {
      ServerWorld world;
      McpSession s = new_session();
      world.server.reply(c.reply);
      EXPECT_EQ(call_with(s, tool, args(R"({"kind":"spec_csv","path":"{dir}/out.csv"})", world.dir.path())), c.error)
          << tool << " " << c.reply.body;
      EXPECT_EQ(world.server.seen().size(), 1u);
      EXPECT_TRUE(world.files().empty()) << tool << " " << c.reply.body;
    }
  }
  // A file the server sends that cannot be written names its path.
  ServerWorld world;
  McpSession s = new_session();
  test::make_file(world.dir / "file", "");
  world.server.reply(Reply{200, answer({{"", "x"}})});
  EXPECT_TRUE(call_with(s, "export", args(R"({"kind":"spec_csv","path":"{dir}/file/out.csv"})", world.dir.path()))
                  .starts_with("error: " + (world.dir / "file" / "out.csv").string() + ": "));
}

TEST(McpDocuments, NoServerOrNoLogin) {
  for (const char* tool : {"export", "quote"}) {
    ServerWorld world;
    world.env.set("VELK_SERVER", "http://127.0.0.1:" + std::to_string(test::closed_port()));
    McpSession s = new_session();
    EXPECT_EQ(call_with(s, tool, args(R"({"kind":"spec_csv","path":"{dir}/out.csv"})", world.dir.path())),
              "error: the server is not reachable: check the internet connection");
    EXPECT_TRUE(world.files().empty());
  }
  // Without a login the request carries no token and the server's refusal is what the agent reads.
  ServerWorld world(false);
  McpSession s = new_session();
  world.server.reply(Reply{401, R"({"error":"not logged in"})"});
  EXPECT_EQ(call_with(s, "export", args(R"({"kind":"spec_csv","path":"{dir}/out.csv"})", world.dir.path())), "error: not logged in");
  EXPECT_EQ(world.server.seen().back().header("authorization"), "Bearer");
}

// The window's assistant exports the window's project into the project's folder, and no further.
TEST(McpDocuments, TheChatExportsTheWindowsProjectBesideItsFile) {
  ServerWorld world;
  Project project = new_project("Kitchen");
  StandInWindow window(project, (world.dir / "k.velk").string());
  McpSession s = new_linked_session(std::make_unique<InProcessLink>(window.sender(), window.redraw()));
  world.server.reply(Reply{200, answer({{"", "CSV"}})});
  ToolResult r = chat_call_tool(s, "export", json::parse(R"({"kind":"spec_csv","path":"parts.csv"})").value());
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->front().find("text")->as_string(), "parts 2\nsheets 1\nSaved: " + (world.dir / "parts.csv").string());
  EXPECT_EQ(*world.last_body().find("model"), project_model(project));
  EXPECT_EQ(world.files(), (std::map<std::string, std::string>{{"parts.csv", "CSV"}}));

  r = chat_call_tool(s, "export", args(R"({"kind":"spec_csv","path":"{dir}/../x.csv"})", world.dir.path()));
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with("files only go into these folders: ")) << r.error();
  EXPECT_EQ(world.server.seen().size(), 1u);
}

}  // namespace
}  // namespace velk
