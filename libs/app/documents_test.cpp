#include <gtest/gtest.h>

#include <fstream>

#include "app/command.h"
#include "app/document_files.h"
#include "app/intent.h"
#include "app/parts.h"
#include "app/tabs.h"
#include "app/testing/fake_platform.h"
#include "core/bazis/testing/model_fixtures.h"
#include "core/io/project_files/project_file.h"
#include "core/parts/expand/load_project.h"
#include "core/json/testing/json_literal.h"
#include "core/util/read_file.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using test::j;

const std::filesystem::path pawn = VELK_BAZIS_TESTDATA "/pawn-white.fr3d";  // hardware only, no panels

// A Bazis model of one panel in a group.
std::filesystem::path write_bazis_box(const test::TestFolder& folder) {
  using namespace velk::test;
  const auto path = folder / "Box.b3d";
  make_file(path, b3d_file({document({group("Box", {panel("Side", 16, rect_segs(0, 0, 600, 400), {str("Mat", "White")})})})}));
  return path;
}

void rename_active(App& app, const std::string& name) {
  json::Object params;
  params.insert("name", name);
  ASSERT_TRUE(run_document_command(app, "project.rename", json::Value(std::move(params))));
}

std::vector<std::string> tab_names(const App& app) {
  std::vector<std::string> names;
  for (const Document& d : app.documents) names.push_back(document_name(d));
  return names;
}

// Tabs A, B, C with B active.
test::FakeApp tabs_abc() {
  test::FakeApp f;
  rename_active(f.app, "A");
  for (const char* name : {"B", "C"}) {
    open_document_tab(f.app, new_document());
    rename_active(f.app, name);
  }
  switch_document(f.app, 1);
  return f;
}

TEST(Tabs, SwitchingAndClosingKeepTheRightDocumentActive) {
  test::FakeApp f = tabs_abc();
  f.app.show_start_page = true;
  f.app.window_message = "kept";
  switch_document(f.app, 1);  // the active tab: only the start page goes
  EXPECT_FALSE(f.app.show_start_page);
  EXPECT_EQ(f.app.window_message, "kept");
  switch_document(f.app, 7);
  EXPECT_EQ(f.app.active_index, 1u);

  close_document(f.app, 0);  // left of the active one
  EXPECT_EQ(tab_names(f.app), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(document_name(active_document(f.app)), "B");
  close_document(f.app, 0);  // the active one: its right neighbour follows
  EXPECT_EQ(document_name(active_document(f.app)), "C");

  test::FakeApp g = tabs_abc();
  switch_document(g.app, 2);
  close_document(g.app, 2);  // the active last one: its left neighbour
  EXPECT_EQ(document_name(active_document(g.app)), "B");
  close_document(g.app, 9);
  EXPECT_EQ(g.app.documents.size(), 2u);
}

TEST(Tabs, ClosingTheOnlyTabLeavesANewProjectAndTheStartPage) {
  test::FakeApp f;
  rename_active(f.app, "Kitchen");
  active_document(f.app).recovery_id = 42;
  f.app.show_start_page = false;
  // What the views hold of the closing document goes with it.
  f.app.three_d_view.scene.emplace();
  f.app.three_d_view.scene->vertices.resize(1000);
  f.app.three_d_view.mesh_revision = 3;
  f.app.fixed_views[2].scene.emplace();
  f.app.furniture_cache.resize(2);
  request_close_document(f.app, 0);  // changed: the dialog first
  EXPECT_EQ(f.app.close_request, (CloseRequest{"Kitchen", 0}));
  apply(f.app, intent::AnswerCloseDialog{CloseChoice::DontSave});
  ASSERT_EQ(f.app.documents.size(), 1u);
  EXPECT_EQ(active_document(f.app), new_document());
  EXPECT_TRUE(f.app.show_start_page);
  EXPECT_FALSE(f.app.three_d_view.scene);
  EXPECT_FALSE(f.app.three_d_view.mesh_revision);  // the next document is fitted anew
  EXPECT_FALSE(f.app.fixed_views[2].scene);
  EXPECT_TRUE(f.app.furniture_cache.empty());
}

TEST(OpenFile, TakesOverAnUntouchedNewProjectElseOpensANewTab) {
  test::TestFolder folder;
  const auto box = write_bazis_box(folder);
  test::FakeApp f;
  f.app.show_start_page = true;
  open_file(f.app, box);
  ASSERT_EQ(f.app.documents.size(), 1u);
  const Document& model = active_document(f.app);
  EXPECT_FALSE(model.history);
  EXPECT_EQ(document_name(model), "Box");
  EXPECT_EQ(model.file_path, box);
  EXPECT_EQ(f.app.status_text, "Opened " + box.string());
  EXPECT_FALSE(f.app.show_start_page);
  EXPECT_FALSE(f.app.built_parts.parts->empty());

  open_file(f.app, pawn);  // the model is not an own project: a tab of its own
  EXPECT_EQ(f.app.documents.size(), 2u);
  EXPECT_EQ(f.app.active_index, 1u);

  open_file(f.app, "/nonexistent/x.velk");
  EXPECT_EQ(f.app.documents.size(), 2u);
  ASSERT_TRUE(f.app.window_message);
  EXPECT_NE(f.app.window_message->find("/nonexistent/x.velk: "), std::string::npos) << *f.app.window_message;
}

// A project opens as the link's project.replace loads one: one whose design does not build (a
// cabinet 1e308 mm wide) is refused with the loader's message, and the tab stays as it was.
TEST(OpenFile, AProjectWhoseDesignDoesNotBuildIsRefusedWithTheLoadersMessage) {
  test::TestFolder folder;
  test::FakeApp f;
  ASSERT_TRUE(run_document_command(f.app, "material.add", j(R"({"name":"Oak","thickness":18})")));
  ASSERT_TRUE(run_document_command(f.app, "cabinet.add", j(R"({"width":600,"height":720,"depth":560,"material":"Oak"})")));
  std::string text = save_project(*active_project(f.app)).value();
  for (const char* size : {"1e308", "-1e308"}) {
    std::string huge = text;
    const std::size_t at = huge.find("\"width\": 600.0");
    ASSERT_NE(at, std::string::npos) << huge;
    huge.replace(at, 14, std::string("\"width\": ") + size);
    test::make_file(folder / "huge.velk", huge);
    test::FakeApp opening;
    open_file(opening.app, folder / "huge.velk");
    const Result<Project> loaded = load_project(huge);
    ASSERT_FALSE(loaded) << size;
    EXPECT_EQ(opening.app.window_message, loaded.error()) << size;
    EXPECT_EQ(active_document(opening.app).file_path, std::nullopt) << size;
    EXPECT_EQ(document_name(active_document(opening.app)), "New project") << size;
  }
}

TEST(OpenFile, FromTheDialogWithTheModelsFilterACancelDoesNothing) {
  test::FakeApp f;
  apply(f.app, intent::OpenFile{});
  ASSERT_EQ(f.platform->dialogs.size(), 1u);
  EXPECT_EQ(f.platform->dialogs[0], (test::DialogCall{"open", models_filter(), ""}));
  EXPECT_EQ(f.app.documents.size(), 1u);
  EXPECT_FALSE(f.app.window_message);
  f.platform->dialog_answers.push_back(std::optional(pawn));
  apply(f.app, intent::OpenFile{});
  EXPECT_EQ(document_name(active_document(f.app)), "pawn-white");
}

TEST(NewProjectTab, LoadsTheCatalogueWhenThereIsOneAndThenAFileOpensBeside) {
  test::TestFolder folder;
  test::FakeApp f;
  f.platform->folder = folder.path();
  new_project_tab(f.app);  // no catalog.json: the plain new project
  EXPECT_EQ(f.app.documents.size(), 2u);
  EXPECT_EQ(active_document(f.app), new_document());

  std::ofstream(folder / "catalog.json") << "not a catalogue";
  new_project_tab(f.app);
  EXPECT_EQ(active_document(f.app), new_document());
  EXPECT_TRUE(f.app.window_message);

  // A catalogue saved from a project with a material.
  ProjectHistory source{.project = new_project("Shop")};
  ASSERT_TRUE(run_command(source, "material.add", j(R"({"name": "Oak", "thickness": 18})")));
  json::Object params;
  params.insert("path", (folder / "catalog.json").string());
  ASSERT_TRUE(run_command(source, "catalog.save", json::Value(std::move(params))));
  new_project_tab(f.app);
  const Document& loaded = active_document(f.app);
  ASSERT_EQ(loaded.history->project.materials.size(), 1u);
  EXPECT_TRUE(loaded.history->undo.empty());
  EXPECT_FALSE(loaded.changed);
  EXPECT_FALSE(f.app.window_message);

  const std::size_t tabs = f.app.documents.size();
  open_file(f.app, pawn);  // the catalogue's materials make the tab touched
  EXPECT_EQ(f.app.documents.size(), tabs + 1);
}

TEST(SaveDocument, AsksForANameSavesAndSavesAgainWithoutAsking) {
  test::TestFolder folder;
  test::FakeApp f;
  rename_active(f.app, "Hall");
  save_document(f.app, false);  // cancelled: nothing changes
  ASSERT_EQ(f.platform->dialogs.size(), 1u);
  EXPECT_EQ(f.platform->dialogs[0], (test::DialogCall{"save", project_filter(), "Hall.velk"}));
  EXPECT_TRUE(active_document(f.app).changed);
  EXPECT_FALSE(active_document(f.app).file_path);

  // A name without the project extension gets it.
  f.platform->dialog_answers.push_back(std::optional(folder / "hall"));
  active_document(f.app).recovery_id = 9;
  save_document(f.app, false);
  const Document& saved = active_document(f.app);
  EXPECT_EQ(saved.file_path, folder / "hall.velk");
  EXPECT_FALSE(saved.changed);
  EXPECT_EQ(saved.recovery_id, 0u);
  EXPECT_EQ(f.app.status_text, "Saved: " + (folder / "hall.velk").string());
  ASSERT_TRUE(read_file((folder / "hall.velk").string()));

  rename_active(f.app, "Hall 2");
  save_document(f.app, false);
  EXPECT_EQ(f.platform->dialogs.size(), 2u);
  EXPECT_NE(read_file((folder / "hall.velk").string())->find("Hall 2"), std::string::npos);

  save_document(f.app, true);  // Save as always asks
  EXPECT_EQ(f.platform->dialogs.size(), 3u);

  // A name whose project file exists already is asked again under its full name.
  f.platform->dialog_answers = {std::optional(folder / "hall"), std::optional(folder / "hall.velk")};
  rename_active(f.app, "Hall 3");
  save_document(f.app, true);
  ASSERT_EQ(f.platform->dialogs.size(), 5u);
  EXPECT_EQ(f.platform->dialogs[4].suggested_name, (folder / "hall.velk").string());
  EXPECT_NE(read_file((folder / "hall.velk").string())->find("Hall 3"), std::string::npos);
  EXPECT_FALSE(active_document(f.app).changed);

  f.platform->dialog_answers.push_back(std::unexpected(std::string("zenity: No such file or directory")));
  save_document(f.app, true);
  EXPECT_EQ(f.app.window_message, "the file dialog cannot be shown: zenity: No such file or directory");
}

TEST(SaveDocument, AFailedWriteLeavesTheDocumentChangedWithThePathInTheMessage) {
  test::FakeApp f;
  rename_active(f.app, "Hall");
  f.platform->dialog_answers.push_back(std::optional(std::filesystem::path("/nonexistent/folder/hall.velk")));
  save_document(f.app, false);
  EXPECT_TRUE(active_document(f.app).changed);
  EXPECT_FALSE(active_document(f.app).file_path);
  ASSERT_TRUE(f.app.window_message);
  EXPECT_EQ(f.app.window_message->rfind("/nonexistent/folder/hall.velk: ", 0), 0u) << *f.app.window_message;
}

// Another program's change to the document's file is not written over, by Save, by Save as to the
// same file (also named otherwise) or by the link's save; the document's own saves do not count as
// changes, and a file opened again saves.
TEST(SaveDocument, AFileChangedOnDiskSinceItWasOpenedIsNotWrittenOver) {
  test::TestFolder folder;
  const std::filesystem::path file = folder / "p.velk";
  test::make_file(file, R"({"format":"velk/2","name":"p"})");
  test::FakeApp f;
  open_file(f.app, file);
  rename_active(f.app, "Mine");
  const std::string by_hand = R"({"format":"velk/2","name":"by hand"})";
  test::make_file(file, by_hand);
  const std::string refused = file.string() + " changed on disk since it was opened: open it again or save under another name";
  save_document(f.app, false);
  EXPECT_EQ(f.app.window_message, refused);
  f.app.window_message.reset();
  f.platform->dialog_answers = {std::optional(folder / "." / "p.velk")};
  save_document(f.app, true);
  EXPECT_EQ(f.app.window_message,
            (folder / "." / "p.velk").string() + " changed on disk since it was opened: open it again or save under another name");
  EXPECT_EQ(test::read_file(file), by_hand);
  EXPECT_TRUE(active_document(f.app).changed);

  // Saved under another name, the document saves there again and again.
  f.platform->dialog_answers = {std::optional(folder / "q.velk")};
  save_document(f.app, true);
  EXPECT_FALSE(active_document(f.app).changed);
  rename_active(f.app, "Mine 2");
  ASSERT_TRUE(save_document_to(f.app, folder / "q.velk"));
  EXPECT_NE(test::read_file(folder / "q.velk").find("Mine 2"), std::string::npos);

  // Opened again, the changed file saves.
  open_file(f.app, file);
  rename_active(f.app, "Mine 3");
  ASSERT_TRUE(save_document_to(f.app, file));
  EXPECT_NE(test::read_file(file).find("Mine 3"), std::string::npos);
}

// A file named from the current folder is held by its absolute path, so that the document's copy
// and its peers find that file from any other folder.
TEST(OpenFile, AFileNamedFromTheCurrentFolderIsHeldByItsAbsolutePath) {
  test::TestFolder folder;
  test::make_file(folder / "p.velk", R"({"format":"velk/2","name":"p"})");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  test::FakeApp f;
  open_file(f.app, "p.velk");
  const std::optional<std::filesystem::path> opened = active_document(f.app).file_path;
  rename_active(f.app, "Mine");
  f.platform->dialog_answers = {std::optional(std::filesystem::path("q.velk"))};
  save_document(f.app, true);
  const std::optional<std::filesystem::path> saved = active_document(f.app).file_path;
  std::filesystem::current_path(before);
  EXPECT_EQ(opened, folder / "p.velk");
  EXPECT_EQ(saved, folder / "q.velk");
  EXPECT_EQ(active_document(f.app).history->file, (folder / "q.velk").string());
}

TEST(SaveDocument, ABazisModelIsReadOnlyUntilMadeEditableThenSaveAsksForANewName) {
  test::TestFolder folder;
  test::FakeApp f;
  open_file(f.app, write_bazis_box(folder));
  save_document(f.app, false);
  EXPECT_EQ(f.app.window_message, "The Bazis model is open read-only");
  EXPECT_TRUE(f.platform->dialogs.empty());
  EXPECT_EQ(save_document_to(f.app, folder / "x.velk").error(), "The Bazis model is open read-only");

  make_editable(f.app);
  const Document& d = active_document(f.app);
  ASSERT_TRUE(d.history);
  EXPECT_FALSE(d.file_path);
  EXPECT_FALSE(d.changed);
  EXPECT_EQ(f.app.status_text.rfind("Parts imported: ", 0), 0u);
  EXPECT_FALSE(f.app.built_parts.parts->empty());
  save_document(f.app, false);
  ASSERT_EQ(f.platform->dialogs.size(), 1u);
  EXPECT_EQ(f.platform->dialogs[0].kind, "save");
  // Commands now run on the own project.
  EXPECT_TRUE(run_document_command(f.app, "guide.clear", j("{}")));
}

TEST(CheckModel, FindingsOfAProjectAndOfABazisModel) {
  test::FakeApp f;
  run_model_check(f.app);
  ASSERT_TRUE(f.app.check_findings);
  EXPECT_TRUE(f.app.check_findings->empty());
  open_file(f.app, pawn);
  EXPECT_FALSE(f.app.check_findings);  // a new tab starts without them
  run_model_check(f.app);
  EXPECT_TRUE(f.app.check_findings);
  EXPECT_FALSE(active_document(f.app).changed);
}

}  // namespace
}  // namespace velk
