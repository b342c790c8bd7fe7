#pragma once
// The assistant's settings: the provider, the model per provider, the API keys, the OpenAI-
// compatible server, the effort and VELK cloud. `ai.json` in the configuration folder holds all but
// the keys, which live in the secret store; what a request is made with is resolved afresh from
// them each time.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "account/stored_login.h"
#include "assistant/conversation.h"
#include "core/json/json.h"
#include "core/util/result.h"

namespace velk {

struct AiSettings {
  std::string provider;                       // "anthropic", "openai", "gemini"; anything else counts as "anthropic"
  std::map<std::string, std::string> models;  // provider name → model id
  std::map<std::string, std::string> keys;    // provider name → API key (never written to the file)
  std::string base_url;                       // the OpenAI-compatible server; blank: OpenAI's own
  std::string effort;                         // "", "low", "medium", "high"; Anthropic only
  bool cloud = true;                          // Anthropic through the product's server under the login
  bool operator==(const AiSettings&) const = default;
};

// What one request is made with.
using AgentSettings = assistant::ProviderConfig;

struct ProviderInfo {
  assistant::Provider provider;
  std::string_view name;           // stored
  std::string_view shown;          // never translated
  std::string_view default_model;
  std::string_view key_variable;   // the environment variable of a key
  std::string_view key_page;       // where a key is made
};

// In the order of `Provider`, which is the order of the settings' provider list.
extern const std::array<ProviderInfo, 3> provider_table;
const ProviderInfo& provider_info(assistant::Provider provider);
// The provider that `settings.provider` names; Anthropic for any other text.
assistant::Provider chosen_provider(const AiSettings& settings);

inline constexpr std::string_view openai_default_endpoint = "https://api.openai.com/v1";

// `ai.json`'s text: an object (or an array of the six values, a short one taking the defaults);
// missing keys take their defaults, other keys are skipped, a key twice or a wrong type is an error.
Result<AiSettings> parse_ai_settings(std::string_view text);
// Pretty, two blanks of indentation, `keys` always empty.
std::string ai_settings_file_text(const AiSettings& settings);

// The provider's `models` entry unless blank, else its built-in model.
std::string model_for_provider(const std::map<std::string, std::string>& models, assistant::Provider provider);

// With Anthropic and `cloud`, the login's token and server ("{server}/v1"); otherwise the stored
// key, else the provider's environment variable.
AgentSettings resolve_ai_settings(const AiSettings& settings, const Login& login);

// "Claude (Anthropic) · claude-haiku-5-5": the provider's shown name and the resolved model.
std::string ai_settings_summary(const AiSettings& settings, const Login& login);

// `ai.json` of the folder with the keys of the secret store; the defaults when the folder, the
// file or its text fails. Keys still in the clear in an older file are moved into a store that
// outlives the run and the file is rewritten without them; where no such store takes them the
// file keeps them and is narrowed to 0600. The store's key wins over the file's. A stored Gemini
// model "gemini-2.5-pro" is dropped. A key held (the file's, the store's, the environment's)
// turns core dumps off for the rest of the run.
AiSettings load_ai_settings(const std::optional<std::filesystem::path>& config_folder);

// Whether `ai.json` in the folder holds API keys in the clear (no lasting secret store took them).
bool ai_settings_file_holds_keys(const std::filesystem::path& config_folder);

// Keys into the secret store (a blank one removes the entry), the rest into `ai.json` (0600).
// Errors: "no settings folder", the system's text, "{path}: {text}", the secret store's.
Status save_ai_settings(const std::optional<std::filesystem::path>& config_folder, const AiSettings& settings);

}  // namespace velk

VELK_JSON_EXTERN_RECORD(velk::AiSettings);
