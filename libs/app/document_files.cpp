#include "app/document_files.h"

#include <fmt/format.h>

#include <chrono>
#include <system_error>
#include <utility>

#include "app/app.h"
#include "app/parts.h"
#include "app/platform/platform.h"
#include "app/recent_files.h"
#include "app/recovery.h"
#include "app/tabs.h"
#include "core/i18n/message.h"
#include "core/io/project_files/known_file_write.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_path.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"

namespace velk {

namespace {
constexpr std::string_view read_only_text = msg("The Bazis model is open read-only");

// Another program saving the same file waits at most this long for it; the window does not
// hang on a file that stays locked.
constexpr std::chrono::seconds save_lock_wait{2};

std::string dialog_error(const std::string& error) {
  return fmt::format(msg("the file dialog cannot be shown: {}"), error);
}
}  // namespace

std::filesystem::path absolute_file_path(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute;
}

Result<ReadDocument> read_document_file(const std::filesystem::path& path) {
  ReadDocument read{.path = absolute_file_path(path)};
  // Taken before the file is read: a change between the two makes the save refuse, never lose it.
  read.stamp = file_stamp(read.path.string()).value_or(std::nullopt);
  read.job = VELK_TRY(open_job(path.string()));
  // Built once, on whichever thread reads the file, so that showing it builds nothing: a project's
  // job holds its parts already, shared.
  if (read.job.project) {
    // A project opens as the link's project.replace loads one: only when its design builds (a size
    // of 1e308 would leave a tab that no view, list or check can show).
    if (!read.job.parts.shared_built()) return fail(std::move(expand_parts(*read.job.project).error()));
    read.parts = read.job.parts.shared_built();
  } else if (Result<std::vector<BuiltPart>> parts = job_parts(read.job)) {
    read.parts = std::make_shared<const std::vector<BuiltPart>>(std::move(*parts));
  } else {
    read.parts = std::unexpected(std::move(parts.error()));
  }
  return read;
}

void show_read_document(App& app, ReadDocument read, OpenedViews views) {
  if (!is_untouched_new_project(active_document(app))) open_document_tab(app, new_document());
  Document& d = active_document(app);
  d.history.reset();
  if (read.job.project) d.history = ProjectHistory{.project = *read.job.project, .file = read.path.string()};
  d.job = std::move(read.job);
  d.changed = false;
  d.selected_parts.clear();
  d.selected_object.reset();
  d.hidden_parts.clear();
  d.cutting_sheet = 0;
  d.file_path = read.path;
  d.file_stamp = read.stamp;
  app.window_message.reset();
  // The findings of what the tab held before would point at parts it no longer has.
  app.check_findings.reset();
  app.status_text = fmt::format(msg("Opened {}"), read.path.string());
  add_recent_file(app, read.path);
  if (views == OpenedViews::ThreeD) {
    app.show_start_page = false;
    app.main_view = MainView::ThreeD;
  }
  if (read.parts && *read.parts) refresh_parts(app, std::move(**read.parts));
  else refresh_parts(app);
}

void open_file(App& app, const std::filesystem::path& path) {
  Result<ReadDocument> read = read_document_file(path);
  if (!read) {
    app.window_message = std::move(read.error());
    return;
  }
  show_read_document(app, std::move(*read), OpenedViews::ThreeD);
}

void open_file_from_dialog(App& app) {
  DialogAnswer chosen = app.platform->open_file_dialog(models_filter());
  if (!chosen) {
    app.window_message = dialog_error(chosen.error());
  } else if (*chosen) {
    open_file(app, **chosen);
  }
}

void save_document(App& app, bool save_as) {
  const Document& d = active_document(app);
  if (!d.history) {
    app.window_message = std::string(read_only_text);
    return;
  }
  std::filesystem::path path;
  if (!save_as && d.file_path && is_project_path(*d.file_path)) {
    path = *d.file_path;
  } else {
    std::string suggested = fmt::format("{}.velk", d.history->project.name);
    for (;;) {
      DialogAnswer chosen = app.platform->save_file_dialog(project_filter(), suggested);
      if (!chosen) {
        app.window_message = dialog_error(chosen.error());
        return;
      }
      if (!*chosen) return;
      path = std::move(**chosen);
      if (is_project_path(path)) break;
      // So that the next Save and the link's save find the file as a project.
      path += ".velk";
      // The dialog asked about replacing the name without the extension, not this one: it is
      // offered again under its full name, so that replacing it is the user's answer.
      if (std::error_code ec; !std::filesystem::exists(path, ec)) break;
      suggested = path.string();
    }
  }
  if (Status saved = save_document_to(app, path); !saved) app.window_message = std::move(saved.error());
}

Status save_document_to(App& app, const std::filesystem::path& path) {
  Document& d = active_document(app);
  if (!d.history) return fail(read_only_text);
  const std::string shown = path.string();
  Result<std::string> text = save_project(d.history->project);
  if (!text) return fail(fmt::format("{}: {}", shown, text.error()));
  const std::optional<KnownFile> known =
      d.file_path && d.file_stamp ? std::optional(KnownFile{d.file_path->string(), *d.file_stamp}) : std::nullopt;
  Result<std::optional<FileStamp>> written = write_known_file(shown, *text, known, save_lock_wait);
  if (!written) return fail(std::move(written.error()));
  app.status_text = fmt::format(msg("Saved: {}"), shown);
  d.changed = false;
  remove_recovery_copy(app, std::exchange(d.recovery_id, 0));
  add_recent_file(app, path);
  // Absolute, so that a recovery copy or a peer of the link finds this file from any folder.
  d.file_path = absolute_file_path(path);
  d.file_stamp = *written;
  d.history->file = d.file_path->string();
  if (app.chat_hooks.document_saved) app.chat_hooks.document_saved(app);
  return {};
}

void make_editable(App& app) {
  Document& d = active_document(app);
  if (d.history) return;
  Project project = job_to_project(d.job);
  app.status_text = fmt::format(msg("Parts imported: {}"), flatten_objects(project).size());
  d.history = ProjectHistory{.project = std::move(project)};
  d.file_path.reset();
  d.file_stamp.reset();
  refresh_parts(app);
}

}  // namespace velk
