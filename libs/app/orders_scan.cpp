/*
 * Reads the project files of a folder into sorted order rows, either directly or on a detached
 * worker. The worker runs scan_orders_folder and hands the rows over through a channel that it
 * shares with the caller, so neither side has to outlive the other.
 */
#include "app/orders_scan.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "app/order_card_values.h"
#include "core/io/project_files/project_path.h"
#include "core/parts/expand/load_project.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

namespace velk {

namespace fs = std::filesystem;

std::optional<OrderRow> read_order_row(const fs::path& path) {
  const Result<std::string> text = read_file(path.string());
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  Result<Project> project = load_project(*text);
  if (!project) return std::nullopt;
  // The order is moved out last: designated initializers are evaluated in the order written, and
  // the sum needs the order intact.
  return OrderRow{.sum = project_order_sum(*project), .path = path, .project_name = project->name,
                  .order = std::move(project->order)};
}

void sort_order_rows(std::vector<OrderRow>& rows) {
  // std::string compares by unsigned bytes (char_traits<char>::compare is memcmp-like).
  std::ranges::stable_sort(rows, [](const OrderRow& a, const OrderRow& b) {
    // Dates are compared as text, so "2024-05-03" comes before "2024-05-01" and an empty date goes
    // to the end.
    if (a.order.accepted != b.order.accepted) return a.order.accepted > b.order.accepted;
    return a.project_name < b.project_name;
  });
}

std::vector<OrderRow> scan_orders_folder(const fs::path& folder) {
  std::vector<OrderRow> rows;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return rows;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    // A failure partway ends the listing but keeps the rows read so far.
    if (error) break;
    const fs::path& path = it->path();
    if (!is_project_path(path)) continue;
    // A file that yields no row is skipped and does not stop the scan.
    if (std::optional<OrderRow> row = read_order_row(path)) rows.push_back(std::move(*row));
  }
  sort_order_rows(rows);
  return rows;
}

std::shared_ptr<OrdersScanChannel> start_orders_scan(const fs::path& folder, std::function<void()> wake) {
  auto channel = std::make_shared<OrdersScanChannel>();
  try {
    std::thread([folder, channel, wake = std::move(wake)] {
      std::vector<OrderRow> rows = scan_orders_folder(folder);
      // `wake` is called on the worker's thread, so it must be callable from there.
      if (channel->send({folder, std::move(rows)})) wake();
    }).detach();
  } catch (const std::system_error&) {
    return nullptr;
  }
  return channel;
}

}  // namespace velk
