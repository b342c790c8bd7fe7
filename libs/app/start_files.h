#pragma once
// The files named on the window's command line, read on a worker in their order, so that the
// window shows at once however large they are; each takes its tab as it arrives.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/document_files.h"
#include "core/util/channel.h"

namespace velk {

// One file as the worker read it, or its error.
struct StartFile {
  Result<ReadDocument> read;
};

// What the worker sends, in the order of the files; it closes the channel after the last one.
struct StartFiles {
  Channel<StartFile> channel;
  std::optional<std::string> open_error;  // the interface thread's: the last file's error that stays shown
  std::string status;  // the status line's word while the files are read; it goes with the last
};

// Starts the worker. None when no thread could be started: the caller opens the files itself.
std::shared_ptr<StartFiles> start_reading_files(std::vector<std::filesystem::path> files);

// Shows every file read since the last frame; an error stays the window message while later files
// open. After the last one, the part the command line asked for is selected. Link requests wait
// until then, so that a peer never reads or writes the empty project shown meanwhile.
void take_start_files(App& app);

// The files are still being read.
bool start_files_pending(const App& app);

}  // namespace velk
