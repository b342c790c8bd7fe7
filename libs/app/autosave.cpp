#include "app/autosave.h"

#include <fmt/format.h>

#include "app/app.h"
#include "app/platform/platform.h"
#include "app/recovery.h"

namespace velk {

namespace {
// The copy of one document when it is due; the error text of a failed write.
std::optional<std::string> autosave_document(const std::filesystem::path& folder, Document& d) {
  // A read-only Bazis model has nothing of its own to lose.
  if (!d.changed || !d.history) return std::nullopt;
  if (d.recovery_id == 0) d.recovery_id = new_recovery_id();
  Status written = write_recovery_copy(folder, d.recovery_id, d.file_path, d.history->project);
  if (!written) return std::move(written.error());
  return std::nullopt;
}
}  // namespace

std::optional<std::string> run_autosave_pass(App& app) {
  const std::optional<std::filesystem::path> folder = recovery_folder(app);
  if (!folder) return std::nullopt;
  std::optional<std::string> last_failure;
  if (std::optional<std::string> failed = autosave_document(*folder, active_document(app))) {
    app.platform->diagnostic(fmt::format("[autosave] {}", *failed));
    last_failure = std::move(failed);
  }
  for (std::size_t i = 0; i < app.documents.size(); ++i) {
    if (i == app.active_index) continue;
    if (std::optional<std::string> failed = autosave_document(*folder, app.documents[i])) {
      app.platform->diagnostic(fmt::format("[autosave] tab {}: {}", i, *failed));
      last_failure = std::move(failed);
    }
  }
  return last_failure;
}

}  // namespace velk
