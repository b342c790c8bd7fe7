#pragma once
// Writing a whole file so that no reader ever sees it half written.
#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace velk {

// Writes the bytes to a fresh temporary file beside the target (created exclusively, never through
// a link), gives it the target's permissions (a new file gets 0666 less the umask), flushes it to
// disk and renames it over the target. Devices and pipes are written in place; a pipe that no
// program reads fails at once ("No such device or address") instead of waiting for a reader.
// A symbolic link whose target is missing is refused rather than written through.
// Errors: "no file name", "the symbolic link points to a missing file", or the operating system's
// message for the step that failed (callers put the path in front).
Status write_atomically(const std::filesystem::path& path, std::string_view bytes);
Status write_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Who may read what is written: whoever the replaced file let (a new file: 0666 less the umask),
// or its owner alone (0600, a wider file narrowed), for files that hold a login, keys or a
// customer's name, phone and address.
enum class FileAccess : std::uint8_t { as_before, owner_only };
Status write_atomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access);

// Many files written into one folder in one go (a document answer of thousands of files): each
// write would look through the whole folder for temporary files of killed saves, so the folders
// already looked through are remembered and the look covers every target's temporaries at once;
// the folders' renames are synced to disk once, when the batch ends.
struct AtomicWriteBatch {
  std::set<std::filesystem::path> swept;
  AtomicWriteBatch() = default;
  AtomicWriteBatch(const AtomicWriteBatch&) = delete;
  AtomicWriteBatch& operator=(const AtomicWriteBatch&) = delete;
  ~AtomicWriteBatch();
};
Status write_atomically(const std::filesystem::path& path, std::string_view bytes, AtomicWriteBatch& batch);

// The temporary names, exposed so that tests can predict them: ".{file name}.{pid}-{n}.tmp", where
// n is the next value of one process-wide counter.
std::string atomic_temp_name(std::string_view file_name, std::uint64_t n);
std::uint64_t next_atomic_temp_number();

}  // namespace velk
