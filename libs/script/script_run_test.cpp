/*
 * Tests a run from start to end: what reaches the caller's history, how the time and log limits
 * stop a script, and that one run leaves nothing behind for the next. Scripts talk to the host
 * through __h and the helpers __exec and __call, and report through the log, which the tests
 * compare as text. Most tests use the fixture's run, which starts and finishes in one call; those
 * about forms and the bridge's ownership keep the ScriptRun in hand between the two steps. Three
 * tests call the bridge's functions directly, without an engine.
 */
#include "script/script_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/design/testing/commands.h"
#include "core/json/text_source.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/thread_time.h"
#include "script/bridge.h"

namespace velk {
namespace {

using test::j;
using test::make_file;

// A project whose tree holds two 600 × 400 panels.
Project panels_project() {
  // The ids 1 and 2 matter: later tests expect the part keys [1,1,0] and [2,2,0] and the project
  // name Sample.
  Project p = test::sample_project();
  p.objects = {Object{test::sample_panel(1)}, Object{test::sample_panel(2)}};
  return p;
}

// Both folders are the same temporary one, so a file a test makes there can be reached by file
// commands and by include alike.
class ScriptRunTest : public ::testing::Test {
 protected:
  test::TestFolder folder;
  ProjectHistory history{panels_project()};
  ScriptOptions options;
  void SetUp() override {
    options.script_folder = folder.path();
    options.include_folder = folder.path();
  }
  ScriptOutcome run(std::string_view source) { return run_script_to_end(history, source, options); }
};

// The revision starts at 1 because start_script syncs the new bridge once. The first rename makes
// it 2, the unknown command leaves it there, and the second rename makes it 3. An error from the
// bridge arrives in the script as a plain string, not as an Error object.
TEST_F(ScriptRunTest, RevisionCountsSuccessfulCommandsAndTheRunIsOneUndoStep) {
  const Project before = history.project;
  const ScriptOutcome o = run(R"(
    var seen = [__h('revision')];
    __exec('project.rename', {name: 'B'});
    seen.push(__h('revision'));
    try { __exec('no.such', {}); } catch (e) { seen.push(typeof e); }
    seen.push(__h('revision'));
    __exec('project.rename', {name: 'C'});
    seen.push(__h('revision'));
    console.log(seen.join(' '));
  )");
  EXPECT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"1 2 string 2 3"}));
  EXPECT_EQ(o.executed, 2u);
  EXPECT_EQ(history.project.name, "C");
  // Two commands ran, but finish_script replaces the project once, so the one undo entry holds the
  // state from before the whole run.
  ASSERT_EQ(history.undo.size(), 1u);
  EXPECT_EQ(history.undo[0], before);
}

// A rename before the failure shows that executed commands are still counted while the copy they
// changed is thrown away.
TEST_F(ScriptRunTest, OnlyASuccessfulRunWithCommandsChangesTheHistory) {
  const ProjectHistory before = history;
  struct Case {
    std::string_view source;
    std::optional<std::string> error;
    std::uint64_t executed;
  };
  // A thrown value that is not an Error is reported as its JSON text, so 'boom' keeps its quotes.
  // The last source does not parse, so not even its rename runs and executed stays 0.
  for (const Case& c : {
           Case{"console.log('only a log')", std::nullopt, 0},
           Case{"__exec('project.rename', {name: 'B'}); console.log('x'); throw 'boom';", "\"boom\"", 1},
           Case{"__exec('project.rename', {name: 'B'}); null.x", "TypeError: null has no properties (line 1)", 1},
           Case{"__exec('project.rename', {name: 'B'}); this is not a script", std::nullopt, 0},
       }) {
    const ScriptOutcome o = run(c.source);
    // The syntax error is compared only by its start, as the rest of the text is the engine's
    // wording; the case is told apart by its source, since its error field is empty like that of
    // the case that succeeds.
    if (c.error) EXPECT_EQ(o.error, c.error) << c.source;
    else if (c.executed == 0 && c.source.find("not a script") != std::string_view::npos)
      EXPECT_TRUE(o.error && o.error->starts_with("SyntaxError")) << c.source;
    else EXPECT_EQ(o.error, std::nullopt) << c.source;
    EXPECT_EQ(o.executed, c.executed) << c.source;
    EXPECT_EQ(history, before) << c.source;
  }
  // A read-only command still counts: the equal project comes back as one undo step.
  const ScriptOutcome o = run("__exec('project.get', {})");
  // finish_script asks only whether a command ran, not whether the project differs.
  EXPECT_EQ(o.executed, 1u);
  EXPECT_EQ(history.project, before.project);
  EXPECT_EQ(history.undo.size(), 1u);
}

TEST_F(ScriptRunTest, TheLoopLimitEndsTheRunAndKeepsTheProject) {
  // A budget of two seconds: a busy machine must not spend it before the loop is reached.
  options.loop_limit = 10'000'000;
  const ScriptOutcome o = run("__exec('project.rename', {name: 'B'}); console.log('before'); for (;;) {}");
  EXPECT_EQ(o.error, std::string(loop_limit_error()));
  // The log outlives the error, while the rename made before the loop does not reach the history.
  EXPECT_EQ(o.log, (std::vector<std::string>{"before"}));
  EXPECT_EQ(history.project.name, "Sample");
  EXPECT_TRUE(history.undo.empty());
  // 50,000,000 iterations at 5,000 a millisecond are 10,000 milliseconds.
  EXPECT_EQ(script_limits(0).time_budget, std::chrono::milliseconds(10'000));
}

// Time in the host counts too (at half its length): a loop of bridge calls ends like any loop.
TEST_F(ScriptRunTest, ALoopOfHostCallsEndsAtTheLimit) {
  options.loop_limit = 5'000'000;  // one second
  for (const std::string_view loop : {"for (;;) fs.existsSync('a');", "for (;;) __exec('check', {});"}) {
    const auto started = test::thread_time();
    const ScriptOutcome o = run(loop);
    EXPECT_EQ(o.error, std::string(loop_limit_error())) << loop;
    // At half weight, a loop that spends its time in the host can take about two seconds against a
    // limit of one; eight leaves room for slow calls.
    EXPECT_LT(test::thread_time() - started, std::chrono::seconds(8)) << loop;
  }
}

// Runs share one warm engine but no state: what a run sets, changes in the prelude's objects or
// in the built-ins is gone in the next run, also after runs that a limit stopped.
TEST_F(ScriptRunTest, NoRunSeesAnotherRunsState) {
  // Touches each kind of state that could leak: a var, a property of the global object, two
  // built-in prototypes, and objects of the prelude. The next script itself needs join and
  // console.log, so a leak of either would show as well.
  const std::string_view meddle =
      "var leaked = 1; globalThis.leakedToo = 2; Object.prototype.polluted = 3; Array.prototype.join = null;"
      "path.basename = function () { return 'mine'; }; os.EOL = '?'; console.log = function () {};";
  const std::string_view look =
      "console.log([typeof leaked, typeof leakedToo, typeof ({}).polluted, typeof [].join, path.basename('a/b.js'),"
      " JSON.stringify(os.EOL)].join(' '));";
  const std::vector<std::string> clean{"undefined undefined undefined function b.js \"\\r\\n\""};
  options.loop_limit = 5'000'000;  // one second
  // The three runs before end in different ways: normally, by the time limit, and by filling
  // memory. An array of 1 << 17 elements takes about 1 MiB at eight bytes each, so some 500 of
  // them meet the heap cap of 512 MiB unless the time ends first.
  for (const std::string_view before :
       {meddle, std::string_view("Object.prototype.polluted = 3; var leaked = 1; for (;;) {}"),
        std::string_view("var leaked = []; for (;;) leaked.push(new Array(1 << 17).fill(1));")}) {
    (void)run(before);
    EXPECT_EQ(run(look).log, clean) << before;
    // A run that ends with an error changes nothing for the next one either.
    (void)run(std::string(meddle) + " throw 'stop';");
    EXPECT_EQ(run(look).log, clean) << before;
  }
}

// The log is held to its limit; a script that goes on logging ends with the limit's text.
TEST_F(ScriptRunTest, TheLogIsHeldToItsLimit) {
  options.loop_limit = 1'000'000'000;  // time enough for a slow build
  const ScriptOutcome o = run("var line = 'x'.repeat(1 << 20); for (;;) console.log(line);");
  EXPECT_EQ(o.error, "\"the script's log is larger than 64 MiB\"");
  // Each line is 1 MiB, so 64 lines fill the limit exactly and are kept; the 65th is refused.
  EXPECT_EQ(o.log.size(), 64u);
}

// Empty lines cost the room of a line each: a loop of them ends at the limit too, instead of
// filling the memory until the time runs out.
TEST_F(ScriptRunTest, EmptyLogLinesCountAgainstTheLimit) {
  options.loop_limit = 1'000'000'000;
  const ScriptOutcome o = run("for (;;) console.log('');");
  EXPECT_EQ(o.error, "\"the script's log is larger than 64 MiB\"");
  // An empty line is charged sizeof(std::string); where that is 32 bytes, 64 MiB hold 2,097,152
  // lines.
  EXPECT_EQ(o.log.size(), max_script_log_bytes / sizeof(std::string));
}

// Text that is not JSON is read as null, a JSON string is logged without its quotes, and an object
// comes out with its keys sorted. __log takes its first argument and logs an empty line without
// one. Command names are case-sensitive. The last __h() stands outside a try, so its message
// becomes the run's error.
TEST_F(ScriptRunTest, TheBridgeFunctionReadsItsArguments) {
  const ScriptOutcome o = run(R"(
    console.log(__h('revision'));
    __h('log', 'not json');
    __h('log', '"text"');
    __h('log', '{"b": [1, 2], "a": null}');
    __log(12, 'past the one argument');
    __log();
    try { __h('exec', '5'); } catch (e) { console.log(e); }
    try { __h('exec', '{"args": {"name": "x"}}'); } catch (e) { console.log(e); }
    try { __h('Log', 'null'); } catch (e) { console.log(e); }
    __h();
  )");
  EXPECT_EQ(o.log, (std::vector<std::string>{"1", "null", "text", R"({"a":null,"b":[1,2]})", "12", "", "exec: no cmd", "exec: no cmd",
                                             "bridge: unknown command “Log”"}));
  EXPECT_EQ(o.error, "\"bridge: unknown command “”\"");
}

// Only the first save counts as executed: a refused path stops the command before it runs, and
// nothing appears beside the script folder.
TEST_F(ScriptRunTest, ExecConfinesPathsToTheScriptFolder) {
  std::filesystem::create_directory(folder / "data");
  const ScriptOutcome o = run(R"(
    __exec('catalog.save', {path: 'data/catalog.json'});
    try { __exec('catalog.save', {path: '../catalog.json'}); } catch (e) { console.log(e); }
    try { __exec('catalog.save', {path: '/etc/../catalog.json'}); } catch (e) { console.log(e); }
  )");
  EXPECT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"path “../catalog.json” leaves the script folder",
                                             "path “/etc/../catalog.json” leaves the script folder"}));
  EXPECT_EQ(o.executed, 1u);
  EXPECT_TRUE(std::filesystem::exists(folder / "data/catalog.json"));
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "catalog.json"));
}

TEST_F(ScriptRunTest, NoCommandOfTheScriptWritesOverTheProjectsOwnFile) {
  // start_script copies this path into the bridge's history, which is how the command knows the
  // file to refuse although it lies inside the script folder.
  history.file = (folder / "p.velk").string();
  test::make_file(folder / "p.velk", "project");
  const ScriptOutcome o = run("__exec('catalog.save', {path: 'p.velk'})");
  EXPECT_EQ(o.error, "\"“" + (folder / "p.velk").string() + "” is the project's own file: give another path\"");
  EXPECT_EQ(test::read_file(folder / "p.velk"), "project");
}

// Both files exist with different text, so the value 1 shows that lib/ was dropped and only the
// file name was looked up. A name that ends in .. has no file name left and counts as empty.
TEST_F(ScriptRunTest, IncludeReadsByFileNameFromTheIncludeFolder) {
  make_file(folder / "util.js", "var util = 1;");
  make_file(folder / "lib/util.js", "var util = 2;");
  const ScriptOutcome o = run(R"(
    console.log(__call('include', 'lib/util.js'));
    ['', '..', 'lib/..'].forEach(function (n) { try { __call('include', n); } catch (e) { console.log(e); } });
  )");
  EXPECT_EQ(o.log, (std::vector<std::string>{"var util = 1;", "include: empty name", "include: empty name",
                                             "include: empty name"}));
}

// A part's key is its owner, its id and a count among the parts that share both. [2,2,1] asks for
// a second part of panel 2, which has just one, so the lookup throws.
TEST_F(ScriptRunTest, PartsAndTheirRecords) {
  const ScriptOutcome o = run(R"(
    var keys = __call('parts');
    console.log(JSON.stringify(keys));
    var p = __call('part', keys[1]);
    console.log([p.kind, p.texture, p.owner, p.id, JSON.stringify(p.size), JSON.stringify(p.segs[0]), JSON.stringify(p.key)].join(' '));
    try { __call('part', [2, 2, 1]); } catch (e) { console.log(e); }
    console.log(JSON.stringify(__call('project').ids));
  )");
  EXPECT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"[[1,1,0],[2,2,0]]", R"(Body Default 2 2 [600,400] {"Line":{"a":[0,0],"b":[600,0]}} [2,2,0])",
                                             "the part no longer exists", "[1,2]"}));
}

// Four of the five parts share object 7 and panel 0; part 1 has panel 3 and is skipped in their
// count. So index 2 gets count 1 and index 4 gets count 3, and looking up count 2 leads back to
// index 3.
TEST(BridgeParts, KeysCountEqualOwnerAndIdAndBadKeysFindNothing) {
  std::vector<BuiltPart> parts(5);
  for (BuiltPart& p : parts) p.object = 7;
  parts[1].panel = 3;
  EXPECT_EQ(part_key(parts, 0), (PartKey{7, 0, 0}));
  EXPECT_EQ(part_key(parts, 2), (PartKey{7, 0, 1}));
  EXPECT_EQ(part_key(parts, 4), (PartKey{7, 0, 3}));
  EXPECT_EQ(find_part(parts, j("[7, 0, 2]")), 3u);
  // Numbers after the third are ignored.
  EXPECT_EQ(find_part(parts, j("[7, 3, 0, 99]")), 1u);
  // Count 4 is one past the last of the four equal parts. 4294967303 is 2^32 + 7, which would
  // become the valid owner 7 if it were cut to 32 bits.
  for (const std::string_view key : {"[7, 0, 4]", "[7, 0]", "[7, -1, 0]", "[7, 0.5, 0]", "\"7,0,0\"", "[4294967303, 0, 0]", "null"})
    EXPECT_EQ(find_part(parts, j(key)), std::nullopt) << key;
}

// The answer keeps the order of the selection, not that of the parts, and leaves out [9,9,0],
// which the project does not hold.
TEST(BridgeSelection, ListsTheSelectedPartsStillThereUntilUnselect) {
  ScriptBridge bridge;
  bridge.history.project = panels_project();
  sync_snapshot(bridge);
  bridge.selection = {PartKey{2, 2, 0}, PartKey{9, 9, 0}, PartKey{1, 1, 0}};
  EXPECT_EQ(dispatch_bridge_command(bridge, "selection", {}).value(), j("[[2,2,0],[1,1,0]]"));
  // The first call filled bridge.parts, which sync_snapshot had left empty, so it can be
  // dereferenced here. Erasing without another sync keeps the list from being built again and
  // makes panel 1 a part that has gone.
  bridge.parts->erase(bridge.parts->begin());
  EXPECT_EQ(dispatch_bridge_command(bridge, "selection", {}).value(), j("[[2,2,0]]"));
  ASSERT_TRUE(dispatch_bridge_command(bridge, "unselect", {}));
  EXPECT_EQ(dispatch_bridge_command(bridge, "selection", {}).value(), j("[]"));
}

TEST(BridgeProject, ListsTreeObjectsBeforeCabinets) {
  Project p = panels_project();
  p.cabinets = {test::sample_cabinet(5)};
  p.objects = {Object{test::sample_panel(9)}};
  // Object 9 comes before cabinet 5, so the list goes by kind and is not sorted by id.
  EXPECT_EQ(*project_record(p).find("ids"), j("[9, 5]"));
}

// The script puts its own functions in place of the prelude's entry points, so the log shows
// exactly what the host passes to them.
TEST_F(ScriptRunTest, FormsClicksAndChangesGoThroughThePreludeEntryPoints) {
  ScriptRun r = start_script(history, R"(
    var shown = [{Kind: 'Form', __id: 1}];
    __forms = function () { return shown; };
    __click = function (id) { console.log('click ' + id); };
    __change = function (id, key, value) { console.log(id + ' ' + key + ' ' + JSON.stringify(value)); };
  )", options);
  EXPECT_EQ(script_forms(r), (json::Array{j(R"({"Kind": "Form", "__id": 1})")}));
  script_click(r, -2);
  // Key and value are written into source text, so the quote inside the key must be escaped for
  // the call to parse.
  script_change(r, 3, "a\"b", j(R"({"x": [1]})"));
  EXPECT_EQ(script_log_lines(r), (std::vector<std::string>{"click -2", R"(3 a"b {"x":[1]})"}));
  // One function throws, the other returns an object instead of an array. Both give an empty list,
  // and since script_forms does not record a failure as the run's error, the evaluations after it
  // still run.
  for (const std::string_view forms : {"__forms = function () { throw 'no'; }", "shown = {}; __forms = function () { return shown; }"}) {
    evaluate_in_run(r, forms);
    EXPECT_TRUE(script_forms(r).empty()) << forms;
  }
  // After an error nothing runs but the forms.
  evaluate_in_run(r, "__forms = function () { return [1]; }; throw 'stop'");
  // The assignment happens before the throw, so the new function is in place when the forms are
  // asked for.
  script_click(r, 1);
  EXPECT_EQ(script_forms(r), (json::Array{j("1")}));
  const ScriptOutcome o = finish_script(std::move(r), history);
  EXPECT_EQ(o.error, "\"stop\"");
  // The two lines are those of the first click and change; the click after the error logged
  // nothing.
  EXPECT_EQ(o.log.size(), 2u);
}

TEST_F(ScriptRunTest, ABridgeHeldElsewhereAtTheEndIsAnInternalError) {
  ScriptRun r = start_script(history, "__exec('project.rename', {name: 'B'}); console.log('x')", options);
  // A second owner of the bridge. After finish_script has released the context, the use count is
  // still 2, so it returns a fresh outcome with only the error: the log and the count are lost and
  // the rename is not handed over.
  const std::shared_ptr<ScriptBridge> kept = r.bridge;
  const ScriptOutcome o = finish_script(std::move(r), history);
  EXPECT_EQ(o.error, "internal error: the bridge was not released");
  EXPECT_TRUE(o.log.empty());
  EXPECT_EQ(o.executed, 0u);
  EXPECT_EQ(history.project.name, "Sample");
}

// Writing makes the missing folders on the way. A path outside the folder merely does not exist
// for existsSync, while readFileSync refuses a/../b.txt although it would resolve to a file
// inside. Renaming a file to its own name keeps it, and after the second rename its old folder is
// left empty.
TEST_F(ScriptRunTest, FinishersRunAtTheEndAndFileCommandsReachTheFolder) {
  const ScriptOutcome o = run(R"(
    fs.writeFileSync('new/sub/f.txt', 'x');
    console.log(fs.existsSync('../x'), fs.readFileSync('new/sub/f.txt'));
    try { fs.readFileSync('a/../b.txt'); } catch (e) { console.log(e); }
    fs.renameSync('new/sub/f.txt', 'new/sub/f.txt');
    fs.renameSync('new/sub/f.txt', 'g.txt');
    console.log(JSON.stringify(fs.readdirSync('new/sub')), fs.statSync('new').isDirectory);
  )");
  EXPECT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"false x", "path “a/../b.txt” leaves the script folder", "[] true"}));
  EXPECT_EQ(test::read_file(folder / "g.txt"), "x");
}

}  // namespace
}  // namespace velk
