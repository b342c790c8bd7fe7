#pragma once
// The Orders window's state in the App and its decisions: which folder to read and when, taking in
// the worker's rows, the footer over the rows shown, and what the window's buttons asked for.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/orders_scan.h"
#include "app/settings.h"

namespace velk {

struct App;

struct OrdersState {
  std::vector<OrderRow> rows;                         // of the last finished scan, in display order
  std::optional<std::filesystem::path> loaded_dir;    // the folder `rows` came from; none reads again
  std::string filter;                                 // the search text
  std::optional<std::string> state_filter;            // an English key of order_states; none = all
  std::shared_ptr<OrdersScanChannel> scan;            // the scan under way
  std::optional<std::filesystem::path> scanning_dir;  // the folder it reads
};

// What the window's buttons asked for in one frame.
struct OrdersRequests {
  bool choose_folder = false;
  bool refresh = false;
  std::optional<std::filesystem::path> open;
  bool operator==(const OrdersRequests&) const = default;
};

// The orders folder of the settings; none while it is empty.
std::optional<std::filesystem::path> orders_folder(const Settings& settings);

// The frame's logic, while the window is open, before it is drawn: takes in a scan that has
// answered, and starts one when the folder is set and was not read (or another folder was).
// Never waits.
void take_in_orders_scan(App& app);
bool orders_scanning(const App& app);

// What the rows shown (their positions, list_filters.h) still owe: their positive debts.
double orders_owed(std::span<const OrderRow> rows, std::span<const std::size_t> shown);
// "Orders: {}, left to pay: {}", filled and translated.
std::string orders_footer(std::size_t shown, double owed);

// After the window: the folder dialog (a chosen folder is saved in the settings and read next),
// a refresh, the project to open.
void apply_orders_requests(App& app, const OrdersRequests& requests);

}  // namespace velk
