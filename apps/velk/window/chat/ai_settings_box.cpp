/*
 * Draws the settings as an immediate-mode form over a copy. Each frame copies the App's settings
 * into one EditAiSettings intent, lets the row helpers write into it, and puts it in the outbox
 * only when something differs or a button was pressed. The App is const here, so a change shows
 * once the outbox has been applied and the box is drawn again. Which optional rows appear is
 * decided before any control runs, so a newly picked provider brings its rows on a later frame.
 */
#include "velk/window/chat/ai_settings_box.h"

#include <imgui.h>

#include <algorithm>

#include <array>
#include <string>
#include <vector>

#include "app/account/account_state.h"
#include "app/app.h"
#include "app/chat/chat_intents.h"
#include "app/chat/chat_settings_rows.h"
#include "app/chat/chat_state.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/form_widgets.h"
#include "ui/probe.h"
#include "ui/widgets.h"

namespace velk {

namespace {

using assistant::Provider;

constexpr float model_width = 170, key_width = 170, server_width = 200, model_list_width = 24;

// A grid row: the translated label, then the control's cell.
void row(std::string_view english) {
  // Leaves the second column current, so the control has to be drawn right after this call, inside
  // the open table. The label's id is the English text and only what is shown is translated, which
  // keeps the id the same in each language.
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  ImGui::AlignTextToFramePadding();
  ui::label(english, translate(english), ui::LabelStyle::Plain, false);
  ImGui::TableSetColumnIndex(1);
}

// The chooser works on stored names and displays the shown ones. The current name comes from the
// provider in effect, so settings that name no provider still show one as selected.
void provider_row(intent::EditAiSettings& edit) {
  std::vector<std::string> names, shown;
  for (const ProviderInfo& p : provider_table) {
    names.emplace_back(p.name);
    shown.emplace_back(p.shown);
  }
  const std::string current(provider_info(chosen_provider(edit.settings)).name);
  const ui::NameChoice choice = ui::name_chooser("provider", current, names, false, shown);
  if (const auto* picked = std::get_if<ui::NameSet>(&choice)) {
    edit.settings.provider = picked->name;
    // Set on any pick, so that choosing the provider already in effect is sent too, even when the
    // settings compare equal.
    edit.provider_chosen = true;
  }
}

// The field shows text worked out from the settings, which may be a built-in model with no entry
// of its own. Only a difference from the starting text is written back, so drawing the row stores
// nothing. A pick from the list replaces what the field holds.
void model_row(const App& app, intent::EditAiSettings& edit) {
  const std::string started = model_field_text(edit.settings);
  std::string text = started;
  ui::hinted_field("model", text, "", model_width);
  const auto& loaded = app.chat->loaded_models;
  if (!loaded.empty()) {
    ImGui::SameLine(0, 2);
    const ui::NameChoice choice = ui::name_chooser("models", text, loaded, false, {}, model_list_width);
    ui::hover_text(msg("Models of this key"));
    if (const auto* picked = std::get_if<ui::NameSet>(&choice)) text = picked->name;
  }
  if (text != started) set_model_text(edit.settings, text);
}

void key_row(const App& app, intent::EditAiSettings& edit) {
  const ProviderInfo& info = provider_info(chosen_provider(edit.settings));
  // A reference into the edited copy: typing changes the intent's settings directly. Asking for it
  // can add an empty entry for the provider.
  std::string& key = key_field_text(edit.settings);
  const std::string hint(info.key_variable);
  if (app.chat->key_shown) ui::hinted_field("key", key, hint.c_str(), key_width);
  else ui::masked_field("key", key, key_width, hint.c_str());
  ImGui::SameLine();
  const std::string toggle = std::string(key_toggle_label(app.chat->key_shown)) + "##show-key";
  if (ui::button(toggle.c_str(), true, translate(msg("Show or hide the key")).c_str())) edit.toggle_key_shown = true;
  // Judged by the App's settings and not by the edited copy, so the note follows a typed key only
  // after the intent has been applied. With no SameLine before it, it lands under the field.
  if (const std::optional<std::string_view> note = key_field_note(app.chat->settings))
    ui::label("key-note", translate(*note), ui::LabelStyle::Error);
}

void effort_row(intent::EditAiSettings& edit) {
  std::array<ui::ValueEntry, effort_choices.size()> entries;
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = {effort_choices[i].first, effort_choices[i].second};
  if (auto picked = ui::value_chooser("effort", edit.settings.effort, entries)) edit.settings.effort = *picked;
}

}  // namespace

void show_ai_settings(const App& app, Outbox& out) {
  intent::EditAiSettings edit{app.chat->settings};
  // Taken before provider_row can change the copy, so the set of rows stays fixed for the whole
  // frame.
  const AiSettingsRows rows = ai_settings_rows(edit.settings);
  ui::ProbeScope scope("ai-settings");
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {4, 3});  // 8 points between the columns, 6 between the rows
  if (ImGui::BeginTable("ai-settings", 2, ImGuiTableFlags_SizingFixedFit)) {
    // The label column as wide as its widest label from the first frame on: the toolkit measures
    // a fitted column only from the frame before, which the dock's first frame does not have.
    float labels = 0;
    // All six labels are measured, also those of hidden rows, so the column keeps its width when
    // the provider changes.
    for (const std::string_view english :
         {msg("Provider"), msg("Model"), msg("VELK cloud"), msg("API key"), msg("Server"), msg("Effort")})
      labels = std::max(labels, ImGui::CalcTextSize(translate(english).c_str()).x);
    ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed, labels);
    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
    row(msg("Provider"));
    provider_row(edit);
    row(msg("Model"));
    model_row(app, edit);
    if (rows.cloud) {
      row(msg("VELK cloud"));
      ui::checkbox(translate(msg("through the VELK server, no key needed")).c_str(), edit.settings.cloud);
      ui::hover_text(msg("Log in under File → Cloud…; the server's monthly allowance applies"));
    }
    if (rows.key) {
      row(msg("API key"));
      key_row(app, edit);
    }
    if (rows.server) {
      row(msg("Server"));
      ui::hinted_field("server", edit.settings.base_url, std::string(openai_default_endpoint).c_str(), server_width);
      ui::hover_text(msg("Any OpenAI-compatible server (OpenRouter, DeepSeek, a local one); empty — OpenAI"));
    }
    if (rows.effort) {
      row(msg("Effort"));
      effort_row(edit);
    }
    ImGui::EndTable();
  }
  // Outside the if, because the push happened whether or not the table opened; EndTable belongs
  // only to a table that did.
  ImGui::PopStyleVar();

  if (ui::link(translate(msg("Get a key")).c_str())) edit.open_key_page = true;
  ImGui::SameLine();
  const ModelListButton load = model_list_button(*app.chat, app.account->login);
  if (ui::button((translate(load.label) + "##load-models").c_str(), load.enabled)) edit.load_models = true;

  // The three button flags and the provider flag are tested by themselves, since they are not part
  // of the settings. An untouched frame sends nothing, and a button pressed in the same frame as
  // an edit travels with that edit.
  if (edit.settings != app.chat->settings || edit.provider_chosen || edit.toggle_key_shown || edit.load_models ||
      edit.open_key_page)
    out.push_back(std::move(edit));
}

}  // namespace velk
