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
       "parts 2\nsheets 1\nSaved: {dir}/k.obj, {dir}/k.mtl"},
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
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, world.dir.path().string());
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
            "error: the server sent a bad file name “p.velk” (files written before it: " + (world.dir / "out.csv").string() + ")");
  EXPECT_EQ(test::read_file(own), "mine");
  // Nor does the document itself, asked for at the session's file: a project is no document.
  for (const char* tool : {"export", "quote"}) {
    EXPECT_EQ(call_with(s, tool, args(R"({"kind":"spec_csv","path":"{dir}/p.velk"})", world.dir.path())),
              "error: a document is not saved as a project, a Bazis model, a script or a settings file: choose "
              "another name")
        << tool;
    EXPECT_EQ(test::read_file(own), "mine") << tool;
  }
  EXPECT_EQ(world.server.seen().size(), 1u);
  // A Bazis model's export as a Bazis model is a document of its kind, yet never over the model sent.
  const std::string model = (world.dir / "m.b3d").string();
  test::make_file(model, test::b3d_file({test::document({test::panel("Side", 16, test::rect_segs(0, 0, 600, 400), {})})}));
  const std::string bytes = test::read_file(model);
  ASSERT_FALSE(call_with(s, "project_open", args(R"({"path":"{dir}/m.b3d"})", world.dir.path())).starts_with("error"));
  world.server.reply(Reply{200, answer({{"", "BZ85"}})});
  EXPECT_EQ(call_with(s, "export", args(R"({"kind":"b3d","path":"{dir}/m.b3d"})", world.dir.path())),
            "error: the document would replace “" + model + "”, which was sent to make it: choose another file");
  EXPECT_EQ(test::read_file(model), bytes);
}

// `export` and `quote` judge their path as `project_save` does, by the file it resolves to: never a
// project, a Bazis model, a script or a settings file, nor over a file of another kind than the
// document; a document of its kind is replaced. The files written are listed.
TEST(McpDocuments, APathTakesOnlyADocumentOfItsKind) {
  struct Case {
    std::string tool;
    std::string arguments;
    std::string reply;  // empty: the server is never asked
    std::string text;   // the answer (a quote's: its end), with "{dir}" for the folder
    std::map<std::string, std::string> after;  // the regular files there after
  };
  const std::string no_work_file =
      "error: a document is not saved as a project, a Bazis model, a script or a settings file: choose another name";
  const std::string other_kind =
      "error: {dir}/notes.txt holds another kind of file: a document replaces only a document of its kind";
  const std::map<std::string, std::string> before = {
      {"k.velk", "project"}, {"m.b3d", "BZ85"}, {"run.js", "js"},       {"cloud.json", "{}"}, {"notes.txt", "mine"},
      {"out.csv", "old"},    {"q.pdf", "old"},  {"cnc/1.dxf", "old"}, {"k.obj", "old"},     {"k.mtl", "old"}};
  const auto with = [&](const std::map<std::string, std::string>& changed) {
    std::map<std::string, std::string> all = before;
    for (const auto& [k, v] : changed) all[k] = v;
    return all;
  };
  const Case cases[] = {
      {"export", R"({"kind":"spec_csv","path":"{dir}/k.velk"})", "", no_work_file, before},
      {"export", R"({"kind":"spec_csv","path":"{dir}/m.b3d"})", "", no_work_file, before},
      {"export", R"({"kind":"spec_csv","path":"{dir}/run.js"})", "", no_work_file, before},
      {"export", R"({"kind":"spec_csv","path":"{dir}/cloud.json"})", "", no_work_file, before},
      {"export", R"({"kind":"spec_csv","path":"{dir}/new.VELK"})", "", no_work_file, before},
      // A link is judged by the file it leads to.
      {"export", R"({"kind":"spec_csv","path":"{dir}/link.csv"})", "", no_work_file, before},
      {"export", R"({"kind":"spec_csv","path":"{dir}/notes.txt"})", "", other_kind, before},
      {"export", R"({"kind":"spec_csv","path":"{dir}/cnc"})", "", "error: {dir}/cnc: not a regular file", before},
      {"quote", R"({"path":"{dir}/k.velk"})", "", no_work_file, before},
      {"quote", R"({"path":"{dir}/notes.txt"})", "", other_kind, before},
      // A re-export over the same document replaces it.
      {"export", R"({"kind":"spec_csv","path":"{dir}/out.csv"})", answer({{"", "new"}}),
       "parts 2\nsheets 1\nSaved: {dir}/out.csv", with({{"out.csv", "new"}})},
      {"export", R"({"kind":"b3d","path":"{dir}/m.b3d"})", answer({{"", "BZ85 new"}}),
       "parts 2\nsheets 1\nSaved: {dir}/m.b3d", with({{"m.b3d", "BZ85 new"}})},
      {"export", R"({"kind":"dxf","path":"{dir}/cnc"})", answer({{"1.dxf", "A"}}), "parts 2\nsheets 1\nSaved: {dir}/cnc",
       with({{"cnc/1.dxf", "A"}})},
      {"export", R"({"kind":"obj","path":"{dir}/k.obj"})", answer({{"", "v"}, {"k.mtl", "m"}}),
       "parts 2\nsheets 1\nSaved: {dir}/k.obj, {dir}/k.mtl", with({{"k.obj", "v"}, {"k.mtl", "m"}})},
      {"quote", R"({"path":"{dir}/q.pdf"})", answer({{"", "Q"}}), "\nSaved: {dir}/q.pdf", with({{"q.pdf", "Q"}})},
      // The server's names are held to the same: a file beside the document that is not its own stays.
      {"export", R"({"kind":"spec_csv","path":"{dir}/out.csv"})", answer({{"", "new"}, {"notes.txt", "x"}}),
       "error: the server sent a bad file name “notes.txt” (files written before it: {dir}/out.csv)",
       with({{"out.csv", "new"}})},
      {"export", R"({"kind":"spec_csv","path":"{dir}/out.csv"})", answer({{"", "new"}, {"k.velk", "{}"}}),
       "error: the server sent a bad file name “k.velk” (files written before it: {dir}/out.csv)",
       with({{"out.csv", "new"}})},
  };
  for (const Case& c : cases) {
    ServerWorld world;
    for (const auto& [path, content] : before) {
      fs::create_directories((world.dir / path).parent_path());
      test::make_file(world.dir / path, content);
    }
    fs::create_symlink(world.dir / "k.velk", world.dir / "link.csv");
    McpSession s = new_session();
    set_session_project(s, new_project("K"), std::nullopt);
    if (!c.reply.empty()) world.server.reply(Reply{200, c.reply});
    std::string text = c.text;
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, world.dir.path().string());
    const std::string answer_text = call_with(s, c.tool, args(c.arguments, world.dir.path()));
    const std::string what = c.tool + " " + c.arguments + " " + c.reply;
    if (c.tool == "quote" && !c.reply.empty())
      EXPECT_TRUE(answer_text.ends_with(text)) << what << "\n" << answer_text;
    else
      EXPECT_EQ(answer_text, text) << what;
    EXPECT_EQ(world.server.seen().size(), c.reply.empty() ? 0u : 1u) << what;
    EXPECT_EQ(world.files(), c.after) << what;
    EXPECT_EQ(fs::read_symlink(world.dir / "link.csv"), world.dir / "k.velk") << what;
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
            "error: " + (world.dir / "f.csv").string() + ": not a regular file");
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
  EXPECT_EQ(world.server.seen().back().header("authorization"), "(missing)");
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
