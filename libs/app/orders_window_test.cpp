/*
 * Exercises the orders list from files on disk up to the window state. The helpers save real
 * project files into temporary folders, so the scan tests read what save_project writes. The
 * sorting, filtering and footer tests work on rows built in memory and need no files. The last
 * test drives an App on a fake platform: requests change the folder setting, and repeated calls of
 * take_in_orders_scan bring in what the worker has read.
 */
#include "app/orders_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "app/list_filters.h"
#include "app/order_card_values.h"
#include "app/testing/fake_platform.h"
#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// Returns void because ASSERT_TRUE needs it. A failed save ends only this helper, and the calling
// test carries on without the file.
void write_order_project(const fs::path& path, std::string_view name, Order order) {
  Project p = new_project(std::string(name));
  p.order = std::move(order);
  const Result<std::string> text = save_project(p);
  ASSERT_TRUE(text) << text.error();
  // The temporary stream is closed at the end of the statement, so the whole file is on disk
  // before a scan can look for it.
  std::ofstream(path, std::ios::binary) << *text;
}

// States are appended in the order given, all with one date, so only their position tells which is
// the latest.
Order accepted_order(std::string accepted, std::vector<std::string> states = {}) {
  Order o;
  o.accepted = std::move(accepted);
  for (std::string& s : states) o.states.push_back({std::move(s), "2024-05-01"});
  return o;
}

std::vector<std::string> names_of(const std::vector<OrderRow>& rows) {
  std::vector<std::string> names;
  for (const OrderRow& r : rows) names.push_back(r.project_name);
  return names;
}

TEST(OrdersScan, ListsTheFolderNewestFirstAndPassesOverWhatIsNoProject) {
  test::TestFolder dir;
  write_order_project(dir / "a.velk", "Empty date", accepted_order(""));
  write_order_project(dir / "b.velk", "Ninth", accepted_order("2024-05-09"));
  write_order_project(dir / "c.VELK", "Tenth B", accepted_order("2024-05-10"));
  write_order_project(dir / "d.sornel", "Tenth A", accepted_order("2024-05-10"));
  // This date and that of inner.velk are later than the others, so either project would head the
  // list if it were wrongly taken in.
  write_order_project(dir / "e.json", "Not listed", accepted_order("2030-01-01"));
  std::ofstream(dir / "broken.velk") << "{ not json";
  std::ofstream(dir / "latin1.velk") << "\xff\xfe";
  // A folder whose name ends like a project file must be passed over too.
  fs::create_directory(dir / "folder.velk");
  fs::create_directory(dir / "sub");
  write_order_project(dir / "sub" / "inner.velk", "Below", accepted_order("2031-01-01"));

  const std::vector<OrderRow> rows = scan_orders_folder(dir.path());
  // The two orders of 2024-05-10 are ordered by project name, so Tenth A from d.sornel precedes
  // Tenth B from c.VELK. The empty date comes last.
  EXPECT_EQ(names_of(rows), (std::vector<std::string>{"Tenth A", "Tenth B", "Ninth", "Empty date"}));
  ASSERT_TRUE(rows[0].sum) << "a project without parts quotes to zero";
  EXPECT_EQ(*rows[0].sum, OrderSum{});
  EXPECT_TRUE(scan_orders_folder(dir / "missing").empty());
}

TEST(OrdersScan, RowsEqualInBothKeysKeepTheirOrder) {
  std::vector<OrderRow> rows;
  for (int k = 0; k < 3; ++k) rows.push_back({.project_name = "Same", .order = accepted_order("2024-01-01")});
  // The number records the starting position. It is no sort key, so it shows whether equal rows
  // kept their order.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].order.number = std::to_string(i);
  rows.insert(rows.begin() + 1, OrderRow{.project_name = "Another", .order = accepted_order("2024-01-01")});
  sort_order_rows(rows);
  EXPECT_EQ(rows[0].project_name, "Another");
  EXPECT_EQ(rows[1].order.number, "0");
  EXPECT_EQ(rows[2].order.number, "1");
  EXPECT_EQ(rows[3].order.number, "2");
}

TEST(OrdersFilter, ChoosingPrepaidHidesReadyOrdersAndOrdersWithoutAState) {
  std::vector<OrderRow> rows(3);
  rows[0] = {.project_name = "Kitchen", .order = accepted_order("", {"Prepaid"})};
  rows[1] = {.project_name = "Wardrobe", .order = accepted_order("", {"Prepaid", "Ready"})};
  rows[2] = {.project_name = "Shelf", .order = accepted_order("")};
  // The last state decides: Wardrobe was prepaid once but is now ready, so only Kitchen is left.
  const std::vector<OrderRow> shown = order_row_filter(rows, "", std::string("Prepaid"));
  EXPECT_EQ(names_of(shown), std::vector<std::string>{"Kitchen"});
  // With nullopt the state is not looked at, and even the order without a state is shown.
  EXPECT_EQ(order_row_indices(rows, "", std::nullopt), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(order_row_indices(rows, "", std::string("Ready")), std::vector<std::size_t>{1});
}

TEST(OrdersFilter, TheFooterCountsOnlyWhatIsOwed) {
  std::vector<OrderRow> rows(4);
  rows[0].sum = OrderSum{.total = 5000, .paid = 1000, .debt = 4000};
  rows[1].sum = OrderSum{.total = 100, .paid = 300, .debt = -200};  // overpaid
  rows[2].sum = std::nullopt;                                         // the quote failed
  rows[3].sum = OrderSum{.total = 1234567, .debt = 1234567};
  // The overpaid row adds nothing; netting its -200 would give 3800. The row without a sum is
  // skipped.
  EXPECT_EQ(orders_owed(rows, std::vector<std::size_t>{0, 1, 2}), 4000);
  EXPECT_EQ(orders_footer(0, 0), "Orders: 0, left to pay: 0");
  // 4000 + 1234567 = 1238567, with thin spaces between the groups of three digits.
  EXPECT_EQ(orders_footer(4, orders_owed(rows, order_row_indices(rows, "", std::nullopt))), "Orders: 4, left to pay: 1\u2009238\u2009567");
}

TEST(OrdersWindowState, AChosenFolderIsSavedAndReadOnAWorker) {
  test::FakeApp fake;
  App& app = fake.app;
  test::TestFolder config, orders;
  // Set before any request, so the settings file is written to the test's own folder.
  fake.platform->folder = config.path();
  write_order_project(orders / "one.velk", "One", accepted_order("2024-05-10"));

  take_in_orders_scan(app);
  EXPECT_FALSE(orders_scanning(app)) << "no folder chosen: nothing is read";

  fake.platform->dialog_answers.push_back(std::optional<fs::path>(orders.path()));
  apply_orders_requests(app, {.choose_folder = true});
  EXPECT_EQ(app.settings.orders_dir, orders.path().string());
  EXPECT_NE(test::read_file(config / "settings.json").find("orders_dir"), std::string::npos);

  take_in_orders_scan(app);
  ASSERT_TRUE(orders_scanning(app));
  // Polls for at most 500 times 10 ms, about five seconds, so a stuck worker fails the test
  // instead of hanging it.
  for (int i = 0; i < 500 && orders_scanning(app); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    take_in_orders_scan(app);
  }
  ASSERT_FALSE(orders_scanning(app));
  EXPECT_EQ(names_of(app.orders->rows), std::vector<std::string>{"One"});
  take_in_orders_scan(app);
  EXPECT_FALSE(orders_scanning(app)) << "a folder read once is not read again";

  // A refresh reads again and picks up a new file; a cancelled dialog changes nothing.
  write_order_project(orders / "two.velk", "Two", accepted_order("2024-05-11"));
  // No dialog answer is queued now, so the choice counts as cancelled, yet the refresh in the same
  // request must still be carried out.
  apply_orders_requests(app, {.choose_folder = true, .refresh = true});
  EXPECT_EQ(app.settings.orders_dir, orders.path().string());
  take_in_orders_scan(app);
  for (int i = 0; i < 500 && orders_scanning(app); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    take_in_orders_scan(app);
  }
  EXPECT_EQ(names_of(app.orders->rows), (std::vector<std::string>{"Two", "One"}));
}

}  // namespace
}  // namespace velk
