#pragma once
// The folder of a script given as text: private to this user, empty when the run starts, and removed
// with everything in it when the run ends, also when the process is ended by a signal meanwhile. A
// folder the run left empty is kept for the next run instead, until the process ends.
#include <filesystem>

#include "core/util/result.h"

namespace velk {

class RunFolder {
 public:
  RunFolder() = default;
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder();
  // Makes a new folder in the temporary folder, or takes the empty one a run before left; fails with
  // "no folder for the script in the temporary folder" (translated).
  Status make();
  const std::filesystem::path& path() const { return path_; }
  // The run made no file command: the folder is as it was given, and an empty one is kept
  // without looking into it.
  void mark_untouched() { untouched_ = true; }

 private:
  std::filesystem::path path_;
  std::filesystem::path made_in_;
  int fd_ = -1;  // the folder open for reading, once it was looked into
  bool untouched_ = false;
};

// Removes the folder kept for the next run, if there is one.
void remove_kept_folder();

// From now on SIGTERM, SIGINT and SIGHUP first remove the run folders that exist, then end the
// process as the signal would have. Called once by `velk mcp`; later calls do nothing.
void remove_run_folders_on_termination();

}  // namespace velk
