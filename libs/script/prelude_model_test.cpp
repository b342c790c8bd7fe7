/*
 * Runs short scripts against a project that starts without objects and compares the log lines they
 * leave with fixed text. Each script works on a private copy, and the fixture's history changes
 * only when the run ends without an error and has executed a command. Several tests wrap the
 * global __h inside the script to count or record the calls the prelude makes through it. Others
 * look at the history after the run, or start a second run on what the first one left.
 */
#include <gtest/gtest.h>

#include "core/util/testing/test_folder.h"
#include "script/script_run.h"

namespace velk {
namespace {

// The members are initialised in the order they stand: options reads folder.path(), so folder must
// stay above it.
class PreludeModel : public ::testing::Test {
 protected:
  test::TestFolder folder;
  ProjectHistory history{Project{.format = "velk/2", .name = "P"}};
  ScriptOptions options{.script_folder = folder.path(), .include_folder = folder.path()};
  ScriptOutcome run(std::string_view source) { return run_script_to_end(history, source, options); }
};

// The last argument of each call is the position along the panel's normal: the horizontal panel
// given 100 reports GabMin.y 100, the vertical one given 50 reports GabMin.x 50. A write to
// Thickness throws, and the catch turns the refusal into the last log line.
TEST_F(PreludeModel, CreatesPanelsWithTheDefaultMaterialAndSetsTheirNames) {
  const ScriptOutcome o = run(R"(
    var p = AddFrontPanel(0, 0, 600, 720, 0); p.Name = 'Door X';
    console.log(p.Thickness + ' ' + p.Name + ' ' + ActiveMaterial.Name + ' ' + ActiveMaterial.Thickness);
    var h = AddHorizPanel(0, 0, 500, 400, 100), v = AddVertPanel(0, 0, 300, 700, 50);
    console.log(h.ContourWidth, h.ContourHeight, h.GabMin.y, v.ContourWidth, v.ContourHeight, v.GabMin.x);
    console.log(Model.Count, Model.Objects.length, Model.Objects[0].Name, ObjectIsPanel(Model.Objects[1]));
    try { p.Thickness = 3; } catch (e) { console.log(e.message); }
  )");
  ASSERT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"16 Door X Chipboard 16 16", "500 400 100 300 700 50", "3 3 Door X true",
                                             "Thickness: read-only"}));
  // Three panels share one material: the default one is added to the project once, not once a
  // panel.
  ASSERT_EQ(history.project.materials.size(), 1u);
  EXPECT_EQ(history.project.materials[0].name, "Chipboard 16");
  EXPECT_EQ(history.project.materials[0].thickness, 16);
}

// A carriage return parts a material's name from its code, so 'Oak 18\rK-1' gives the name Oak 18
// and the code K-1. Both panels go into the open block, which leaves Model.Count at 1 and the
// block's own Count at 2.
TEST_F(PreludeModel, MaterialsBlocksAndTheirErrors) {
  const ScriptOutcome o = run(R"(
    materialData.SetupActiveFurnMaterial('Oak 18\rK-1', 18);
    console.log(ActiveMaterial.Name, ActiveMaterial.Thickness, materialData.ExtractMaterialCode('Oak 18\rK-1\r'));
    var b = BeginBlock('Shelf unit');
    AddFrontPanel(0, 0, 100, 100, 0).Name = 'A';
    AddFrontPanel(0, 0, 100, 100, 50);
    console.log(EndBlock() === b, b.__id !== null, Model.Count, Model.Objects[0].Count, Model.Objects[0].Objects[1].Thickness);
    var e = EndBlock.bind(null);
    try { EndBlock(); } catch (x) { console.log(x.message); }
    console.log(EndBlock === e ? '' : BeginBlock('empty') && EndBlock().__id);
    try { geometry3d.Foo(1); } catch (x) { console.log(x.message); }
    try { elasticTransformation.Stretch(); } catch (x) { console.log(x.message); }
    try { Model.Clear(); } catch (x) { console.log(x.message); }
    console.log(typeof geometry3d.Foo, geometry3d.VectorLength(geometry3d.VectorCross(AxisX, AxisY)));
    try { panelOperations.AddButt(Model.Objects[0].Objects[0], 0); } catch (x) { console.log(x.message); }
  )");
  ASSERT_EQ(o.error, std::nullopt);
  // The variable e is a bound copy and so never equal to EndBlock, which makes that line open and
  // close an empty block; its __id stays null, where the filled block has one. An unknown member
  // such as geometry3d.Foo is still a function and throws only when called. The 1 after it is the
  // length of the cross product of two perpendicular unit axes.
  EXPECT_EQ(o.log, (std::vector<std::string>{"Oak 18 18 K-1", "true true 1 2 18", "EndBlock without BeginBlock", "null",
                                             "geometry3d.Foo: not available in velk",
                                             "elasticTransformation (elasticity).Stretch: not available in velk",
                                             "Model.Clear: not available in velk", "function 1",
                                             "no active edge banding: materialData.SetupActiveButtMaterial"}));
}

// The script replaces __h to count its 'part' calls. Ten rounds that read two properties cost one
// call, because the record is kept until the revision changes; the move changes it, so the next
// read makes the second call. GabMin.x stands before calls in that console.log, so the count
// printed already includes its read.
TEST_F(PreludeModel, ReadsOnceARevisionAndMovesDeletesAndClones) {
  const ScriptOutcome o = run(R"(
    var p = AddFrontPanel(0, 0, 600, 720, 0);
    var calls = 0, h = __h;
    __h = function (c, a) { if (c === 'part') calls++; return h(c, a); };
    for (var i = 0; i < 10; i++) p.Thickness + p.Name;
    console.log(calls);
    p.TranslateGCS({x: 10});
    console.log(p.GabMin.x, calls);
    var q = p.Clone();
    console.log(q.GabMin.x, Model.Count);
    q.Delete();
    console.log(Model.Count);
  )");
  ASSERT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"1", "10 2", "10 2", "1"}));
}

// Reading the contour and building sends no command, hence the 0. Each of the two later builds
// sends one panel.set, and the second must carry g10 along with g20 or the first groove would be
// lost. The groove named bad has neither trajectory nor section, so Build throws and names it.
TEST_F(PreludeModel, BuildKeepsGroovesAndSendsAnUnchangedContourNot) {
  const ScriptOutcome o = run(R"(
    var p = AddFrontPanel(0, 0, 600, 720, 0);
    var sent = [], h = __h;
    __h = function (c, a) { if (c === 'exec') sent.push(JSON.parse(a).cmd); return h(c, a); };
    p.Contour.Count; p.Build();
    console.log(sent.length, p.Contour.Count, p.Contour[0].IsLine());
    [10, 20].forEach(function (y) {
      var g = p.AddCut('g' + y);
      g.Trajectory.AddLine(0, y, 600, y);
      g.Contour.AddRectangle(0, 0, 4, 8);
      p.Build();
    });
    p.Name;
    console.log(sent.join(), JSON.stringify(p.__d.grooves.map(function (g) { return g.name; })));
    p.AddCut('bad'); try { p.Build(); } catch (e) { console.log(e.message); }
  )");
  ASSERT_EQ(o.error, std::nullopt);
  EXPECT_EQ(o.log, (std::vector<std::string>{"0 4 true", R"(panel.set,panel.set ["g10","g20"])",
                                             "groove “bad”: a straight trajectory and a section are needed"}));
}

// What the run made is told from what it started with, also after undo steps inside the run.
TEST_F(PreludeModel, DeleteNewObjectsKeepsWhatTheRunStartedWith) {
  // This run ends without an error, so its panel is in the history when the next run starts and
  // counts there as an old object.
  ASSERT_EQ(run("AddFrontPanel(0, 0, 600, 720, 0).Name = 'Old';").error, std::nullopt);
  const ScriptOutcome o = run(R"(
    AddFrontPanel(0, 0, 100, 100, 10); AddFrontPanel(0, 0, 100, 100, 20); __exec('undo');
    console.log(Model.Count); DeleteNewObjects(); console.log(Model.Count, Model.Objects[0].Name);
    __exec('undo'); __exec('undo'); console.log(Model.Count); DeleteNewObjects(); console.log(Model.Count);
    console.log(AddFrontPanel(0, 0, 50, 50, 30).Name === Model.Objects[1].Name, __call('first_part', 999));
  )");
  ASSERT_EQ(o.error, std::nullopt);
  // Counts by step: 1 old and 2 new panels, less one undo, give 2; deleting the new ones leaves 1.
  // The next two undos take back that deletion (2) and then the first panel added (1), so the
  // second DeleteNewObjects has nothing to delete and must still keep Old.
  EXPECT_EQ(o.log, (std::vector<std::string>{"2", "1 Old", "1", "1", "true null"}));
}

}  // namespace
}  // namespace velk
