#include "app/start_files.h"

#include <system_error>
#include <thread>
#include <utility>

#include "app/app.h"
#include "app/selection.h"

namespace velk {

std::shared_ptr<StartFiles> start_reading_files(std::vector<std::filesystem::path> files) {
  auto started = std::make_shared<StartFiles>();
  try {
    std::thread([files = std::move(files), started] {
      for (const std::filesystem::path& file : files)
        if (!started->channel.send({read_document_file(file)})) return;
      started->channel.close();
    }).detach();
  } catch (const std::system_error&) {
    return nullptr;
  }
  return started;
}

void take_start_files(App& app) {
  if (!app.start_files) return;
  StartFiles& files = *app.start_files;
  // Asked before the values are taken: what was sent before the close is still delivered.
  const bool all_sent = files.channel.is_closed();
  while (std::optional<StartFile> file = files.channel.try_receive()) {
    if (file->read) {
      // The file opens as if before the start options: its arrival does not turn the window back
      // to the 3D tab or hide the start page asked for.
      show_read_document(app, std::move(*file->read), OpenedViews::Kept);
      // A later file that opens does not hide why an earlier one did not.
      app.window_message = files.open_error;
    } else {
      files.open_error = file->read.error();
      app.window_message = std::move(file->read.error());
    }
  }
  if (!all_sent) return;
  if (app.status_text == files.status) app.status_text.clear();
  app.start_files.reset();
  // The part the command line asked to select exists only now.
  if (app.select_part) select_part(app, static_cast<std::size_t>(*app.select_part));
}

bool start_files_pending(const App& app) { return app.start_files != nullptr; }

}  // namespace velk
