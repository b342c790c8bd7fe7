#pragma once
// What one of the side windows did in one frame, read from the App while it was drawn: the
// window's edits on copies of its state, its buttons' commands and whether it is still open.
// `finish_side_window`, reached only through `apply`, stores the copies and runs what was asked.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/collections_window.h"
#include "app/kitchen_layout.h"
#include "app/order_edit.h"
#include "app/orders_window.h"
#include "app/room_window.h"
#include "app/script_window.h"
#include "app/window_intents.h"

namespace velk {

// "Build the kitchen" builds with the rows and choices as the window left them.
struct KitchenLayoutFrame {
  bool open = true;
  KitchenLayoutState layout;
  bool build = false;
  bool operator==(const KitchenLayoutFrame&) const = default;
};
// The room's working copy and new-room values as the fields left them, what the buttons queued
// and whether a pointer button was still held (the copy is committed only once it is let go).
struct RoomFrame {
  bool open = true;
  RoomWindowState state;
  RoomWindowFrame asked;
  bool pointer_down = false;
  bool operator==(const RoomFrame&) const = default;
};
// The card's working copy (made on its first frame), its typed rows with the money figures the
// drawing worked out, and the queued commands.
struct OrderCardFrame {
  bool open = true;
  std::optional<OrderEdit> edit;
  OrderCardInputs inputs;
  std::vector<intent::RunCommand> queue;
  bool operator==(const OrderCardFrame&) const = default;
};
struct CollectionsFrame {
  bool open = true;
  std::string name;  // the typed name of a new collection
  std::vector<intent::RunCommand> queue;
  std::optional<PriceListRequest> price_list;
  bool operator==(const CollectionsFrame&) const = default;
};
// The search and state filter as typed, and the buttons' requests. The frame's logic takes in the
// folder's scan before the window draws (`take_in_orders_scan`).
struct OrdersFrame {
  bool open = true;
  std::string filter;
  std::optional<std::string> state_filter;
  OrdersRequests requests;
  bool operator==(const OrdersFrame&) const = default;
};
// The forms' presses and changes, Apply and dismiss: the run advances when this is applied.
struct ScriptFrame {
  ScriptFrameInput input;
  bool operator==(const ScriptFrame&) const = default;
};

struct SideWindowFrame {
  std::variant<KitchenLayoutFrame, RoomFrame, OrderCardFrame, CollectionsFrame, OrdersFrame, ScriptFrame> window;
  bool operator==(const SideWindowFrame&) const = default;
};

namespace intent {
// What the kitchen layout, room, order card, collections, orders or script window did this frame.
// Held by pointer so that copying the intent does not copy the windows' records.
struct FinishSideWindow {
  std::shared_ptr<const SideWindowFrame> frame;
  bool operator==(const FinishSideWindow& other) const;  // by the frames' values
};
void apply_intent(App& app, const FinishSideWindow& intent);
}  // namespace intent

intent::FinishSideWindow finish_side_window_intent(SideWindowFrame frame);
// The frame's part of `apply`.
void finish_side_window(App& app, const SideWindowFrame& frame);

}  // namespace velk
