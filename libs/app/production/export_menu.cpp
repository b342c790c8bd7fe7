/*
 * Makes one document at a time on the server and saves it where the user chose. Starting an export
 * goes through the refusals, asks for the place, builds the model and the request, and hands them
 * to a worker that sends them and saves the returned files. The running export kept in the
 * production state blocks a second start until the frame's step has taken the worker's answer or
 * found its channel closed. That step then reports the saved files, the warnings or the error.
 */
#include "app/production/export_menu.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "account/render_model.h"
#include "app/app.h"
#include "app/platform/platform.h"
#include "app/production/production_state.h"
#include "core/i18n/message.h"
#include "core/util/dates.h"

namespace velk {

namespace {
using enum ExportRefusal;

// The worker asks the server and saves what it sends, so that no frame waits for the network or
// for the files; one answer, then the channel closes, so that a worker that ends without
// answering is told apart from one still waiting.
Result<ExportSaved> render_and_save(const Model& model, const RenderRequest& request, const std::filesystem::path& path,
                                    const std::vector<std::filesystem::path>& keep) {
  Result<Output> answer = render_on_server(model, request);
  if (!answer) return fail(std::move(answer.error()));
  const auto saved = VELK_TRY(save_server_files(answer->files, path, keep));
  return ExportSaved{saved.size(), std::move(answer->warnings)};
}

void start_render_worker(App& app, RenderRequest request, Model model, std::filesystem::path path) {
  auto reply = std::make_shared<ExportChannel>();
  // Neither the model that was sent nor the offcut store may be replaced by a returned file.
  std::vector<std::filesystem::path> keep;
  // A document that was never saved has no path, and then there is no model file to protect.
  if (const auto& model_path = active_document(app).file_path) keep.push_back(*model_path);
  if (auto store = offcut_store_path(app.platform->config_folder())) keep.push_back(*store);
  // Set before the thread starts, so the frame's step has the channel to ask. The document's
  // serial is stored because another document may be active by the time the answer comes.
  app.production->export_job = RunningExport{.path = path, .reply = reply, .document_serial = active_document_serial(app),
                                            .status = std::string(msg("Making the document on the VELK server…"))};
  app.status_text = app.production->export_job->status;
  // Nothing waits for this thread, so it owns all it uses: the request, model and paths are moved
  // in, and the shared channel stays alive even if the running export is dropped first.
  std::thread([reply, request = std::move(request), model = std::move(model), path = std::move(path),
               keep = std::move(keep), wake = app.wake_frame] {
    (void)reply->send(render_and_save(model, request, path, keep));
    reply->close();
    wake();
  }).detach();
}
}  // namespace

std::string stored_offcuts_text(const App& app) {
  // A missing or refused store file still gives valid text, that of an empty list.
  return offcut_store_json(load_store_file(app.platform->config_folder()));
}

void start_export(App& app, std::string_view kind_name) {
  if (app.production->export_job) {
    app.window_message = msg("a document is being made: wait for it");
    return;
  }
  const ExportKind* kind = find_export_kind(kind_name);
  if (!kind) return;
  // The collections window sets the collection just for this call; nothing keeps it afterwards.
  std::optional<std::string> collection;
  // The collection is cleared before the checks and the dialog below, so an export that is refused
  // there or cancelled does not pass it on to the next one.
  if (kind->kind == "pricelist_xlsx") collection = std::exchange(app.production->pricelist_collection, std::nullopt);
  const Document& doc = active_document(app);
  const bool bazis = !doc.history.has_value();
  // Both refusals come before the dialog, so nobody picks a place for a document that can't be
  // made.
  if (bazis && kind->refusal == ReadOnly) {
    app.window_message = msg("The Bazis model is read-only: use “Make editable”, then export");
    return;
  }
  if (bazis && kind->refusal == OwnProjectNeeded) {
    app.window_message = msg("a quote needs your own project (.velk): a Bazis model has no prices");
    return;
  }
  const DialogAnswer chosen =
      kind->filter_label.empty()
          ? app.platform->choose_folder_dialog()
          : app.platform->save_file_dialog({std::string(kind->filter_label), {std::string(export_extension(*kind))}},
                                           proposed_export_name(*kind, doc.job.name));
  // The answer has two layers: an error means the dialog itself failed and is shown, while a good
  // answer without a path means the user cancelled, which ends the call silently.
  if (!chosen) {
    app.window_message = chosen.error();
    return;
  }
  if (!*chosen) return;
  const std::filesystem::path path = **chosen;
  // Built here from the open document, so the worker has its own model and the document can be
  // edited while the export runs.
  Result<Model> model = build_render_model(doc.job, doc.file_path);
  if (!model) {
    app.window_message = std::move(model.error());
    return;
  }
  const CuttingState& cut = app.production->cutting;
  RenderRequest request{.what = std::string(kind->what),
                        .default_sheet = std::pair{cut.default_sheet.length, cut.default_sheet.width},
                        .kerf = cut.default_sheet.kerf,
                        .trim = cut.default_sheet.trim,
                        .date = today_date(),
                        .collection = std::move(collection)};
  // Only the two cutting documents get the offcuts, and only with the option on. They are read
  // from the file now, because the list in memory may be older than the file.
  if (cut.store_first && (request.what == "cut_html" || request.what == "cut_pdf"))
    request.offcuts = stored_offcuts_text(app);
  // For kitchen.pdf the stem is kitchen. The root of a drive has none, and the request then keeps
  // its default.
  if (path.has_stem()) request.stem = path_text(path.stem());
  start_render_worker(app, std::move(request), std::move(*model), path);
}

// The running export's word leaves the status line; a later word stays.
void end_export_status(App& app, const RunningExport& job) {
  if (app.status_text == job.status) app.status_text.clear();
}

void finish_export(App& app, WindowRequests& requests) {
  std::optional<RunningExport>& running = app.production->export_job;
  if (!running) return;
  std::optional<Result<ExportSaved>> answer = running->reply->try_receive();
  if (!answer) {
    // Closed with nothing received: the running export is removed without a message, which allows
    // a new one to start.
    if (running->reply->is_closed()) {
      end_export_status(app, *running);
      running.reset();
    } else {
      requests.repaint(std::chrono::milliseconds(200));
    }
    return;
  }
  // The path is taken out and the status compared before the reset, which destroys both the path
  // and the text to compare with.
  const std::filesystem::path path = std::move(running->path);
  end_export_status(app, *running);
  running.reset();
  // The export has already been cleared at this point, so the user can try again after an error.
  if (!*answer) {
    app.window_message = std::move(answer->error());
    return;
  }
  app.status_text = fmt::format(msg("Saved: {} ({})"), path_text(path), (*answer)->files);
  // Warnings do not undo the export: the files are saved and counted in the status line, and the
  // warnings appear beside it, one to a line.
  if (!(*answer)->warnings.empty()) app.window_message = fmt::format("{}", fmt::join((*answer)->warnings, "\n"));
}

void forget_export_status_of(App& app, std::uint64_t document_serial) {
  const std::optional<RunningExport>& running = app.production->export_job;
  // Only the status text goes. The export itself runs on, and finish_export still reports how it
  // ended. A serial of 0 matches no export.
  if (running && document_serial != 0 && running->document_serial == document_serial) end_export_status(app, *running);
}

}  // namespace velk
