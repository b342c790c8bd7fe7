/*
 * Keeps the rows of the Orders window in step with the folder in the settings and carries out what
 * its buttons asked for. Requests mostly just clear parts of OrdersState; the next
 * take_in_orders_scan sees that the loaded folder no longer matches and starts the worker.
 */
#include "app/orders_window.h"

#include <fmt/format.h>

#include "app/app.h"
#include "app/intent.h"
#include "app/platform/platform.h"
#include "app/settings_changes.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/production/quote.h"
#include "core/util/utf8.h"
#include "app/boxed_definitions.h"

namespace velk {

template class Boxed<OrdersState>;

namespace fs = std::filesystem;

std::optional<fs::path> orders_folder(const Settings& settings) {
  if (settings.orders_dir.empty()) return std::nullopt;
  return fs::path(settings.orders_dir);
}

// The answer is taken in before the folders are compared, so a finished scan counts as loaded at
// once. If the setting changed meanwhile, the comparison fails and the new folder is scanned.
void take_in_orders_scan(App& app) {
  OrdersState& s = *app.orders;
  if (s.scan) {
    if (std::optional<OrdersScan> answer = s.scan->try_receive()) {
      s.rows = std::move(answer->rows);
      s.loaded_dir = std::move(answer->folder);
      s.scan.reset();
      s.scanning_dir.reset();
    }
  }
  const std::optional<fs::path> folder = orders_folder(app.settings);
  if (!folder || (s.loaded_dir && *s.loaded_dir == *folder)) return;
  if (s.scan && s.scanning_dir && *s.scanning_dir == *folder) return;
  if (s.scan) s.scan->close();  // the older folder's rows are not wanted any more
  s.scan = start_orders_scan(*folder, app.wake_frame);
  // When no thread could be started both fields are empty, and the next call tries again.
  s.scanning_dir = s.scan ? std::optional<fs::path>(*folder) : std::nullopt;
}

bool orders_scanning(const App& app) { return app.orders->scan != nullptr; }

double orders_owed(std::span<const OrderRow> rows, std::span<const std::size_t> shown) {
  double owed = 0;
  // Rows without a sum and negative debts are passed over: debts of 500 and -200 give 500, not
  // 300.
  for (const std::size_t i : shown)
    if (rows[i].sum && rows[i].sum->debt > 0) owed += rows[i].sum->debt;
  return owed;
}

std::string orders_footer(std::size_t shown, double owed) {
  // The numbers are filled in first, so translate receives the finished text and not the pattern.
  return translate(fmt::format(msg("Orders: {}, left to pay: {}"), shown, format_money(owed)));
}

void apply_orders_requests(App& app, const OrdersRequests& requests) {
  OrdersState& s = *app.orders;
  if (requests.choose_folder) {
    const DialogAnswer chosen = app.platform->choose_folder_dialog();
    if (!chosen) {
      app.window_message = fmt::format(msg("the folder dialog cannot be shown: {}"), chosen.error());
    } else if (*chosen) {
      app.settings.orders_dir = to_valid_utf8((*chosen)->native());
      save_app_settings(app);
      s.loaded_dir.reset();
    }
  }
  if (requests.refresh) {
    // The running scan has to go as well, or take_in_orders_scan would go on waiting for it and
    // show its older reading. The rows stay on view until the new answer arrives.
    s.loaded_dir.reset();
    if (s.scan) s.scan->close();
    s.scan.reset();
    s.scanning_dir.reset();
  }
  if (requests.open) apply(app, intent::OpenFile{*requests.open});
}

}  // namespace velk
