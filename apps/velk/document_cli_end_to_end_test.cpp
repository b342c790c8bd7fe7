// The document commands through the built `velk`, against a document server on 127.0.0.1: the
// request the server received, the files written, the output and the status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "account/testing/env.h"
#include "account/testing/render_request.h"
#include "account/testing/server.h"
#include "core/bazis/testing/model_fixtures.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_json.h"
#include "core/json/json.h"
#include "core/util/base64.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using test::Reply;
using test::TestFolder;
using test::TestServer;
using test::request_with;

// Builds the reply body as text: `files` pairs a name with its raw bytes, and the fixed summary is
// why expected outputs of runs that got a reply start with `parts 0`. For `{{"", "X"}}` the result
// is `{"summary":["parts 0"],"files":[{"name":"","data":"WA=="}]}`. An empty name stands for the
// output itself. `rest` is spliced in after the array, inside the object, so it has to begin with
// a comma.
std::string answer(const std::vector<std::pair<std::string, std::string>>& files, const std::string& rest = "") {
  std::string text = R"({"summary":["parts 0"],"files":[)";
  // Names go in without JSON escaping, so a table may only use names free of quotes and
  // backslashes; contents may be any bytes, since they travel as base64.
  for (std::size_t i = 0; i < files.size(); ++i)
    text += (i ? "," : "") + std::string(R"({"name":")") + files[i].first + R"(","data":")" +
            base64_encode(files[i].second) + "\"}";
  return text + "]" + rest + "}";
}

// What the command sends when the `--offcuts` file does not exist. The request carries the store
// as one JSON string, so the spaces and the final newline count in the comparison.
const std::string empty_store = "{\n  \"format\": \"velk-offcuts/1\",\n  \"offcuts\": []\n}\n";
// Serves both as the store in a reply and as the expected content of `store.json`: the command
// checks that the text loads and then writes it unchanged, not in its own formatting.
const std::string new_store = R"({"format":"velk-offcuts/1","offcuts":[{"material":"Oak","thickness":18.0,"length":900.0,"width":400.0}]})";

// The child's login: an empty configuration folder and no session bus, so no desktop keyring is
// asked and the token is empty.
void isolate(test::ScopedEnv& env, const TestFolder& folder) {
  env.set("XDG_CONFIG_HOME", folder.path().string()).set("HOME", folder.path().string());
  // Unsetting the bus address alone is not enough: a client may still find the session bus through
  // a socket in the runtime folder, so that folder is moved too.
  env.set("XDG_RUNTIME_DIR", folder.path().string()).unset("DBUS_SESSION_BUS_ADDRESS");
}

// One run of the program and what must come of it. The table of refused commands shares the type
// but leaves `reply`, `sent` and `files` empty, and its loop does not read them.
struct DocumentCommandCase {
  std::vector<std::string> args;
  std::string reply;                 // the server's answer (status 200)
  // Written without the outer braces, as `request_with` takes it.
  std::optional<std::string> sent;   // the request's non-null keys; none: no request may arrive
  std::map<std::string, std::string> files;  // written, by path in the folder
  std::string out;
  std::string err;
  // Rows that succeed leave it out; a failed command gives 1.
  int status = 0;
};

// Runs each row in a folder of its own and checks the whole effect: status, both streams, the one
// request sent and the exact set of files left. Rows that end in status 1 still reach the server,
// because what fails there is the content of its reply.
TEST(DocumentCommands, EachCommandWord) {
  // Ends in a newline because a document without an output file is copied byte for byte after the
  // summary line, with nothing added.
  const std::string csv = "a;b\n";
  // The extension of `-o` picks the kind, by exact case: `out.xlsx` gives `spec_xlsx`, while
  // `OUT.XLSX` matches no extension and falls back to `spec_csv`, yet is still written under that
  // name. The stem comes from the output path, so `p.quote.pdf` sends `p.quote`. A sheet may be
  // split by a Latin x, a Cyrillic one or `*`, and `3,5` reads as 3.5. The store is saved before
  // the document, so a reply whose store does not load leaves no document either, though the
  // summary is already printed.
  const DocumentCommandCase cases[] = {
      {{"spec", "p.velk"}, answer({{"", csv}}), R"("what":"spec_csv")", {}, "parts 0\n" + csv, ""},
      {{"spec", "p.velk", "-o", "out.xlsx"}, answer({{"", "X"}}), R"("what":"spec_xlsx","stem":"out")",
       {{"out.xlsx", "X"}}, "parts 0\n→ out.xlsx\n", ""},
      {{"spec", "p.velk", "-o", "OUT.XLSX"}, answer({{"", "X"}}), R"("what":"spec_csv","stem":"OUT")",
       {{"OUT.XLSX", "X"}}, "parts 0\n→ OUT.XLSX\n", ""},
      {{"spec", "p.velk", "-o", "b.xml"}, answer({{"", "<x/>"}}), R"("what":"spec_xml","stem":"b")",
       {{"b.xml", "<x/>"}}, "parts 0\n→ b.xml\n", ""},
      {{"cut", "p.velk", "--sheet", "2800х2070", "--kerf", "3,5", "--trim", "10"}, answer({{"", "<html>"}}),
       R"("what":"cut_html","sheet":[2800.0,2070.0],"kerf":3.5,"trim":10.0,"stem":"p")", {{"p.html", "<html>"}},
       "parts 0\n→ p.html\n", ""},
      {{"cut", "p.velk", "-o", "maps.pdf", "--offcuts", "store.json", "--offcut-usage", "0,3", "--update-offcuts"},
       answer({{"", "%PDF"}}, R"(,"store":)" + json::compact_text(json::Value(new_store))),
       R"("what":"cut_pdf","offcuts":)" + json::compact_text(json::Value(empty_store)) +
           R"(,"offcut_usage":0.3,"stem":"maps")",
       {{"maps.pdf", "%PDF"}, {"store.json", new_store}}, "parts 0\n→ store.json\n→ maps.pdf\n", ""},
      {{"cut", "p.velk", "--offcuts", "store.json", "--update-offcuts"},
       answer({{"", "<html>"}}, R"(,"store":"{\"format\":\"velk-offcuts/1\"}")"),
       R"("what":"cut_html","offcuts":)" + json::compact_text(json::Value(empty_store)) + R"(,"stem":"p")", {},
       "parts 0\n", "error: offcut store: missing field `offcuts` at line 1 column 27\n", 1},
      {{"cut", "p.velk", "--kerf"}, answer({{"", "h"}}), R"("what":"cut_html","stem":"p")", {{"p.html", "h"}},
       "parts 0\n→ p.html\n", ""},
      {{"smeta", "p.velk", "--coef", "1.2"}, answer({{"", csv}}, R"(,"warnings":["w1","w2"])"),
       R"("what":"smeta_csv","coef":1.2)", {}, "parts 0\n" + csv, "  w1\n  w2\n"},
      {{"smeta", "p.velk", "-o", "s.xlsx"}, answer({{"", "S"}}), R"("what":"smeta_xlsx","stem":"s")",
       {{"s.xlsx", "S"}}, "parts 0\n→ s.xlsx\n", ""},
      {{"quote", "p.velk"}, answer({{"", "Q"}}), R"("what":"quote_pdf","stem":"p.quote")", {{"p.quote.pdf", "Q"}},
       "parts 0\n→ p.quote.pdf\n", ""},
      {{"quote", "p.velk", "-o", "q.html"}, answer({{"", "Q"}}), R"("what":"quote_html","stem":"q")",
       {{"q.html", "Q"}}, "parts 0\n→ q.html\n", ""},
      {{"quote", "p.velk", "-o", "q.xlsx"}, answer({{"", "Q"}}), R"("what":"quote_xlsx","stem":"q")",
       {{"q.xlsx", "Q"}}, "parts 0\n→ q.xlsx\n", ""},
      {{"drawings", "p.velk"}, answer({{"", "D"}}), R"("what":"drawings_html","stem":"p.drawings")",
       {{"p.drawings.html", "D"}}, "parts 0\n→ p.drawings.html\n", ""},
      {{"drawings", "p.velk", "-o", "d.pdf"}, answer({{"", "D"}}), R"("what":"drawings_pdf","stem":"d")",
       {{"d.pdf", "D"}}, "parts 0\n→ d.pdf\n", ""},
      {{"labels", "p.velk"}, answer({{"", "L"}}), R"("what":"labels_pdf","stem":"p.labels")",
       {{"p.labels.pdf", "L"}}, "parts 0\n→ p.labels.pdf\n", ""},
      {{"raskroy", "p.velk", "--sheet", "2800*2070"}, answer({{"", "R"}}),
       R"("what":"raskroy_xml","sheet":[2800.0,2070.0],"stem":"p")", {{"p.xml", "R"}}, "parts 0\n→ p.xml\n", ""},
      {{"pricelist", "p.velk", "--collection", "Oak"}, answer({{"", "P"}}),
       R"("what":"pricelist_xlsx","collection":"Oak","stem":"p.prices")", {{"p.prices.xlsx", "P"}},
       "parts 0\n→ p.prices.xlsx\n", ""},
      {{"b3d", "p.velk"}, answer({{"", "BZ85"}}), R"("what":"b3d","stem":"p")", {{"p.b3d", "BZ85"}},
       "parts 0\n→ p.b3d\n", ""},
      {{"obj", "p.velk"}, answer({{"", "v 0 0 0"}, {"p.mtl", "newmtl"}}), R"("what":"obj","stem":"p")",
       {{"p.obj", "v 0 0 0"}, {"p.mtl", "newmtl"}}, "parts 0\n→ p.obj\n→ p.mtl\n", ""},
      {{"dxf", "p.velk", "--layers", "plain"}, answer({{"1.dxf", "A"}, {"2.dxf", "B"}}),
       R"("what":"dxf","layers":"plain","stem":"p")", {{"p.dxf/1.dxf", "A"}, {"p.dxf/2.dxf", "B"}},
       "parts 0\n→ p.dxf\n", ""},
      {{"dxf", "p.velk"}, answer({{"../1.dxf", "A"}}), R"("what":"dxf","stem":"p")", {}, "parts 0\n",
       "error: the server sent a bad file name “../1.dxf”\n", 1},
      // A named file never replaces the model that was sent.
      {{"spec", "p.velk", "-o", "out.csv"}, answer({{"", csv}, {"p.velk", "{}"}}), R"("what":"spec_csv","stem":"out")",
       {{"out.csv", csv}}, "parts 0\n",
       "error: the server sent a bad file name “p.velk” (files written before it: out.csv)\n", 1},
      {{"dxf", "p.velk", "-o", "."}, answer({{"1.dxf", "A"}, {"p.velk", "{}"}}), R"("what":"dxf","stem":".")", {{"1.dxf", "A"}},
       "parts 0\n", "error: the server sent a bad file name “p.velk” (files written before it: ./1.dxf)\n", 1},
  };
  // Shared by all rows, so its list of requests keeps growing; the loop compares against the count
  // taken before each run.
  TestServer server;
  for (const DocumentCommandCase& c : cases) {
    // A new folder for each row, because rows reuse names such as `p.html` and a leftover would
    // spoil the file count below.
    TestFolder folder;
    test::ScopedEnv env;
    // Has to be set before the run, since the child process takes its environment at start.
    env.set("VELK_SERVER", server.address());
    isolate(env, folder);
    // Kept for the whole row: the same object gives the file on disk, the expected model in the
    // request and the final check that the file is unchanged.
    const Project project = new_project("p");
    test::make_file(folder / "p.velk", save_project(project).value());
    const std::size_t before = server.seen().size();
    // Must be in place before the program starts, as the run returns only after the exchange is
    // over.
    server.reply(Reply{200, c.reply});
    const test::Outcome r = test::run_velk(folder.path(), c.args);
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.err, c.err) << what;
    const auto seen = server.seen();
    // Fatal, because without a new request `seen.back()` would be the previous row's, or undefined
    // for the first row. The exact count also catches a request sent twice.
    ASSERT_EQ(seen.size(), before + 1) << what;
    const json::Value body = json::parse(seen.back().body).value();
    // `sent` is dereferenced unchecked, so a row in this table must give it. A `--kerf` without a
    // value is treated as not given: that row expects no `kerf` key.
    EXPECT_EQ(*body.find("request"), request_with(*c.sent)) << what << "\n" << seen.back().body;
    // A project travels as its serialized value under `project`; a `.b3d` model takes another
    // form, checked in its own test further down.
    json::Object model;
    model.insert("project", serialize_project_value(project));
    EXPECT_EQ(*body.find("model"), json::Value(model)) << what;
    EXPECT_EQ(*body.find("lang"), json::Value("en")) << what;
    EXPECT_EQ(seen.back().path, "/api/render");
    for (const auto& [path, content] : c.files) EXPECT_EQ(test::read_file(folder / path), content) << what << " " << path;
    // Matters most for the rows whose reply names `p.velk`: the refusal has to come before the
    // model is touched.
    EXPECT_EQ(test::read_file(folder / "p.velk"), save_project(project).value()) << what;
    // The loop above proves that the expected files exist; an equal count then proves that there
    // are no others. Folders are not counted, so `p.dxf` itself adds nothing. The child's
    // configuration folder is this same folder, so a file written there would show up too.
    std::size_t count = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
      if (e.is_regular_file() && e.path().filename() != "p.velk") ++count;
    EXPECT_EQ(count, c.files.size()) << what << ": no other file is written";
  }
}

// A file the server names replaces only a file of the document asked for: one it left beside the
// output under the output's stem, or one in the folder the user chose; never a work file, a link
// or someone else's file. The files written are listed.
TEST(DocumentCommands, AServersFileReplacesOnlyFilesOfTheDocument) {
  // Differs from the earlier case type in that the folder may hold files before the run, and the
  // full content afterwards is compared.
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> before;  // files there before, by path in the folder
    std::string reply;
    std::map<std::string, std::string> after;   // every file there after, p.velk aside
    std::string out, err;
    int status = 0;
  };
  // Rows append the refused name and, when something was already written, the list of those files.
  const std::string refused = "error: the server sent a bad file name ";
  // Files are handled in the order of the reply, and the first refused name stops the run without
  // undoing what came before: `out.csv` stays when `notes.txt` is refused after it. Sharing the
  // stem is not enough for a replacement: `out.json` is refused for a `spec` command, while
  // `k.mtl` is replaced for `obj`. In the folder `p.dxf` an old `1.dxf` is replaced, but `k.velk`
  // is not.
  const Case cases[] = {
      {{"spec", "p.velk", "-o", "out.csv"}, {{"kitchen.velk", "mine"}}, answer({{"", "a;b"}, {"kitchen.velk", "{}"}}),
       {{"kitchen.velk", "mine"}, {"out.csv", "a;b"}}, "parts 0\n",
       refused + "“kitchen.velk” (files written before it: out.csv)\n", 1},
      {{"spec", "p.velk", "-o", "out.csv"}, {{"notes.txt", "mine"}}, answer({{"", "a;b"}, {"notes.txt", "x"}}),
       {{"notes.txt", "mine"}, {"out.csv", "a;b"}}, "parts 0\n",
       refused + "“notes.txt” (files written before it: out.csv)\n", 1},
      // Refused before the nameless file too: nothing is written then.
      {{"spec", "p.velk", "-o", "out.csv"}, {{"out.json", "{}"}}, answer({{"out.json", "{}"}, {"", "a;b"}}),
       {{"out.json", "{}"}}, "parts 0\n", refused + "“out.json”\n", 1},
      // A new name is written and listed.
      {{"spec", "p.velk", "-o", "out.csv"}, {}, answer({{"", "a;b"}, {"readme.txt", "r"}}),
       {{"out.csv", "a;b"}, {"readme.txt", "r"}}, "parts 0\n→ out.csv\n→ readme.txt\n", ""},
      // A re-export replaces what the last one left.
      {{"obj", "p.velk", "-o", "k.obj"}, {{"k.obj", "old"}, {"k.mtl", "old"}}, answer({{"", "v"}, {"k.mtl", "m"}}),
       {{"k.obj", "v"}, {"k.mtl", "m"}}, "parts 0\n→ k.obj\n→ k.mtl\n", ""},
      {{"dxf", "p.velk"}, {{"p.dxf/1.dxf", "old"}}, answer({{"1.dxf", "A"}, {"2.dxf", "B"}}),
       {{"p.dxf/1.dxf", "A"}, {"p.dxf/2.dxf", "B"}}, "parts 0\n→ p.dxf\n", ""},
      {{"dxf", "p.velk"}, {{"p.dxf/k.velk", "mine"}}, answer({{"1.dxf", "A"}, {"k.velk", "{}"}}),
       {{"p.dxf/1.dxf", "A"}, {"p.dxf/k.velk", "mine"}}, "parts 0\n",
       refused + "“k.velk” (files written before it: p.dxf/1.dxf)\n", 1},
  };
  TestServer server;
  for (const Case& c : cases) {
    TestFolder folder;
    test::ScopedEnv env;
    env.set("VELK_SERVER", server.address());
    isolate(env, folder);
    test::make_file(folder / "p.velk", save_project(new_project("p")).value());
    for (const auto& [path, content] : c.before) {
      // Needed for paths such as `p.dxf/1.dxf`; for a plain name the parent is the test folder,
      // which exists already, and the call does nothing.
      std::filesystem::create_directories((folder / path).parent_path());
      test::make_file(folder / path, content);
    }
    server.reply(Reply{200, c.reply});
    const test::Outcome r = test::run_velk(folder.path(), c.args);
    // The reply is part of the label because several rows have identical arguments and differ only
    // in what the server sends.
    const std::string what = ::testing::PrintToString(c.args) + " " + c.reply;
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.err, c.err) << what;
    // Keys are paths relative to the folder, in the form the table uses, so one map comparison
    // catches a missing file, an extra one and changed content.
    std::map<std::string, std::string> after;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
      if (e.is_regular_file() && e.path().filename() != "p.velk")
        after[std::filesystem::relative(e.path(), folder.path()).string()] = test::read_file(e.path());
    EXPECT_EQ(after, c.after) << what;
  }
}

// A server's file never goes through a link, even to a file of the document's own kind.
TEST(DocumentCommands, AServersFileNeverGoesThroughALink) {
  TestServer server;
  // The link's target lies in a second folder, so that damage outside the output folder can be
  // seen.
  TestFolder folder, elsewhere;
  test::ScopedEnv env;
  env.set("VELK_SERVER", server.address());
  isolate(env, folder);
  test::make_file(folder / "p.velk", save_project(new_project("p")).value());
  test::make_file(elsewhere / "k.mtl", "theirs");
  // The name is one that `obj` may replace when it is a regular file, as the re-export row above
  // shows; the refusal here is therefore due to the link alone.
  std::filesystem::create_symlink(elsewhere / "k.mtl", folder / "k.mtl");
  server.reply(Reply{200, answer({{"", "v"}, {"k.mtl", "m"}})});
  const test::Outcome r = test::run_velk(folder.path(), {"obj", "p.velk", "-o", "k.obj"});
  EXPECT_EQ(r.err, "error: the server sent a bad file name “k.mtl” (files written before it: k.obj)\n");
  EXPECT_EQ(r.status, 1);
  // Two ways of going wrong are told apart: writing through the link would change the target's
  // text, while replacing the link would leave the target alone but fail the next check.
  EXPECT_EQ(test::read_file(elsewhere / "k.mtl"), "theirs");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "k.mtl"));
}

// Nobody logged in: the request carries no authorization header at all.
TEST(DocumentCommands, NoLoginSendsNoAuthorization) {
  TestFolder folder;
  test::ScopedEnv env;
  isolate(env, folder);
  test::make_file(folder / "p.velk", save_project(new_project("p")).value());
  // Takes the place of the test server because the check needs the request head as sent, with its
  // header names. It still gives a usable reply, so the command can succeed.
  test::RawHeadCapture raw(answer({{"", "a;b\n"}}));
  env.set("VELK_SERVER", raw.address());
  const test::Outcome r = test::run_velk(folder.path(), {"spec", "p.velk"});
  // Asserted: the head is waited for only once a request was made.
  ASSERT_EQ(r.status, 0) << r.err;
  std::string head = raw.head();
  // Compared before the head is lowercased, since the request line contains capitals.
  EXPECT_TRUE(head.starts_with("POST /api/render HTTP/1.1\r\n")) << head;
  // Header names are case-insensitive in HTTP, so the search needs one case. The parameter is
  // `unsigned char` because `tolower` is undefined for negative values.
  std::ranges::transform(head, head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(head.find("authorization"), std::string::npos) << head;
}

// `VELK_SERVER=` names no server: the request goes to the built-in one (here to a proxy on this
// computer that stands in for the way out), not to the address "/api/render".
TEST(DocumentCommands, AnEmptyServerVariableMeansTheBuiltInServer) {
  TestFolder folder;
  test::ScopedEnv env;
  isolate(env, folder);
  test::make_file(folder / "p.velk", save_project(new_project("p")).value());
  // The empty reply means the tunnel is not opened, so the command fails as unreachable and
  // nothing leaves this computer.
  test::RawHeadCapture proxy("");
  // Both spellings are set, because HTTP clients differ in which one they read.
  env.set("VELK_SERVER", "").set("https_proxy", proxy.address()).set("HTTPS_PROXY", proxy.address());
  // Settings inherited from the developer's shell could exempt the host from the proxy or name a
  // different proxy, and the request would then bypass the capture.
  env.unset("no_proxy").unset("NO_PROXY").unset("all_proxy").unset("ALL_PROXY");
  const test::Outcome r = test::run_velk(folder.path(), {"spec", "p.velk"});
  ASSERT_EQ(r.err, "error: the server is not reachable: check the internet connection\n");
  EXPECT_EQ(r.status, 1);
  // For an https address a client first asks the proxy for a tunnel in plain text, so the host it
  // wanted can be read without any TLS.
  EXPECT_TRUE(proxy.head().starts_with("CONNECT account.velk.example:443 HTTP/1.1\r\n"));
}

// A `.b3d` model is sent as the bytes of its file, base64-encoded, with the file's stem as its
// name, rather than as a project.
TEST(DocumentCommands, ABazisModelGoesAsItsFile) {
  TestServer server;
  TestFolder folder;
  test::ScopedEnv env;
  env.set("VELK_SERVER", server.address());
  isolate(env, folder);
  const std::string bytes = test::b3d_file(
      {test::document({test::panel("Side", 16, test::rect_segs(0, 0, 600, 400), {test::str("Mat", "White")})})});
  test::make_file(folder / "kitchen.b3d", bytes);
  server.reply(Reply{200, answer({{"", "v"}})});
  const test::Outcome r = test::run_velk(folder.path(), {"obj", "kitchen.b3d", "-o", "k.obj"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Fatal, because the next line indexes the first request.
  ASSERT_EQ(server.seen().size(), 1u);
  const json::Value body = json::parse(server.seen()[0].body).value();
  // Compared as compact text, so the order of the keys, `data` before `name`, is part of the
  // expectation.
  EXPECT_EQ(json::compact_text(*body.find("model")),
            R"({"b3d":{"data":")" + base64_encode(bytes) + R"(","name":"kitchen"}})");
  // A result that would land on the model itself is refused.
  const test::Outcome same = test::run_velk(folder.path(), {"b3d", "kitchen.b3d"});
  // No `-o` is given: the default output swaps the extension for `b3d`, which yields `kitchen.b3d`
  // again, the model's own path.
  EXPECT_EQ(same.err, "error: the result would replace the model “kitchen.b3d”: name another file with -o\n");
  EXPECT_EQ(test::read_file(folder / "kitchen.b3d"), bytes);
  // Still the one request of the first run; the second was refused before anything was sent.
  EXPECT_EQ(server.seen().size(), 1u);
}

// These commands fail while the job is opened or the options are read, before the request is made.
// Standard output stays empty for that reason: summary lines are printed only from a reply.
TEST(DocumentCommands, RefusedBeforeTheServerHearsOfThem) {
  // Options are checked in a fixed order, not in the order typed: with `--trim 1 --kerf x` the
  // kerf is reported. They are checked even for a document that may have no use for them, as
  // `--coef` with `spec`. A decimal comma is refused in `--sheet`, although `--kerf` accepts it.
  // `./p.velk` is recognised as the model because files are compared, not path texts.
  const DocumentCommandCase cases[] = {
      {{"cut", "p.velk", "--kerf", "abc"}, "", {}, {}, "", "error: --kerf: not a number “abc”\n", 1},
      {{"cut", "p.velk", "--sheet", "2800"}, "", {}, {}, "", "error: --sheet: LENGTHxWIDTH is required\n", 1},
      {{"cut", "p.velk", "--sheet", "2800,5x2070"}, "", {}, {}, "", "error: --sheet: length\n", 1},
      {{"cut", "p.velk", "--sheet", "2800xabc"}, "", {}, {}, "", "error: --sheet: width\n", 1},
      {{"spec", "p.velk", "--coef", "inf"}, "", {}, {}, "", "error: --coef: not a number “inf”\n", 1},
      {{"labels", "p.velk", "--trim", "1", "--kerf", "x"}, "", {}, {}, "", "error: --kerf: not a number “x”\n", 1},
      {{"--lang", "ru", "cut", "p.velk", "--kerf", "abc"}, "", {}, {}, "", "ошибка: --kerf: не число «abc»\n", 1},
      {{"spec", "missing.velk"}, "", {}, {}, "", "error: missing.velk: No such file or directory\n", 1},
      {{"cut", "p.velk", "--offcuts", "."}, "", {}, {}, "", "error: .: Is a directory\n", 1},
      // The output the user names is never the model itself.
      {{"spec", "p.velk", "-o", "p.velk"}, "", {}, {}, "",
       "error: the result would replace the model “p.velk”: name another file with -o\n", 1},
      {{"spec", "p.velk", "-o", "./p.velk"}, "", {}, {}, "",
       "error: the result would replace the model “p.velk”: name another file with -o\n", 1},
  };
  // Running although no request is expected: it records whatever arrives, which the check after
  // the loop relies on.
  TestServer server;
  for (const DocumentCommandCase& c : cases) {
    TestFolder folder;
    test::ScopedEnv env;
    env.set("VELK_SERVER", server.address());
  isolate(env, folder);
    test::make_file(folder / "p.velk", save_project(new_project("p")).value());
    const test::Outcome r = test::run_velk(folder.path(), c.args);
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.err, c.err) << what;
    // The expected text comes from a second `new_project("p")`, so this relies on equal names
    // giving equal projects.
    EXPECT_EQ(test::read_file(folder / "p.velk"), save_project(new_project("p")).value()) << what;
  }
  // Checked once at the end; as the server is shared, a request from any row would appear here.
  EXPECT_TRUE(server.seen().empty());
}

// Covers three kinds of trouble: an error status with a message, server texts containing control
// characters, and no server at all. The runs share one folder, so what an earlier run leaves is
// visible to the later ones.
TEST(DocumentCommands, ServerFailures) {
  TestFolder folder;
  test::ScopedEnv env;
  isolate(env, folder);
  test::make_file(folder / "p.velk", save_project(new_project("p")).value());
  {
    // Lives only in this block; the last run afterwards is pointed at a closed port instead.
    TestServer server;
    server.reply(Reply{401, R"({"error":"bad token"})"});
    env.set("VELK_SERVER", server.address());
    const test::Outcome r = test::run_velk(folder.path(), {"quote", "p.velk"});
    // The server's own message is shown after the usual prefix, in place of a general text for the
    // status.
    EXPECT_EQ(r.err, "error: bad token\n");
    EXPECT_EQ(r.status, 1);
    // The server's words cannot set the terminal's title or clear its screen.
    server.reply(Reply{400, R"({"error":"\u001b]0;owned\u0007\u001b[2J\u009b1m"})"});
    const test::Outcome escaped = test::run_velk(folder.path(), {"quote", "p.velk"});
    EXPECT_EQ(escaped.err, "error: \\x1b]0;owned\\x07\\x1b[2J\\u009b1m\n");
    server.reply(Reply{200, answer({{"", "Q"}}, R"(,"warnings":["\u001b[2Jw"])")});
    const test::Outcome warned = test::run_velk(folder.path(), {"quote", "p.velk"});
    // Warnings of a successful reply are escaped in the same way, behind their indent of two
    // spaces.
    EXPECT_EQ(warned.err, "  \\x1b[2Jw\n");
    // The run with the warning succeeded and wrote its default output, which the existence check
    // at the end would otherwise find.
    std::filesystem::remove(folder / "p.quote.pdf");
  }
  env.set("VELK_SERVER", "http://127.0.0.1:" + std::to_string(test::closed_port()));
  const test::Outcome r = test::run_velk(folder.path(), {"--lang", "uz", "spec", "p.velk"});
  // `--lang` stands before the command word and applies to the prefix as well as to the message.
  EXPECT_EQ(r.err, "xato: serverga ulanib bo'lmadi: internet aloqasini tekshiring\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "p.quote.pdf"));
}

}  // namespace
}  // namespace velk
