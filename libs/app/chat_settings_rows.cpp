#include "app/chat_settings_rows.h"

#include "app/app.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/utf8.h"

namespace velk {

using assistant::Provider;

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

void set_model_text(AiSettings& settings, std::string_view text) {
  const ProviderInfo& info = provider_info(chosen_provider(settings));
  if (!trim_white_space(text).empty() && text != info.default_model)
    settings.models[std::string(info.name)] = std::string(text);
  else
    settings.models.erase(std::string(info.name));
}

void choose_provider(ChatState& chat, Provider provider) {
  chat.settings.provider = std::string(provider_info(provider).name);
  chat.loaded_models.clear();
}

std::string& key_field_text(AiSettings& settings) {
  return settings.keys[std::string(provider_info(chosen_provider(settings)).name)];
}

std::string_view key_toggle_label(bool key_shown) { return key_shown ? "🙈" : "👁"; }

std::string effort_label(std::string_view effort) {
  return effort.empty() ? std::string(msg("model's default")) : std::string(effort);
}

ModelListButton model_list_button(const ChatState& chat, const Login& login) {
  if (chat.model_list_job) return {msg("Loading…"), false};
  return {msg("Load the model list"), !resolve_ai_settings(chat.settings, login).key.empty()};
}

void save_changed_ai_settings(App& app, const AiSettings& before) {
  if (app.chat.settings == before) return;
  if (auto saved = save_ai_settings(app.platform->config_folder(), app.chat.settings); !saved)
    app.status_text = translate(saved.error());
}

}  // namespace velk
