/*
 * Draws the Orders window from rows that were read beforehand. Filters are edited on the frame's
 * copy and buttons leave requests in the same frame, since the App comes in as const. The indices
 * of the rows that pass the filters are worked out once per frame and serve both the table and the
 * footer, so the two agree. While the window is open, `show_orders` puts the finished frame into
 * the outbox as an intent.
 */
#include "velk/window/side/orders_window.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/list_filters.h"
#include "app/order_card_values.h"
#include "app/orders_window.h"
#include "app/side_window_frames.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/production/quote.h"
#include "core/util/utf8.h"
#include "ui/form_widgets.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"

namespace velk {

namespace {

constexpr float orders_width = 900, orders_table_height = 420;
const ImVec4 owing_colour{224 / 255.f, 108 / 255.f, 90 / 255.f, 1};

void orders_folder_row(const App& app, OrdersRequests& requests) {
  const std::optional<std::filesystem::path> folder = orders_folder(app.settings);
  ImGui::AlignTextToFramePadding();
  // A file name may hold bytes that are not UTF-8, which ImGui's text needs, so the path is
  // converted before it is drawn.
  ui::label("folder", folder ? to_valid_utf8(folder->native()) : translate(msg("No folder chosen")),
            ui::LabelStyle::Plain, false);
  ImGui::SameLine();
  if (ui::button((translate(msg("Folder…")) + "##choose").c_str())) requests.choose_folder = true;
  ImGui::SameLine();
  if (ui::button((translate(msg("Refresh")) + "##refresh").c_str(), folder.has_value())) requests.refresh = true;
  if (orders_scanning(app)) {
    ImGui::SameLine();
    ui::spinner("reading");
  }
}

void orders_filter_row(OrdersFrame& s) {
  ui::hinted_field("search", s.filter, translate(msg("Customer, phone, number…")).c_str(), 200);
  ImGui::SameLine();
  // No value means all states. The text is taken before the list is drawn, so a pick made in this
  // frame shows on the closed combo, and in the probe's record, from the next frame.
  const std::string closed = s.state_filter ? translate(*s.state_filter) : translate(msg("All states"));
  ImGui::SetNextItemWidth(ui::pt(180));
  if (ImGui::BeginCombo("##orders_state", closed.c_str())) {
    if (ImGui::Selectable(translate(msg("All states")).c_str(), !s.state_filter)) s.state_filter.reset();
    for (std::string_view state : order_states)
      if (ImGui::Selectable(translate(state).c_str(), s.state_filter == state)) s.state_filter = std::string(state);
    ImGui::EndCombo();
  }
  ui::record_last_item("orders_state", true, false, closed);
}

void cell(std::size_t row, std::string_view column, const std::string& text) {
  ImGui::TableNextColumn();
  ui::label(fmt::format("{} {}", column, row), text, ui::LabelStyle::Plain, false);
}

// `index` is the row's place among the rows shown, not in the App's list; it names the cells and
// the button, while the project to open is told by its path. A row without a sum is drawn from a
// default OrderSum.
void order_table_row(const OrderRow& r, std::size_t index, OrdersRequests& requests) {
  ImGui::TableNextRow();
  const OrderSum sum = r.sum.value_or(OrderSum{});
  cell(index, "number", r.order.number);
  cell(index, "project", r.project_name);
  cell(index, "client", r.order.client);
  cell(index, "phone", r.order.phone);
  cell(index, "state", r.order.states.empty() ? std::string() : translate(r.order.states.back().state));
  cell(index, "due", r.order.due);
  cell(index, "total", format_money(sum.total));
  cell(index, "paid", format_money(sum.paid));
  // Strictly above zero: an order paid in full or overpaid, say -300, keeps the usual colour. The
  // push and the pop test the same unchanged value, which keeps them paired.
  if (sum.debt > 0) ImGui::PushStyleColor(ImGuiCol_Text, owing_colour);
  cell(index, "debt", format_money(sum.debt));
  if (sum.debt > 0) ImGui::PopStyleColor();
  ImGui::TableNextColumn();
  ImGui::PushID(static_cast<int>(index));
  if (ui::button(fmt::format("{}##open {}", translate(msg("Open")), index).c_str())) requests.open = r.path;
  ImGui::PopID();
}

void orders_table(const std::vector<OrderRow>& rows, const std::vector<std::size_t>& shown, OrdersRequests& requests) {
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {5, 2});
  // Each column as wide as its header and cells: the table scrolls sideways in a narrower window
  // rather than squeezing its columns to slivers.
  constexpr ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_ScrollX;
  if (ImGui::BeginTable("orders_rows", 10, flags)) {
    // A plain row: the toolkit sizes columns by a header row's own header widgets only, and these
    // are labels.
    ImGui::TableNextRow();
    for (const std::string_view header :
         {msg("Order No."), msg("Project"), msg("Customer"), msg("Phone"), msg("State"), msg("Due"), msg("To pay"),
          msg("Paid"), msg("Left to pay")}) {
      ImGui::TableNextColumn();
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{1, 1, 1, 1});
      ui::label(fmt::format("header {}", header), translate(header), ui::LabelStyle::Plain, false);
      ImGui::PopStyleColor();
    }
    ImGui::TableNextColumn();
    // Only the rows in sight are laid out, so a book of thousands of orders costs a frame nothing.
    ImGuiListClipper clipper;
    // The clipper counts positions in `shown`, and each leads to a row: if the filters leave {4,
    // 7}, position 1 draws rows[7]. It takes the rows to be equally high, so a taller one would
    // upset the scrolling.
    clipper.Begin(static_cast<int>(shown.size()));
    while (clipper.Step())
      for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
        order_table_row(rows[shown[std::size_t(i)]], std::size_t(i), requests);
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
}

}  // namespace

void show_orders_window(const App& app, OrdersFrame& frame) {
  const OrdersState& s = *app.orders;
  orders_folder_row(app, frame.requests);
  orders_filter_row(frame);
  // Worked out after the filter row has been drawn, so what is typed applies to the table in the
  // same frame.
  const std::vector<std::size_t> shown = order_row_indices(s.rows, frame.filter, frame.state_filter);
  if (ImGui::BeginChild("orders_list", {0, ui::pt(orders_table_height)})) orders_table(s.rows, shown, frame.requests);
  // ImGui requires EndChild, as it does End below, even when the Begin call returned false.
  ImGui::EndChild();
  ui::label("footer", orders_footer(shown.size(), orders_owed(s.rows, shown)), ui::LabelStyle::Plain, false);
}

void show_orders(const App& app, Outbox& out) {
  if (!app.open_windows.contains(Window::Orders)) return;
  OrdersFrame f{.filter = app.orders->filter, .state_filter = app.orders->state_filter};
  ImGui::SetNextWindowPos({120, 120}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ui::first_window_size({orders_width, 0}, {120, 120}), ImGuiCond_FirstUseEver);
  if (ImGui::Begin(ui::window_id(translate(msg("Orders")), "orders").c_str(), &f.open,
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    ui::ProbeScope scope("Orders");
    show_orders_window(app, f);
  }
  ImGui::End();
  // Sent also in the frame of the click on the close button, so the intent carries `open` turned
  // false together with the last filter text.
  out.emplace_back(finish_side_window_intent({std::move(f)}));
}

}  // namespace velk
