/*
 * Checks the command table as data, without running a command: entries with help text keep their
 * count, order and unique names, and the kind of an entry decides which function pointer it
 * carries.
 */
#include "core/design/command_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velk {
namespace {

TEST(CommandCatalogue, FixedOrderAndUniqueNames) {
  std::vector<Command> c;
  for (const Command& e : command_list())
    if (!e.help.empty()) c.push_back(e);
  EXPECT_EQ(c.size(), 90u);
  EXPECT_EQ(c.front().name, "project.get");
  EXPECT_EQ(c[c.size() - 2].name, "undo");
  EXPECT_EQ(c.back().name, "redo");
  std::set<std::string_view> names;
  for (const auto& e : c) {
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
  }
  // The length counts bytes, not characters: the arrow takes three in UTF-8, which makes the text
  // 34 long.
  EXPECT_EQ(c[2].help.substr(0, 34), "{axis: x|y|z, at: mm} → {index}.");
}

// Each kind with what runs it and nothing else, and a written file with its rule whole.
TEST(CommandCatalogue, EachKindHasWhatRunsItAndNothingElse) {
  for (const Command& c : command_list()) {
    // Comparing two booleans tests both directions: an Edits entry without a handler fails, and so
    // does a handler on another kind.
    EXPECT_EQ(c.handler != nullptr, c.kind == CommandKind::Edits) << c.name;
    EXPECT_EQ(c.answer != nullptr, c.kind == CommandKind::Reads) << c.name;
    if (!c.writes.param.empty()) {
      EXPECT_EQ(c.kind, CommandKind::Edits) << c.name;
      EXPECT_FALSE(c.writes.extension.empty()) << c.name;
      EXPECT_FALSE(c.writes.refusal.empty()) << c.name;
    }
  }
}

}  // namespace
}  // namespace velk
