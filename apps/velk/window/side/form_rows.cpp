/*
 * Draws two row bodies for other windows and hands the results back through the arguments: a
 * queued command, a replaced request, or calls to the caller's own drawing function.
 */
#include "velk/window/side/form_rows.h"

#include <imgui.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/widgets.h"

namespace velk {

void collection_row_actions(std::vector<intent::RunCommand>& commands, std::string_view collection,
                            std::optional<std::string>& price_list_request) {
  // The range form needs no terminating zero, which a string_view does not promise. The name keeps
  // apart rows with the same two buttons.
  ImGui::PushID(collection.data(), collection.data() + collection.size());
  if (ui::button((translate(msg("Apply to the kitchen")) + "##apply").c_str())) {
    json::Object params;
    params.insert("name", json::Value(collection));
    commands.push_back({"collection.apply", json::Value(std::move(params))});
  }
  ImGui::SameLine();
  if (ui::button((translate(msg("Price list (Excel)…")) + "##price_list").c_str()))
    price_list_request = std::string(collection);
  ImGui::PopID();
}

void script_group_box(std::string_view caption, const json::Value& element,
                      const std::function<void(const json::Value& child)>& show_element) {
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
  ui::label("caption", caption, ui::LabelStyle::Plain, false);
  ImGui::PopStyleColor();
  const json::Value* children = element.find("Children");
  // A missing `Children`, or one that is not an array, leaves just the caption.
  if (!children || !children->is_array()) return;
  for (const json::Value& child : children->as_array()) show_element(child);
}

}  // namespace velk
