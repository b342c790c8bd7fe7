// The script window in the real frame: a script's form, presses and changes, Apply and Undo.
#include <gtest/gtest.h>

#include <fstream>

#include "app/command.h"
#include "app/intent.h"
#include "app/script_window.h"
#include "app/side_window_frames.h"
#include "core/json/json.h"
#include "app/tabs.h"
#include "core/util/testing/test_folder.h"
#include "ui/testing/harness.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

// A form with a number field whose change renames the project, a button that adds a material and
// one that closes the form.
constexpr std::string_view sizes_form = R"(
var f = NewForm(); f.Caption = 'Sizes';
var n = NewNumber(f); n.Caption = 'Width'; n.Value = 600;
n.OnChange = function (c) { console.log('width ' + c.Value); __exec('project.rename', {name: 'W' + c.Value}); };
var b = NewButton(f); b.Caption = 'Add';
b.OnClick = function () { console.log('added'); __exec('material.add', {name: 'Chipboard 16', thickness: 16}); };
var done = NewButton(f); done.Caption = 'Done'; done.OnClick = function () { f.Close(); };
f.Show();
)";

// GoogleTest builds a new fixture for each test, so every test has its own folder and app, and
// undo counts start afresh.
struct ScriptFrames : ::testing::Test {
  test::TestFolder folder;
  test::AppHarness h;

  std::filesystem::path script(std::string_view name, std::string_view text) {
    const std::filesystem::path path = folder / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is used.
    std::ofstream(path) << text;
    return path;
  }
  // Each call overwrites the same sizes.js, so a second start in one test runs the new text under
  // the old name.
  void start(std::string_view text) {
    apply(h.app(), intent::RunScript{script("sizes.js", text)});
    h.frames(2);
  }
  // A reference to the active document's live project: a test that compares later must copy it
  // first, and opening another tab changes which project this gives.
  const Project& project() { return active_document(h.app()).history->project; }
  std::size_t undo_steps() { return active_document(h.app()).history->undo.size(); }
  void type_number(std::string_view path, std::string_view text) {
    h.click(path);
    h.frames(2);  // the field becomes a text field and takes the keyboard
    h.ui.type(text);
    // A frame between the text and Enter lets the field take the typed characters before they are
    // confirmed.
    h.frame();
    h.ui.key(ui::Key::Enter);
    h.frames(2);
  }
};

// Controls are numbered in the order the script makes them: 0 is the form, 1 the number field, 2
// Add and 3 Done. The same numbers appear in the events, as in ScriptPress{2}.
constexpr std::string_view number_path = "Script/control 0/control 1/value";
constexpr std::string_view add_path = "Script/control 0/control 2/Add";

// The window only reads the run: a press reaches it as the frame's intent, which runs the handler.
TEST_F(ScriptFrames, APressIsInTheFramesReportAndReachesTheScriptWhenApplied) {
  start(sizes_form);
  const FrameReport report = h.click(add_path);
  // Looks through the intents applied for the first side window frame that carries script input,
  // and decides on that one: its events must be exactly one press of control 2.
  const auto pressed = [&] {
    for (const Intent& applied : report.applied)
      if (const auto* finish = applied.get_if<intent::FinishSideWindow>(); finish && finish->frame)
        if (const auto* script = std::get_if<ScriptFrame>(&finish->frame->window))
          return script->input.events == std::vector<ScriptFormEvent>{ScriptPress{2}};
    return false;
  };
  EXPECT_TRUE(pressed());
  // Stops the test here if there is no run, because the next line dereferences it.
  ASSERT_TRUE(h.app().script_window->run);
  EXPECT_EQ(script_log_lines(*h.app().script_window->run), std::vector<std::string>{"added"});
}

TEST_F(ScriptFrames, APressAndAChangeReachTheScriptAndApplyMakesThemOneUndoStep) {
  // A copy, taken before the script starts, to compare with after the edits and again after the
  // undo.
  const Project before = project();
  const std::size_t steps = undo_steps();
  start(sizes_form);
  ASSERT_EQ(h.app().script_window->state, ScriptWindowState::Live);
  EXPECT_EQ(h.ui.widget("Script/form").value, "Sizes");
  type_number(number_path, "750");
  h.click(add_path);
  h.frame();
  // The script's handlers have both run by now, in the order the user acted, though the project
  // compares equal on the next line.
  EXPECT_EQ(script_log_lines(*h.app().script_window->run), (std::vector<std::string>{"width 750", "added"}));
  EXPECT_EQ(project(), before) << "nothing reaches the project before Apply";

  h.click("Script/Apply");
  h.frame();
  EXPECT_EQ(h.app().script_window->state, ScriptWindowState::Finished);
  EXPECT_EQ(project().name, "W750");
  ASSERT_EQ(project().materials.size(), 1u);
  // The rename and the new material are two commands of the script but add a single step, so one
  // undo below takes both back.
  EXPECT_EQ(undo_steps(), steps + 1);
  EXPECT_TRUE(active_document(h.app()).changed);
  EXPECT_TRUE(h.ui.widget("Script/result").value->starts_with("Done. Changes: ")) << *h.ui.widget("Script/result").value;

  ASSERT_TRUE(run_document_command(h.app(), "undo", json::Value(json::Object{})));
  EXPECT_EQ(project(), before);
}

TEST_F(ScriptFrames, UndoAndTheCloseButtonLeaveTheProjectAsItWas) {
  const Project before = project();
  // Both rounds use the same app, so the second also shows that a script can start after the first
  // window was closed.
  for (const bool by_cross : {false, true}) {
    start(sizes_form);
    h.click(add_path);
    type_number(number_path, "5");
    if (by_cross) {
      advance_script_window(h.app(), {.dismiss = true});  // what the cross reports
    } else {
      h.click("Script/Undo");
    }
    h.frame();
    EXPECT_EQ(h.app().script_window->state, ScriptWindowState::Closed) << by_cross;
    EXPECT_FALSE(h.ui.find("Script/Apply")) << by_cross;
    EXPECT_EQ(project(), before) << by_cross;
    // The edits made in the form leave no undo step either, not even one that changes nothing.
    EXPECT_TRUE(active_document(h.app()).history->undo.empty()) << by_cross;
  }
}

TEST_F(ScriptFrames, AHandlerThatClosesTheLastFormAppliesInThatFrame) {
  start(sizes_form);
  h.click(add_path);
  // Done calls f.Close() in the script; Apply is never pressed, yet the material reaches the
  // project.
  const FrameReport report = h.click("Script/control 0/control 3/Done");
  (void)report;
  EXPECT_EQ(h.app().script_window->state, ScriptWindowState::Finished);
  EXPECT_EQ(project().materials.size(), 1u);
  EXPECT_EQ(undo_steps(), 1u);
}

TEST_F(ScriptFrames, EventsReachTheScriptInTheirOrder) {
  start(R"(var f = NewForm(); var c = NewCheckBox(f); c.Caption = 'Tick';
           c.OnChange = function () { console.log('change ' + c.Checked); };
           c.OnClick = function () { console.log('click'); }; f.Show();)");
  h.click("Script/control 0/control 1/Tick");
  const ScriptRun& run = *h.app().script_window->run;
  // A tick is a change of Checked and then a press; a CheckBox's press runs OnChange again.
  EXPECT_EQ(script_log_lines(run), (std::vector<std::string>{"change true", "click", "change true"}));
  // Control 1 is the check box. The press runs while Checked is still true, and the change after
  // it sets Checked to false before OnChange logs, so the last line reads "change false".
  advance_script_window(h.app(), {.events = {ScriptPress{1}, ScriptChange{1, "Checked", json::Value(false)}}});
  EXPECT_EQ(script_log_lines(*h.app().script_window->run).back(), "change false");
}

TEST_F(ScriptFrames, AScriptWithoutFormsFinishesAtOnceAndABadFileLeavesTheWindow) {
  // With no form to wait for, the run is applied without a press of Apply.
  start("__exec('project.rename', {name: 'Renamed'}); console.log('hi');");
  EXPECT_EQ(h.app().script_window->state, ScriptWindowState::Finished);
  EXPECT_EQ(project().name, "Renamed");
  EXPECT_EQ(undo_steps(), 1u);
  EXPECT_EQ(h.ui.widget("Script/result").value, "Done. Changes: 1.");
  EXPECT_EQ(h.ui.widget("Script/log").value, "hi");

  // A file that cannot be read gives a message and leaves the finished window of the earlier
  // script in place, with its name and state.
  apply(h.app(), intent::RunScript{folder / "missing.js"});
  EXPECT_TRUE(h.app().window_message.has_value());
  EXPECT_EQ(h.app().script_window->name, "sizes.js");
  EXPECT_EQ(h.app().script_window->state, ScriptWindowState::Finished);

  // The rename is issued before the throw, so the name staying "Renamed" shows that an error
  // discards what the script had already done.
  start("__exec('project.rename', {name: 'Again'}); throw new Error('stop');");
  EXPECT_EQ(project().name, "Renamed");
  EXPECT_TRUE(h.ui.widget("Script/result").value->ends_with("The model was not changed.")) << *h.ui.widget("Script/result").value;
}

// A script started while another one's form is open takes the window's place: the open run ends
// unapplied, the new one runs.
TEST_F(ScriptFrames, AScriptStartedWhileAFormIsOpenReplacesIt) {
  start(sizes_form);
  h.click(add_path);
  ASSERT_EQ(h.app().script_window->state, ScriptWindowState::Live);
  start("__exec('project.rename', {name: 'Second'}); console.log('second');");
  EXPECT_EQ(h.app().script_window->state, ScriptWindowState::Finished);
  EXPECT_EQ(h.ui.widget("Script/log").value, "second");
  EXPECT_EQ(project().name, "Second");
  // The first script's Add was pressed but never applied, so its material must be absent, and the
  // one undo step below belongs to the second script.
  EXPECT_TRUE(project().materials.empty());
  EXPECT_EQ(undo_steps(), 1u);
}

TEST_F(ScriptFrames, ARunAppliesToTheDocumentItStartedOn) {
  start(sizes_form);
  h.click(add_path);
  // The new tab becomes the active document while the form is still open, so Apply is pressed with
  // another document in front.
  open_document_tab(h.app(), new_document());
  h.frame();
  h.click("Script/Apply");
  EXPECT_TRUE(active_document(h.app()).history->project.materials.empty());
  // The run started on the first document, which is still at index 0 after the new one opened.
  EXPECT_EQ(h.app().documents[0].history->project.materials.size(), 1u);
}

TEST_F(ScriptFrames, TheToolbarButtonAsksForAScriptFile) {
  // The answer is queued before the click, so it is ready when the button asks for a file.
  h.fake.platform->dialog_answers.push_back(std::optional<std::filesystem::path>(script("s.js", sizes_form)));
  h.frame();
  h.click("Script");
  ASSERT_FALSE(h.fake.platform->dialogs.empty());
  EXPECT_EQ(h.fake.platform->dialogs.back().filter, (FileFilter{"BAZIS-Script", {"js"}}));
  // One more frame lets the chosen file start its script before the state is read.
  h.frame();
  EXPECT_EQ(h.app().script_window->state, ScriptWindowState::Live);
}

// The real programs need the model functions of the prelude that the library does not give yet;
// each still ends in the window with its outcome shown and the project as it was.
TEST_F(ScriptFrames, TheRealProgramsEndWithTheirOutcomeShown) {
  // Taken once for the whole loop: a program that changed the project would fail its own round and
  // the later ones too.
  const Project before = project();
  for (const char* name : {"02.js", "03.js", "04.js", "06.js", "09.js", "10.js", "11.js"}) {
    apply(h.app(), intent::RunScript{std::filesystem::path(VELK_SCRIPT_PROGRAMS) / name});
    h.frames(2);
    const ScriptWindow& w = *h.app().script_window;
    EXPECT_EQ(w.name, name);
    if (w.state == ScriptWindowState::Live) {
      EXPECT_TRUE(h.ui.find("Script/form")) << name;
      // Ends the open form so that the next program does not start over a live run.
      h.click("Script/Undo");
    } else {
      ASSERT_EQ(w.state, ScriptWindowState::Finished) << name;
      // Checked with ASSERT in the order state, then outcome, then error: a failure ends the loop
      // instead of going on to read a result that may not be there.
      ASSERT_TRUE(w.outcome && w.outcome->error) << name;
      EXPECT_TRUE(h.ui.widget("Script/result").value->starts_with("Error: ")) << name;
    }
    EXPECT_EQ(project(), before) << name;
  }
}

TEST(ScriptControls, HowTheWindowReadsAControl) {
  const auto j = [](std::string_view text) { return json::parse(text).value(); };
  // An id must be a whole number within range: a missing field, 1.5, the text "3" and 1e30 all
  // give -1.
  EXPECT_EQ(script_control_id(j(R"({"__id": 4})")), 4);
  for (const char* bad : {R"({})", R"({"__id": 1.5})", R"({"__id": "3"})", R"({"__id": 1e30})"})
    EXPECT_EQ(script_control_id(j(bad)), -1) << bad;
  struct Case {
    const char* control;
    double number;
  };
  // Value wins over Text, so 3 is read and not 9. A decimal comma is accepted in either field,
  // "12,5" giving 12.5, while text that is no number and a boolean give 0.
  for (const Case& c : {Case{R"({"Text": "12,5"})", 12.5}, Case{R"({"Value": 3, "Text": "9"})", 3},
                        Case{R"({"Text": "abc"})", 0}, Case{R"({"Value": true})", 0}, Case{R"({"Value": "1,5"})", 1.5}})
    EXPECT_DOUBLE_EQ(script_control_number(j(c.control)), c.number) << c.control;
  // Items that are not strings are shown as their JSON text.
  EXPECT_EQ(script_control_items(j(R"({"Items": ["a", 2, {"b": 1}]})")), (std::vector<std::string>{"a", "2", R"({"b":1})"}));
  // A fractional index gives -1, not a rounded position.
  EXPECT_EQ(script_control_index(j(R"({"ItemIndex": 0.5})")), -1);
  EXPECT_EQ(script_field_text(j(R"({"Text": 7})"), "Text"), "7");
}

}  // namespace
}  // namespace velk
