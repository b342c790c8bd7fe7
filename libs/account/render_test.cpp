/*
 * Tests the whole way of a server-made document: the request sent, the answer read, the files
 * saved and the worker's reply. The request tests talk to a local test server that is given its
 * reply before the call and afterwards shows what it received. The save tests need no server: they
 * hand lists of files to save_server_files in a temporary folder and check both the result and
 * what is left on disk, since a refusal part of the way through keeps the earlier files.
 */
#include "account/render.h"

#include <gtest/gtest.h>

#include "account/testing/env.h"
#include "account/testing/server.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_json.h"
#include "core/json/json.h"
#include "core/util/base64.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::Reply;
using test::TestFolder;
using test::TestServer;

// The document server's world: its address as a user might type it, an empty configuration
// folder and an empty secret store, so the login carries no token.
struct RenderWorld {
  TestServer server;
  TestFolder config;
  test::ScopedEnv env;
  test::UseFakeStore store;
  RenderWorld() {
    // The spaces and the trailing slashes must be dropped before the path is added; otherwise the
    // server would not see exactly /api/render.
    env.set("VELK_SERVER", "  " + server.address() + "//  ");
    env.set("XDG_CONFIG_HOME", config.path().string());
  }
};

// Compares the body as whole text, so an added, renamed or missing key fails the test. The keys
// are expected in alphabetical order, although render_body inserts model, request and lang in that
// order. Options that were not set must appear as null.
TEST(RenderOnServer, SendsTheModelTheRequestAndTheLanguage) {
  RenderWorld world;
  // The reply has to be queued before render_on_server, which blocks until it has an answer.
  world.server.reply(Reply{200, R"({"files":[],"summary":["parts 0"]})"});
  const Project project = new_project("p");
  const auto out = render_on_server(project, RenderRequest{.what = "spec_csv"});
  ASSERT_TRUE(out) << out.error();
  EXPECT_EQ(out->summary, std::vector<std::string>{"parts 0"});

  const auto seen = world.server.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/api/render");
  EXPECT_EQ(seen[0].body, R"({"lang":"en","model":{"project":)" + json::compact_text(serialize_project_value(project)) +
                              R"(},"request":{"coef":null,"collection":null,"date":null,"default_sheet":null,)"
                              R"("kerf":null,"layers":null,"offcut_usage":null,"offcuts":null,"sheet":null,)"
                              R"("stem":null,"trim":null,"what":"spec_csv"}})");
}

TEST(RenderOnServer, TheHeadOfTheRequest) {
  test::RawHeadCapture raw(R"({"files":[],"summary":[]})");
  RenderWorld world;
  // Set after the world is built, so that it replaces the address the world's constructor stored
  // and the request goes to the raw capture.
  world.env.set("VELK_SERVER", "  " + raw.address() + "//  ");
  ASSERT_TRUE(render_on_server(new_project("p"), RenderRequest{.what = "spec_csv"}));
  const std::string head = raw.head();
  EXPECT_TRUE(head.starts_with("POST /api/render HTTP/1.1\r\n")) << head;
  EXPECT_NE(head.find("\r\ncontent-type: application/json\r\n"), std::string::npos) << head;
  // Nobody is logged in: no authorization of any form.
  EXPECT_EQ(head.find("authorization"), std::string::npos) << head;
}

// Pins the JSON of a request with every option set, without a server. Whole numbers come out as
// doubles, so a kerf of 4 is written 4.0, and the offcut store travels as one escaped string, not
// as nested JSON.
TEST(RenderOnServer, RequestOptionsAndTheBazisForm) {
  const RenderRequest request{.what = "cut_pdf",
                              .sheet = std::pair{2800.0, 2070.5},
                              .default_sheet = std::pair{2750.0, 1830.0},
                              .kerf = 4,
                              .trim = 10,
                              .coef = 1.2,
                              .layers = "plain",
                              .offcuts = R"({"format":"velk-offcuts/1","offcuts":[]})",
                              .offcut_usage = 0.3,
                              .date = "2026-12-15",
                              .stem = "maps",
                              .collection = "Oak"};
  EXPECT_EQ(json::compact_text(render_request_value(request)),
            R"({"coef":1.2,"collection":"Oak","date":"2026-12-15","default_sheet":[2750.0,1830.0],"kerf":4.0,)"
            R"("layers":"plain","offcut_usage":0.3,"offcuts":"{\"format\":\"velk-offcuts/1\",\"offcuts\":[]}",)"
            R"("sheet":[2800.0,2070.5],"stem":"maps","trim":10.0,"what":"cut_pdf"})");
  // The length is given because the text holds a NUL: without it the string would end after the
  // first four of its six bytes.
  const std::string bytes("BZ85\0\xff", 6);
  EXPECT_EQ(json::compact_text(model_value(B3dModel{"kitchen", bytes})),
            R"({"b3d":{"data":")" + base64_encode(bytes) + R"(","name":"kitchen"}})");
}

TEST(RenderOnServer, ErrorsReachTheCallerAsOneText) {
  struct Case {
    int status;
    std::string body;
    std::string want;
  };
  // An error status gives the server's own text when the body has one, else "server error". The
  // 200 rows each break the reading in another way: summary missing, null in place of an object,
  // data that is not base64, a key met twice, a file without data. They all end in one text, as
  // the caller does not pass on the reader's details.
  const Case cases[] = {
      {401, R"({"error":"bad token"})", "bad token"},
      {500, "oops", "server error"},
      {200, R"({"files":[]})", "the server's answer could not be read"},
      {200, "null", "the server's answer could not be read"},
      {200, R"({"files":[{"name":"a","data":"%%%"}],"summary":[]})", "the server's answer could not be read"},
      {200, R"({"files":[],"summary":[],"summary":[]})", "the server's answer could not be read"},
      {200, R"({"files":[{"name":"a"}],"summary":[]})", "the server's answer could not be read"},
  };
  RenderWorld world;
  for (const Case& c : cases) {
    world.server.reply(Reply{c.status, c.body});
    EXPECT_EQ(render_on_server(new_project("p"), RenderRequest{.what = "spec_csv"}), fail(c.want)) << c.body;
  }
  // Takes the place of the world's address with a port where nothing listens, so the connection
  // itself fails and no status comes back.
  test::ScopedEnv closed;
  closed.set("VELK_SERVER", "http://127.0.0.1:" + std::to_string(test::closed_port()));
  EXPECT_EQ(render_on_server(new_project("p"), RenderRequest{.what = "obj"}),
            fail("the server is not reachable: check the internet connection"));
}

TEST(ReadOutput, FormsOfTheAnswer) {
  const Output full{{File{"", "ab"}, File{"m.mtl", "\x01"}}, {"total 2"}, "{}", {"w"}};
  struct Case {
    std::string text;
    Output want;
  };
  // The array form carries the same fields by position: files, summary, store, warnings, and name
  // before data within a file. Fields at the end may be left out, so [[],[]] is an empty Output.
  // An unknown key such as "extra" is ignored, and a null store reads as absent.
  const Case cases[] = {
      {R"({"files":[{"name":"","data":"YWI="},{"name":"m.mtl","data":"AQ=="}],"summary":["total 2"],)"
       R"("store":"{}","warnings":["w"],"extra":1})",
       full},
      {R"([[["","YWI="],["m.mtl","AQ=="]],["total 2"],"{}",["w"]])", full},
      {R"({"files":[],"summary":[],"store":null})", Output{}},
      {R"([[],[]])", Output{}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_output(c.text), c.want) << c.text;
}

TEST(SaveServerFiles, ModesOfTheTarget) {
  TestFolder dir;
  struct Case {
    std::string name;
    std::vector<File> files;
    fs::path target;
    std::vector<fs::path> want;
  };
  // One nameless file is enough to make the target a file, with model.mtl put beside model.obj.
  // When all files are named the target is a folder, even if it is called p.dxf, and its missing
  // parent "out" is made too. An empty list writes nothing and makes no folder.
  const Case cases[] = {
      {"one nameless file", {{"", "csv"}}, dir / "spec.csv", {dir / "spec.csv"}},
      {"obj and mtl", {{"", "B1"}, {"model.mtl", "B2"}}, dir / "model.obj", {dir / "model.obj", dir / "model.mtl"}},
      {"all named: a new folder", {{"a.dxf", "A"}, {"b.dxf", "B"}}, dir / "out/p.dxf",
       {dir / "out/p.dxf/a.dxf", dir / "out/p.dxf/b.dxf"}},
      {"no files", {}, dir / "none.pdf", {}},
  };
  for (const Case& c : cases) {
    auto written = save_server_files(c.files, c.target);
    ASSERT_TRUE(written) << c.name << ": " << written.error();
    EXPECT_EQ(*written, c.want) << c.name;
    // Pairs paths with files by index, which holds because the paths come back in the order of the
    // files.
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(test::read_file(c.want[i]), c.files[i].data) << c.name;
  }
  EXPECT_FALSE(fs::exists(dir / "none.pdf"));
}

// The refusal of a name, and the files written before it.
std::string bad_name(const std::string& name, const std::vector<fs::path>& written) {
  std::string text = "the server sent a bad file name “" + name + "”";
  // The first path opens the bracket and later ones follow a comma, so two paths a and b give "
  // (files written before it: a, b".
  for (std::size_t i = 0; i < written.size(); ++i) text += (i ? ", " : " (files written before it: ") + written[i].string();
  return written.empty() ? text : text + ")";
}

TEST(SaveServerFiles, BadNamesStopTheWork) {
  TestFolder dir;
  // The name with a NUL needs its length of 3, or it would be the harmless "a". The last one is
  // 256 bytes, one over the limit.
  for (const std::string& bad : {std::string("../x"), std::string("a/b"), std::string("c:d"), std::string(".hidden"),
                                 std::string("a\\b"), std::string("a\0b", 3), std::string(".."), std::string(256, 'a')}) {
    // The nameless file comes first, so it is on disk when the bad name is met and the error must
    // list it. Each round writes t.obj again, which is allowed since nothing is passed in `keep`.
    EXPECT_EQ(save_server_files({{"", "first"}, {bad, "x"}}, dir / "t.obj"),
              fail(bad_name(bad, {dir / "t.obj"})));
    EXPECT_EQ(test::read_file(dir / "t.obj"), "first");  // what came before stays written
  }
  // The limit includes 255: a name of exactly that length is written.
  EXPECT_TRUE(save_server_files({{"", "x"}, {std::string(255, 'a'), "y"}}, dir / "t.obj"));
  // Two files of one name would leave only the second.
  EXPECT_EQ(save_server_files({{"a.dxf", "1"}, {"a.dxf", "2"}}, dir / "twice"),
            fail(bad_name("a.dxf", {dir / "twice/a.dxf"})));
  EXPECT_EQ(test::read_file(dir / "twice/a.dxf"), "1");
}

// A named file lands only where the request made room: never over the model sent (by any
// spelling or link), the output itself, or a second nameless file over the first.
TEST(SaveServerFiles, NamedFilesNeverReplaceTheModelOrTheOutput) {
  TestFolder dir;
  test::make_file(dir / "p.velk", "model");
  fs::create_symlink("p.velk", dir / "link.velk");
  // Keeps the link while the files below name p.velk itself, so the match must be made on the file
  // behind both paths and not on their spelling.
  const std::vector<fs::path> keep{dir / "link.velk"};
  struct Case {
    std::vector<File> files;
    std::string bad;
    std::vector<fs::path> written;
  };
  // The second row shows that a good file between the output and the bad name is written and
  // listed too. In the last row the repeated name is the empty one, so the error quotes nothing
  // between its marks.
  const Case cases[] = {
      {{{"", "csv"}, {"p.velk", "x"}}, "p.velk", {dir / "out.csv"}},
      {{{"", "csv"}, {"out.mtl", "x"}, {"p.velk", "x"}}, "p.velk", {dir / "out.csv", dir / "out.mtl"}},
      {{{"", "csv"}, {"out.csv", "x"}}, "out.csv", {dir / "out.csv"}},
      {{{"", "csv"}, {"", "x"}}, "", {dir / "out.csv"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(save_server_files(c.files, dir / "out.csv", keep), fail(bad_name(c.bad, c.written)));
    EXPECT_EQ(test::read_file(dir / "p.velk"), "model");
  }
  // Into a folder that holds the model, the same.
  EXPECT_EQ(save_server_files({{"p.velk", "x"}}, dir.path(), keep), fail("the server sent a bad file name “p.velk”"));
  EXPECT_EQ(test::read_file(dir / "p.velk"), "model");
  EXPECT_EQ(test::read_file(dir / "out.csv"), "csv");
}

// The output itself never lands on what was sent to make it (the model by any spelling or link,
// an offcut store); nothing of the answer is written then.
TEST(SaveServerFiles, TheOutputNeverReplacesWhatWasSent) {
  TestFolder dir;
  test::make_file(dir / "p.velk", "model");
  fs::create_symlink("p.velk", dir / "link.velk");
  const std::vector<fs::path> keep{dir / "link.velk"};
  // The same file three ways: by its name, through the link and with a "." in the path. The error
  // quotes the target as it was given.
  for (const fs::path& target : {dir / "p.velk", dir / "link.velk", dir / "." / "p.velk"}) {
    EXPECT_EQ(save_server_files({{"", "csv"}, {"a.mtl", "m"}}, target, keep),
              fail("the document would replace “" + target.string() + "”, which was sent to make it: choose another file"));
    EXPECT_EQ(test::read_file(dir / "p.velk"), "model");
    // The target is compared with `keep` before the loop over the files, so even the harmless
    // second file must be absent.
    EXPECT_FALSE(fs::exists(dir / "a.mtl"));
  }
}

// A named file goes only where nothing is yet, or over a file of the document: in the folder the
// user chose, or beside the chosen file under its stem. Never a link, a work file, another file.
TEST(SaveServerFiles, ANameThatIsThereIsReplacedOnlyWhenItIsTheDocuments) {
  TestFolder dir, elsewhere;
  test::make_file(elsewhere / "theirs", "theirs");
  struct Case {
    std::string name;
    std::string present;  // "file", "link", "folder" or "" for nothing
    bool folder_mode;
    bool replaced;
  };
  // Beside k.obj, an existing file is replaced only if its name starts with "k." and it is no work
  // file: k.mtl passes, notes.txt fails on the stem, and k.velk, k.b3d, k.js and k.json fail as
  // work files. Inside a chosen folder the stem does not count, so notes.txt is replaced, but
  // links and work files are still refused. A name not yet there passes in both modes.
  const Case cases[] = {
      {"k.mtl", "file", false, true},      {"k.mtl", "", false, true},        {"notes.txt", "", false, true},
      {"notes.txt", "file", false, false}, {"k.velk", "file", false, false},  {"k.b3d", "file", false, false},
      {"k.js", "file", false, false},      {"k.json", "file", false, false},  {"k.mtl", "link", false, false},
      {"k.mtl", "folder", false, false},   {"1.dxf", "file", true, true},     {"1.dxf", "link", true, false},
      {"k.velk", "file", true, false},     {"notes.txt", "file", true, true},
  };
  for (const Case& c : cases) {
    const fs::path target = c.folder_mode ? dir / "cnc" : dir / "k.obj";
    const fs::path path = (c.folder_mode ? target : dir.path()) / c.name;
    fs::create_directories(path.parent_path());
    if (c.present == "file") test::make_file(path, "old");
    if (c.present == "link") fs::create_symlink(elsewhere / "theirs", path);
    if (c.present == "folder") fs::create_directory(path);
    // A file that is accepted goes first, so a refusal of the tested name always has one written
    // path to list.
    const std::vector<File> files =
        c.folder_mode ? std::vector<File>{{"0.dxf", "A"}, {c.name, "new"}} : std::vector<File>{{"", "v"}, {c.name, "new"}};
    const auto saved = save_server_files(files, target);
    const std::string what = c.name + " " + c.present + (c.folder_mode ? " in a folder" : " beside");
    if (c.replaced) {
      EXPECT_TRUE(saved) << what << ": " << saved.error();
      EXPECT_EQ(test::read_file(path), "new") << what;
    } else {
      EXPECT_EQ(saved, fail(bad_name(c.name, {c.folder_mode ? target / "0.dxf" : target}))) << what;
      // symlink_status looks at the entry itself; following the link would report a regular file
      // and hide whether the link was replaced.
      EXPECT_EQ(fs::symlink_status(path).type(), c.present == "link"     ? fs::file_type::symlink
                                                 : c.present == "folder" ? fs::file_type::directory
                                                                         : fs::file_type::regular)
          << what;
      if (c.present == "file") {
        EXPECT_EQ(test::read_file(path), "old") << what;
      }
    }
    // Checked for every case: writing through the link would change this file, outside the target.
    EXPECT_EQ(test::read_file(elsewhere / "theirs"), "theirs") << what;
    // Later rows use the same names with another kind of entry, so the path must be free again.
    // For a link this removes the link, not the file it points to.
    fs::remove_all(path);
  }
}

// Only the start of each error is compared, as the rest is the system's text. In the first call a
// plain file stands where a parent folder is needed. In the second the parent is missing, and it
// is not created because folders are made only when every file is named.
TEST(SaveServerFiles, FailuresNameThePath) {
  TestFolder dir;
  test::make_file(dir / "plain", "x");
  const auto folder = save_server_files({{"a.dxf", "1"}}, dir / "plain/sub");
  ASSERT_FALSE(folder);
  EXPECT_TRUE(folder.error().starts_with((dir / "plain/sub").string() + ": ")) << folder.error();
  const auto file = save_server_files({{"", "1"}}, dir / "missing/x.csv");
  ASSERT_FALSE(file);
  EXPECT_TRUE(file.error().starts_with((dir / "missing/x.csv").string() + ": ")) << file.error();
}

TEST(RenderDocumentJob, SendsOneReply) {
  RenderWorld world;
  world.server.reply(Reply{200, R"({"files":[{"name":"","data":"eA=="}],"summary":[]})"});
  auto reply = std::make_shared<Channel<Result<Output>>>();
  std::thread worker(render_document_job, RenderRequest{.what = "obj"}, Model(new_project("p")), reply);
  // Joining first means the reply has been sent by the time try_receive looks, so the test needs
  // no waiting.
  worker.join();
  auto got = reply->try_receive();
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, (Output{{File{"", "x"}}, {}, std::nullopt, {}}));
  // A second reply would still be in the channel here.
  EXPECT_FALSE(reply->try_receive());
}

}  // namespace
}  // namespace velk
