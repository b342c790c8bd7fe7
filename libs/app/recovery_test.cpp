/*
 * Checks recovery copies of unsaved projects through their whole life. The first tests cover the
 * single file: its name, its text, its permissions and the reader's demands. The scan tests then
 * fill a folder and look at which copies are offered and in what order, and the autosave tests
 * drive passes with made-up times, so nothing waits. The last group turns clicks into intents and
 * applies them to an app whose list came from a scan. Throughout, a document's `recovery_id` ties
 * its tab to its file, and 0 means it has no copy.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "app/command.h"
#include "app/document_files.h"
#include "app/frame_logic.h"
#include "app/recovery.h"
#include "app/tabs.h"
#include "app/testing/fake_platform.h"
#include "app/unsaved_work.h"
#include "app/window_intents.h"
#include "core/io/project_files/project_file.h"
#include "core/json/testing/json_literal.h"
#include "core/json/text_source.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
using test::j;
namespace fs = std::filesystem;

// Gives the file a last-write time `age` before now.
void date_back(const fs::path& file, std::chrono::seconds age) {
  // A negative age gives a time in the future, as the scan's "Future" file needs.
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

// `path` goes in as raw JSON, so a real path must bring its own quotes, as in R"("p.velk")", while
// the default gives a bare null. `name` is put between quotes unescaped and must hold nothing that
// JSON would escape. The doubled braces are fmt's way of writing single ones.
std::string copy_text(std::string_view name, std::uint64_t saved, std::string_view path = "null") {
  return fmt::format(R"({{"format":"velk-recovery/1","path":{},"saved":{},"project":{{"format":"velk/2","name":"{}"}}}})",
                     path, saved, name);
}

// In whole seconds of the system clock, the unit of a copy's `saved` field; file times use a clock
// of their own in `date_back`.
std::uint64_t now_seconds() { return unix_seconds(std::chrono::system_clock::now()); }

TEST(RecoveryFiles, NamesReadAsIdsOnlyInTheirOwnForm) {
  struct Case {
    std::string name;
    std::optional<std::uint64_t> id;
  };
  // The stem is read as a hexadecimal number in either case, with an optional plus. Extra leading
  // zeros do no harm because only the value must fit: sixteen f's are the largest 64-bit id, and a
  // 1 in front of them overflows and gives none. The extension must match exactly, so a leftover
  // ".json.tmp" is no copy.
  for (const Case& c : {Case{"ABC.json", 0xabc}, Case{"+abc.json", 0xabc}, Case{"00000000000000abc.json", 0xabc},
                        Case{"ffffffffffffffff.json", 0xffffffffffffffff}, Case{"x1.json", std::nullopt},
                        Case{".json", std::nullopt}, Case{"-1.json", std::nullopt}, Case{"+.json", std::nullopt},
                        Case{"1ffffffffffffffff.json", std::nullopt}, Case{"abc.json.tmp", std::nullopt},
                        Case{"abc.JSON", std::nullopt}, Case{"a b.json", std::nullopt}}) {
    EXPECT_EQ(recovery_id_of(c.name), c.id) << c.name;
  }
  // Writing has one form only, sixteen lower-case digits padded with zeros. Several names can
  // therefore read as 0xabc while just one is the name that id writes to.
  EXPECT_EQ(recovery_file_name(0xabc), "0000000000000abc.json");
  EXPECT_NE(new_recovery_id(), new_recovery_id());
}

TEST(RecoveryFiles, ACopyIsCompactWithItsKeysInOrderAndReadsBack) {
  test::TestFolder dir;
  Project project = new_project("Hall");
  project.materials.push_back({.name = "Oak", .thickness = 18});
  const fs::path folder = dir / "config/recovery";  // made by the first copy
  ASSERT_TRUE(write_recovery_copy(folder, 0x2a, std::nullopt, project));
  const std::string text = test::read_file(folder / "000000000000002a.json");
  // The text is compared only up to `saved`, whose value depends on the moment of the run.
  const std::string head = R"({"format":"velk-recovery/1","path":null,"saved":)";
  ASSERT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find(": "), std::string::npos);

  // The same id again replaces the first copy, this time with a path.
  ASSERT_TRUE(write_recovery_copy(folder, 0x2a, fs::path("/p/Hall.velk"), project));
  Result<Copy> copy = read_recovery_copy_fields(test::read_file(folder / "000000000000002a.json"));
  ASSERT_TRUE(copy) << copy.error();
  EXPECT_EQ(copy->path, "/p/Hall.velk");
  // The subtraction is unsigned, so a `saved` later than now would wrap to a huge number and fail
  // too: the check bounds the time on both sides.
  EXPECT_LE(now_seconds() - copy->saved, 2u);
  // The embedded project goes back through the ordinary project reader, which shows that a copy
  // loses nothing a project holds.
  EXPECT_EQ(read_project_text(json::to_compact(copy->project)).value(), project);

  // A number that would not read back is refused rather than written as null.
  project.materials[0].thickness = std::nan("");
  // An id not used before, so that the missing file below proves nothing was written, not even a
  // partial copy.
  const Status refused = write_recovery_copy(folder, 0x2b, std::nullopt, project);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("not a finite number"), std::string::npos) << refused.error();
  EXPECT_FALSE(fs::exists(folder / "000000000000002b.json"));

  // A folder that cannot be made names itself.
  test::make_file(dir / "file");
  const Status no_folder = write_recovery_copy(dir / "file/recovery", 1, std::nullopt, project);
  ASSERT_FALSE(no_folder);
  // `rfind` with position 0 can match only at the start, so this asks for the folder's path as the
  // prefix of the message.
  EXPECT_EQ(no_folder.error().rfind((dir / "file/recovery").string() + ": ", 0), 0u) << no_folder.error();
}

// A copy holds the customer's name, phone and address.
TEST(RecoveryFiles, CopiesAndTheirFolderAreTheUsersAlone) {
  test::TestFolder dir;
  const Project project = new_project("Hall");
  // With no mask, the permissions seen below are the ones the write itself asks for; a strict mask
  // of the user's could hide a request that is too wide. The old mask is put back before the first
  // ASSERT, which would leave the function and let the empty mask leak into later tests.
  const mode_t old_mask = ::umask(0);
  const Status fresh = write_recovery_copy(dir / "config/recovery", 1, std::nullopt, project);
  ::umask(old_mask);
  ASSERT_TRUE(fresh) << fresh.error();
  // The parent folder was made by the same call and is held to the same rule.
  EXPECT_EQ(fs::status(dir / "config").permissions(), fs::perms(0700));
  EXPECT_EQ(fs::status(dir / "config/recovery").permissions(), fs::perms(0700));
  EXPECT_EQ(fs::status(dir / "config/recovery" / recovery_file_name(1)).permissions(), fs::perms(0600));

  // A folder and a copy of an earlier run, open to others, are narrowed by the next write.
  fs::permissions(dir / "config/recovery", fs::perms(0755));
  fs::permissions(dir / "config/recovery" / recovery_file_name(1), fs::perms(0644));
  ASSERT_TRUE(write_recovery_copy(dir / "config/recovery", 1, std::nullopt, project));
  EXPECT_EQ(fs::status(dir / "config/recovery").permissions(), fs::perms(0700));
  EXPECT_EQ(fs::status(dir / "config/recovery" / recovery_file_name(1)).permissions(), fs::perms(0600));
}

TEST(RecoveryFiles, TheFieldsReaderTakesOnlyWellFormedCopies) {
  struct Case {
    std::string text;
    bool reads;
  };
  // The reader judges the shape only. An unknown format "x", a project that is the number 7 and an
  // extra key all pass, because the scan checks the format and opening checks the project. A
  // repeated key, a missing required key, or a `saved` that is negative or fractional is refused,
  // and so is a path that is not text.
  for (const Case& c : {Case{R"({"format":"velk-recovery/1","saved":5,"project":{}})", true},
                        Case{R"({"format":"x","path":"/a","saved":5,"project":7,"extra":[1]})", true},
                        Case{R"({"format":"velk-recovery/1","saved":5,"project":{},"saved":6})", false},
                        Case{R"({"format":"velk-recovery/1","project":{}})", false},
                        Case{R"({"format":"velk-recovery/1","saved":5})", false},
                        Case{R"({"saved":5,"project":{}})", false},
                        Case{R"({"format":"velk-recovery/1","saved":-5,"project":{}})", false},
                        Case{R"({"format":"velk-recovery/1","saved":5.5,"project":{}})", false},
                        Case{R"({"format":"velk-recovery/1","path":3,"saved":5,"project":{}})", false},
                        Case{R"([1])", false}, Case{R"({"format":"velk-recovery/1")", false}}) {
    EXPECT_EQ(read_recovery_copy_fields(c.text).has_value(), c.reads) << c.text;
  }
  // A missing path is no error: it reads as none.
  EXPECT_EQ(read_recovery_copy_fields(R"({"format":"f","saved":5,"project":{"a":1}})").value().path, std::nullopt);
}

TEST(RecoveryScan, OffersReadableCopiesOlderThanTwoMinutesNewestFirst) {
  test::TestFolder dir;
  const std::uint64_t now = now_seconds();
  struct File {
    std::string name, text;
    std::chrono::seconds age;
  };
  // The first two are offered. Both are 130 s old on disk, so their order can come only from
  // `saved`: now - 130 is later than now - 5000. Each of the others fails in its own way: too
  // recent, dated ahead, damaged text, another format, a name that is no id, or another extension.
  const File files[] = {
      {"0000000000000001.json", copy_text("Old", now - 5000), 130s},
      {"ABC.json", copy_text("Newest", now - 130), 130s},
      {"0000000000000002.json", copy_text("Recent", now - 100), 100s},  // may be a running window's
      {"0000000000000003.json", copy_text("Future", now + 100), -100s},
      {"0000000000000004.json", "{damaged", 500s},
      {"0000000000000005.json", R"({"format":"velk-recovery/2","saved":1,"project":{}})", 500s},
      {"notes.json", copy_text("Foreign", now - 500), 500s},
      {"0000000000000006.txt", copy_text("Foreign", now - 500), 500s},
  };
  for (const File& f : files) {
    test::make_file(dir / f.name, f.text);
    date_back(dir / f.name, f.age);
  }
  const std::vector<RecoveredCopy> copies = scan_recovery_folder(dir.path(), std::chrono::system_clock::now());
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].id, 0xabcu);
  // The copy keeps the name found on disk, not the one its id would write, so that deleting it
  // hits the right file.
  EXPECT_EQ(copies[0].file, dir / "ABC.json");
  EXPECT_EQ(copies[1].id, 1u);
  // Skipped files stay where they are.
  for (const File& f : files) EXPECT_TRUE(fs::exists(dir / f.name)) << f.name;
  // A missing folder is the normal state before the first copy, and gives an empty list rather
  // than an error.
  EXPECT_TRUE(scan_recovery_folder(dir / "missing", std::chrono::system_clock::now()).empty());
}

TEST(RecoveryScan, CopiesSavedAtTheSameMomentKeepTheListingOrder) {
  test::TestFolder dir;
  std::vector<std::uint64_t> listed;
  for (std::uint64_t id = 1; id <= 6; ++id) {
    test::make_file(dir / recovery_file_name(id), copy_text("Same", 1000));
    date_back(dir / recovery_file_name(id), 200s);
  }
  // The order of a directory listing is unspecified, so the expected order is read from the folder
  // instead of assuming ascending ids. With all six `saved` values at 1000, a sort that did not
  // keep equal elements in place could mix them.
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
    listed.push_back(*recovery_id_of(e.path().filename().string()));
  std::vector<std::uint64_t> scanned;
  for (const RecoveredCopy& c : scan_recovery_folder(dir.path(), std::chrono::system_clock::now())) scanned.push_back(c.id);
  EXPECT_EQ(scanned, listed);
}

// An App whose configuration folder is a test folder, with the active project changed.
struct ChangedApp {
  // Declared before the app, so the folder is made first and removed last, after the app that
  // writes into it is gone.
  test::TestFolder dir;
  test::FakeApp f;
  ChangedApp() {
    f.platform->folder = dir / "config";
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(run_document_command(f.app, "material.add", j(R"({"name":"Oak","thickness":18})")));
  }
  fs::path recovery() const { return dir / "config/recovery"; }
  std::vector<std::string> copies() const {
    std::vector<std::string> names;
    // The error code makes a folder that is missing, or is really a file, read as an empty list
    // instead of throwing.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(recovery(), ec)) names.push_back(e.path().filename().string());
    std::ranges::sort(names);
    return names;
  }
};

TEST(Autosave, EveryThirtySecondsChangedProjectsAreCopiedAndSavingOrClosingRemovesTheCopy) {
  ChangedApp a;
  App& app = a.f.app;
  open_file(app, VELK_BAZIS_TESTDATA "/pawn-white.fr3d");  // read-only: never copied
  // Marked as changed by hand, to show that the flag alone does not get a read-only document
  // copied.
  app.documents[1].changed = true;
  open_document_tab(app, new_document());  // unchanged: no copy
  const auto start = a.f.platform->clock;
  autosave_step(app, start + 29s);
  EXPECT_TRUE(a.copies().empty());
  autosave_step(app, start + 30s);
  // The id is given with the first copy and stays with the tab while its work is unsaved, so later
  // passes write to the same file.
  const std::uint64_t id = app.documents[0].recovery_id;
  ASSERT_NE(id, 0u);
  EXPECT_EQ(app.documents[1].recovery_id, 0u);
  EXPECT_EQ(app.documents[2].recovery_id, 0u);
  EXPECT_EQ(a.copies(), std::vector<std::string>{recovery_file_name(id)});
  EXPECT_EQ(app.autosave_error, std::nullopt);
  EXPECT_EQ(app.last_autosave, start + 30s);
  // The next pass rewrites the same file.
  autosave_step(app, start + 60s);
  EXPECT_EQ(app.documents[0].recovery_id, id);
  EXPECT_EQ(a.copies(), std::vector<std::string>{recovery_file_name(id)});

  switch_document(app, 0);
  // The tab has no file yet, so saving asks for one; the answer must be queued before the call.
  a.f.platform->dialog_answers.push_back(std::optional(a.dir / "Hall.velk"));
  save_document(app, false);
  EXPECT_FALSE(app.documents[0].changed);
  // Back to 0 together with the removal of the file, so the tab no longer points at a copy that is
  // gone.
  EXPECT_EQ(app.documents[0].recovery_id, 0u);
  EXPECT_TRUE(a.copies().empty());

  // Changed again, now that the tab has a file: the next copy must record that path, where the
  // first one had none.
  ASSERT_TRUE(run_document_command(app, "material.add", j(R"({"name":"Ash","thickness":18})")));
  autosave_step(app, start + 90s);
  ASSERT_EQ(a.copies().size(), 1u);
  const std::string text = test::read_file(a.recovery() / a.copies()[0]);
  EXPECT_NE(text.find(fmt::format(R"("path":"{}")", (a.dir / "Hall.velk").string())), std::string::npos) << text;
  close_document(app, 0);
  EXPECT_TRUE(a.copies().empty());
}

TEST(Autosave, AFailedWriteIsReportedPerTabAndRetriedFiveSecondsLater) {
  ChangedApp a;
  App& app = a.f.app;
  // A second changed tab, so that one failing pass has two copies to report.
  open_document_tab(app, new_document());
  ASSERT_TRUE(run_document_command(app, "material.add", j(R"({"name":"Ash","thickness":18})")));
  test::make_file(a.recovery());  // a file where the folder belongs
  const auto start = a.f.platform->clock;
  autosave_step(app, start + 30s);
  const std::string error = a.recovery().string() + ": Not a directory";
  // Two lines for two tabs: the one for tab 0, which is not active, carries its number and comes
  // last.
  EXPECT_EQ(a.f.platform->lines.back(), "[autosave] tab 0: " + error);
  EXPECT_EQ(a.f.platform->lines[a.f.platform->lines.size() - 2], "[autosave] " + error);
  EXPECT_EQ(app.autosave_error, error);
  EXPECT_TRUE(app.documents[0].changed);
  const std::size_t lines = a.f.platform->lines.size();
  // The pass failed at 30 s. At 34 s only four seconds have gone by and nothing is tried; at 35 s
  // both tabs are tried again, adding two lines, without waiting for the usual thirty seconds.
  autosave_step(app, start + 34s);
  EXPECT_EQ(a.f.platform->lines.size(), lines);
  autosave_step(app, start + 35s);
  EXPECT_EQ(a.f.platform->lines.size(), lines + 2);
  // With the blocking file gone the folder can be made, and the retry at 40 s clears the error and
  // writes both copies.
  fs::remove(a.recovery());
  autosave_step(app, start + 40s);
  EXPECT_EQ(app.autosave_error, std::nullopt);
  EXPECT_EQ(a.copies().size(), 2u);

  // Without a configuration folder the pass writes nothing and fails nothing.
  a.f.platform->folder.reset();
  // Forty seconds after the last good pass, so a pass is due and the quiet result does not come
  // from the interval.
  autosave_step(app, start + 80s);
  EXPECT_EQ(app.autosave_error, std::nullopt);
}

TEST(UnsavedWork, AgesAreMinutesThenHoursThenTheDate) {
  struct Case {
    std::uint64_t age;
    std::string text;
  };
  const std::uint64_t saved = 1'700'000'000;  // 2023-11-14
  // Divisions round down: 7'199 / 60 is 119 minutes, and 172'799 / 3'600 is 47 hours. Hours begin
  // at two hours, not one, and from 48 hours on the text is the day of saving.
  for (const Case& c : {Case{0, "0 min ago"}, Case{59, "0 min ago"}, Case{60, "1 min ago"}, Case{7'199, "119 min ago"},
                        Case{7'200, "2 h ago"}, Case{172'799, "47 h ago"}, Case{172'800, "2023-11-14"}}) {
    EXPECT_EQ(recovery_age_text(saved, saved + c.age), c.text) << c.age;
  }
  // Plain unsigned subtraction would turn these 500 seconds into an enormous age and show the
  // date; the age is held at zero instead.
  EXPECT_EQ(recovery_age_text(saved, saved - 500), "0 min ago");  // saved in the future
}

TEST(UnsavedWork, RowsNameTheProjectAndItsFileAndClicksAreActedOnDeleteFirst) {
  const std::uint64_t now = 1'700'000'000;
  std::vector<RecoveredCopy> copies = {
      {1, "1.json", {"velk-recovery/1", "/p/Hall.velk", now - 120, j(R"({"name":"Hall"})")}},
      {2, "2.json", {"velk-recovery/1", std::nullopt, now - 7200, j(R"({"name":5})")}},
  };
  // The second project's name is the number 5, not text, so its row starts with an empty name and
  // can still be opened or deleted.
  EXPECT_EQ(recovery_list_rows(copies, now),
            (std::vector<RecoveryRow>{{"Hall — 2 min ago", "/p/Hall.velk"}, {" — 2 h ago", "not saved to a file yet"}}));

  struct Case {
    UnsavedWorkClicks clicks;
    Outbox want;
  };
  using namespace intent;
  // Both clicks give rows of the list as it was drawn, but the deletion runs first and moves later
  // rows up by one: with row 0 deleted, a click on row 2 must open index 1. A row before the
  // deleted one keeps its index, and a row both deleted and opened is only deleted. Dismissing
  // comes last, since it empties the list the other intents index into.
  for (const Case& c : {Case{{.opened = 1}, {OpenRecoveredCopy{1}}},
                        Case{{.deleted = 0, .opened = 2}, {DeleteRecoveredCopy{0}, OpenRecoveredCopy{1}}},
                        Case{{.deleted = 2, .opened = 1}, {DeleteRecoveredCopy{2}, OpenRecoveredCopy{1}}},
                        Case{{.deleted = 1, .opened = 1}, {DeleteRecoveredCopy{1}}},
                        Case{{.opened = 0, .closed = true}, {OpenRecoveredCopy{0}, DismissRecoveredCopies{}}},
                        Case{{}, {}}}) {
    EXPECT_EQ(unsaved_work_intents(c.clicks), c.want);
  }
}

TEST(UnsavedWork, OpeningACopyGivesAChangedDocumentAndDeletingRemovesTheListedFile) {
  test::TestFolder dir;
  test::FakeApp f;
  f.platform->folder = dir / "config";
  const fs::path recovery = dir / "config/recovery";
  Project hall = new_project("Hall");
  hall.materials.push_back({.name = "Oak", .thickness = 18});
  ASSERT_TRUE(write_recovery_copy(recovery, 0x11, dir / "Hall.velk", hall));
  ASSERT_TRUE(write_recovery_copy(recovery, 0x22, std::nullopt, new_project("Loose")));
  test::make_file(recovery / "ABC.json", copy_text("Odd", 5));
  // The outer object is well formed, so the scan offers this copy; its project format is refused
  // only on opening.
  test::make_file(recovery / "0000000000000033.json", R"({"format":"velk-recovery/1","saved":5,"project":{"format":"velk/99"}})");
  // Just written, the files would count as recent and the scan would leave them out.
  for (const auto& e : fs::directory_iterator(recovery)) date_back(e.path(), 300s);
  App& app = f.app;
  app.recovered_copies = scan_recovery_folder(recovery, std::chrono::system_clock::now());
  ASSERT_EQ(app.recovered_copies.size(), 4u);
  // Looked up anew before each intent, because every opened copy leaves the list and shifts the
  // rest, and copies with equal `saved` follow the folder's listing. An id that is not there gives
  // the list's size, one past the end.
  auto index_of = [&](std::uint64_t id) {
    const auto it = std::ranges::find(app.recovered_copies, id, &RecoveredCopy::id);
    return static_cast<std::size_t>(it - app.recovered_copies.begin());
  };

  // The active tab is an untouched new project: the copy takes its place.
  apply(app, intent::OpenRecoveredCopy{index_of(0x11)});
  ASSERT_EQ(app.documents.size(), 1u);
  const Document& opened = active_document(app);
  EXPECT_EQ(opened.history->project, hall);
  EXPECT_EQ(opened.file_path, dir / "Hall.velk");
  // The tab takes over the copy's id, so the file on disk goes on standing for this tab's unsaved
  // work.
  EXPECT_EQ(opened.recovery_id, 0x11u);
  // Changed without an edit, because the content exists only in the copy and not in Hall.velk.
  EXPECT_TRUE(opened.changed);
  EXPECT_EQ(app.status_text, "A copy of unsaved work was opened: save it to keep it.");
  EXPECT_EQ(app.built_parts.error, std::nullopt);

  // Now it is not untouched: the next copy opens in a tab of its own, without a file.
  apply(app, intent::OpenRecoveredCopy{index_of(0x22)});
  ASSERT_EQ(app.documents.size(), 2u);
  EXPECT_EQ(active_document(app).file_path, std::nullopt);
  EXPECT_EQ(document_name(active_document(app)), "Loose");

  // A copy under another name than its id's moves to a fresh id's file.
  apply(app, intent::OpenRecoveredCopy{index_of(0xabc)});
  ASSERT_EQ(app.documents.size(), 3u);
  // Under 0xabc the tab's file would be 0000000000000abc.json, and ABC.json would stay behind as a
  // second copy that no tab removes.
  const std::uint64_t fresh = active_document(app).recovery_id;
  EXPECT_NE(fresh, 0xabcu);
  EXPECT_FALSE(fs::exists(recovery / "ABC.json"));
  EXPECT_TRUE(fs::exists(recovery / recovery_file_name(fresh)));

  // A copy that does not load leaves its message, and its file for another try.
  apply(app, intent::OpenRecoveredCopy{index_of(0x33)});
  EXPECT_EQ(app.documents.size(), 3u);
  ASSERT_TRUE(app.window_message);
  // The failed copy leaves the list like an opened one; only its file remains, for a later scan to
  // find.
  EXPECT_TRUE(app.recovered_copies.empty());
  EXPECT_TRUE(fs::exists(recovery / "0000000000000033.json"));

  // Saving the opened copy, or closing its tab, removes its file.
  switch_document(app, 0);
  ASSERT_TRUE(save_document_to(app, dir / "Hall.velk"));
  EXPECT_FALSE(fs::exists(recovery / recovery_file_name(0x11)));
  close_document(app, 1);
  EXPECT_FALSE(fs::exists(recovery / recovery_file_name(0x22)));

  test::make_file(recovery / "+abc.json", copy_text("Odd", 5));
  date_back(recovery / "+abc.json", 300s);
  app.recovered_copies = scan_recovery_folder(recovery, std::chrono::system_clock::now());
  // The id's own file name does not exist here, so deletion works only if it goes by the path the
  // scan recorded.
  apply(app, intent::DeleteRecoveredCopy{index_of(0xabc)});
  EXPECT_FALSE(fs::exists(recovery / "+abc.json"));
  ASSERT_EQ(app.recovered_copies.size(), 1u);  // the one that does not load
  apply(app, intent::DismissRecoveredCopies{});
  // Dismissing empties the list and touches no file.
  EXPECT_TRUE(app.recovered_copies.empty());
  EXPECT_TRUE(fs::exists(recovery / "0000000000000033.json"));
}

// A copy names its file absolutely; an older copy that named it from the folder its window
// started in opens without a file, so that saving it never replaces a same-named file here.
TEST(UnsavedWork, ACopyThatNamesItsFileRelativelyOpensWithoutAFile) {
  test::TestFolder dir;
  test::FakeApp f;
  f.platform->folder = dir / "config";
  const fs::path recovery = dir / "config/recovery";
  test::make_file(recovery / recovery_file_name(0x44), copy_text("Old", 5, R"("p.velk")"));
  date_back(recovery / recovery_file_name(0x44), 300s);
  f.app.recovered_copies = scan_recovery_folder(recovery, std::chrono::system_clock::now());
  ASSERT_EQ(f.app.recovered_copies.size(), 1u);
  apply(f.app, intent::OpenRecoveredCopy{0});
  // Only the path is dropped. The project itself loads, and the tab counts as changed, so the work
  // is still marked as unsaved.
  EXPECT_EQ(document_name(active_document(f.app)), "Old");
  EXPECT_EQ(active_document(f.app).file_path, std::nullopt);
  EXPECT_TRUE(active_document(f.app).changed);
}

}  // namespace
}  // namespace velk
