/*
 * Checks the parts of the prelude that stand in for a desktop host: dialogs, timers, path helpers,
 * modules and forms. Most tests run a script to its end and compare the log. The last one keeps
 * the run open between start_script and finish_script and sends clicks and changes by control id,
 * as a window would, so the handlers run after the script's own text has finished.
 */
#include <gtest/gtest.h>

#include "core/json/testing/json_literal.h"
#include "core/util/testing/test_folder.h"
#include "script/script_run.h"

namespace velk {
namespace {

using test::j;

class Prelude : public ::testing::Test {
 protected:
  // Declared before options, whose initialiser reads this folder's path.
  test::TestFolder folder;
  ProjectHistory history{Project{.format = "velk/2", .name = "P"}};
  ScriptOptions options{.script_folder = folder.path(), .include_folder = folder.path()};
  ScriptOutcome run(std::string_view source) { return run_script_to_end(history, source, options); }
};

// A dialog does not wait for a user: it logs its text and returns a fixed answer, which is 1 for
// MessageBox, true for the two questions, and for prompt the given default or an empty string.
TEST_F(Prelude, MessagesLogAndAnswerAtOnce) {
  const ScriptOutcome o = run(R"(
    alert(1, {a: 1}, null, 'x');
    console.warn(undefined);
    var answers = [MessageBox('m'), RunYesNoDialog('go?'), prompt('name', 'Bob'), prompt('empty'), confirm('ok?')];
    ErrorBox('bad');
    system.log(JSON.stringify(answers));
  )");
  EXPECT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{R"(1 {"a":1} null x)", "undefined", "m", "Question (answered “Yes”): go?",
                                             "Prompt (default answer): name", "Prompt (default answer): empty",
                                             "Confirm (answered “Yes”): ok?", "Error: bad", R"([1,true,"Bob","",true])"}));
}

// Both callbacks wait until the script's text has ended and then run in the order they were set.
// The timer set from inside a finisher is dropped, and assigning a string to Action.OnFinish does
// not remove the function assigned before it.
TEST_F(Prelude, FinishersRunOnceInOrderAtTheEnd) {
  const ScriptOutcome o = run(R"(
    console.log(setTimeout(function () { console.log('timer'); setTimeout(function () { console.log('never'); }); }, 1000));
    Action.OnFinish = function () { console.log('finish'); };
    Action.OnFinish = 'ignored';
    console.log('end of script');
  )");
  EXPECT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"0", "end of script", "timer", "finish"}));
}

// Each call that must fail sits in its own function with its own catch, so one error does not hide
// the next. Only the last extension counts: x.tar.gz gives .gz, and f.tar.gz without its extension
// is f.tar. A module got through require is the same object as the global of that name.
TEST_F(Prelude, PathsModulesAndWhatIsNotThere) {
  const ScriptOutcome o = run(R"(
    console.log(path.join('a/', '/b'), path.extname('x.tar.gz'), path.basename('c:\\d\\e.js', '.js'),
                path.dirname('a/b/c.txt'), system.getFileNameWithoutExtension('d/f.tar.gz'));
    console.log(require('fs') === fs, require('path') === path, os.EOL === '\r\n');
    [function () { require('child_process'); }, function () { setInterval(function () {}, 1); },
     function () { NewCOMObject('Excel.Application'); }, function () { system.secureExec('ls'); },
     function () { Action.LoadModel('m.b3d'); }].forEach(function (f) {
      try { f(); } catch (e) { console.log(e.message); }
    });
  )");
  EXPECT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"a/b .gz e a/b f.tar", "true true true", "require(“child_process”): module not available",
                                             "setInterval: timers are not available",
                                             "COM object “Excel.Application” is not available: the script expects Windows",
                                             "system.secureExec: not available in velk", "Action.LoadModel: not available in velk"}));
}

// Ids follow the order of creation: the closed form is 1, the open form 2, the check box 3 and the
// combo box 4.
TEST_F(Prelude, FormsAndTheParameterList) {
  ScriptRun r = start_script(history, R"(
    var width = Action.Properties.NewNumber('Width', 600);
    var closed = NewForm(); closed.Show(); closed.Close();
    var form = NewForm();
    var box = NewCheckBox(form);
    box.OnClick = function (c) { console.log('click ' + c.__id); };
    box.OnChange = function (c) { console.log('change ' + c.__id + ' ' + c.Text); };
    var combo = NewComboBox(form, box);
    combo.AddItem('a'); combo.AddItem('b'); combo.AddItem('c');
    form.Show();
  )", options);
  // The closed form is not listed. The open form has one child, since the combo box was made with
  // the check box as its second argument and does not count among the form's own children. The
  // script parameters come last, as a form with the id -1.
  const json::Array forms = script_forms(r);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(*forms[0].find("__id"), j("2"));
  EXPECT_EQ(forms[0].find("Children")->as_array().size(), 1u);
  EXPECT_EQ(*forms[1].find("Caption"), j(R"("Script parameters")"));
  EXPECT_EQ(*forms[1].find("__id"), j("-1"));
  EXPECT_EQ(*forms[1].find("Children")->as_array()[0].find("Value"), j("600"));
  script_click(r, 3);
  // The combo box has no handler of its own; the change reaches the check box's OnChange, which
  // gets the check box, hence the 3 and the empty text in the log.
  script_change(r, 4, "ItemIndex", j("2"));
  // Neither a change to the parameter form itself nor one to an id that no control has logs
  // anything or ends the run with an error.
  script_change(r, -1, "Text", j("\"x\""));
  script_change(r, 99, "Text", j("\"x\""));
  const ScriptOutcome o = finish_script(std::move(r), history);
  EXPECT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"click 3", "change 3 "}));
  // The outcome carries the forms too, so they can be read after the context is gone.
  EXPECT_EQ(o.forms.size(), 2u);
}

}  // namespace
}  // namespace velk
