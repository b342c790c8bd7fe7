/*
 * Checks how command-line entries become file names, parsed values and the state of a new App. The
 * parsers and the file sorting are called directly, while the window options go through make_app,
 * which applies them step by step on a fake platform. A file named without a screenshot is read by
 * a worker, so tests that depend on its outcome first take in the results with
 * take_all_start_files. Expected values are the App's own fields, and no window is drawn.
 */
#include "velk/window/start_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/testing/fake_platform.h"
#include "app/testing/start_files.h"
#include "app/selection.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using Args = std::vector<std::string>;

std::shared_ptr<Platform> platform() { return std::make_shared<test::FakePlatform>(); }

// Rounds to a thousandth of a degree, so an angle that went through float radians compares exactly
// with the whole number given: -20 comes back as -20, not as a value just beside it.
float degrees(float radians) { return std::round(radians * 180.f / std::numbers::pi_v<float> * 1000.f) / 1000.f; }

TEST(StartOptions, FileArgumentsAreNeverAnOptionsValue) {
  struct Case {
    Args args;
    Args want;
  };
  // Only a double dash marks an option, so "-" and "-x.velk" count as files. "3" is dropped
  // because "--frames" stands right before it.
  const Case cases[] = {
      {{"--screenshot", "out.png", "model.velk"}, {"model.velk"}},
      {{"--quad", "model.velk"}, {"model.velk"}},  // a flag takes no value
      {{"model.velk", "--quad"}, {"model.velk"}},
      {{"-", "--quad"}, {"-"}},
      {{"--frames", "3", "-x.velk"}, {"-x.velk"}},
      {{"a.velk", "b.fr3d", "--screenshot", "s.png"}, {"a.velk", "b.fr3d"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(file_arguments(c.args), c.want) << ::testing::PrintToString(c.args);
}

// What the table says each option takes is what it takes from the command line.
TEST(StartOptions, AnOptionTakesTheFileNameAfterItOnlyAsItsValue) {
  // Goes through the table itself, so an option added there is checked here without a new case.
  for (const StartOption& option : start_options()) {
    SCOPED_TRACE(option.name);
    const std::string name(option.name);
    const Args want_file = option.value == OptionValue::None ? Args{"model.velk"} : Args{};
    EXPECT_EQ(file_arguments(Args{name, "model.velk"}), want_file);
    // With two entries after the option, a flag leaves both as files; an option with a value uses
    // up "x" and leaves only "model.velk".
    const Args want_both = option.value == OptionValue::None ? Args{"x", "model.velk"} : Args{"model.velk"};
    EXPECT_EQ(file_arguments(Args{name, "x", "model.velk"}), want_both);
    // An optional value is never an option.
    if (option.value == OptionValue::NextUnlessOption) {
      // "model.velk" stays a file because the entry right before it is "--quad", which takes no
      // value. An option with a value in that place would swallow the name.
      EXPECT_EQ(file_arguments(Args{name, "--quad", "model.velk"}), Args{"model.velk"});
    }
  }
  // An option the table does not know may take a value.
  EXPECT_EQ(file_arguments(Args{"--later", "model.velk"}), Args{});
}

TEST(StartOptions, TheAutosavePeriodIsAWholeNumberOfSeconds) {
  struct Case {
    Args args;
    std::chrono::seconds want;
  };
  // "0" parses but fails the check for at least one second, "1.5" leaves ".5" unread, and "-3"
  // does not begin with a digit. A bare "--autosave" has no value, so its function is not called.
  for (const Case& c : {Case{{}, autosave_interval}, Case{{"--autosave", "2"}, std::chrono::seconds(2)},
                        Case{{"--autosave", "+5"}, std::chrono::seconds(5)}, Case{{"--autosave", "0"}, autosave_interval},
                        Case{{"--autosave", "1.5"}, autosave_interval}, Case{{"--autosave", "-3"}, autosave_interval},
                        Case{{"--autosave"}, autosave_interval}}) {
    EXPECT_EQ(make_app(c.args, platform()).autosave_period, c.want) << ::testing::PrintToString(c.args);
  }
}

TEST(StartOptions, ReadsFrameNumbersAndViewAngles) {
  struct Frames {
    std::optional<std::string> text;
    std::uint32_t want;
  };
  // 4294967295 is the largest 32-bit value; one more overflows and gives the fallback 5. "1 "
  // falls back too, because the whole text must be used up and frame numbers are not trimmed.
  for (const Frames& c : {Frames{"abc", 5}, Frames{"-3", 5}, Frames{"+", 5}, Frames{"", 5}, Frames{"+7", 7},
                          Frames{"0", 0}, Frames{"4294967295", 4294967295u}, Frames{"4294967296", 5},
                          Frames{"1 ", 5}, Frames{std::nullopt, 5}}) {
    EXPECT_EQ(parse_frame_number(c.text), c.want) << c.text.value_or("(none)");
  }
  using Angles = std::optional<std::pair<float, float>>;
  struct View {
    std::string text;
    Angles want;
  };
  // Unreadable pieces are skipped before the count: "30,abc,10" leaves two numbers and is
  // accepted, while "30," and "inf,10" leave one and are refused.
  for (const View& c : {View{"30,abc,10", std::pair{30.f, 10.f}}, View{" 45 , -5 ", std::pair{45.f, -5.f}},
                        View{"30,", std::nullopt}, View{"1,2,3", std::nullopt}, View{"inf,10", std::nullopt}}) {
    EXPECT_EQ(parse_view_angles(c.text), c.want) << c.text;
  }
}

TEST(StartOptions, TheAppTakesTheWindowOptions) {
  {
    const App app = make_app(Args{}, platform());
    EXPECT_TRUE(app.show_start_page);
    EXPECT_EQ(app.main_view, MainView::ThreeD);
    EXPECT_EQ(degrees(app.view.yaw), -20);
    EXPECT_EQ(degrees(app.view.pitch), 20);
    EXPECT_EQ(app.screenshot_frame, 5u);
    EXPECT_FALSE(app.screenshot_path);
    EXPECT_FALSE(app.demo.active());
  }
  {
    // "start" keeps the start page although a file is named (one that cannot be opened here).
    App app = make_app(Args{"model.velk", "--tab", "start"}, platform());
    // The error for the unreadable file reaches the App only with the worker's results, so it is
    // checked after this call.
    test::take_all_start_files(app);
    EXPECT_TRUE(app.show_start_page);
    EXPECT_EQ(app.window_message, "model.velk: No such file or directory");
  }
  {
    const App app = make_app(Args{"--tab", "project", "--mode", "xray", "--view", "10,5", "--quad", "--open"}, platform());
    EXPECT_FALSE(app.show_start_page);
    // "project" brings a dock tab to the front and leaves the main view at its initial 3D.
    EXPECT_EQ(app.main_view, MainView::ThreeD);
    EXPECT_EQ(app.dock_focus, std::vector{AppTab::Project});
    EXPECT_EQ(app.view.display_mode, 3);
    EXPECT_EQ(degrees(app.view.yaw), 10);
    EXPECT_TRUE(app.four_views);
    EXPECT_TRUE(app.openings_open);
    EXPECT_EQ(app.opening_amount, 1.0f);
  }
  {
    // The picker's search is not taken from an option.
    const App app = make_app(Args{"--pick-texture", "--frames", "3", "--screenshot", "a.png"}, platform());
    // The missing search text still lets the option run: it sets the target and leaves the search
    // as it was.
    EXPECT_EQ(app.texture_library.target, TexturePickTarget::new_material());
    EXPECT_EQ(app.texture_library.search, "");
    EXPECT_EQ(app.screenshot_frame, 3u);
    EXPECT_EQ(app.screenshot_path, std::filesystem::path("a.png"));
  }
  {
    // The second "--demo-chat" takes "--frames" as its text, whatever it looks like. Options are
    // found by name at each position, so the same entry also acts as the frames option, with
    // "--layout" as its unreadable value, and "--layout" still opens its window.
    const App app = make_app(Args{"--tab", "cut", "--tool", "drawers", "--select", "+4", "--pick-texture", "oak",
                                  "--demo-chat", "hello", "--demo-chat", "--frames", "--layout", "--room"},
                             platform());
    EXPECT_EQ(app.main_view, MainView::Cutting);
    EXPECT_FALSE(app.tools.opening);  // a new project has no material to arm it with
    EXPECT_EQ(app.select_part, 4u);
    EXPECT_EQ(app.texture_library.search, "oak");
    EXPECT_EQ(app.demo.texts, (std::deque<std::string>{"hello", "--frames"}));
    // "cut" changes the main view and asks for no dock tab; the only focus request comes from the
    // demo texts.
    EXPECT_EQ(app.dock_focus, std::vector{AppTab::Assistant});
    EXPECT_TRUE(app.open_windows.contains(Window::KitchenLayout));
    EXPECT_TRUE(app.open_windows.contains(Window::Room));
    EXPECT_FALSE(app.open_windows.contains(Window::OrderCard));
    EXPECT_EQ(app.screenshot_frame, 5u);  // "--frames" is followed by "--layout"
  }
  {
    // None of these values is known: the part stays unset, no tool is armed and the mode falls
    // back to 0.
    const App app = make_app(Args{"--select", "x", "--tool", "hammer", "--mode", "solid"}, platform());
    EXPECT_FALSE(app.select_part);
    EXPECT_EQ(app.tools, ArmedTools{});
    EXPECT_EQ(app.view.display_mode, 0);
  }
}

TEST(StartOptions, SelectPicksThePartOfTheOpenedFile) {
  test::TestFolder folder;
  const std::filesystem::path file = folder / "wardrobe.velk";
  test::make_file(file, R"({"format":"velk/2","name":"W","materials":[{"name":"Chipboard 16","thickness":16}],)"
                        R"("cabinets":[{"id":3,"name":"W","width":600,"height":720,"depth":560,"material":"Chipboard 16"}]})");
  App app = make_app(Args{file.string(), "--select", "0"}, platform());
  test::take_all_start_files(app);
  // The option's number is the part's index, not an object id: part 0 belongs to the cabinet with
  // id 3.
  EXPECT_EQ(selected_object_ids(app), std::vector<std::uint32_t>{3});
  // A part past the end selects nothing.
  App past = make_app(Args{file.string(), "--select", "999"}, platform());
  // While the file is pending make_app selects nothing, so checking before this call would pass
  // whatever the number.
  test::take_all_start_files(past);
  EXPECT_TRUE(selected_object_ids(past).empty());
}

// The file read on the worker arrives after the start options: the tab they asked for stays.
TEST(StartOptions, TheTabAskedForStaysWhenTheFileArrives) {
  test::TestFolder folder;
  const std::filesystem::path file = folder / "wardrobe.velk";
  test::make_file(file, R"({"format":"velk/2","name":"W"})");
  struct Case {
    const char* tab;
    MainView view;
    bool start_page;
  };
  // "project" names no main view, so 3D is expected with it, but it still hides the start page.
  for (const Case& c : {Case{"front", MainView::Front, false}, Case{"parts", MainView::Parts, false},
                        Case{"cut", MainView::Cutting, false}, Case{"start", MainView::ThreeD, true},
                        Case{"project", MainView::ThreeD, false}}) {
    App app = make_app(Args{file.string(), "--tab", c.tab}, platform());
    test::take_all_start_files(app);
    // Shows that the file did arrive; without it the checks below could pass on the state the
    // options alone had set.
    EXPECT_EQ(active_document(app).file_path, file) << c.tab;
    EXPECT_EQ(app.main_view, c.view) << c.tab;
    EXPECT_EQ(app.show_start_page, c.start_page) << c.tab;
  }
}

}  // namespace
}  // namespace velk
