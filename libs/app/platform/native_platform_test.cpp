/*
 * Checks the zenity and xdg-open calls at two levels. The first test compares argument vectors
 * directly; the others run real child processes through make_native_platform, with shell scripts
 * found first on PATH in place of the programs. A script records its arguments in a file and then
 * prints or exits as the test asks, so both the request and the parsing of the answer are covered.
 * PATH belongs to the whole process, so the fixture puts it back after each test.
 */
#include "app/platform/native_platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

// The vectors are compared whole, so the order of arguments matters as well as their text.
TEST(ZenityDialogs, ArgumentVectorsHoldTheFilterAndTheSuggestedNameAsTheyAre) {
  EXPECT_EQ(zenity_open_arguments(models_filter(), "Open"),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Open",
                                      "--file-filter=Models | *.velk *.VELK *.sornel *.SORNEL *.b3d *.B3D *.fr3d *.FR3D"}));
  // A name with quotes, spaces or a semicolon stays one argument: no shell reads it.
  EXPECT_EQ(zenity_save_arguments(project_filter(), "a \"b\"; rm -rf ~.velk", "Save as"),
            (std::vector<std::string>{"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save as",
                                      "--filename=a \"b\"; rm -rf ~.velk", "--file-filter=VELK project | *.velk *.VELK"}));
  // Several files at once, printed one a line ("|", zenity's own separator, may be in a name).
  EXPECT_EQ(zenity_open_files_arguments(FileFilter{"Image", {"png", "webp"}}, "Open"),
            (std::vector<std::string>{"zenity", "--file-selection", "--multiple", "--separator=\n", "--title=Open",
                                      "--file-filter=Image | *.png *.PNG *.webp *.WEBP"}));
  EXPECT_EQ(zenity_folder_arguments("Folder"),
            (std::vector<std::string>{"zenity", "--file-selection", "--directory", "--title=Folder"}));
}

// A stand-in zenity (or another program) first on PATH: prints its arguments one per line to a file
// and answers as told.
class ScriptedZenity : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null check matters because a std::string cannot be built from a null pointer.
    old_path_ = getenv("PATH") ? getenv("PATH") : "";
    // The folder goes in front so its scripts win over installed programs; the rest of PATH stays,
    // since a script may need tools such as sleep.
    setenv("PATH", (folder_.path().string() + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }
  // Calling it again within a test replaces the program's behaviour, as the file is written anew.
  // The arguments are recorded before the body runs, so they can be read even while the body
  // sleeps or after it fails.
  void script(const std::string& body, const std::string& program = "zenity") {
    const auto path = folder_ / program;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything runs it.
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " << (folder_ / "args").string() << "\n"
                        << body << "\n";
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  // Gives an empty text while the file does not exist, which the browser test uses to wait.
  std::string args() {
    std::ifstream in(folder_ / "args");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  test::TestFolder folder_;
  std::string old_path_;
};

TEST_F(ScriptedZenity, ChosenPathCancelAndFailure) {
  const auto platform = make_native_platform();
  script("echo '/home/u/My kitchen.velk'; exit 0");
  EXPECT_EQ(platform->save_file_dialog(project_filter(), "Kitchen; x.velk"),
            DialogAnswer(std::filesystem::path("/home/u/My kitchen.velk")));
  // The line breaks on both sides prove that the name arrived as one whole argument, not split at
  // the space or semicolon.
  EXPECT_NE(args().find("\n--filename=Kitchen; x.velk\n"), std::string::npos) << args();

  script("exit 1");
  EXPECT_EQ(platform->open_file_dialog(models_filter()), DialogAnswer(std::nullopt));
  script("exit 5");
  EXPECT_EQ(platform->choose_folder_dialog(), DialogAnswer(std::unexpected(std::string("zenity ended with status 5"))));

  std::filesystem::remove(folder_ / "zenity");
  // PATH is now the folder alone, so an installed zenity cannot answer instead of the removed
  // script.
  setenv("PATH", folder_.path().c_str(), 1);
  const DialogAnswer missing = platform->open_file_dialog(models_filter());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "zenity: No such file or directory");
}

TEST_F(ScriptedZenity, SeveralChosenFilesComeBackInOrder) {
  const auto platform = make_native_platform();
  script("printf '/home/u/a|b.png\\n/home/u/wall plan.jpg\\n'; exit 0");
  EXPECT_EQ(platform->open_files_dialog(FileFilter{"Image", {"png"}}),
            DialogFilesAnswer(std::vector<std::filesystem::path>{"/home/u/a|b.png", "/home/u/wall plan.jpg"}));
  // Two breaks follow the equals sign: one is the separator itself, the other is added by echo.
  EXPECT_NE(args().find("--multiple\n--separator=\n\n"), std::string::npos) << args();
  script("exit 1");
  EXPECT_EQ(platform->open_files_dialog(FileFilter{"Image", {"png"}}), DialogFilesAnswer(std::vector<std::filesystem::path>{}));
  script("exit 5");
  EXPECT_EQ(platform->open_files_dialog(FileFilter{"Image", {"png"}}),
            DialogFilesAnswer(std::unexpected(std::string("zenity ended with status 5"))));
}

TEST_F(ScriptedZenity, TheBrowserGetsTheAddressAsOneArgumentWithoutBeingWaitedFor) {
  const auto platform = make_native_platform();
  // The sleep is longer than the two seconds allowed below, so a call that waited for the program
  // would fail the test.
  script("sleep 3", "xdg-open");
  const std::string url = "https://a.uz/terms?lang=ru&x=$(id) ;ls";
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(platform->open_link(url));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  // The child writes its arguments in its own time, so they are polled for up to 500 × 10 ms, five
  // seconds.
  for (int i = 0; i < 500 && args().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(args(), url + "\n");

  setenv("PATH", folder_.path().c_str(), 1);
  std::filesystem::remove(folder_ / "xdg-open");
  // A program that cannot be found is still reported to the caller, although its end is not waited
  // for.
  EXPECT_EQ(platform->open_link(url), Status(std::unexpected(std::string("xdg-open: No such file or directory"))));
}

}  // namespace
}  // namespace velk
