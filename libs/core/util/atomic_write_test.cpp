/*
 * Checks write_atomically by what it leaves on disk: content, mode, owner and inode of the target,
 * and the names around it, so that a forgotten temporary file shows up. Apart from the /dev/shm
 * test, the tests work in a TestFolder of their own. Two things belong to the whole process: the
 * umask, which is put back before a check can end the test, and the counter behind the temporary
 * names, which is read first and not assumed to start anywhere.
 */
#include "core/util/atomic_write.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <thread>
#include <vector>

#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::make_file;
using test::TestFolder;

// Hidden names are listed too, which makes a leftover temporary file visible. Sorted because
// directory_iterator gives no fixed order.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(WriteAtomically, NewFileGetsTheUsualModeAndNoTemporaryFileRemains) {
  TestFolder dir;
  // Restored before the ASSERT, since a failing ASSERT returns from the test and would leave the
  // umask changed for later ones.
  mode_t old_mask = ::umask(027);
  Status done = write_atomically(dir / "plan.velk", std::string_view("{\"format\": \"velk/2\"}"));
  ::umask(old_mask);
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(test::read_file(dir / "plan.velk"), "{\"format\": \"velk/2\"}");
  // 0666 less 027: the group loses write, others lose everything.
  EXPECT_EQ(mode_of(dir / "plan.velk"), 0640u);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"plan.velk"});
}

TEST(WriteAtomically, ReplacingKeepsTheTargetsModeAndLinks) {
  TestFolder dir;
  make_file(dir / "real.json", "old content that is longer");
  // A usual umask does not make 0604 out of 0666 (022 gives 0644), so this mode can be told from a
  // fresh file's.
  fs::permissions(dir / "real.json", fs::perms(0604));
  fs::create_symlink("real.json", dir / "link.json");

  std::vector<std::uint8_t> bytes{'n', 'e', 'w', 0, 0xFF};
  ASSERT_TRUE(write_atomically(dir / "link.json", bytes));
  EXPECT_EQ(test::read_file(dir / "real.json"), std::string("new\0\xFF", 5));
  EXPECT_EQ(mode_of(dir / "real.json"), 0604u);
  EXPECT_TRUE(fs::is_symlink(dir / "link.json"));  // the link stays; the file it names is replaced
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"link.json", "real.json"}));

  ASSERT_TRUE(write_atomically(dir / "real.json", std::string_view("")));
  EXPECT_EQ(test::read_file(dir / "real.json"), "");
}

TEST(WriteAtomically, OwnerOnlyIsTheUsersAloneWhateverTheUmaskOrTheOlderFile) {
  TestFolder dir;
  // A umask of 0 takes nothing away, so the 0600 below has to come from owner_only.
  const mode_t old_mask = ::umask(0);
  const Status fresh = write_atomically(dir / "a.json", std::string_view("a"), FileAccess::owner_only);
  ::umask(old_mask);
  ASSERT_TRUE(fresh) << fresh.error();
  EXPECT_EQ(mode_of(dir / "a.json"), 0600u);
  make_file(dir / "b.json", "older");
  fs::permissions(dir / "b.json", fs::perms(0644));
  fs::create_symlink("b.json", dir / "link.json");
  ASSERT_TRUE(write_atomically(dir / "link.json", std::string_view("b"), FileAccess::owner_only));
  EXPECT_EQ(test::read_file(dir / "b.json"), "b");
  EXPECT_EQ(mode_of(dir / "b.json"), 0600u);
  EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"a.json", "b.json", "link.json"}));
}

TEST(WriteAtomically, RefusesADanglingOrLoopingLink) {
  TestFolder dir;
  fs::create_symlink(dir / "elsewhere" / "secret.txt", dir / "dangling");
  // With the folder there, a write that followed the link could really create secret.txt, which
  // gives the check below its meaning.
  fs::create_directory(dir / "elsewhere");
  fs::create_symlink("loop", dir / "loop");
  for (const char* name : {"dangling", "loop"}) {
    Status done = write_atomically(dir / name, std::string_view("x"));
    ASSERT_FALSE(done) << name;
    EXPECT_EQ(done.error(), "the symbolic link points to a missing file");
  }
  EXPECT_FALSE(fs::exists(dir / "elsewhere" / "secret.txt"));
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"dangling", "elsewhere", "loop"}));
}

TEST(WriteAtomically, PathsWithoutAFileName) {
  TestFolder dir;
  // An empty path and a trailing slash give an empty file name; "." and ".." name folders.
  // "missing" does not exist, so trying the write anyway would bring a system message instead.
  for (const fs::path& p : {fs::path(), dir / "missing" / "..", dir / "missing" / ".", dir / "missing/"}) {
    Status done = write_atomically(p, std::string_view("x"));
    ASSERT_FALSE(done) << p;
    EXPECT_EQ(done.error(), "no file name") << p;
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(WriteAtomically, DirectoriesAndDevicesAreWrittenInPlace) {
  TestFolder dir;
  Status done = write_atomically(dir.path(), std::string_view("x"));
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), std::generic_category().message(EISDIR));
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // A rename would put a regular file where the device stands, so the bytes have to go to the
  // device itself.
  EXPECT_TRUE(write_atomically("/dev/null", std::string_view("gone")));
}

// A pipe that nobody reads fails at once instead of holding the writer for good; one that is read
// gets the bytes. The write runs in a child that is killed if it waits.
TEST(WriteAtomically, APipeWithoutAReaderFailsAtOnce) {
  TestFolder dir;
  const fs::path pipe = dir / "f.velk";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    // If the write blocks, SIGALRM kills the child after ten seconds and WIFEXITED is false in the
    // parent. The result travels as the exit code; _exit runs no exit handlers and flushes no
    // output buffers copied from the parent.
    const Status done = write_atomically(pipe, std::string_view("x"));
    ::_exit(!done && done.error() == std::generic_category().message(ENXIO) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write waited or failed otherwise";
  std::thread reader([&] { EXPECT_EQ(test::read_file(pipe), "read"); });
  // Until the reader thread has opened the pipe a write fails at once, so it is repeated every 10
  // ms, for about 5 seconds at most.
  for (int i = 0; i < 500; ++i) {
    if (write_atomically(pipe, std::string_view("read"))) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reader.join();
}

// A regular file is replaced whole even where devices live, so a kill never leaves it torn.
TEST(WriteAtomically, ARegularFileUnderDevIsReplacedNotWrittenInPlace) {
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  const fs::path path = fs::path("/dev/shm") / fmt::format("velk-test-{}.velk", ::getpid());
  ASSERT_TRUE(write_atomically(path, std::string_view("old")));
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_TRUE(write_atomically(path, std::string_view("new")));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // The new file is created while the old one still exists, so their inode numbers differ; writing
  // in place would keep the number.
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_EQ(test::read_file(path), "new");
  fs::remove(path);
}

TEST(WriteAtomically, RefusesAFileItsOwnerMayNotWrite) {
  TestFolder dir;
  const fs::path path = dir.path() / "p.velk";
  make_file(path, "kept");
  ::chmod(path.c_str(), 0444);
  // A rename needs write permission on the folder, not on the file, so a 0444 target would be
  // replaced unless its mode is looked at first.
  const Status refused = write_atomically(path, std::string_view("new"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "the file is read-only");
  EXPECT_EQ(test::read_file(path), "kept");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"p.velk"});
}

// Run as root, a replaced file keeps the owner and group it had.
TEST(WriteAtomically, ReplacingKeepsTheOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
  TestFolder dir;
  const fs::path path = dir.path() / "p.velk";
  make_file(path, "old");
  // Root creates the temporary file, so the replaced file has these numbers, and not root's 0,
  // only if they are carried over.
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(write_atomically(path, std::string_view("new")));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}

// The number of a process that has ended and been reaped: no process runs under it now.
pid_t pid_of_an_ended_process() {
  // An ended child keeps its number until it is waited for and would still count as existing; the
  // waitpid frees it.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A save killed before its rename leaves its temporary file; the next save of the same target
// removes those of processes that are gone, and leaves a running one's and other targets' alone.
TEST(WriteAtomically, RemovesTemporaryFilesOfKilledSaves) {
  TestFolder dir;
  const pid_t gone = pid_of_an_ended_process();
  make_file(dir.path() / fmt::format(".p.velk.{}-3.tmp", gone), "torn");
  // The parent process is running but is not this one, so the sweep has to ask whether a process
  // lives, not just compare with its own number.
  make_file(dir.path() / fmt::format(".p.velk.{}-9.tmp", ::getppid()), "running");
  make_file(dir.path() / fmt::format(".q.velk.{}-3.tmp", gone), "other target");
  ASSERT_TRUE(write_atomically(dir.path() / "p.velk", std::string_view("new")));
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{fmt::format(".p.velk.{}-9.tmp", ::getppid()),
                                                            fmt::format(".q.velk.{}-3.tmp", gone), "p.velk"}));
}

// A batch looks through a folder once, for the temporaries of every target, and leaves a running
// process's alone; the files are all written.
TEST(WriteAtomically, ABatchSweepsEachFolderOnce) {
  TestFolder dir;
  const pid_t gone = pid_of_an_ended_process();
  make_file(dir.path() / fmt::format(".q.velk.{}-3.tmp", gone), "other target");
  // This file name has dots of its own, so the process number has to be found from the end.
  make_file(dir.path() / fmt::format(".a.b.dxf.{}-4.tmp", gone), "dotted name");
  make_file(dir.path() / fmt::format(".r.velk.{}-9.tmp", ::getppid()), "running");
  {
    AtomicWriteBatch batch;
    ASSERT_TRUE(write_atomically(dir / "1.dxf", std::string_view("1"), batch));
    // This belongs to the very target written next, so a single save would remove it; here the
    // folder is already in swept, so it stays.
    make_file(dir.path() / fmt::format(".2.dxf.{}-5.tmp", gone), "after the sweep");
    ASSERT_TRUE(write_atomically(dir / "2.dxf", std::string_view("2"), batch));
    EXPECT_EQ(batch.swept.size(), 1u);
  }
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{fmt::format(".2.dxf.{}-5.tmp", gone),
                                                            fmt::format(".r.velk.{}-9.tmp", ::getppid()), "1.dxf",
                                                            "2.dxf"}));
}

TEST(WriteAtomically, ConsecutiveNumbersAndAClashTakesTheNextOne) {
  TestFolder dir;
  // This call reads the counter without advancing it: the write below takes n itself, so the next
  // reading is n + 1.
  std::uint64_t n = next_atomic_temp_number();
  ASSERT_TRUE(write_atomically(dir / "a.txt", std::string_view("1")));
  EXPECT_EQ(next_atomic_temp_number(), n + 1);

  // A file already standing under the next name (left over, or planted as a link) is not touched.
  fs::path planted = dir / atomic_temp_name("a.txt", n + 1);
  // The link bears this process's number, so the sweep spares it. The write finds n + 1 taken and
  // uses n + 2, which leaves n + 3 as the next. Without exclusive creation it would follow the
  // link and create "victim".
  fs::create_symlink(dir / "victim", planted);
  ASSERT_TRUE(write_atomically(dir / "a.txt", std::string_view("2")));
  EXPECT_EQ(next_atomic_temp_number(), n + 3);
  EXPECT_EQ(test::read_file(dir / "a.txt"), "2");
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_FALSE(fs::exists(dir / "victim"));
  EXPECT_EQ(atomic_temp_name("plan.velk", 0), fmt::format(".plan.velk.{}-0.tmp", ::getpid()));
}

TEST(WriteAtomically, ConcurrentWritersNeverLeaveAHalfFileOrATemporary) {
  TestFolder dir;
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w)
    writers.emplace_back([&dir, w] {
      // Each writer uses one letter, 'a' to 'h', so a mix of two saves would show a second letter.
      // The other threads' temporaries bear this same process number and must survive a sweep, or
      // their renames would fail.
      std::string content(100000, static_cast<char>('a' + w));
      for (int i = 0; i < 5; ++i) EXPECT_TRUE(write_atomically(dir / "shared.txt", std::string_view(content)));
    });
  for (auto& t : writers) t.join();
  std::string got = test::read_file(dir / "shared.txt");
  ASSERT_EQ(got.size(), 100000u);
  EXPECT_EQ(std::count(got.begin(), got.end(), got[0]), 100000);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"shared.txt"});
}

// The usual Linux file systems allow names of 255 bytes. The long form adds at least 9 (two dots,
// one digit for each number, the dash and ".tmp"), and 250 + 9 is too many.
TEST(WriteAtomically, ALongNameFallsBackToTheShortTemporaryName) {
  TestFolder dir;
  std::string name(250, 'n');  // a valid name, but too long once the temporary decoration is added
  ASSERT_TRUE(write_atomically(dir / name, std::string_view("long")));
  EXPECT_EQ(test::read_file(dir / name), "long");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{name});
}

TEST(WriteAtomically, AMissingFolderFailsWithTheSystemsError) {
  TestFolder dir;
  Status done = write_atomically(dir / "no" / "such" / "file.txt", std::string_view("x"));
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), std::generic_category().message(ENOENT));
}

}  // namespace
}  // namespace velk
