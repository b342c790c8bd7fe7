/*
 * Runs the Orders window over real project files in a test folder and checks its widgets, the
 * project it opens and the time its frames take. The fixture repeats the frame's order of work:
 * take in the scan, draw, then apply the intents. Reading goes on between frames, so a test that
 * needs the rows first runs frames until the scan is over.
 */
#include "velk/window/side/orders_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/orders_window.h"
#include "app/testing/fake_platform.h"
#include "core/i18n/language.h"
#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/thread_time.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct OrdersWindow {
  test::FakeApp fake;
  ui::test::Harness ui;
  test::TestFolder dir;
  App& app = fake.app;

  OrdersWindow() {
    app.open_windows.set(Window::Orders, true);
    app.settings.orders_dir = dir.path().string();
  }
  // One frame; the work it took.
  Clock::duration frame() {
    const Clock::duration start = test::thread_time();
    ui.frame([&] {
      // what the frame's logic does before the window draws
      if (app.open_windows.contains(Window::Orders)) take_in_orders_scan(app);
      Outbox out;
      show_orders(app, out);
      apply_all(app, out);
    });
    return test::thread_time() - start;
  }
  // Frames until the folder has been read; the longest of them.
  Clock::duration until_read() {
    // This frame has to come before the loop, since nothing earlier starts the scan and
    // `orders_scanning` would end the loop at once.
    Clock::duration longest = frame();
    // The limit of 6000 rounds with 5 ms of sleep ends a stuck scan after at least 30 seconds, and
    // the check below then fails.
    for (int i = 0; i < 6000 && orders_scanning(app); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      longest = std::max(longest, frame());
    }
    EXPECT_FALSE(orders_scanning(app));
    longest = std::max(longest, frame());
    return longest;
  }
  void write_project(const std::string& file, const std::string& name, Order order) {
    Project p = new_project(name);
    p.order = std::move(order);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // scan can meet it.
    std::ofstream(dir / file, std::ios::binary) << save_project(p).value();
  }
};

TEST(OrdersWindow, AnEmptyFolderShowsTheHeaderAndAZeroFooter) {
  OrdersWindow w;
  w.until_read();
  EXPECT_EQ(w.ui.widget("Orders/footer").value, "Orders: 0, left to pay: 0");
  EXPECT_TRUE(w.ui.find("Orders/header Left to pay"));
  EXPECT_FALSE(w.ui.find("Orders/number 0"));
  EXPECT_EQ(w.ui.widget("Orders/folder").value, w.dir.path().string());
  EXPECT_TRUE(w.ui.widget("Orders/Refresh").enabled);

  // The folder is looked up in the settings in each frame, so clearing it shows at the next one
  // without a scan.
  w.app.settings.orders_dir.clear();
  w.frame();
  EXPECT_EQ(w.ui.widget("Orders/folder").value, "No folder chosen");
  EXPECT_FALSE(w.ui.widget("Orders/Refresh").enabled);
}

// Nothing is priced, so the total is 0 and the payment of 300 leaves a debt of -300. The footer
// still says 0, as money overpaid is not taken off what is owed.
TEST(OrdersWindow, RowsShowTheirOrderAndOpenTheProject) {
  OrdersWindow w;
  Order o;
  o.number = "17";
  o.client = "Karimov";
  o.accepted = "2024-05-10";
  o.states = {{"Prepaid", "2024-05-10"}};
  o.payments = {{.amount = 300, .date = "2024-05-10"}};
  w.write_project("a.velk", "Kitchen", o);
  w.until_read();
  EXPECT_EQ(w.ui.widget("Orders/number 0").value, "17");
  EXPECT_EQ(w.ui.widget("Orders/client 0").value, "Karimov");
  EXPECT_EQ(w.ui.widget("Orders/state 0").value, "Prepaid");
  EXPECT_EQ(w.ui.widget("Orders/debt 0").value, "-300") << "overpaid: nothing owed";
  EXPECT_EQ(w.ui.widget("Orders/footer").value, "Orders: 1, left to pay: 0");

  w.ui.move_to(w.ui.widget("Orders/Open"));
  w.ui.press();
  w.frame();
  w.ui.release();
  w.frame();
  ASSERT_TRUE(active_project(w.app));
  EXPECT_EQ(active_project(w.app)->name, "Kitchen") << w.app.window_message.value_or("");
  EXPECT_EQ(active_document(w.app).file_path, w.dir / "a.velk");
  EXPECT_TRUE(w.app.open_windows.contains(Window::Orders));
}

TEST(OrdersWindow, AThousandProjectsAreReadWithoutAFrameOver16Ms) {
  OrdersWindow w;
  for (int i = 0; i < 1000; ++i) {
    Order o;
    o.number = std::to_string(i);
    o.accepted = "2024-05-" + std::to_string(10 + i % 20);
    o.client = "Customer " + std::to_string(i);
    w.write_project("p" + std::to_string(i) + ".velk", "Project " + std::to_string(i), o);
  }
  // A frame before the user opens the window, unmeasured: a fresh process's first frame pays for
  // its own start (code and heap pages first touched), which is not the folder being read. The
  // window's own first frames stay measured.
  w.app.open_windows.set(Window::Orders, false);
  w.frame();
  w.app.open_windows.set(Window::Orders, true);
  const Clock::time_point start = Clock::now();
  // `longest` is the work of one frame by `test::thread_time`, while `start` serves to time the
  // whole reading as it passes; only the first has a limit to meet.
  const Clock::duration longest = w.until_read();
  RecordProperty("read_ms", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()));
  RecordProperty("longest_frame_us", static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(longest).count()));
  EXPECT_EQ(w.app.orders->rows.size(), 1000u);
  EXPECT_EQ(w.ui.widget("Orders/footer").value, "Orders: 1000, left to pay: 0");
  EXPECT_LT(longest, std::chrono::milliseconds(16))
      << std::chrono::duration_cast<std::chrono::microseconds>(longest).count() << " µs";
}

// Each column is as wide as its header and its cells from the window's first frames on: every
// text ends before the next column starts.
TEST(OrdersWindow, ColumnsAreAsWideAsTheirHeadersAndCells) {
  // The header paths use the English text in both languages, so the same lookups work while the
  // widths are those of the translated words.
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    set_language(language);
    OrdersWindow w;
    Order o;
    o.number = "2026-017";
    o.client = "Ivanova Maria Petrovna";
    o.phone = "+998 90 123 45 67";
    o.due = "2026-12-20";
    o.states = {{"Design agreed", "2026-12-01"}};
    w.write_project("a.velk", "Kitchen with a long name", o);
    w.until_read();
    const char* headers[] = {"Order No.", "Project", "Customer", "Phone", "State", "Due", "To pay", "Paid", "Left to pay"};
    // These stand in step with `headers`: "total" is the cell under "To pay" and "debt" the one
    // under "Left to pay".
    const char* cells[] = {"number", "project", "client", "phone", "state", "due", "total", "paid", "debt"};
    // Nine headers give eight pairs of neighbours; the last one has no heading to its right to
    // measure against.
    for (std::size_t c = 0; c + 1 < std::size(headers); ++c) {
      const ui::WidgetRecord& header = w.ui.widget(std::string("Orders/header ") + headers[c]);
      const ui::WidgetRecord& next = w.ui.widget(std::string("Orders/header ") + headers[c + 1]);
      const ui::WidgetRecord& cell = w.ui.widget(std::string("Orders/") + cells[c] + " 0");
      EXPECT_LE(header.rect.x + header.rect.w, next.rect.x) << headers[c];
      EXPECT_LE(cell.rect.x + cell.rect.w, next.rect.x) << cells[c];
    }
  }
  // The language is global, so it is put back for the tests that run after this one.
  set_language("en");
}

}  // namespace
}  // namespace velk
