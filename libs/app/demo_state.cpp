/*
 * Builds the demo's starting state, moving the texts into its queue.
 */
#include "app/demo_state.h"

#include <system_error>

namespace velk {

DemoState new_demo_state(std::vector<std::string> texts, std::optional<std::filesystem::path> record_folder) {
  DemoState d;
  d.texts.assign(std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
  if (record_folder) {
    // Passing an error code keeps a file system error from throwing, so start-up goes on.
    std::error_code ec;
    std::filesystem::create_directories(*record_folder, ec);
  }
  d.record_folder = std::move(record_folder);
  return d;
}

}  // namespace velk
