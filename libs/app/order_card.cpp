#include "app/order_card.h"

#include "app/app.h"
#include "app/command.h"
#include "core/io/records/records_json.h"

namespace velk {

std::optional<OrderEdit> start_order_edit(App& app) {
  Document& d = active_document(app);
  if (d.history && d.serial == 0) d.serial = ++app.last_document_serial;
  return order_edit_copy(app);
}

std::optional<OrderEdit> order_edit_copy(const App& app) {
  const Document& d = active_document(app);
  if (!d.history) return std::nullopt;
  return OrderEdit{.order = d.history->project.order, .document_serial = d.serial};
}

void finish_order_card(App& app, bool open, std::vector<intent::RunCommand> queue) {
  app.open_windows.set(Window::OrderCard, open);
  const Document& d = active_document(app);
  // A switch of document since the copy was made: the copy is not this tab's to apply.
  if (app.order_edit && (d.serial == 0 || app.order_edit->document_serial != d.serial)) app.order_edit.reset();
  if (!open && app.order_edit) {
    if (d.history && app.order_edit->order != d.history->project.order)
      queue.push_back({"order.set", build_order_card_json(app.order_edit->order)});
    else
      app.order_edit.reset();
  }
  bool refused = false, saved = false;
  for (intent::RunCommand& command : queue) {
    const bool card = command.name == "order.set";
    const bool ok = run_document_command(app, command.name, std::move(command.params)).has_value();
    if (card) (ok ? saved : refused) = true;
  }
  // The refused card stays with its edits so nothing typed is lost; the message says why.
  if (refused) {
    app.open_windows.set(Window::OrderCard, true);
  } else if (saved || !open) {
    app.order_edit.reset();
  }
}

}  // namespace velk
