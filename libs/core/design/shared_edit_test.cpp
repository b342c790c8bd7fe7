// An edit of one record copies that record alone: the project after it shares every other record
// with the undo step before it, so an edit and its undo cost what the edit changed.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/design/executor.h"
#include "core/design/testing/commands.h"

namespace velk {
namespace {

// Units in more than two chunks, a tree panel per unit and a molding: each edit below reaches one.
Project shared_kitchen() {
  Project p = test::sample_project();
  const std::size_t units = 2 * SharedList<Cabinet>::chunk_size + 5;
  for (std::size_t i = 0; i < units; ++i) {
    Cabinet c = test::sample_cabinet(static_cast<Id>(i + 1));
    c.position = {600.0 * static_cast<double>(i), 0, 0};
    p.cabinets.push_back(c);
  }
  for (std::size_t i = 0; i < units; ++i) {
    FreePanel panel = test::sample_panel(static_cast<Id>(100 + i));
    panel.frame.origin = {600.0 * static_cast<double>(i), 2000, 0};
    p.objects.push_back(Object{panel});
  }
  return p;
}

// The places of each list whose record is no longer the undo step's.
std::vector<std::string> unshared(const Project& now, const Project& was) {
  std::vector<std::string> out;
  const auto list = [&out](const char* name, const auto& a, const auto& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!a.same_record(b, i)) out.push_back(name + std::to_string(i));
  };
  list("cabinets", now.cabinets, was.cabinets);
  list("objects", now.objects, was.objects);
  list("countertops", now.countertops, was.countertops);
  return out;
}

TEST(SharedEdit, AnEditOfOneRecordLeavesTheOthersSharedWithTheUndoStep) {
  struct Case {
    const char* command;
    const char* params;
    std::vector<std::string> unshared;  // what the edit may copy
  };
  const Case cases[] = {
      {"object.move", R"({"ids": [40], "d": [1, 0, 0]})", {"cabinets39"}},
      {"object.move", R"({"ids": [105], "d": [0, 0, 5]})", {"objects5"}},
      {"object.rotate", R"({"ids": [103], "axis": "y", "angle": 90})", {"objects3"}},
      {"cabinet.set", R"({"id": 2, "width": 500})", {"cabinets1"}},
      {"cabinet.add", R"({"name": "New", "width": 400, "height": 720, "depth": 560, "material": "Chipboard 16"})", {"cabinets69"}},
      {"object.remove", R"({"ids": [69]})", {}},
      {"countertop.add", R"({"material": "Chipboard 16", "length": 1000, "depth": 600})", {"countertops0"}},
  };
  for (const Case& c : cases) {
    ProjectHistory h{shared_kitchen()};
    ASSERT_FALSE(test::run_text(h, c.command, c.params).starts_with("error")) << c.command << " " << c.params;
    ASSERT_EQ(h.undo.size(), 1u);
    EXPECT_EQ(unshared(h.project, h.undo.back()), c.unshared) << c.command << " " << c.params;
  }
}

}  // namespace
}  // namespace velk
