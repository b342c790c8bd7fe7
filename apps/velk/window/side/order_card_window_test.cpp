/*
 * Drives the order card with simulated mouse and keyboard input and checks the widget records the
 * probe took, the command lines the fake platform logged and the order in the App. The fixture
 * draws the window and applies its intents within one frame, so a click's command has already
 * changed the project when the frame ends, while the widget records still show the state before
 * it. Tests that read a widget after a command therefore run another frame first.
 */
#include "velk/window/side/order_card_window.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/command.h"
#include "app/order_card_values.h"
#include "app/testing/fake_platform.h"
#include "core/json/json.h"
#include "ui/testing/harness.h"
#include "velk/window/side/frame_windows.h"

namespace velk {
namespace {

// The order card as the frame runs it, on an App of its own.
struct OrderCardWindow {
  test::FakeApp fake;
  ui::test::Harness ui;
  App& app = fake.app;

  OrderCardWindow() { app.open_windows.set(Window::OrderCard, true); }
  void frame() {
    ui.frame([&] {
      Outbox out;
      show_order_card_window(app, out);
      apply_all(app, out);
    });
  }
  // Press and release fall in separate frames because an ImGui button needs to see the mouse go
  // down on it before the release counts as a click.
  void click_at(float x, float y) {
    ui.move(x, y);
    ui.press();
    frame();
    ui.release();
    frame();
  }
  void click(std::string_view path) {
    // The frame before the lookup refreshes the records, so the click lands where the widget is
    // now, after rows were added or removed.
    frame();
    const ui::WidgetRecord& w = ui.widget(path);
    click_at(w.rect.x + w.rect.w / 2, w.rect.y + w.rect.h / 2);
  }
  void type_into(std::string_view path, std::string_view text) {
    click(path);
    ui.type(text);
    frame();
  }
  // The title bar's close button: a font size square at its top right, a frame padding in from the
  // padded end.
  void close() {
    frame();
    const ui::WidgetRecord& title = ui.widget("order_card/window");
    const float font = ImGui::GetFontSize(), pad = ImGui::GetStyle().FramePadding.x;
    click_at(title.rect.x + title.rect.w - 2 * pad - font / 2, title.rect.y + font / 2);
  }
  // The diagnostic lines of the commands that ran, by name.
  std::vector<std::string> sent(std::string_view name) const {
    std::vector<std::string> lines;
    // The space after the name keeps a shorter name from matching a longer one, as "order.service"
    // would "order.service_add".
    const std::string start = "[command] " + std::string(name) + " ";
    for (const std::string& line : fake.platform->lines)
      if (line.starts_with(start)) lines.push_back(line);
    return lines;
  }
  const Order& order() const { return active_project(app)->order; }
};

// Ten percent of 12 345 is 1 234.5, which rounds to 1 235 and brings the total to 13 580. The
// thousands are parted by U+2009, a thin space.
TEST(OrderCardWindow, APercentServiceShowsItsRoundedAmount) {
  OrderCardWindow w;
  ASSERT_TRUE(run_document_command(w.app, "order.service_add",
                                   json::parse(R"({"name":"Fitting","price":10,"qty":1,"percent":true})").value()));
  // The units amount a quote of 12 345 gives, cached for this revision as the card caches it.
  active_document(w.app).serial = ++w.app.last_document_serial;
  // Both keys hold the current numbers, so the card takes this sum as up to date instead of
  // working out its own.
  w.app.order_card.sum_cache = OrderSumCache{.revision = w.app.parts_revision,
                                             .document_serial = active_document(w.app).serial,
                                             .sum = sum_order(w.order(), 12345)};
  w.frame();
  EXPECT_EQ(w.ui.widget("order_card/services/price 0").value, "10%");
  EXPECT_EQ(w.ui.widget("order_card/services/amount 0").value, "1\u2009235");
  EXPECT_EQ(w.ui.widget("order_card/sum/Services").value, "1\u2009235 ");
  EXPECT_EQ(w.ui.widget("order_card/sum/To pay").value, "13\u2009580 ");
  EXPECT_EQ(w.ui.widget("order_card/state").value, "—");
  EXPECT_FALSE(w.ui.find("order_card/history"));
}

// Closing sends order.set just as the button would, with all ten fields though one changed, and it
// lands as one undo step.
TEST(OrderCardWindow, ClosingAfterAnEditSavesTheWholeCardOnce) {
  OrderCardWindow w;
  w.frame();
  EXPECT_FALSE(w.ui.widget("order_card/Save the card").enabled);
  w.type_into("order_card/phone", "+998 90");
  EXPECT_TRUE(w.ui.widget("order_card/Save the card").enabled);
  EXPECT_EQ(w.order().phone, "") << "typing changes only the card";
  w.close();
  EXPECT_FALSE(w.app.open_windows.contains(Window::OrderCard));
  const std::vector<std::string> sets = w.sent("order.set");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_NE(sets[0].find(R"({"accepted":"","address":"","client":"","discount":0,"discount_percent":0,"due":"",)"
                         R"("manager":"","note":"","number":"","phone":"+998 90"})"),
            std::string::npos)
      << sets[0];
  EXPECT_EQ(w.order().phone, "+998 90");
  EXPECT_EQ(active_document(w.app).history->undo.size(), 1u);

  // Opened again and closed without a change: nothing more is sent.
  w.app.open_windows.set(Window::OrderCard, true);
  w.frame();
  w.close();
  EXPECT_EQ(w.sent("order.set").size(), 1u);
}

TEST(OrderCardWindow, TypingTheOldTextBackDisablesSaving) {
  OrderCardWindow w;
  w.type_into("order_card/client", "A");
  EXPECT_TRUE(w.ui.widget("order_card/Save the card").enabled);
  w.ui.key(ui::Key::Backspace);
  w.frame();
  w.frame();
  EXPECT_FALSE(w.ui.widget("order_card/Save the card").enabled);
}

TEST(OrderCardWindow, ARefusedCardKeepsTheEdits) {
  OrderCardWindow w;
  w.frame();
  // The edits go straight into the working copy, made by the frame above, since the field's own
  // range starts at 0 and would not take -5.
  w.app.order_edit->order.client = "Karimov";
  w.app.order_edit->order.discount = -5;  // refused by the order's rules
  w.click("order_card/Save the card");
  EXPECT_EQ(w.sent("order.set").size(), 0u);
  ASSERT_TRUE(w.app.order_edit);
  EXPECT_EQ(w.app.order_edit->order.client, "Karimov");
  EXPECT_EQ(w.app.window_message, "discount: not negative, percent 0–100");
  EXPECT_EQ(w.order().client, "");
  // Closing with the refused card keeps it open, with the edits.
  w.close();
  EXPECT_TRUE(w.app.open_windows.contains(Window::OrderCard));
  EXPECT_EQ(w.app.order_edit->order.client, "Karimov");
}

TEST(OrderCardWindow, TheNumberFieldsTakeFormulasAfterOneClick) {
  OrderCardWindow w;
  w.frame();
  // After the click come frames for the field to turn into a text box before the formula is typed;
  // Enter then commits it, and the frames after let the value reach the draft.
  const auto type_number = [&](std::string_view path, std::string_view text) {
    w.click(path);
    w.frame();
    w.frame();
    w.ui.type(text);
    w.frame();
    w.ui.key(ui::Key::Enter);
    w.frame();
    w.frame();
  };
  type_number("order_card/discount", "1200+34.56");
  EXPECT_DOUBLE_EQ(w.app.order_edit->order.discount, 1234.56);
  type_number("order_card/new payment/amount", "3*500");
  EXPECT_EQ(w.app.order_card.new_payment.amount, 1500);
  type_number("order_card/new payment/amount", "abc");  // does not read: the amount stays
  EXPECT_EQ(w.app.order_card.new_payment.amount, 1500);
  // Typed input is limited by the field's range, 0 to 100, so 250 is stored as 100.
  type_number("order_card/discount_percent", "250");  // beyond 100 %
  EXPECT_EQ(w.app.order_edit->order.discount_percent, 100);
}

TEST(OrderCardWindow, StatesServicesAndPaymentsGoThroughTheirCommands) {
  OrderCardWindow w;
  w.frame();
  w.app.order_card.state_choice = "Prepaid";
  w.click("order_card/Set the state");
  // The second click adds an entry of its own even though the state is the same.
  w.click("order_card/Set the state");
  ASSERT_EQ(w.order().states.size(), 2u);
  EXPECT_EQ(w.order().states[1].state, "Prepaid");
  EXPECT_EQ(w.app.order_card.state_choice, "Prepaid") << "the choice stays";
  w.frame();
  EXPECT_EQ(w.ui.widget("order_card/state").value, "Prepaid");
  EXPECT_NE(w.ui.widget("order_card/history").value->find("  ·  "), std::string::npos);

  EXPECT_FALSE(w.ui.widget("order_card/new service/Add").enabled);
  w.app.order_card.new_service = {"  Delivery ", 1500, 0, false};
  w.click("order_card/new service/Add");
  ASSERT_EQ(w.order().services.size(), 1u);
  EXPECT_EQ(w.order().services[0], (Service{"Delivery", 1500, 1, false}));
  EXPECT_EQ(w.app.order_card.new_service, (NewService{"", 1500, 1, false}));

  EXPECT_FALSE(w.ui.widget("order_card/new payment/Add").enabled);
  for (double amount : {100.0, 200.0, 300.0}) {
    // The amounts 100, 200 and 300 give the dates 2024-05-01, -02 and -03, so the payments can be
    // told apart and stand in date order.
    w.app.order_card.new_payment = {"2024-05-0" + std::to_string(int(amount / 100)), "cash", amount, "n"};
    w.click("order_card/new payment/Add");
  }
  ASSERT_EQ(w.order().payments.size(), 3u);
  EXPECT_EQ(w.app.order_card.new_payment.amount, 0);
  EXPECT_EQ(w.app.order_card.new_payment.kind, "cash");
  // Three rows share this path and the first of them is clicked: the payment of 100 goes and 200
  // moves to the front.
  w.click("order_card/payments/🗑");
  ASSERT_EQ(w.order().payments.size(), 2u);
  EXPECT_EQ(w.order().payments[0].amount, 200);
  w.click("order_card/services/🗑");
  EXPECT_TRUE(w.order().services.empty());
}

}  // namespace
}  // namespace velk
