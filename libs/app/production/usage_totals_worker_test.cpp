#include "app/production/usage_totals_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/parts.h"
#include "app/production/production_state.h"
#include "app/project_tab.h"
#include "app/testing/fake_platform.h"
#include "app/testing/kitchen_project.h"
#include "app/testing/open_project.h"

namespace velk {
namespace usage_totals_test {

Project priced_kitchen(std::size_t cabinets, double board_price) {
  Project p = test::kitchen_project(cabinets);
  p.materials[0].price = board_price;
  p.materials[0].weight = 11;
  return p;
}

using test::open_project;

// The frame's step, until the totals of the parts as they are now are there.
std::optional<UsageTotals> settle(App& app) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    usage_totals_step(app);
    if (auto totals = current_usage_totals(app)) return totals;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

TEST(UsageTotalsWorker, CountsOncePerPartsRevisionWhatTheDocumentWouldCount) {
  test::FakeApp fake;
  App& app = fake.app;
  open_project(app, priced_kitchen(60, 30));
  ASSERT_GE(active_document(app).job.parts.size(), worker_usage_totals_parts);
  usage_totals_step(app);
  EXPECT_TRUE(app.production->usage_totals.pending);  // counted on a worker; the tab says so meanwhile
  const UsageTotals want = document_usage_totals(active_document(app));
  ASSERT_GT(want.price, 0);
  EXPECT_EQ(settle(app), want);
  // Stepped again for the same parts, no worker starts.
  usage_totals_step(app);
  EXPECT_FALSE(app.production->usage_totals.pending);

  // An edit's parts make the kept totals out of date; the count of the old parts, answered after
  // the edit, is not shown for the new ones.
  open_project(app, priced_kitchen(60, 45));
  EXPECT_FALSE(current_usage_totals(app));
  usage_totals_step(app);
  open_project(app, priced_kitchen(50, 45));
  const UsageTotals edited = document_usage_totals(active_document(app));
  ASSERT_NE(edited, want);
  EXPECT_EQ(settle(app), edited);

  // A small job's are counted at once.
  open_project(app, priced_kitchen(6, 30));
  usage_totals_step(app);
  EXPECT_FALSE(app.production->usage_totals.pending);
  EXPECT_EQ(current_usage_totals(app), document_usage_totals(active_document(app)));
}

}  // namespace usage_totals_test
}  // namespace velk
