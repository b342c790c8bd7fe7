#pragma once
// The order book of a folder: each project file of it read into a row (its order and money
// figures), the rows sorted, and the scan run on a worker that answers over a channel.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/order_row.h"
#include "core/util/channel.h"

namespace velk {

// One project file; none when it cannot be read, is not UTF-8 or does not yield a project.
std::optional<OrderRow> read_order_row(const std::filesystem::path& path);

// Newest `accepted` first, then by project name, both byte by byte; equal rows keep their order.
void sort_order_rows(std::vector<OrderRow>& rows);

// The project files directly in the folder (sub-folders not entered), sorted; an unlistable folder
// gives none.
std::vector<OrderRow> scan_orders_folder(const std::filesystem::path& folder);

// A scan's one answer: the folder read and its rows.
struct OrdersScan {
  std::filesystem::path folder;
  std::vector<OrderRow> rows;
};
using OrdersScanChannel = Channel<OrdersScan>;

// Starts a worker that scans the folder, sends its answer (dropped when the channel was closed
// meanwhile) and then calls `wake`. None when no thread could be started.
std::shared_ptr<OrdersScanChannel> start_orders_scan(const std::filesystem::path& folder, std::function<void()> wake);

}  // namespace velk
