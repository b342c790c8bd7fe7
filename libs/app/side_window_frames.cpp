/*
 * Carries what a side window recorded while it was drawn over into the App. `finish_side_window`
 * picks the handler by the frame's type; where a handler stores state, it does so before running
 * the requests, which then work on the new values. Room and order copies marked with serial 0 are
 * tied to the active document on the way.
 */
#include "app/side_window_frames.h"

#include "app/app.h"
#include "app/order_card.h"
#include "app/overloaded.h"

namespace velk {

namespace {
// A copy the drawing made of a document that had no serial yet is tied to it now.
std::uint64_t name_active_document(App& app) {
  Document& d = active_document(app);
  // Counts up before assigning, so with a last serial of 4 the document gets 5; later calls return
  // the same number.
  if (d.serial == 0) d.serial = ++app.last_document_serial;
  return d.serial;
}

void finish_kitchen_layout(App& app, const KitchenLayoutFrame& f) {
  // `build_kitchen` is given only the App, so the layout has to be stored first.
  app.kitchen_layout = f.layout;
  app.open_windows.set(Window::KitchenLayout, f.open);
  if (f.build) build_kitchen(app);
}

void finish_room(App& app, const RoomFrame& f) {
  app.room_window = f.state;
  RoomWindowState& w = app.room_window;
  if (w.room_edit && w.edit_document == 0) w.edit_document = name_active_document(app);
  finish_room_window(app, f.open, f.asked, f.pointer_down);
}

void finish_order(App& app, const OrderCardFrame& f) {
  // Read before `name_active_document` below, which gives the document its serial.
  const bool unnamed = active_document(app).serial == 0;
  app.order_edit = f.edit;
  app.order_card = f.inputs;
  if (app.order_edit && app.order_edit->document_serial == 0) {
    app.order_edit->document_serial = name_active_document(app);
    std::optional<OrderSumCache>& cache = app.order_card.sum_cache;
    // Sums cached under serial 0 follow the edit to the new serial, but only if the document was
    // unnamed until now.
    if (unnamed && cache && cache->document_serial == 0) cache->document_serial = app.order_edit->document_serial;
  }
  finish_order_card(app, f.open, f.queue);
}

void finish_orders(App& app, const OrdersFrame& f) {
  app.orders->filter = f.filter;
  app.orders->state_filter = f.state_filter;
  app.open_windows.set(Window::Orders, f.open);
  apply_orders_requests(app, f.requests);
}
}  // namespace

intent::FinishSideWindow finish_side_window_intent(SideWindowFrame frame) {
  return {std::make_shared<const SideWindowFrame>(std::move(frame))};
}

void finish_side_window(App& app, const SideWindowFrame& frame) {
  // Each frame type needs a handler here, or the visit does not compile.
  std::visit(Overloaded{
                 [&](const KitchenLayoutFrame& f) { finish_kitchen_layout(app, f); },
                 [&](const RoomFrame& f) { finish_room(app, f); },
                 [&](const OrderCardFrame& f) { finish_order(app, f); },
                 [&](const CollectionsFrame& f) {
                   app.collection_name = f.name;
                   finish_collections_window(app, f.open, f.queue, f.price_list);
                 },
                 [&](const OrdersFrame& f) { finish_orders(app, f); },
                 [&](const ScriptFrame& f) { advance_script_window(app, f.input); },
             },
             frame.window);
}

bool intent::FinishSideWindow::operator==(const FinishSideWindow& other) const {
  // With a null on either side, only two nulls are equal.
  if (!frame || !other.frame) return frame == other.frame;
  return *frame == *other.frame;
}

}  // namespace velk
