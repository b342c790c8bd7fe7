#include "app/unsaved_work.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "app/app.h"
#include "app/tabs.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/writer.h"
#include "core/parts/expand/load_project.h"
#include "core/production/job.h"
#include "core/util/dates.h"

namespace velk {

namespace {
constexpr std::uint64_t seconds_per_minute = 60, seconds_per_hour = 3600;
constexpr std::uint64_t minutes_shown_below = 7'200, hours_shown_below = 172'800;

std::string copy_project_name(const Copy& copy) {
  const json::Value* name = copy.project.find("name");
  return name != nullptr && name->is_string() ? name->as_string() : std::string();
}

void remove_copy_file(const RecoveredCopy& copy) {
  std::error_code ignored;
  std::filesystem::remove(copy.file, ignored);
}
}  // namespace

std::string recovery_age_text(std::uint64_t saved, std::uint64_t now) {
  const std::uint64_t age = now > saved ? now - saved : 0;
  if (age < minutes_shown_below) return translate(fmt::format(msg("{} min ago"), age / seconds_per_minute));
  if (age < hours_shown_below) return translate(fmt::format(msg("{} h ago"), age / seconds_per_hour));
  return format_date(saved);
}

std::vector<RecoveryRow> recovery_list_rows(const std::vector<RecoveredCopy>& copies, std::uint64_t now) {
  std::vector<RecoveryRow> rows;
  rows.reserve(copies.size());
  for (const RecoveredCopy& c : copies) {
    rows.push_back({fmt::format("{} — {}", copy_project_name(c.copy), recovery_age_text(c.copy.saved, now)),
                    c.copy.path ? *c.copy.path : translate(msg("not saved to a file yet"))});
  }
  return rows;
}

Outbox unsaved_work_intents(const UnsavedWorkClicks& clicks) {
  Outbox out;
  std::optional<std::size_t> opened = clicks.opened;
  if (clicks.deleted) {
    out.push_back(intent::DeleteRecoveredCopy{*clicks.deleted});
    // The rows below the deleted one move up; the deleted one is not there to open.
    if (opened && *opened == *clicks.deleted) opened.reset();
    if (opened && *opened > *clicks.deleted) --*opened;
  }
  if (opened) out.push_back(intent::OpenRecoveredCopy{*opened});
  if (clicks.closed) out.push_back(intent::DismissRecoveredCopies{});
  return out;
}

void delete_recovered_copy(App& app, std::size_t index) {
  if (index >= app.recovered_copies.size()) return;
  // The file as listed: "ABC.json" is not the canonical name of its id.
  remove_copy_file(app.recovered_copies[index]);
  app.recovered_copies.erase(app.recovered_copies.begin() + static_cast<std::ptrdiff_t>(index));
}

void open_recovered_copy(App& app, std::size_t index) {
  if (index >= app.recovered_copies.size()) return;
  RecoveredCopy copy = std::move(app.recovered_copies[index]);
  app.recovered_copies.erase(app.recovered_copies.begin() + static_cast<std::ptrdiff_t>(index));
  Result<Project> project = load_project(json::to_compact(copy.copy.project));
  if (!project) {
    app.window_message = std::move(project.error());
    return;
  }
  Document d;
  d.job = project_job(*project);
  d.history = ProjectHistory{.project = std::move(*project)};
  // A copy names its file by its absolute path. One written with a relative path names no file
  // for sure (it depends on the folder that window started in): the work opens without a file,
  // and its first save asks for a name instead of replacing a same-named file of this folder.
  if (copy.copy.path && std::filesystem::path(*copy.copy.path).is_absolute()) {
    d.file_path = std::filesystem::path(*copy.copy.path);
    d.history->file = *copy.copy.path;
  }
  d.changed = true;
  d.recovery_id = copy.id;
  // A copy under another name than its id's own (or under id 0, which means "no copy") would
  // never be found again when the document is saved: it moves to a fresh id's file, and the old
  // file goes once the new one is written.
  const bool canonical = copy.id != 0 && copy.file.filename() == recovery_file_name(copy.id);
  if (!canonical) {
    d.recovery_id = new_recovery_id();
    const std::optional<std::filesystem::path> folder = recovery_folder(app);
    if (folder && write_recovery_copy(*folder, d.recovery_id, d.file_path, d.history->project)) remove_copy_file(copy);
  }
  if (is_untouched_new_project(active_document(app))) {
    active_document(app) = std::move(d);
    reset_document_view(app);
  } else {
    open_document_tab(app, std::move(d));
  }
  app.status_text = msg("A copy of unsaved work was opened: save it to keep it.");
}

void dismiss_recovered_copies(App& app) { app.recovered_copies.clear(); }

}  // namespace velk
