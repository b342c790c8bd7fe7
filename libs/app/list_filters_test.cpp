/*
 * Checks the list helpers against tables of inputs and wanted results, and the change of placed
 * hardware into rows to draw, whose model files load on a worker. The table tests compare whole
 * vectors, so the order of the results counts as much as their content. The hardware test depends
 * on its order of calls: a first pass asks for the files, a loop takes the finished meshes in, and
 * a second pass over the same models sees them.
 */
#include "app/list_filters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/hardware_rows.h"
#include "core/i18n/bazis_terms.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

// Fills just the texts the search looks at and the states. Each state gets the same date, so the
// newest one is told by its place: the last in the list.
OrderRow order_row(std::string number, std::string project, std::string client, std::string phone,
                   std::vector<std::string> states = {}) {
  OrderRow row{.project_name = std::move(project)};
  row.order.number = std::move(number);
  row.order.client = std::move(client);
  row.order.phone = std::move(phone);
  for (std::string& s : states) row.order.states.push_back({.state = std::move(s), .date = "2024-01-01"});
  return row;
}

TEST(OrderRowFilter, TextMatchesAnyOfFourColumnsInLowerCaseAndTheStateIsTheNewestEntry) {
  const std::vector<OrderRow> rows = {
      order_row("17", "Kitchen", "Ivanova", "+998 90", {"Accepted", "Delivered"}),
      order_row("18", "Hall", "Reroda", "+998 91", {"Delivered", "Accepted"}),
      order_row("A-19", "ШКАФ Купе", "Petrov", "555-0100"),
  };
  struct Case {
    std::string search;
    std::optional<std::string> state;
    std::vector<std::string> numbers;
  };
  // Row 17 ends in Delivered, so "iva" with Accepted finds nothing although Accepted stands
  // earlier in its list; "+998" matches 17 and 18, and Accepted then leaves 18. The Cyrillic cases
  // need a lower-casing that knows more than ASCII, while the state is compared with its case:
  // "delivered" finds no row.
  for (const Case& c : {Case{"", std::nullopt, {"17", "18", "A-19"}}, Case{"iva", std::nullopt, {"17"}},
                        Case{"IVA", std::nullopt, {"17"}}, Case{"шкаф", std::nullopt, {"A-19"}},
                        Case{"купе", std::nullopt, {"A-19"}}, Case{"a-1", std::nullopt, {"A-19"}},
                        Case{"0100", std::nullopt, {"A-19"}}, Case{"hall", std::nullopt, {"18"}},
                        Case{"", "Delivered", {"17"}}, Case{"", "delivered", {}}, Case{"iva", "Accepted", {}},
                        Case{"+998", "Accepted", {"18"}}, Case{"zzz", std::nullopt, {}}}) {
    std::vector<std::string> numbers;
    for (const OrderRow& r : order_row_filter(rows, c.search, c.state)) numbers.push_back(r.order.number);
    EXPECT_EQ(numbers, c.numbers) << c.search << " / " << c.state.value_or("(all)");
  }
}

TEST(NextFreeName, TheFirstNumberFromTwoThatIsNotInUse) {
  struct Case {
    std::string base;
    std::vector<std::string> used;
    std::string want;
  };
  // Counting starts at 2 even when the base itself is free. The lowest gap wins, so a used "Oak
  // (3)" does not push the result to 4, and "oak (2)" does not block "Oak (2)" because case
  // counts.
  for (const Case& c : {Case{"Chipboard 16", {"Chipboard 16", "Chipboard 16 (2)"}, "Chipboard 16 (3)"},
                        Case{"Chipboard 16", {}, "Chipboard 16 (2)"},
                        Case{"Oak", {"Oak", "Oak (3)", "oak (2)"}, "Oak (2)"},
                        Case{"Oak", {"Oak (2)", "Oak (3)", "Oak (4)"}, "Oak (5)"}}) {
    EXPECT_EQ(next_free_name(c.base, c.used), c.want) << c.base;
  }
}

TEST(RulerAxisItems, AxesThatDifferByATenthRoundedHalvesAway) {
  struct Case {
    double dx, dy, dz;
    std::vector<std::string> want;
  };
  // The sign is dropped and a whole result has no decimal: -0.25 becomes 0.3 and 0.96 becomes 1. A
  // NaN difference leaves out its own axis only.
  for (const Case& c : {Case{600, 0, 0, {"ΔX 600"}}, Case{0.04, 0.04, -0.04, {}}, Case{0, -12.34, 0, {"ΔY 12.3"}},
                        Case{12.5, 0.05, 600, {"ΔX 12.5", "ΔY 0.1", "ΔZ 600"}}, Case{-0.25, 0.96, 2.95, {"ΔX 0.3", "ΔY 1", "ΔZ 3"}},
                        Case{std::nan(""), 1, 0, {"ΔY 1"}}}) {
    EXPECT_EQ(ruler_axis_items(c.dx, c.dy, c.dz), c.want) << c.dx << " " << c.dy << " " << c.dz;
  }
}

TEST(HardwareDrawRows, AModelFileOrTheLegGivesTheMeshAndTheFocusedOneIsSelected) {
  test::TestFolder dir;
  test::make_file(dir / "broken.fr3d", "not a model");
  std::vector<std::string> logged;
  // The callback writes to logged by reference, so logged is declared first and outlives meshes.
  HardwareMeshes meshes([&](std::string_view line) { logged.emplace_back(line); });
  auto placed = [](Id id, std::string kind, std::string source, double height) {
    PlacedHardware p{.model = {.id = id, .name = "H", .kind = std::move(kind), .source = std::move(source)}};
    p.model.hi = {40, height, 40};
    p.world.origin = {id * 100.0, 0, 0};
    return p;
  };
  const std::string leg = lookup_bazis_term("library.leg");
  ASSERT_FALSE(leg.empty());
  const std::vector<PlacedHardware> models = {placed(1, leg, "", 100), placed(2, "hinge", (dir / "broken.fr3d").string(), 5),
                                              placed(3, "hinge", "", 5), placed(4, leg, "", 100),
                                              placed(5, "x", (dir / "broken.fr3d").string(), 5),
                                              placed(6, "x", VELK_BAZIS_TESTDATA "/pawn-white.fr3d", 5),
                                              placed(7, "x", VELK_BAZIS_TESTDATA "/pawn-white.fr3d", 5)};
  // The files are read on the worker: until then those models are drawn as their boxes.
  const std::vector<HardwareDrawRow> asked = hardware_draw_rows(models, Id{3}, meshes);
  ASSERT_EQ(asked.size(), 7u);
  EXPECT_FALSE(asked[1].mesh);
  EXPECT_FALSE(asked[5].mesh);
  EXPECT_TRUE(asked[5].pending);
  EXPECT_FALSE(asked[2].pending);  // no file: nothing to wait for
  // Models 2 and 5 share the broken file, 6 and 7 the pawn: four models, two files.
  EXPECT_EQ(meshes.pending(), 2u);  // each file asked for once
  // The deadline ends the loop with a failed test, not a hang, if a file does not arrive.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool arrived = false;
  while (meshes.pending() > 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // take_in() stands before the || so that it runs in every round; behind it, it would be
    // skipped once arrived is true.
    arrived = meshes.take_in() || arrived;
  }
  ASSERT_TRUE(arrived);
  EXPECT_FALSE(meshes.take_in());
  const std::vector<HardwareDrawRow> rows = hardware_draw_rows(models, Id{3}, meshes);
  ASSERT_EQ(rows.size(), 7u);
  // A real model's triangles, one mesh for both models of the file.
  ASSERT_TRUE(rows[5].mesh);
  EXPECT_GT(rows[5].mesh->size(), 100u);
  EXPECT_EQ(rows[5].mesh, rows[6].mesh);
  EXPECT_FALSE(rows[5].pending);
  ASSERT_TRUE(rows[0].mesh);
  EXPECT_EQ(rows[0].mesh->size(), 192u);
  EXPECT_EQ(rows[0].mesh, rows[3].mesh);  // one leg mesh per height
  // A file that failed gives an empty mesh, not a null one; null is what model 3 has, which names
  // no file.
  ASSERT_TRUE(rows[1].mesh);
  EXPECT_TRUE(rows[1].mesh->empty());  // the file cannot be read: drawn as nothing, logged once
  EXPECT_EQ(rows[1].mesh, rows[4].mesh);
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_FALSE(rows[2].mesh);
  EXPECT_EQ(rows[2].id, 3u);
  EXPECT_EQ(rows[2].world.origin[0], 300);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].selected, i == 2) << i;
  EXPECT_FALSE(hardware_draw_rows(models, std::nullopt, meshes)[2].selected);
}

}  // namespace
}  // namespace velk
