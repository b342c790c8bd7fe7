// The built `velk` run as a user runs it: arguments in, standard output, standard error, exit
// status and the project file that is left behind.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/design/catalogue.h"
#include "core/util/test_folder.h"
#include "gui/usage_text.h"

namespace velk {
namespace {

using velk::testing::make_file;
using velk::testing::read_file;
using velk::testing::TestFolder;

// The status -1 stands for an end without an exit code. No row of the table expects it, so a crash
// always fails its case.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the binary in `folder` without VELK_LANG, its streams into files there.
Outcome run_velk(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  // The child changes its own folder, environment and streams, which leaves those of the test
  // process as they were.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // _exit ends the child without running the test program's exit handlers or flushing its copied
    // buffers. 127 marks a failed start and matches no expected status.
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    // The relative names land in `folder` because of the chdir before. With files the parent can
    // wait first and read later; a pipe that nobody reads could fill up and block the child.
    const int out = ::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    // The pointers lead into VELK_BINARY and `args`, which stay in place until execv replaces the
    // process.
    std::vector<char*> argv{const_cast<char*>(VELK_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VELK_BINARY, argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  Outcome r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.out = read_file(folder / ".stdout");
  r.err = read_file(folder / ".stderr");
  // Both files are removed so that the folder holds only what the case and velk itself put there.
  std::filesystem::remove(folder / ".stdout");
  std::filesystem::remove(folder / ".stderr");
  return r;
}

// Builds the expected help from the same catalogue the commands come from, so a new command needs
// no change here. Names are padded to 18 columns: "undo" is followed by 14 spaces of padding and
// one that separates.
std::string design_help() {
  std::string text = "Project commands:\n";
  for (const CatalogueEntry& e : command_catalogue()) text += fmt::format("  {:18} {}\n", e.name, e.help);
  return text;
}

// Held as a std::string so that the rows can join it with "error: " and a line end.
const std::string usage(usage_text());

struct Case {
  std::vector<std::string> args;
  std::optional<std::string> file_before;  // p.velk before the run; none: no file
  std::string out;
  std::string err;
  int status = 0;
  std::optional<std::string> file_after;  // p.velk after the run; none: there is none
};

TEST(VelkCommandLine, DesignAndHelpFromOutside) {
  // The byte 0xFF never occurs in UTF-8. The same text serves as the file before and after the
  // run: a file that cannot be read must stay as it is.
  const std::string not_utf8 = "{\"name\": \"\xff\"}";
  // Rows with a language option show it accepted both before and after the command's own words. In
  // {"name": 1,} the closing brace is the twelfth character, hence column 12 in that error. The
  // row with "ignored" shows that surplus arguments do no harm.
  const Case cases[] = {
      {{"design", "p.velk", "undo"}, {}, "", "error: nothing to undo/redo\n", 1, {}},
      {{"design", "p.velk", "redo", "{}"}, {}, "", "error: nothing to undo/redo\n", 1, {}},
      {{"--lang", "ru", "design", "p.velk", "undo"}, {}, "", "ошибка: нечего отменять/возвращать\n", 1, {}},
      {{"design", "p.velk", "undo", "--lang=uz"}, {}, "", "xato: bekor qilinadigan/qaytariladigan narsa yo'q\n", 1, {}},
      {{"design", "p.velk"}, {}, "", "error: a command is required, see velk design --help\n", 1, {}},
      {{"--lang", "ru", "design", "p.velk"}, {}, "", "ошибка: нужна команда, см. velk design --help\n", 1, {}},
      {{"design", "p.velk", "material.add", "{"},
       {},
       "",
       "error: parameters: EOF while parsing an object at line 1 column 1\n",
       1,
       {}},
      {{"design", "p.velk", "material.add", "{\"name\": 1,}"},
       {},
       "",
       "error: parameters: trailing comma at line 1 column 12\n",
       1,
       {}},
      {{"design", "p.velk", "Undo"}, {}, "", "error: unknown command “Undo”\n", 1, {}},
      {{"design", "p.velk", "kitchen.run", "{}"}, {}, "", "error: the command “kitchen.run” is not available yet\n", 1, {}},
      {{"design", "p.velk", "parts"}, {}, "[]\n", "", 0, {}},
      {{"design", "p.velk", "parts", "{}", "ignored"}, {}, "[]\n", "", 0, {}},
      {{"design", "p.velk", "check"}, {}, "[]\n", "", 0, {}},
      {{"design", "d", "parts"}, {}, "", "error: d: Is a directory\n", 1, {}},
      {{"design", "p.velk", "parts"}, not_utf8, "", "error: p.velk: stream did not contain valid UTF-8\n", 1, not_utf8},
      {{"design", "--help"}, {}, design_help(), "", 0, {}},
      {{"design", "--help", "undo"}, {}, design_help(), "", 0, {}},
      {{"help"}, {}, usage + "\n", "", 0, {}},
      {{"-h"}, {}, usage + "\n", "", 0, {}},
      {{"--help", "design"}, {}, usage + "\n", "", 0, {}},
      {{"design"}, {}, "", "error: " + usage + "\n", 1, {}},
      {{"spec"}, {}, "", "error: " + usage + "\n", 1, {}},
  };
  for (const Case& c : cases) {
    // A new folder for each row keeps a p.velk of one case from reaching the next.
    TestFolder folder;
    // The row that names "d" as its project needs a real folder there to get "Is a directory".
    std::filesystem::create_directory(folder / "d");
    if (c.file_before) make_file(folder / "p.velk", *c.file_before);
    const Outcome r = run_velk(folder.path(), c.args);
    // Added to the checks so that a failure names the row by its arguments.
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.err, c.err) << what;
    // Where no file is expected its absence is checked too: neither a failed command nor a reading
    // one may leave a p.velk behind.
    if (c.file_after) EXPECT_EQ(read_file(folder / "p.velk"), *c.file_after) << what;
    else EXPECT_FALSE(std::filesystem::exists(folder / "p.velk")) << what << ": a file was made";
  }
}

}  // namespace
}  // namespace velk
