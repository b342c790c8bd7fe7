#include "core/io/project_files/known_file_write.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/atomic_write.h"
#include "core/util/file_lock.h"
#include "core/util/paths.h"

namespace velk {

Result<std::optional<FileStamp>> write_known_file(const std::string& target, std::string_view text,
                                                  const std::optional<KnownFile>& known,
                                                  std::chrono::milliseconds lock_wait) {
  // Other sessions and programs queue on the file while it is compared and written.
  const Result<FileLock> lock = lock_file(target, lock_wait);
  if (!lock) return fail(fmt::format("{}: {}", target, lock.error()));
  if (known && is_same_file(known->path, target)) {
    const Result<std::optional<FileStamp>> now = file_stamp(target);
    if (!now) return fail(fmt::format("{}: {}", target, now.error()));
    // A file removed meanwhile loses nothing when it is written again.
    if (*now && **now != known->stamp)
      return fail(fmt::format(msg("{} changed on disk since it was opened: open it again or save under another name"),
                              target));
  }
  if (Status written = write_atomically(target, text); !written) return fail(fmt::format("{}: {}", target, written.error()));
  const Result<FileStamp> stamp = written_file_stamp(target, text);
  return stamp ? std::optional(*stamp) : std::nullopt;
}

}  // namespace velk
