/*
 * Draws the body of the collections window and leaves the work to the caller: buttons append
 * commands to `queue` or set `price_list`, and the project is only read. The name being typed
 * lives in the caller's string, since nothing here is kept between frames. A row's buttons act on
 * its own collection; the save row and the last button act on the kitchen itself.
 */
#include "velk/window/side/collections_window.h"

#include <imgui.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/probe.h"
#include "ui/widgets.h"

namespace velk {

namespace {
// The fonts hold no wastebasket glyph (the toolkit's glyphs are 16-bit): the cross stands for it.
constexpr const char* collection_delete_symbol = "🗑";
// Plain ImGui text leaves no record, so it is put into the probe by hand, when there is one. This
// must follow the text at once, as the rectangle is that of the last item.
void collections_text(std::string_view name, const std::string& text) {
  ImGui::TextUnformatted(text.c_str());
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of(name), .rect = ui::last_item_rect(), .value = text});
}

// "Apply to the kitchen" and "Price list (Excel)…" of one collection.
void collection_actions(const Collection& c, std::vector<intent::RunCommand>& queue,
                        std::optional<PriceListRequest>& price_list) {
  const std::string apply = translate(msg("Apply to the kitchen"));
  if (ui::button(apply.c_str())) queue.push_back(apply_collection_command(c.name));
  ImGui::SameLine();
  const std::string prices = translate(msg("Price list (Excel)…"));
  // Assigning replaces a request already there, so at most one price list is asked for.
  if (ui::button(prices.c_str())) price_list = PriceListRequest{c.name};
}

void collection_row(std::size_t index, const Collection& c, std::vector<intent::RunCommand>& queue,
                    std::optional<PriceListRequest>& price_list) {
  // The button labels repeat in each row; the index keeps their ids apart.
  ImGui::PushID(static_cast<int>(index));
  ui::ProbeScope scope("collection " + std::to_string(index));
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  collections_text("name", c.name);
  ImGui::TableNextColumn();
  collections_text("summary", collection_summary(c));
  ImGui::TableNextColumn();
  collection_actions(c, queue, price_list);
  ImGui::TableNextColumn();
  const std::string tip = translate(msg("Delete"));
  // The removal is only queued, so the list being looped over does not change under the loop.
  if (ui::button(collection_delete_symbol, true, tip.c_str())) queue.push_back(remove_collection_command(c.name));
  ImGui::PopID();
}

void save_collection_row(const Project& project, std::string& name, std::vector<intent::RunCommand>& queue) {
  const std::string hint = translate(msg("Collection name"));
  // Edits the caller's string in place, so the text is still there in the next frame.
  ui::hinted_field("collection_name", name, hint.c_str(), 200);
  ImGui::SameLine();
  const std::string save = translate(msg("Save the kitchen's materials as a collection"));
  if (ui::button(save.c_str(), can_save_collection(project, name))) {
    // The command is built before the name is cleared; the other way round it would get an empty
    // name.
    queue.push_back(save_collection_command(project, name));
    name.clear();
  }
}
}  // namespace

void show_collections_window(const Project& project, std::string& collection_name, std::vector<intent::RunCommand>& queue,
                             std::optional<PriceListRequest>& price_list) {
  ImGui::PushTextWrapPos(0);
  const std::string intro = translate(msg("A collection is what a kitchen is offered in: carcass, fronts, edge bandings, "
                                          "countertop, handle. It is kept with the prices and in the company catalogue."));
  ImGui::TextUnformatted(intro.c_str());
  ImGui::PopTextWrapPos();
  ImGui::Dummy({0, 4});
  const auto& collections = project.pricing.collections;
  // Without collections there is no table at all, just the intro and the rows below.
  if (!collections.empty()) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {5, 2});
    if (ImGui::BeginTable("collections", 4, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg)) {
      for (std::size_t i = 0; i < collections.size(); ++i) collection_row(i, collections[i], queue, price_list);
      ImGui::EndTable();
    }
    // Outside the inner if: the style was pushed before BeginTable and has to be popped even when
    // that returns false.
    ImGui::PopStyleVar();
  }
  ImGui::Separator();
  save_collection_row(project, collection_name, queue);
  const std::string kitchen = translate(msg("Price list in the kitchen's materials (Excel)…"));
  // A request without a name means the kitchen's own materials; the rows' requests carry a
  // collection's name.
  if (ui::button(kitchen.c_str(), can_price_kitchen(project))) price_list = PriceListRequest{};
}

}  // namespace velk
