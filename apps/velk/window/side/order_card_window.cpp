/*
 * Draws the order card with ImGui and turns its buttons into commands. Text and number fields
 * write to the working copy in the frame, while the state, service and payment rows show the
 * project's own order. The project comes in as const, so a button changes nothing at once: it
 * pushes a command name with JSON parameters to the frame's queue. Drafts for a new state, service
 * or payment live in the frame's inputs, apart from both orders.
 */
#include "velk/window/side/order_card_window.h"

#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "app/order_card.h"
#include "app/order_card_values.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/records/records_json.h"
#include "core/util/dates.h"
#include "ui/form_widgets.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"

namespace velk {

namespace {

constexpr float card_field_width = 190;
const ImVec4 strong_colour{1, 1, 1, 1};

void strong_text(std::string_view name, const std::string& text) {
  ImGui::PushStyleColor(ImGuiCol_Text, strong_colour);
  ui::label(name, text, ui::LabelStyle::Plain, false);
  ImGui::PopStyleColor();
}

void same_line_label(std::string_view name, std::string_view english) {
  ImGui::AlignTextToFramePadding();
  ui::label(name, translate(english), ui::LabelStyle::Plain, false);
}

// A number field over a double: dragged, or clicked once to type a number or a formula. The
// probe keeps the number itself as the field's value.
bool number_field(std::string_view name, double& value, double speed, std::optional<double> low,
                  std::optional<double> high, int decimals, const std::string& suffix = {}) {
  ui::FormulaFieldConfig config{.speed = speed, .max_decimals = decimals, .suffix = suffix};
  if (low) config.min = *low;
  if (high) config.max = *high;
  // The card's own rules judge what is stored: the field's range limits only what the user sets.
  double shown = value;
  ui::FieldResponse response;
  {
    // The scope closes before the record below is made, so that record stands at the plain path of
    // `name`, apart from what the widget itself records under "field".
    ui::ProbeScope field_scope("field");
    response = ui::formula_field(std::string(name).c_str(), shown, config);
  }
  // Drawing alone writes nothing back, so a stored discount of -5 stays -5 for the order's rules
  // to refuse. A drag, typing or a finished entry does write.
  if (response.dragging || response.typing || ui::field_committed(response)) value = shown;
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of(name), .rect = ui::last_item_rect(), .changed = response.changed,
                   .value = fmt::format("{}", value)});
  return response.changed;
}

// One entry of the text field table: `label` is the English text to translate, `name` the widget's
// id and probe name, and the member pointer tells the loop which string of the order to edit.
struct CardField {
  std::string_view label;
  std::string_view name;
  std::string Order::*field;
};
constexpr CardField card_fields[] = {
    {msg("Order No."), "number", &Order::number}, {msg("Customer"), "client", &Order::client},
    {msg("Phone"), "phone", &Order::phone},       {msg("Address"), "address", &Order::address},
    {msg("Manager"), "manager", &Order::manager}, {msg("Note"), "note", &Order::note},
    {msg("Accepted"), "accepted", &Order::accepted}, {msg("Due"), "due", &Order::due},
};

void order_card_fields(Order& card, std::string_view currency) {
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {5, 2});
  // ImGui wants EndTable only after a BeginTable that returned true, but the padding was pushed
  // before it and has to be popped on both ways out.
  if (!ImGui::BeginTable("order_card", 4, ImGuiTableFlags_SizingFixedFit)) {
    ImGui::PopStyleVar();
    return;
  }
  for (const CardField& f : card_fields) {
    ImGui::TableNextColumn();
    same_line_label(fmt::format("{} label", f.name), f.label);
    ImGui::TableNextColumn();
    ui::hinted_field(f.name, card.*f.field, "", card_field_width);
  }
  ImGui::TableNextColumn();
  same_line_label("discount label", msg("Discount"));
  ImGui::TableNextColumn();
  // Zero decimals does not round what is typed: the formula 1200+34.56 is stored as 1234.56.
  number_field("discount", card.discount, 1000, 0.0, 1e12, 0, " " + std::string(currency));
  ImGui::TableNextColumn();
  same_line_label("discount_percent label", msg("Discount, %"));
  ImGui::TableNextColumn();
  number_field("discount_percent", card.discount_percent, 0.5, 0.0, 100.0, 1);
  ImGui::EndTable();
  ImGui::PopStyleVar();
}

// Shows the project's current state beside a draft choice for the next one. The button does not
// clear the choice, so a second click queues the same state again and the history gets two
// entries.
void order_state_row(std::string& choice, const Order& order, std::vector<intent::RunCommand>& queue) {
  same_line_label("state label", msg("State"));
  ImGui::SameLine();
  strong_text("state", current_state_text(order));
  ImGui::SameLine();
  const std::string closed = choice.empty() ? std::string("…") : translate(choice);
  ImGui::SetNextItemWidth(ui::pt(180));
  if (ImGui::BeginCombo("##order_state", closed.c_str())) {
    for (std::string_view state : order_states) {
      const bool selected = state == choice;
      if (ImGui::Selectable(translate(state).c_str(), selected)) choice = state;
    }
    ImGui::EndCombo();
  }
  ui::record_last_item("order_state", true, false, "");
  ImGui::SameLine();
  if (ui::button((translate(msg("Set the state")) + "##set_state").c_str(), !choice.empty())) {
    json::Object params;
    params.insert("state", json::Value(choice));
    queue.push_back({"order.state", json::Value(std::move(params))});
  }
  if (!order.states.empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ui::label("history", state_history_line(order.states));
    ImGui::PopStyleColor();
  }
}

// Parameters for both remove commands: the row's place in the project's list as drawn. The cast
// fixes the integer type whatever std::size_t is on the platform.
json::Value index_params(std::size_t index) {
  json::Object params;
  params.insert("index", json::Value(static_cast<std::uint64_t>(index)));
  return json::Value(std::move(params));
}

bool remove_button(std::size_t index) {
  ImGui::PushID(static_cast<int>(index));
  const bool clicked = ui::button("🗑##remove");
  ImGui::PopID();
  return clicked;
}

void order_services_grid(const Order& order, const std::optional<OrderSum>& sum,
                         std::vector<intent::RunCommand>& queue) {
  // An empty list stops before BeginTable is called, so this return never owes an EndTable.
  if (order.services.empty() || !ImGui::BeginTable("order_services", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit))
    return;
  ui::ProbeScope scope("services");
  for (std::size_t i = 0; i < order.services.size(); ++i) {
    const Service& s = order.services[i];
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ui::label(fmt::format("name {}", i), s.name, ui::LabelStyle::Plain, false);
    ImGui::TableNextColumn();
    ui::label(fmt::format("price {}", i), service_price_text(s), ui::LabelStyle::Plain, false);
    ImGui::TableNextColumn();
    // A percent service takes its amount as a share of other money, hence the sum; when no amount
    // can be given the cell stays blank.
    ui::label(fmt::format("amount {}", i), service_amount_text(s, sum).value_or(""), ui::LabelStyle::Plain, false);
    ImGui::TableNextColumn();
    // The command is queued, not run, so the list keeps its length and indices while the loop goes
    // on.
    if (remove_button(i)) queue.push_back({"order.service_remove", index_params(i)});
  }
  ImGui::EndTable();
}

// `service_add_params` judges the draft: without a value from it the Add button is disabled. On
// the way to the order the draft is tidied, so "  Delivery " with quantity 0 becomes the service
// "Delivery" with quantity 1.
void new_service_row(NewService& s, std::vector<intent::RunCommand>& queue) {
  ui::ProbeScope scope("new service");
  ui::hinted_field("name", s.name, translate(msg("Delivery, fitting…")).c_str(), 160);
  ImGui::SameLine();
  number_field("price", s.price, 1000, 0.0, 1e12, 0);
  ImGui::SameLine();
  ui::checkbox("%##percent", s.percent);
  if (!s.percent) {
    ImGui::SameLine();
    ImGui::TextUnformatted("×");
    ImGui::SameLine();
    number_field("qty", s.qty, 1, 1.0, 1000.0, 2);
  }
  ImGui::SameLine();
  const std::optional<json::Value> params = service_add_params(s);
  if (ui::button((translate(msg("Add")) + "##add_service").c_str(), params.has_value()) && params) {
    queue.push_back({"order.service_add", *params});
    // Name and quantity start afresh; the price and the percent box stay for the next service.
    s.name.clear();
    s.qty = 1;
  }
}

void order_payments_grid(const Order& order, std::string_view currency, std::vector<intent::RunCommand>& queue) {
  if (order.payments.empty() || !ImGui::BeginTable("order_payments", 5, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit))
    return;
  ui::ProbeScope scope("payments");
  for (std::size_t i = 0; i < order.payments.size(); ++i) {
    const Payment& p = order.payments[i];
    ImGui::TableNextRow();
    for (const auto& [name, text] : {std::pair{"date", p.date}, std::pair{"kind", p.kind}, std::pair{"note", p.note},
                                     std::pair{"amount", money_with_currency(p.amount, currency)}}) {
      ImGui::TableNextColumn();
      ui::label(fmt::format("{} {}", name, i), text, ui::LabelStyle::Plain, false);
    }
    ImGui::TableNextColumn();
    if (remove_button(i)) queue.push_back({"order.payment_remove", index_params(i)});
  }
  ImGui::EndTable();
}

void new_payment_row(NewPayment& p, std::string_view currency, std::vector<intent::RunCommand>& queue) {
  ui::ProbeScope scope("new payment");
  number_field("amount", p.amount, 1000, std::nullopt, std::nullopt, 0, " " + std::string(currency));
  ImGui::SameLine();
  ui::hinted_field("date", p.date, today_date().c_str(), 80);
  ImGui::SameLine();
  ui::hinted_field("kind", p.kind, translate(msg("cash")).c_str(), 80);
  ImGui::SameLine();
  ui::hinted_field("note", p.note, translate(msg("Note")).c_str(), 140);
  ImGui::SameLine();
  const std::optional<json::Value> params = payment_add_params(p);
  if (ui::button((translate(msg("Add")) + "##add_payment").c_str(), params.has_value()) && params) {
    queue.push_back({"order.payment_add", *params});
    // The date and the kind stay, so several payments of one day can be entered in a row.
    p.amount = 0;
    p.note.clear();
  }
}

void order_sum_grid(const OrderSum& sum, std::string_view currency) {
  if (!ImGui::BeginTable("order_sum", 2, ImGuiTableFlags_SizingFixedFit)) return;
  ui::ProbeScope scope("sum");
  // The English label doubles as the probe name, so a figure is found under the same path, such as
  // "sum/To pay", in whichever language is shown.
  for (const auto& [label, amount] : order_sum_rows(sum)) {
    ImGui::TableNextColumn();
    ui::label(fmt::format("{} label", label), translate(label), ui::LabelStyle::Plain, false);
    ImGui::TableNextColumn();
    strong_text(label, money_with_currency(amount, currency));
  }
  ImGui::EndTable();
}

void card_heading(std::string_view name, std::string_view english) {
  ImGui::Separator();
  strong_text(name, translate(english));
}

}  // namespace

void show_order_card(const App& app, const Project& project, OrderCardFrame& frame) {
  const std::optional<OrderSum> sum = card_order_sum(app, frame.inputs.sum_cache, project);
  // A copy that exists is kept, so typed text survives from frame to frame. With no copy to be had
  // there is nothing to edit and the card stays undrawn.
  if (!frame.edit) frame.edit = order_edit_copy(app);
  if (!frame.edit) return;
  Order& card = frame.edit->order;
  const Order& order = project.order;
  // Only the ten card fields are the card's own; the lists always show the project's.
  card.services = order.services;
  card.payments = order.payments;
  card.states = order.states;
  const std::string& currency = project.pricing.currency;
  std::vector<intent::RunCommand>& queue = frame.queue;

  order_card_fields(card, currency);
  // With the lists just copied from the project, only the card's own fields can make the two
  // orders differ. Typing "A" and deleting it again makes them equal, which disables the button.
  if (ui::button((translate(msg("Save the card")) + "##save").c_str(), card != order))
    queue.push_back({"order.set", build_order_card_json(card)});
  ImGui::Separator();
  order_state_row(frame.inputs.state_choice, order, queue);
  card_heading("services heading", msg("Services"));
  order_services_grid(order, sum, queue);
  new_service_row(frame.inputs.new_service, queue);
  card_heading("payments heading", msg("Payments"));
  order_payments_grid(order, currency, queue);
  new_payment_row(frame.inputs.new_payment, currency, queue);
  ImGui::Separator();
  if (sum) order_sum_grid(*sum, currency);
}

}  // namespace velk
