#pragma once
// Writing a document's file without losing what another program wrote there: the file is locked
// from the comparison to the write, and a file that changed since the document last read or wrote
// it is not written over.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/file_stamp.h"
#include "core/util/result.h"

namespace velk {

// A document's file as the document last read or wrote it.
struct KnownFile {
  std::string path;
  FileStamp stamp;
};

// Writes `text` to `target` atomically, holding the file's lock (waiting at most `lock_wait`).
// When `target` is `known`'s file and that file changed on disk since, nothing is written and the
// error is "{target} changed on disk since it was opened: open it again or save under another
// name" (in English: the caller translates). Other failures are "{target}: {error}". Gives the
// stamp of the file as written; none when its identity cannot be asked after the write, so that
// the next save does not compare.
Result<std::optional<FileStamp>> write_known_file(const std::string& target, std::string_view text,
                                                  const std::optional<KnownFile>& known,
                                                  std::chrono::milliseconds lock_wait);

}  // namespace velk
