/*
 * Works out what the settings box shows and carries out its edits. The chosen provider steers the
 * row, model and key functions, which read or change the AiSettings they are given. Changes reach
 * the disk by comparison: the caller keeps a copy from before the edit, and
 * save_changed_ai_settings writes only if the two differ.
 */
#include "app/chat/chat_settings_rows.h"

#include "app/app.h"
#include "app/chat/chat_intents.h"
#include "app/chat/chat_state.h"
#include "app/intent.h"
#include "account/api_key_store.h"
#include "app/platform/platform.h"
#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {

using assistant::Provider;

// Default settings (Anthropic, cloud on) give cloud and effort; "openai" gives key and server.
AiSettingsRows ai_settings_rows(const AiSettings& settings) {
  const Provider p = chosen_provider(settings);
  return {p == Provider::Anthropic, p != Provider::Anthropic || !settings.cloud, p == Provider::OpenAI,
          p == Provider::Anthropic};
}

std::string model_field_text(const AiSettings& settings) {
  const ProviderInfo& info = provider_info(chosen_provider(settings));
  if (auto it = settings.models.find(std::string(info.name)); it != settings.models.end()) return it->second;
  return std::string(info.default_model);
}

// An entry equal to the built-in model is dropped, so the provider follows `default_model` if that
// changes. Other text is stored untrimmed.
void set_model_text(AiSettings& settings, std::string_view text) {
  const ProviderInfo& info = provider_info(chosen_provider(settings));
  if (!trim_white_space(text).empty() && text != info.default_model)
    settings.models[std::string(info.name)] = std::string(text);
  else
    settings.models.erase(std::string(info.name));
}

// The reference points into `settings.keys`. An entry added here makes the settings unequal to a
// copy taken before.
std::string& key_field_text(AiSettings& settings) {
  return settings.keys[std::string(provider_info(chosen_provider(settings)).name)];
}

std::optional<std::string_view> key_field_note(const AiSettings& settings) {
  const std::string_view name = provider_info(chosen_provider(settings)).name;
  const auto key = settings.keys.find(std::string(name));
  if (key == settings.keys.end() || trim_white_space(key->second).empty()) return std::nullopt;
  // The stores were chosen when the settings were read, so asking costs no look for a service.
  if (api_key_store(name)->persistent()) return std::nullopt;
  return msg("the API key is not remembered on this computer");
}

std::string_view key_toggle_label(bool key_shown) { return key_shown ? "🙈" : "👁"; }

ModelListButton model_list_button(const ChatState& chat, const Login& login) {
  if (chat.model_list_job) return {msg("Loading…"), false};
  // A login token or an environment key enables the button as well as a typed key.
  return {msg("Load the model list"), !resolve_ai_settings(chat.settings, login).key.empty()};
}

// A failed save leaves the new settings in force for this run.
void save_changed_ai_settings(App& app, const AiSettings& before) {
  if (app.chat->settings == before) return;
  if (auto saved = save_ai_settings(app.platform->config_folder(), app.chat->settings); !saved)
    app.status_text = saved.error();
}

void apply_ai_settings_edit(App& app, const intent::EditAiSettings& edit) {
  // Copied before the edit is taken over, or the save would see no difference.
  const AiSettings before = app.chat->settings;
  app.chat->settings = edit.settings;
  // The loaded list belonged to the provider chosen before.
  if (edit.provider_chosen) app.chat->loaded_models.clear();
  if (edit.toggle_key_shown) app.chat->key_shown = !app.chat->key_shown;
  save_changed_ai_settings(app, before);
  if (edit.load_models && !app.chat->model_list_job) start_model_list(app);
  if (edit.open_key_page) {
    if (auto opened = app.platform->open_link(provider_info(chosen_provider(app.chat->settings)).key_page); !opened)
      app.status_text = opened.error();
  }
}

}  // namespace velk
