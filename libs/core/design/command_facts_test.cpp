// The command table's facts hold for every entry: what each kind does to a history, when it is
// enabled, and that no file a command writes goes over the project's own.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/design/command_list.h"
#include "core/design/executor.h"
#include "core/design/testing/commands.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using test::j;

// Two cabinets added and the second one undone: one step each way.
ProjectHistory history_with_both_steps() {
  // The checks in here are EXPECT rather than ASSERT, because ASSERT returns without a value and
  // this function has to return a history.
  ProjectHistory h = test::sample_project_history();
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(run_command(h, "cabinet.add", j(R"({"width":600,"height":720,"depth":560,"material":"Chipboard 16"})")));
  EXPECT_TRUE(run_command(h, "undo", j("{}")));
  EXPECT_EQ(h.undo.size(), 1u);
  EXPECT_EQ(h.redo.size(), 1u);
  return h;
}

TEST(CommandFacts, EveryReadingCommandAnswersAndLeavesTheHistoryAsItWas) {
  // The count proves that the loop met some entries at all, since an empty table would pass every
  // check inside it. It has to be adjusted when a reading command is added or removed.
  std::size_t reading = 0;
  for (const Command& c : command_list()) {
    if (c.kind != CommandKind::Reads) continue;
    ++reading;
    ProjectHistory h = history_with_both_steps();
    const ProjectHistory before = h;
    EXPECT_TRUE(command_enabled(h, c.name)) << c.name;
    const CommandReply reply = run_command(h, c.name, j("{}"));
    // Has to stop the test on failure, because the next check looks into the reply.
    ASSERT_TRUE(reply) << c.name << ": " << reply.error();
    EXPECT_FALSE(reply->is_null()) << c.name;
    EXPECT_EQ(h, before) << c.name;
    EXPECT_TRUE(command_only_reads(c.name));
    EXPECT_FALSE(command_reads_params(c.name)) << c.name;
  }
  EXPECT_EQ(reading, 4u);  // project.get, order.sum, parts, check
}

TEST(CommandFacts, HistoryCommandsAreEnabledExactlyWhileTheirStackHoldsAProject) {
  std::size_t moving = 0;
  for (const Command& c : command_list()) {
    if (c.kind != CommandKind::Undo && c.kind != CommandKind::Redo) continue;
    ++moving;
    ProjectHistory h = history_with_both_steps();
    // Starting from one step each way, undo moves its step across and leaves 0 and 2, and redo
    // leaves 2 and 0. Either way the command's own stack ends up empty, which the refusal below
    // relies on.
    const bool undo = c.kind == CommandKind::Undo;
    ASSERT_TRUE(command_enabled(h, c.name)) << c.name;
    ASSERT_TRUE(run_command(h, c.name, j("{}"))) << c.name;
    EXPECT_EQ(h.undo.size(), undo ? 0u : 2u) << c.name;
    EXPECT_EQ(h.redo.size(), undo ? 2u : 0u) << c.name;
    // Its stack is empty now: not enabled, and run anyway it says so and changes nothing.
    EXPECT_FALSE(command_enabled(h, c.name)) << c.name;
    // Taken after the successful run, so it is the refused second call that must change nothing.
    const ProjectHistory before = h;
    const CommandReply refused = run_command(h, c.name, j("{}"));
    ASSERT_FALSE(refused) << c.name;
    EXPECT_EQ(refused.error(), "nothing to undo/redo");
    EXPECT_EQ(h, before) << c.name;
    EXPECT_FALSE(command_only_reads(c.name));
    EXPECT_FALSE(command_reads_params(c.name)) << c.name;
  }
  EXPECT_EQ(moving, 2u);
}

TEST(CommandFacts, EditsAreAlwaysEnabledAndReadTheirParametersAndUnknownNamesNeither) {
  // Edits are not run here, as each needs parameters of its own. Only what the table says about
  // them is checked, so one constant history serves them all.
  const ProjectHistory h = test::sample_project_history();
  std::size_t edits = 0;
  for (const Command& c : command_list()) {
    if (c.kind != CommandKind::Edits) continue;
    ++edits;
    EXPECT_TRUE(command_enabled(h, c.name)) << c.name;
    EXPECT_TRUE(command_reads_params(c.name)) << c.name;
    EXPECT_FALSE(command_only_reads(c.name)) << c.name;
  }
  // Changes with every editing command added to or removed from the table.
  EXPECT_EQ(edits, 86u);
  // Names have to match exactly: a capital letter or a trailing space already makes a known
  // command unknown.
  for (std::string_view unknown : {"", "Undo", "parts ", "window.info"}) {
    EXPECT_FALSE(command_enabled(h, unknown)) << unknown;
    EXPECT_FALSE(command_reads_params(unknown)) << unknown;
    EXPECT_FALSE(command_only_reads(unknown)) << unknown;
    EXPECT_EQ(command_written_file(unknown), nullptr) << unknown;
  }
}

TEST(CommandFacts, NoCommandWritesItsFileOverTheProjectsOwn) {
  const test::TestFolder folder;
  const std::filesystem::path own = folder / "own.velk";
  test::make_file(own, "{}");
  std::size_t writers = 0;
  for (const Command& c : command_list()) {
    // An empty parameter name marks a command that writes no file, and the lookup answers that
    // with a null pointer.
    if (c.writes.param.empty()) {
      EXPECT_EQ(command_written_file(c.name), nullptr) << c.name;
      continue;
    }
    ++writers;
    // Compares addresses, not contents: the lookup has to point at the entry in the same table
    // that command_list hands out.
    EXPECT_EQ(command_written_file(c.name), &c.writes) << c.name;
    ProjectHistory h = test::sample_project_history();
    // The history's own file and the parameter below hold the same path, which is what triggers
    // the refusal. The parameter's name is taken from the table, so a new writing command is
    // covered without a change to the loop.
    h.file = own.string();
    const ProjectHistory before = h;
    json::Object params;
    params.insert(std::string(c.writes.param), json::Value(own.string()));
    const CommandReply reply = run_command(h, c.name, json::Value(params));
    ASSERT_FALSE(reply) << c.name;
    EXPECT_EQ(reply.error(), fmt::format("“{}” is the project's own file: give another path", own.string()));
    EXPECT_EQ(h, before) << c.name;
    // The file still holds its first content, so the refusal came before anything was written.
    EXPECT_EQ(test::read_file(own), "{}") << c.name;
  }
  EXPECT_EQ(writers, 1u);  // catalog.save
}

}  // namespace
}  // namespace velk
