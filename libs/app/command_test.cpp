/*
 * Runs commands on a fake app and checks what run_document_command leaves behind: the log line,
 * the changed mark, the window message and the rebuilt parts. The cases are a successful edit, a
 * command that only reads, a failing command and a document without a history. The fake platform
 * collects the diagnostic lines, so their exact text can be compared.
 */
#include "app/command.h"

#include <gtest/gtest.h>

#include "app/document_files.h"
#include "app/testing/fake_platform.h"
#include "core/json/testing/json_literal.h"
#include "core/json/writer.h"

namespace velk {
namespace {

using test::j;

TEST(RunDocumentCommand, WritesTheCommandLineMarksChangedAndRebuildsParts) {
  test::FakeApp f;
  const std::uint64_t revision = f.app.parts_revision;
  // An old message is planted to show that a successful command clears it.
  f.app.window_message = "an old error";
  ASSERT_TRUE(run_document_command(f.app, "material.add", j(R"({"name": "Chipboard 16", "thickness": 16})")));
  const auto added = run_document_command(
      f.app, "cabinet.add", j(R"({"width": 600, "height": 720, "depth": 560, "material": "Chipboard 16"})"));
  ASSERT_TRUE(added) << added.error();
  ASSERT_EQ(f.platform->lines.size(), 2u);
  EXPECT_EQ(f.platform->lines[0], R"([command] material.add {"name":"Chipboard 16","thickness":16} → ok)");
  // The keys come out sorted, not as typed above, because j() gives a plain JSON value and its own
  // key order is what CommandParams takes over.
  EXPECT_EQ(f.platform->lines[1], R"([command] cabinet.add {"depth":560,"height":720,"material":"Chipboard 16","width":600} → )" +
                                      json::to_compact(*added));
  EXPECT_TRUE(active_document(f.app).changed);
  EXPECT_FALSE(f.app.window_message);
  // One step for each of the two edits, even though adding a material builds no part.
  EXPECT_EQ(f.app.parts_revision, revision + 2);
  EXPECT_FALSE(f.app.built_parts.parts->empty());
  EXPECT_EQ(active_document(f.app).job.parts.size(), f.app.built_parts.parts->size());

  // Undo and redo are commands on the same history.
  ASSERT_TRUE(run_document_command(f.app, "undo", j("{}")));
  EXPECT_TRUE(f.app.built_parts.parts->empty());
  ASSERT_TRUE(run_document_command(f.app, "redo", j("{}")));
  EXPECT_FALSE(f.app.built_parts.parts->empty());
}

TEST(RunDocumentCommand, ReadingCommandsLeaveTheDocumentUnchangedAnEqualEditMarksIt) {
  test::FakeApp f;
  // All four run on the same document, so the changed mark must still be unset after each one.
  for (const char* name : {"check", "parts", "order.sum", "project.get"}) {
    ASSERT_TRUE(run_document_command(f.app, name, j("{}"))) << name;
    EXPECT_FALSE(active_document(f.app).changed) << name;
  }
  EXPECT_EQ(f.platform->lines[0], "[command] check {} → []");
  // Renaming to the name it has changes nothing in the project, yet counts as an edit.
  const std::string same = active_document(f.app).history->project.name;
  json::Object params;
  params.insert("name", same);
  // The mark depends on the kind of command, not on a comparison of the project before and after.
  ASSERT_TRUE(run_document_command(f.app, "project.rename", json::Value(std::move(params))));
  EXPECT_TRUE(active_document(f.app).changed);
}

TEST(RunDocumentCommand, AFailureWritesTheErrorLineAndTheWindowMessage) {
  test::FakeApp f;
  // A full copy, so the last check covers the whole document, including its history and changed
  // mark.
  const Document before = active_document(f.app);
  const auto failed = run_document_command(f.app, "project.rename", j(R"({"name": 5})"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(f.app.window_message, failed.error());
  EXPECT_EQ(f.platform->lines, std::vector<std::string>{R"([error] project.rename {"name":5}: )" + failed.error()});
  EXPECT_EQ(active_document(f.app), before);
}

TEST(RunDocumentCommand, AReadOnlyBazisModelRefusesWithoutAWindowMessage) {
  test::FakeApp f;
  open_file(f.app, VELK_BAZIS_TESTDATA "/pawn-white.fr3d");
  ASSERT_FALSE(active_document(f.app).history);
  // Clears whatever opening the file may have left, so the later check speaks for the refused
  // command alone.
  f.app.window_message.reset();
  const auto refused = run_document_command(f.app, "guide.clear", j("{}"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(f.platform->lines,
            std::vector<std::string>{"[command] guide.clear: no own project (a Bazis file is open read-only)"});
  EXPECT_FALSE(f.app.window_message);
  EXPECT_FALSE(active_document(f.app).changed);
}

}  // namespace
}  // namespace velk
