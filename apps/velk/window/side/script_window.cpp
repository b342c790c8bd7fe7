#include "velk/window/side/script_window.h"

#include <fmt/format.h>
#include <imgui.h>

#include <string>
#include <string_view>

#include "app/app.h"
#include "app/formula/number_fields.h"
#include "app/side_window_frames.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/form_widgets.h"
#include "ui/formula_field.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/side/form_rows.h"

namespace velk {

namespace {
constexpr ImU32 error_red = IM_COL32(200, 40, 40, 255);

bool one_of(std::string_view kind, std::initializer_list<std::string_view> kinds) {
  for (std::string_view k : kinds)
    if (kind == k) return true;
  return false;
}

void red_label(std::string_view name, const std::string& text) {
  ImGui::PushStyleColor(ImGuiCol_Text, error_red);
  ui::label(name, text);
  ImGui::PopStyleColor();
}

// The contents inside a frame with an inner margin of 6 on every side.
template <class Contents>
void framed_box(Contents contents) {
  constexpr float margin = 6;
  const ImVec2 top_left = ImGui::GetCursorScreenPos();
  const float right = top_left.x + ImGui::GetContentRegionAvail().x;
  ImGui::SetCursorScreenPos({top_left.x + margin, top_left.y + margin});
  ImGui::BeginGroup();
  ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x - 2 * margin);
  contents();
  ImGui::PopItemWidth();
  ImGui::EndGroup();
  const float bottom = ImGui::GetItemRectMax().y + margin;
  ImGui::GetWindowDrawList()->AddRect(top_left, {right, bottom}, ImGui::GetColorU32(ImGuiCol_Border), 3);
  ImGui::SetCursorScreenPos({top_left.x, bottom});
  ImGui::Dummy({0, 0});
}

void show_children(const json::Value& control, std::vector<ScriptFormEvent>& events) {
  const json::Value* children = control.find("Children");
  if (!children || !children->is_array()) return;
  for (const json::Value& child : children->as_array()) show_script_form(child, events);
}

// The caption before a row's control, when there is one.
void row_caption(const std::string& caption) {
  if (caption.empty()) return;
  ui::label("caption", caption, ui::LabelStyle::Plain, false);
  ImGui::SameLine();
}

void show_check_box(const json::Value& control, std::string_view kind, std::int64_t id, const std::string& caption,
                    std::vector<ScriptFormEvent>& events) {
  const std::string field = kind == "Bool" ? "Value" : "Checked";
  const json::Value* v = control.find(field);
  bool ticked = v && v->type() == json::Type::Bool && v->as_bool();
  if (ui::checkbox(fmt::format("{}##check", caption).c_str(), ticked)) {
    events.emplace_back(ScriptChange{id, field, json::Value(ticked)});
    events.emplace_back(ScriptPress{id});
  }
}

void show_combo(const json::Value& control, std::int64_t id, const std::string& caption,
                std::vector<ScriptFormEvent>& events) {
  row_caption(caption);
  const std::vector<std::string> items = script_control_items(control);
  const std::int64_t index = script_control_index(control);
  const json::Value* raw = control.find("ItemIndex");
  const bool whole = raw && raw->is_number() && raw->as_double() == double(index);
  std::int64_t chosen = index;
  const bool in_range = index >= 0 && index < std::int64_t(items.size());
  const std::string box_id = fmt::format("##script{}", id);
  if (ImGui::BeginCombo(box_id.c_str(), in_range ? items[std::size_t(index)].c_str() : "")) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      ImGui::PushID(int(i));
      if (ImGui::Selectable(items[i].c_str(), std::int64_t(i) == index)) chosen = std::int64_t(i);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ui::record_last_item("combo", true, false, "");
  // A missing or fractional index differs from any choice: the script learns the one shown.
  if (!whole || chosen != index) events.emplace_back(ScriptChange{id, "ItemIndex", json::Value(chosen)});
}

void show_number(const json::Value& control, std::int64_t id, const std::string& caption,
                 std::vector<ScriptFormEvent>& events) {
  row_caption(caption);
  double value = script_control_number(control);
  if (ui::formula_field("value", value, number_field(NumberField::ScriptValue)).changed) events.emplace_back(ScriptChange{id, "Value", json::Value(value)});
}

void show_text(const json::Value& control, std::string_view kind, std::int64_t id, const std::string& caption,
               std::vector<ScriptFormEvent>& events) {
  row_caption(caption);
  const std::string field = kind == "String" ? "Value" : "Text";
  std::string text = script_field_text(control, field);
  ImGui::SetNextItemWidth(-1);
  if (ui::text_field("##text", text).changed) events.emplace_back(ScriptChange{id, field, json::Value(text)});
}
}  // namespace

void show_script_form(const json::Value& control, std::vector<ScriptFormEvent>& events) {
  if (!control.is_object()) return;
  const std::int64_t id = script_control_id(control);
  const std::string caption = script_control_text(control, "Caption");
  if (const json::Value* visible = control.find("Visible"); visible && visible->type() == json::Type::Bool && !visible->as_bool())
    return;
  const std::string kind = script_control_text(control, "Kind");
  ImGui::PushID(fmt::format("script{}", id).c_str());
  ui::ProbeScope scope(fmt::format("control {}", id));
  if (kind == "Form") {
    show_children(control, events);
  } else if (one_of(kind, {"Tab", "Group", "Panel", "GroupBox", "TabSheet"})) {
    if (caption.empty()) {
      show_children(control, events);
    } else {
      framed_box([&] { script_group_box(caption, control, [&](const json::Value& child) { show_script_form(child, events); }); });
    }
  } else if (one_of(kind, {"Bool", "CheckBox", "RadioButton"})) {
    show_check_box(control, kind, id, caption, events);
  } else if (kind == "Label") {
    ui::label("label", caption.empty() ? script_field_text(control, "Text") : caption);
  } else if (one_of(kind, {"Combo", "ComboBox", "ListBox"})) {
    show_combo(control, id, caption, events);
  } else if (one_of(kind, {"Button", "ImageButton"})) {
    if (ui::button(fmt::format("{}##button", caption.empty() ? std::string("Button") : caption).c_str()))
      events.emplace_back(ScriptPress{id});
  } else if (kind == "Number") {
    show_number(control, id, caption, events);
  } else {
    show_text(control, kind, id, caption, events);
  }
  ImGui::PopID();
}

void show_script_window(const App& app, Outbox& out) {
  const ScriptWindow& w = *app.script_window;
  if (w.state == ScriptWindowState::Closed) return;
  ScriptFrameInput input;
  bool open = true;
  const std::string title = ui::window_id(translate(fmt::format(fmt::runtime(msg("Script: {}")), w.name)), "script");
  ImGui::SetNextWindowSize(ui::first_window_size({420, 520}, {60, 60}), ImGuiCond_FirstUseEver);
  if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
    ui::ProbeScope scope("Script");
    if (w.state == ScriptWindowState::Finished) {
      if (w.outcome) {
        for (const std::string& line : w.outcome->log) ui::label("log", translate(line));
        if (!w.outcome->error) {
          ui::label("result", translate(fmt::format(fmt::runtime(msg("Done. Changes: {}.")), w.outcome->executed)));
        } else {
          red_label("result", translate(fmt::format(fmt::runtime(msg("Error: {}")), *w.outcome->error)) + "\n" +
                                  translate(msg("The model was not changed.")));
        }
      }
    } else if (w.run) {
      for (const json::Value& form : w.forms) {
        const json::Value* heading = form.find("Caption");
        ui::label("form", heading && heading->is_string() ? heading->as_string() : translate(msg("Script window")),
                  ui::LabelStyle::Plain, false);
        show_script_form(form, input.events);
        ImGui::Separator();
      }
      for (const std::string& line : script_log_lines(*w.run)) ui::label("log", translate(line));
      if (w.run->error) red_label("error", *w.run->error);
      input.apply = ui::button(translate(msg("Apply")).c_str(), true,
                               translate(msg("Script changes into the model (one undo step)")).c_str());
      ImGui::SameLine();
      input.dismiss = ui::button(translate(msg("Undo")).c_str());
    }
  }
  ImGui::End();
  if (!open) input.dismiss = true;
  out.emplace_back(finish_side_window_intent({ScriptFrame{std::move(input)}}));
}

}  // namespace velk
