/*
 * Takes exports from the request to the saved file on a fake platform and a scripted server: a
 * test queues the dialog's answer and the server's reply, calls `start_export`, then steps
 * `finish_export` until `export_job` is empty. Both queues are filled before the start, because
 * the dialog is asked within that call and the worker may reach the server at once. Results are
 * read from the message and status lines, the files on disk and the requests the server saw. Tests
 * on a bare `FakeApp` need no server: they end at a refusal, a cancelled dialog or a hand-made
 * channel.
 */
#include "app/production/export_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/collections_window.h"
#include "app/parts.h"
#include "app/production/production_install.h"
#include "app/production/production_state.h"
#include "app/tabs.h"
#include "app/account/testing/account_session.h"
#include "app/testing/fake_platform.h"
#include "app/testing/kitchen_project.h"
#include "core/json/json.h"
#include "core/util/read_file.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::Reply;

// The history takes a copy of the project before the job takes it by move; in the other order the
// history would keep a moved-from project. `refresh_parts` comes last so that it works from the
// new job.
void own_project(App& app, Project project, std::optional<fs::path> path = std::nullopt) {
  Document& d = active_document(app);
  d.history = ProjectHistory{.project = project};
  d.job = project_job(std::move(project));
  d.file_path = std::move(path);
  refresh_parts(app);
}

// A job without a history is how these tests set up the read-only model; clearing the history
// matters when the document had an own project before.
void bazis_model(App& app) {
  Document& d = active_document(app);
  d.history.reset();
  d.job = Job{.name = "Model"};
  refresh_parts(app);
}

// Runs the frame's step until the export has been taken; the longest frame step it took.
std::chrono::steady_clock::duration finish(App& app) {
  // The braces start the duration at zero; without them `std::max` would compare against an
  // uninitialised value.
  std::chrono::steady_clock::duration longest{};
  // An answer that does not come ends the loop after 20 s with the job still set, rather than
  // hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (app.production->export_job && std::chrono::steady_clock::now() < deadline) {
    WindowRequests requests;
    const auto start = std::chrono::steady_clock::now();
    finish_export(app, requests);
    // Only the call is timed. The 1 ms sleep stays outside, so it does not count towards a
    // caller's limit on the frame step.
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return longest;
}

// Returns a copy, since the parsed document is a temporary that is gone after this statement. The
// body must parse and hold `request`: neither is checked here.
json::Value request_of(const test::SeenRequest& seen) { return *json::parse(seen.body)->find("request"); }

// A missing file reads as “(none)”, so a comparison with the expected text fails with a readable
// difference.
std::string file_text(const fs::path& path) { return read_file_if_present(path.string()).value().value_or("(none)"); }

TEST(ExportMenu, KindsInTheirOrderWithTheirNames) {
  std::vector<std::string_view> order;
  for (const ExportKind& k : export_kinds()) order.push_back(k.kind);
  // The positions matter beyond this test: a later one looks up its dialogs by index, with
  // `pricelist_xlsx` at 14 and `dxf` at 15.
  EXPECT_EQ(order, (std::vector<std::string_view>{"html", "xml", "spec", "smeta", "obj", "b3d", "drawings",
                                                  "drawings_pdf", "cards_pdf", "spec_xlsx", "spec_xml", "smeta_xlsx",
                                                  "quote_pdf", "quote_xlsx", "pricelist_xlsx", "dxf", "labels_pdf"}));
  // The name may carry a word of its kind as well as the extension: “Kitchen” becomes “Kitchen
  // estimate.csv” here, but plain “Kitchen.html” below.
  EXPECT_EQ(proposed_export_name(*find_export_kind("smeta"), "Kitchen"), "Kitchen estimate.csv");
  EXPECT_EQ(proposed_export_name(*find_export_kind("html"), "Kitchen"), "Kitchen.html");
  EXPECT_EQ(find_export_kind("pdf"), nullptr);
  // The byte FF cannot occur in UTF-8, so it is replaced by U+FFFD, whose three bytes are EF BF
  // BD; the rest of the name is kept.
  EXPECT_EQ(path_text(fs::path("a\xff.pdf")), "a\xEF\xBF\xBD.pdf");
}

TEST(ExportMenu, ABazisModelRefusesWhatNeedsAnOwnProjectWithoutADialog) {
  test::FakeApp f;
  bazis_model(f.app);
  struct Case {
    const char* kind;
    const char* message;
  };
  for (const Case& c : {Case{"b3d", "The Bazis model is read-only: use “Make editable”, then export"},
                        Case{"quote_pdf", "a quote needs your own project (.velk): a Bazis model has no prices"},
                        Case{"quote_xlsx", "a quote needs your own project (.velk): a Bazis model has no prices"},
                        Case{"pricelist_xlsx", "a quote needs your own project (.velk): a Bazis model has no prices"}}) {
    // Three of the cases expect the same text, so a message left from the case before could pass
    // for this one's.
    f.app.window_message.reset();
    start_export(f.app, c.kind);
    EXPECT_EQ(f.app.window_message, std::optional<std::string>(c.message)) << c.kind;
  }
  // The refusal has to come before the place is asked for, so that nobody picks a file for
  // nothing.
  EXPECT_TRUE(f.platform->dialogs.empty());
  EXPECT_FALSE(f.app.production->export_job);
}

TEST(ExportMenu, ACancelledDialogOrAnUnknownKindLeavesNoTrace) {
  test::FakeApp f;
  f.app.production->pricelist_collection = "Classic";
  start_export(f.app, "pricelist_xlsx");
  start_export(f.app, "nothing");
  // No answer was queued, so the one dialog, the price list's, counts as cancelled; the unknown
  // kind opens none.
  ASSERT_EQ(f.platform->dialogs.size(), 1u);
  EXPECT_EQ(f.platform->dialogs[0].filter, (FileFilter{"Excel", {"xlsx"}}));
  EXPECT_FALSE(f.app.production->export_job);
  EXPECT_FALSE(f.app.window_message);
  EXPECT_TRUE(f.app.status_text.empty());
  // The collection was for that one request.
  EXPECT_FALSE(f.app.production->pricelist_collection);
}

TEST(ExportMenu, EachKindAsksTheServerAndSavesItsFilesBesideTheProject) {
  test::AccountSession s;
  own_project(s.app(), test::kitchen_project(4), s.folder / "Kitchen.velk");
  for (const ExportKind& kind : export_kinds()) {
    SCOPED_TRACE(kind.kind);
    // `dxf` is the one kind here whose target is a folder: its reply names the file to put inside.
    // For the others an empty name stands for the chosen path itself.
    const bool folder = kind.kind == "dxf";
    const fs::path target = folder ? s.folder / "dxf" : s.folder / proposed_export_name(kind, "Kitchen");
    s.fake.platform->dialog_answers.push_back(std::optional(target));
    s.server.reply(Reply{200, folder ? R"({"files":[{"name":"1.dxf","data":"eA=="}],"summary":[]})"
                                     : R"({"files":[{"name":"","data":"eA=="}],"summary":["ok"]})"});
    // One session serves all the kinds and its list of requests keeps growing, so the check is on
    // the difference: exactly one request for each export.
    const std::size_t seen_before = s.server.seen().size();
    start_export(s.app(), kind.kind);
    // This cannot race with the worker: its answer reaches the status line only through
    // `finish_export`, which runs on this thread.
    EXPECT_EQ(s.app().status_text, "Making the document on the VELK server…");
    finish(s.app());
    EXPECT_EQ(s.app().window_message, std::nullopt);
    EXPECT_EQ(s.app().status_text, fmt::format("Saved: {} (1)", target.string()));
    EXPECT_EQ(file_text(folder ? target / "1.dxf" : target), "x");
    ASSERT_EQ(s.server.seen().size(), seen_before + 1);
    const json::Value request = request_of(s.server.seen().back());
    EXPECT_EQ(*request.find("what"), json::Value(std::string(kind.what)));
    // The stem follows the place chosen, not the project: “Kitchen estimate” for `smeta`, “dxf”
    // for the folder.
    EXPECT_EQ(*request.find("stem"), json::Value(target.stem().string()));
    EXPECT_EQ(*request.find("kerf"), json::Value(4.0));
  }
  // Must hold before the indexes below are used. They follow the order of `export_kinds()`, so a
  // kind put in ahead of these shifts them.
  ASSERT_EQ(s.fake.platform->dialogs.size(), export_kinds().size());
  EXPECT_EQ(s.fake.platform->dialogs[15].kind, "folder");
  EXPECT_EQ(s.fake.platform->dialogs[14].filter, (FileFilter{"Excel", {"xlsx"}}));
  EXPECT_EQ(s.fake.platform->dialogs.front().suggested_name, "Kitchen.html");
}

TEST(ExportMenu, TheStoreTravelsWithTheCuttingMapsOnlyWhenTheFlagIsOn) {
  test::AccountSession s;
  // The folder is named but not made yet, which gives the missing-store case its setting.
  s.fake.platform->folder = s.folder / "settings";
  own_project(s.app(), test::kitchen_project(2));
  // Returns what the request carried under `offcuts`. The reply has no files, since only the
  // request matters here.
  const auto offcuts_sent = [&](const char* kind) {
    s.fake.platform->dialog_answers.push_back(std::optional(s.folder / "out.html"));
    s.server.reply(Reply{200, R"({"files":[],"summary":[]})"});
    start_export(s.app(), kind);
    finish(s.app());
    return *request_of(s.server.seen().back()).find("offcuts");
  };
  // With the flag off the key is still sent, holding a default value.
  EXPECT_EQ(offcuts_sent("html"), json::Value());
  s.app().production->cutting.store_first = true;
  // A missing store goes as an empty one; a stored one as its text.
  EXPECT_EQ(offcuts_sent("cards_pdf"), json::Value(offcut_store_json({})));
  fs::create_directories(s.folder / "settings");
  const std::string stored = offcut_store_json(std::vector<Offcut>{{"Oak", 16, 900, 400, "A"}});
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the export reads it.
  std::ofstream(s.folder / "settings" / "offcuts.json") << stored;
  EXPECT_EQ(offcuts_sent("html"), json::Value(stored));
  // The flag is still on and the store is on disk, yet this kind does not carry it.
  EXPECT_EQ(offcuts_sent("spec"), json::Value());
}

TEST(ExportMenu, OneAtATimeWithoutBlockingAndWarningsOrErrorsInTheMessageLine) {
  test::AccountSession s;
  own_project(s.app(), test::kitchen_project(2));
  s.fake.platform->dialog_answers.push_back(std::optional(s.folder / "Kitchen.csv"));
  // The delay makes `finish` step many times while no answer is there: a step that waited for it
  // would take up to 300 ms and break the 16 ms limit below.
  s.server.reply(Reply{.body = R"({"files":[{"name":"","data":"eA=="}],"summary":[],"warnings":["one","two"]})",
                       .delay = std::chrono::milliseconds(300)});
  start_export(s.app(), "spec");
  start_export(s.app(), "smeta");
  EXPECT_EQ(s.app().window_message, std::optional<std::string>("a document is being made: wait for it"));
  // The second start was refused before its dialog, so only the first one's was opened.
  EXPECT_EQ(s.fake.platform->dialogs.size(), 1u);
  s.app().window_message.reset();
  const auto longest = finish(s.app());
  EXPECT_LT(longest, std::chrono::milliseconds(16));
  EXPECT_EQ(s.app().status_text, fmt::format("Saved: {} (1)", (s.folder / "Kitchen.csv").string()));
  // Warnings do not make the export a failure: the file is saved and reported in the status line,
  // while they are joined by line breaks in the message line.
  EXPECT_EQ(s.app().window_message, std::optional<std::string>("one\ntwo"));

  s.fake.platform->dialog_answers.push_back(std::optional(s.folder / "Kitchen.obj"));
  s.server.reply(Reply{401, R"({"error":"bad token"})"});
  start_export(s.app(), "obj");
  finish(s.app());
  EXPECT_EQ(s.app().window_message, std::optional<std::string>("bad token"));
  EXPECT_EQ(s.app().status_text, "");  // the failed export's "Making the document …" went with it

  // A returned file may not replace the project that was sent.
  own_project(s.app(), test::kitchen_project(2), s.folder / "Kitchen.velk");
  // This is the path given to `own_project` above, so the second file of the reply would land on
  // the open project.
  std::ofstream(s.folder / "Kitchen.velk") << "mine";
  s.fake.platform->dialog_answers.push_back(std::optional(s.folder / "out.obj"));
  // Files are taken in order: the first goes to `out.obj`, then the second is refused by its name.
  // The first stays on disk, which is why the error lists what was written before it.
  s.server.reply(Reply{200, R"({"files":[{"name":"","data":"eA=="},{"name":"Kitchen.velk","data":"eA=="}],"summary":[]})"});
  start_export(s.app(), "obj");
  finish(s.app());
  EXPECT_EQ(s.app().window_message, std::optional<std::string>("the server sent a bad file name “Kitchen.velk” (files written before it: " +
                                                                (s.folder / "out.obj").string() + ")"));
  EXPECT_EQ(file_text(s.folder / "Kitchen.velk"), "mine");
}

TEST(ExportMenu, TheWordOfARunningExportGoesWhenItsTabClosesAndALaterWordStays) {
  test::AccountSession s;
  // Closing a tab reaches the export only through the `document_closing` hook, which is null until
  // this call.
  install_production(s.app());
  own_project(s.app(), test::kitchen_project(2));
  s.fake.platform->dialog_answers.push_back(std::optional(s.folder / "Kitchen.csv"));
  s.server.reply(Reply{.body = R"({"files":[{"name":"","data":"eA=="}],"summary":[]})", .delay = std::chrono::milliseconds(300)});
  start_export(s.app(), "spec");
  EXPECT_EQ(s.app().status_text, "Making the document on the VELK server…");
  open_document_tab(s.app(), new_document());
  // The export's document is at index 0; the tab closed here has another serial, so it does not
  // match the running export.
  close_document(s.app(), 1);  // another tab: the word stays
  EXPECT_EQ(s.app().status_text, "Making the document on the VELK server…");
  open_document_tab(s.app(), new_document());
  close_document(s.app(), 0);
  EXPECT_EQ(s.app().status_text, "");
  finish(s.app());  // the file is still written and said
  EXPECT_EQ(s.app().status_text, fmt::format("Saved: {} (1)", (s.folder / "Kitchen.csv").string()));

  // A word that came after the export's stays when the export ends.
  s.fake.platform->dialog_answers.push_back(std::optional(s.folder / "Kitchen.obj"));
  s.server.reply(Reply{401, R"({"error":"bad token"})"});
  start_export(s.app(), "obj");
  // This differs from the word kept in `RunningExport::status`, so the failed export must leave
  // it, where its own word would have been cleared.
  s.app().status_text = "Opened a.velk";
  finish(s.app());
  EXPECT_EQ(s.app().status_text, "Opened a.velk");
}

// The collections window's price list reaches the export through the App's production hooks.
TEST(CollectionsLogic, APriceListStartsTheExcelExport) {
  test::FakeApp fake;
  App& app = fake.app;
  // Without this `start_price_list_export` is null and the window's request would have nowhere to
  // go.
  install_production(app);
  // The export asks for an Excel file's place first; the fake platform's dialog is cancelled.
  finish_collections_window(app, true, {}, PriceListRequest{"Classic"});
  ASSERT_EQ(fake.platform->dialogs.size(), 1u);
  EXPECT_EQ(fake.platform->dialogs[0].filter, (FileFilter{"Excel", {"xlsx"}}));
  finish_collections_window(app, false, {}, std::nullopt);
  EXPECT_FALSE(app.open_windows.contains(Window::Collections));
}

TEST(ExportMenu, AWorkerGoneWithoutAnAnswerIsForgottenSilently) {
  test::FakeApp f;
  auto reply = std::make_shared<ExportChannel>();
  // The channel is made by hand and no worker holds it, so the test decides when it closes. The
  // serial and the status word keep their defaults, 0 and empty.
  f.app.production->export_job = RunningExport{"out.csv", reply};
  WindowRequests requests;
  finish_export(f.app, requests);
  EXPECT_TRUE(f.app.production->export_job);  // still waiting: the next frame comes within 0.2 s
  EXPECT_EQ(requests.repaint_within, std::chrono::milliseconds(200));
  // Closed with nothing sent, the channel can no longer bring an answer; the step must drop the
  // job then, or the `export_job` left behind would keep later exports refused.
  reply->close();
  finish_export(f.app, requests);
  EXPECT_FALSE(f.app.production->export_job);
  EXPECT_FALSE(f.app.window_message);
  EXPECT_TRUE(f.app.status_text.empty());
}

}  // namespace
}  // namespace velk
