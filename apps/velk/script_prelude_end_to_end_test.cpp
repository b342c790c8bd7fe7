// BAZIS-Script programs through `velk script`: the prelude's model on a real project file, and real
// programs that must end or stop with a clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/io/project_files/project_file.h"
#include "core/parts/expand/load_project.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::read_file;
using velk::test::run_velk;

class ScriptPrelude : public ::testing::Test {
 protected:
  test::TestFolder folder;
  std::string project_text = save_project(new_project("p")).value();
  void SetUp() override { make_file(folder / "new.velk", project_text); }
  test::Outcome script(const std::string& source) {
    make_file(folder / "s.js", source);
    return run_velk(folder.path(), {"script", "new.velk", "s.js"});
  }
};

TEST_F(ScriptPrelude, AFrontPanelWithItsNameAndTheDefaultMaterialReachesTheFile) {
  const auto r = script(
      "var p=AddFrontPanel(0,0,600,720,0); p.Name='Door X'; "
      "console.log(p.Thickness+' '+p.Name+' '+ActiveMaterial.Name)");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "16 Door X Chipboard 16\nchanges: 3, dialogs: 0\n");
  const Project saved = load_project(read_file(folder / "new.velk")).value();
  ASSERT_EQ(saved.materials.size(), 1u);
  EXPECT_EQ(saved.materials[0].name, "Chipboard 16");
  EXPECT_EQ(saved.materials[0].thickness, 16);
  EXPECT_NE(read_file(folder / "new.velk").find("\"Door X\""), std::string::npos);
}

TEST_F(ScriptPrelude, AMissingModuleMemberFailsByName) {
  const auto r = script("geometry3d.Foo()");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("geometry3d.Foo: not available in velk"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(folder / "new.velk"), project_text);
}

// Programs save and load their parameters at the start: velk keeps none between runs, and Clear
// takes the items out of the parameters form the window reads (`__forms`).
TEST_F(ScriptPrelude, TheParameterListLoadsSavesAndClears) {
  const std::string forms =
      "console.log(JSON.stringify(__forms().map(function (f) {"
      "  return [f.Caption, f.Children.map(function (c) { return c.Caption + '/' + c.Children.length; })];"
      "})));";
  const auto kept = script(
      "Action.Properties.Load(); var g = Action.Properties.NewGroup('Sizes');"
      "var w = g.NewNumber('Width', 600); g.Load(); g.Save(); w.Load(); w.Save(); w.Clear();"
      "Action.Properties.Save(); var c = g.NewCombo('Doors', ['none']); c.AddItem('one');"
      "console.log(w.Value + ' ' + c.Items.join());" + forms);
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, "600 none,one\n[[\"Script parameters\",[\"Sizes/2\"]]]\n");
  const auto cleared = script(
      "var g = Action.Properties.NewGroup('Sizes'); g.NewNumber('Width', 600); g.Clear();" + forms +
      "Action.Properties.Clear(); Action.Properties.Clear();" + forms +
      "Action.Properties.NewBool('Doors');" + forms);
  ASSERT_EQ(cleared.status, 0) << cleared.err;
  EXPECT_EQ(cleared.out, "[[\"Script parameters\",[\"Sizes/0\"]]]\n[]\n[[\"Script parameters\",[\"Doors/0\"]]]\n");
  EXPECT_EQ(read_file(folder / "new.velk"), project_text);
}

// An error the prelude raises for the script names the line of the script's own call.
TEST_F(ScriptPrelude, APreludeErrorNamesTheScriptsLine) {
  struct Case {
    std::string source;
    std::string err;
  };
  for (const Case& c : {
           Case{"system.secureExec('ls')", "Error: system.secureExec: not available in velk (line 1)"},
           Case{"Action.LoadModel('a.b3d')", "Error: Action.LoadModel: not available in velk (line 1)"},
           Case{"var a = 1;\n\nsetInterval(function () {}, 10)", "Error: setInterval: timers are not available (line 3)"},
           Case{"\nvar x = NewCOMObject('Excel.Application')",
                "Error: COM object “Excel.Application” is not available: the script expects Windows (line 2)"},
           Case{"function f() {\n  return geometry3d.Foo();\n}\nf()", "Error: geometry3d.Foo: not available in velk (line 2)"},
           Case{"Action.OnFinish = function () {\n\n  Model.Clear();\n};", "Error: Model.Clear: not available in velk (line 3)"},
           Case{"setTimeout(function () {\n  require('child_process');\n}, 5)",
                "Error: require(“child_process”): module not available (line 2)"},
           // The script's own errors keep their lines.
           Case{"\nthrow new Error('own')", "Error: own (line 2)"},
       }) {
    const auto r = script(c.source);
    EXPECT_EQ(r.status, 1) << c.source;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.source << "\n" << r.err;
  }
}

// Programs written for the Bazis window ask for points and edges with functions velk lacks: they
// stop with a script error naming what is missing, the project unchanged.
TEST_F(ScriptPrelude, RealProgramsEndOrStopWithAClearError) {
  struct Case {
    std::string file;
    std::string err;  // empty: the run ends well
  };
  for (const Case& c : {
           Case{"02.js", "GetPoint is not defined"},
           Case{"03.js", "NewButtMaterialInput is not defined"},
           Case{"04.js", "AddPanel is not defined"},
           Case{"06.js", "GetPoint is not defined"},
           Case{"09.js", "GetPoint is not defined"},
           Case{"10.js", "BeginParametricBlock is not defined"},
           Case{"11.js", "TypeError: Model.GSize is undefined"},
       }) {
    std::filesystem::copy_file(std::filesystem::path(VELK_SCRIPT_PROGRAMS) / c.file, folder / c.file,
                               std::filesystem::copy_options::overwrite_existing);
    const auto r = run_velk(folder.path(), {"script", "new.velk", c.file});
    EXPECT_EQ(r.status, c.err.empty() ? 0 : 1) << c.file << ": " << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.file << ": " << r.err;
    EXPECT_EQ(read_file(folder / "new.velk"), project_text) << c.file;
  }
}

}  // namespace
}  // namespace velk
