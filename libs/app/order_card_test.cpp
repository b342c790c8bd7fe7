/*
 * Runs the order card's working copy through finish_order_card on a fake app and looks at the
 * project, the undo list and the card's window afterwards. The cases cover a close that stores, a
 * change of tab that drops the copy, and a save made while the card stays open.
 */
#include "app/order_card.h"

#include <gtest/gtest.h>

#include "app/tabs.h"
#include "app/testing/fake_platform.h"

namespace velk {
namespace {

struct OrderCard : ::testing::Test {
  test::FakeApp fake;
  App& app = fake.app;
  const Order& order(std::size_t tab) { return app.documents[tab].history->project.order; }
  // Opens the card and types into the copy only; the project changes once finish_order_card has
  // run "order.set".
  void edit_phone(std::string_view phone) {
    app.open_windows.set(Window::OrderCard, true);
    app.order_edit = start_order_edit(app);
    ASSERT_TRUE(app.order_edit);
    app.order_edit->order.phone = phone;
  }
};

// The first call leaves the card open, so the edit stays in the copy and the stored phone is still
// empty; the second one closes it and makes one undo step.
TEST_F(OrderCard, ClosingTheCardStoresTheEditedOrderAsOneStep) {
  edit_phone("+998 90 123 45 67");
  finish_order_card(app, true, {});
  EXPECT_TRUE(app.order_edit) << "an open card keeps its copy";
  EXPECT_EQ(order(0).phone, "");
  finish_order_card(app, false, {});
  EXPECT_EQ(order(0).phone, "+998 90 123 45 67");
  EXPECT_EQ(app.documents[0].history->undo.size(), 1u);
  EXPECT_FALSE(app.order_edit);
  EXPECT_FALSE(app.open_windows.contains(Window::OrderCard));

  // Closing an unchanged card sends nothing.
  app.order_edit = start_order_edit(app);
  finish_order_card(app, false, {});
  EXPECT_EQ(app.documents[0].history->undo.size(), 1u);
}

TEST_F(OrderCard, AnEditOfTabAIsNeverAppliedToTabB) {
  edit_phone("111");
  // The new tab becomes the active one, so the copy's serial no longer fits and the copy is
  // dropped before the closing card could queue it.
  open_document_tab(app, new_document());
  ASSERT_EQ(app.active_index, 1u);
  finish_order_card(app, false, {});
  EXPECT_EQ(order(1), Order{});
  EXPECT_EQ(order(0).phone, "");
  EXPECT_TRUE(app.documents[1].history->undo.empty());
}

TEST_F(OrderCard, TheCardsOwnSaveReloadsItFromTheProject) {
  edit_phone("222");
  // The save comes in the queue here, not from closing. Once the command succeeds the copy goes,
  // while the window stays open.
  finish_order_card(app, true, {{"order.set", json::Value(json::Object{})}});
  EXPECT_FALSE(app.order_edit);
  EXPECT_TRUE(app.open_windows.contains(Window::OrderCard));
}

}  // namespace
}  // namespace velk
