/*
 * Opens, switches and closes document tabs while keeping the active index valid and at least one
 * document in the list. Whenever another document comes on screen, reset_document_view drops what
 * belonged to the old one and refreshes the parts, so the index has to be set before it runs. A
 * document with changes is closed in two steps: the request is stored, and answer_close_dialog
 * later carries out the choice.
 */
#include "app/tabs.h"

#include <utility>

#include "app/app.h"
#include "app/document_files.h"
#include "app/parts.h"
#include "app/platform/platform.h"
#include "app/recovery.h"
#include "app/three_d_view.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_file.h"
#include "core/json/value.h"

namespace velk {

void open_document_tab(App& app, Document document) {
  app.documents.push_back(std::move(document));
  app.active_index = app.documents.size() - 1;
  reset_document_view(app);
}

void switch_document(App& app, std::size_t index) {
  // Going back to the active tab just hides the start page; its tools and findings stay.
  if (index == app.active_index || index >= app.documents.size()) {
    app.show_start_page = false;
    return;
  }
  app.active_index = index;
  reset_document_view(app);
}

void reset_document_view(App& app) {
  app.check_findings.reset();
  app.window_message.reset();
  // The fastener tool and the ruler keep their state from document to document.
  app.tools.opening.reset();
  app.tools.modify = ModifyTool::None;
  app.tools.guide.reset();
  app.show_start_page = false;
  refresh_parts(app);
}

void request_close_document(App& app, std::size_t index) {
  if (index >= app.documents.size()) return;
  const Document& d = app.documents[index];
  if (d.changed) {
    app.close_request = CloseRequest{document_name(d), index};
  } else {
    close_document(app, index);
  }
}

void close_document(App& app, std::size_t index) {
  if (index >= app.documents.size()) return;
  Document& closing = app.documents[index];
  if (app.production_hooks.document_closing) app.production_hooks.document_closing(app, closing.serial);
  // The id is taken out of the document first, so it no longer names a copy about to be removed.
  const std::uint64_t recovery_id = std::exchange(closing.recovery_id, 0);
  remove_recovery_copy(app, recovery_id);
  if (app.documents.size() == 1) {
    // The last tab is refilled instead of erased, and the start page is turned on after the reset,
    // which hides it.
    closing = new_document();
    release_view_scenes(app);
    reset_document_view(app);
    app.show_start_page = true;
    return;
  }
  // The neighbour is chosen while the old indices still hold. Closing active tab 1 of three
  // switches to 2; after the erase the index drops to 1, the same document.
  if (index == app.active_index) switch_document(app, index + 1 < app.documents.size() ? index + 1 : index - 1);
  app.documents.erase(app.documents.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < app.active_index) --app.active_index;
}

void answer_close_dialog(App& app, CloseChoice choice) {
  if (!app.close_request) return;
  const std::size_t index = app.close_request->index;
  app.close_request.reset();
  switch (choice) {
    case CloseChoice::Save:
      // Saving works on the active document, so the tab is brought up first.
      switch_document(app, index);
      save_document(app, false);
      if (active_document(app).changed) {
        app.closing = false;  // not saved: the tab stays and the exit stops
      } else {
        close_document(app, app.active_index);
      }
      break;
    case CloseChoice::DontSave:
      close_document(app, index);
      break;
    case CloseChoice::Cancel:
      app.closing = false;
      break;
  }
}

void new_project_tab(App& app) {
  Document document = new_document();
  std::optional<std::string> load_error;
  const std::optional<std::filesystem::path> folder = app.platform->config_folder();
  // With an error code, a failed lookup counts as no catalogue instead of throwing.
  if (std::error_code ec; folder && std::filesystem::exists(*folder / "catalog.json", ec)) {
    ProjectHistory history{.project = new_project(translate(msg("New project")))};
    json::Object params;
    params.insert("path", (*folder / "catalog.json").string());
    if (CommandReply loaded = run_command(history, "catalog.load", json::Value(std::move(params)))) {
      // The catalogue is where the document starts, not an undo step.
      document.history = ProjectHistory{.project = history.project};
      document.job = project_job(std::move(history.project));
    } else {
      load_error = loaded.error();
    }
  }
  open_document_tab(app, std::move(document));
  // After the tab's reset, which clears the message.
  if (load_error) app.window_message = std::move(load_error);
}

}  // namespace velk
