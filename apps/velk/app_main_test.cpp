/*
 * Calls app_main and route_start inside the test process, with string streams in place of the real
 * ones. The language and VELK_LANG belong to the whole process, so the fixture's run() sets both
 * before each call and TearDown resets them after each test. The routing table at the end needs
 * neither and tests route_start alone.
 */
#include "velk/app_main.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "account/testing/env.h"
#include "core/i18n/language.h"
#include "core/util/testing/test_folder.h"
#include "velk/start_route.h"

namespace velk {
namespace {

using Args = std::vector<std::string>;

struct AppMainOutcome {
  int status = 0;
  std::string out, err;
};

class AppMain : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("VELK_LANG");
    set_language("en");
  }

  static AppMainOutcome run(const Args& args, std::optional<std::string> velk_lang = std::nullopt) {
    if (velk_lang) {
      setenv("VELK_LANG", velk_lang->c_str(), 1);
    } else {
      // Without a given value the variable is removed, so that one set in the shell that started
      // the tests has no effect.
      unsetenv("VELK_LANG");
    }
    // Starts from English, so that a language left by the previous run cannot pass for one chosen
    // in this run.
    set_language("en");
    std::ostringstream out, err;
    AppMainOutcome r;
    r.status = app_main(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
};

TEST_F(AppMain, PrintsTheVersion) {
  // The language option is taken out before the routing, so "--version" counts as the first
  // argument in the third case. In the last one "-V" decides and "design" is not run.
  for (const Args& args : {Args{"--version"}, Args{"-V"}, Args{"--lang", "ru", "--version"}, Args{"-V", "design"}}) {
    AppMainOutcome r = run(args);
    EXPECT_EQ(r.status, 0) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "velk 0.5.0\n") << ::testing::PrintToString(args);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(AppMain, EnvironmentFirstThenEachLangOptionInTurn) {
  struct Case {
    std::optional<std::string> velk_lang;
    Args args;
    Language want;
  };
  // The last option wins, also over the environment: "ru", then "--lang=en", then "--lang uz" ends
  // in Uz. A value that is no exact language name gives English and does not keep the earlier
  // choice, as "-x" after "uz" and "ru " with its trailing space show.
  const Case cases[] = {
      {"ru", {"--lang=en", "--lang", "uz", "--version"}, Language::Uz},
      {"ru", {"--lang", "uz", "--lang=en", "--version"}, Language::En},
      {"ru", {"--version"}, Language::Ru},
      {"uz", {"--lang", "-x", "--version"}, Language::En},  // "-x" is no value but goes with "--lang"
      {"ru ", {"--version"}, Language::En},
      {std::nullopt, {"--lang=ru", "-V"}, Language::Ru},
  };
  for (const Case& c : cases) {
    AppMainOutcome r = run(c.args, c.velk_lang);
    EXPECT_EQ(r.out, "velk 0.5.0\n") << ::testing::PrintToString(c.args);
    // run() does not reset the language afterwards, so this reads what app_main chose.
    EXPECT_EQ(language(), c.want) << ::testing::PrintToString(c.args);
  }
}

// Everything that is not a version, the MCP server or a command opens the window; without a
// display it cannot, and says so in one line.
TEST_F(AppMain, TheWindowWithoutADisplayExitsWithOneLine) {
  struct Case {
    Args args;
    const char* err_start;
  };
  // In the third case "--version" is used up as the value of "--lang", so no argument is left and
  // the window is started.
  const Case cases[] = {
      {{}, "the window cannot open: "},
      {{"model.velk"}, "the window cannot open: "},
      {{"--lang", "--version"}, "the window cannot open: "},
      {{"--lang=uz"}, "oyna ochilmaydi: "},
  };
  // The window's start looks for the configuration folder: a folder of the test's own.
  test::TestFolder config;
  test::ScopedEnv env;
  // With DISPLAY removed the start fails in the same way on a machine that has a screen.
  env.unset("DISPLAY").set("XDG_CONFIG_HOME", config.path().string());
  for (const Case& c : cases) {
    AppMainOutcome r = run(c.args);
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.out, "");
    // A search backwards from position 0 can match only at the start, so the rest of the line, the
    // reason, is left open.
    EXPECT_EQ(r.err.rfind(c.err_start, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(RouteStart, JudgesTheFirstArgument) {
  struct Case {
    Args args;
    StartRoute want;
  };
  // Only the first argument decides: "--version" after "model.velk" is not looked at.
  const Case cases[] = {
      {{}, StartRoute::Window},
      {{"--version"}, StartRoute::Version},
      {{"-V"}, StartRoute::Version},
      {{"mcp"}, StartRoute::Mcp},
      {{"design"}, StartRoute::Cli},
      {{"-h"}, StartRoute::Cli},
      {{"--help"}, StartRoute::Cli},
      {{"pricelist", "x"}, StartRoute::Cli},
      {{"Design"}, StartRoute::Window},   // command words are compared byte for byte
      {{"model.velk", "--version"}, StartRoute::Window},
      {{"--quad", "design"}, StartRoute::Window},
      {{"-v"}, StartRoute::Window},
  };
  for (const Case& c : cases) EXPECT_EQ(route_start(c.args), c.want) << ::testing::PrintToString(c.args);
}

}  // namespace
}  // namespace velk
