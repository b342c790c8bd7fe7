/*
 * Gives the editors' lists their common pieces. A row's name, such as "shelf1", serves both as its
 * ImGui id and as its probe scope, so equal widgets in different rows stay apart.
 */
#include "velk/window/editors/list_rows.h"

#include <imgui.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/widgets.h"

namespace velk {

namespace {
std::string row_name(std::string_view kind, std::size_t index) {
  std::string name(kind);
  name += std::to_string(index);
  return name;
}
}  // namespace

// name_ is declared before scope_ and so is built first, which lets the scope use the finished
// name.
ListRowScope::ListRowScope(std::string_view kind, std::size_t index) : name_(row_name(kind, index)), scope_(name_) {
  ImGui::PushID(name_.c_str());
}

ListRowScope::~ListRowScope() { ImGui::PopID(); }

bool delete_button() {
  // Without vertical padding the button is no taller than a line of text.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {ImGui::GetStyle().FramePadding.x, 0});
  const std::string label = translate(msg("delete")) + "##delete";
  const bool clicked = ui::button(label.c_str());
  ImGui::PopStyleVar();
  return clicked;
}

void list_heading(std::string_view english) {
  const std::string text = translate(english);
  ImGui::TextUnformatted(text.c_str());
}

json::Object object_id_params(std::uint32_t id) {
  json::Object params;
  params.insert("id", json::Value(id));
  return params;
}

}  // namespace velk
