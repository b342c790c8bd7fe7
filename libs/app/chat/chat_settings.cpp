/*
 * Carries the assistant settings between `ai.json` and the per-provider secret stores, and turns
 * them into what a request is made with. Loading parses the file, moves clear keys out of it and
 * lays the stores' keys over the parsed ones; saving splits the value again, keys first, then the
 * file. Resolution reads the settings and the login without changing them. A provider's `name` in
 * provider_table ties the parts together: it is the map key in `models` and `keys` and the name
 * its store is asked for by.
 */
#include "app/chat/chat_settings.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "account/api_key_store.h"
#include "account/secret_memory.h"
#include "assistant/agent.h"
#include "core/i18n/message.h"
#include "core/util/atomic_write.h"
#include "core/util/private_files.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

// The order counts for the array form too: in ["", {"gemini": "b"}] the second value is `models`.
// Moving a field changes what such a text means.
VELK_JSON_RECORD(velk::AiSettings, "AiSettings",
    field<&AiSettings::provider>("provider", Req::No),
    field<&AiSettings::models>("models", Req::No),
    field<&AiSettings::keys>("keys", Req::No),
    field<&AiSettings::base_url>("base_url", Req::No),
    field<&AiSettings::effort>("effort", Req::No),
    field<&AiSettings::cloud>("cloud", Req::No));

namespace velk {

namespace {

using assistant::Provider;
namespace fs = std::filesystem;

constexpr const char* settings_file_name = "ai.json";

bool blank(std::string_view text) { return trim_white_space(text).empty(); }

// Unset, empty and not valid UTF-8 all give empty text, which callers take as no key.
std::string environment_key(std::string_view variable) {
  const char* value = std::getenv(std::string(variable).c_str());
  if (value == nullptr || !is_valid_utf8(value)) return {};
  return value;
}

std::optional<std::string> non_empty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// The settings file is the user's alone, an older, wider one narrowed.
Status write_settings_file(const fs::path& path, const AiSettings& settings) {
  if (auto written = write_atomically(path, ai_settings_file_text(settings), FileAccess::owner_only); !written)
    return fail(fmt::format("{}: {}", path.string(), written.error()));
  return {};
}

// Empty entries don't count: key_field_text adds one merely by being asked for a provider's key.
bool holds_keys(const AiSettings& settings) {
  return std::ranges::any_of(settings.keys, [](const auto& entry) { return !entry.second.empty(); });
}

// Every clear key of an older file goes into a store that outlives the run.
bool keys_stored(const AiSettings& file) {
  // Stops at the first key that can't be kept. Keys stored before it stay in their stores, so a
  // later load finds them there and carries on.
  for (const auto& [name, key] : file.keys) {
    if (key.empty()) continue;
    auto store = api_key_store(name);
    if (!store->persistent()) return false;
    auto kept = store->read();
    if (!kept) return false;
    // A key already in the store stays: "sk-older" in the file doesn't replace a stored "sk-old".
    if (!*kept && !store->write(key)) return false;
  }
  return true;
}

// Once every clear key of an older file is in a lasting store, the file is written again without
// them. Else the file keeps them (the keys are the user's), readable by the user alone; the window
// says so (ai_settings_file_holds_keys).
void move_clear_keys(const fs::path& path, const AiSettings& file) {
  if (!holds_keys(file)) return;
  // The file is rewritten only after keys_stored has succeeded for every key, so a failure halfway
  // loses none. If either step fails, the old text stays and just its permissions change.
  if (!keys_stored(file) || !write_settings_file(path, file)) (void)make_owner_only(path);
}

// A missing file and a malformed one look the same to the caller: nullopt.
std::optional<AiSettings> read_settings_file(const fs::path& path) {
  if (auto text = read_file(path.string())) {
    if (auto read = parse_ai_settings(*text)) return std::move(*read);
  }
  return std::nullopt;
}

}  // namespace

// provider_info uses the enum's value as the index, so a row out of place would hand one provider
// another's model and key variable.
const std::array<ProviderInfo, 3> provider_table = {{
    {Provider::Anthropic, "anthropic", "Claude (Anthropic)", "claude-haiku-5-5", "ANTHROPIC_API_KEY",
     "https://console.anthropic.com/settings/keys"},
    {Provider::OpenAI, "openai", "OpenAI", "gpt-5", "OPENAI_API_KEY", "https://platform.openai.com/api-keys"},
    {Provider::Gemini, "gemini", "Gemini (Google)", "gemini-pro-latest", "GEMINI_API_KEY",
     "https://aistudio.google.com/apikey"},
}};

const ProviderInfo& provider_info(Provider provider) { return provider_table[static_cast<std::size_t>(provider)]; }

Provider chosen_provider(const AiSettings& settings) {
  return assistant::parse_provider(settings.provider).value_or(Provider::Anthropic);
}

Result<AiSettings> parse_ai_settings(std::string_view text) { return json::from_text<AiSettings>(text); }

std::string ai_settings_file_text(const AiSettings& settings) {
  // The keys are cleared in a copy, because the caller goes on using its own.
  AiSettings stored = settings;
  stored.keys.clear();
  return json::pretty_text(stored);
}

std::string model_for_provider(const std::map<std::string, std::string>& models, Provider provider) {
  const ProviderInfo& info = provider_info(provider);
  // An entry that isn't blank is returned as stored, surrounding blanks included.
  if (auto it = models.find(std::string(info.name)); it != models.end() && !blank(it->second)) return it->second;
  return std::string(info.default_model);
}

AgentSettings resolve_ai_settings(const AiSettings& settings, const Login& login) {
  const Provider provider = chosen_provider(settings);
  AgentSettings out;
  out.provider = provider;
  out.model = model_for_provider(settings.models, provider);
  // Through the cloud, the user's own key and `base_url` are ignored, and without a login the key
  // stays empty: the environment is not asked.
  if (provider == Provider::Anthropic && settings.cloud) {
    std::string server(trim_white_space(login.server));
    while (server.ends_with('/')) server.pop_back();
    out.key = login.token;
    out.base_url = server + "/v1";
    out.effort = non_empty(settings.effort);
    return out;
  }
  const ProviderInfo& info = provider_info(provider);
  if (auto it = settings.keys.find(std::string(info.name)); it != settings.keys.end() && !blank(it->second))
    out.key = std::string(trim_white_space(it->second));
  else
    out.key = environment_key(info.key_variable);
  if (provider == Provider::OpenAI) out.base_url = non_empty(std::string(trim_white_space(settings.base_url)));
  if (provider == Provider::Anthropic) out.effort = non_empty(settings.effort);
  return out;
}

std::string ai_settings_summary(const AiSettings& settings, const Login& login) {
  const AgentSettings resolved = resolve_ai_settings(settings, login);
  return fmt::format("{} · {}", provider_info(resolved.provider).shown, resolved.model);
}

AiSettings load_ai_settings(const std::optional<fs::path>& config_folder) {
  AiSettings settings;
  if (config_folder) {
    const fs::path path = *config_folder / settings_file_name;
    if (auto read = read_settings_file(path)) {
      settings = std::move(*read);
      // `settings` keeps the clear keys even when the file has just lost them, so they work in
      // this run.
      move_clear_keys(path, settings);
    }
  }
  for (const ProviderInfo& info : provider_table) {
    // A store that fails or has no key leaves the file's key in place.
    auto kept = api_key_store(info.name)->read();
    if (kept && *kept) settings.keys[std::string(info.name)] = **kept;
  }
  const bool key_in_environment = std::ranges::any_of(
      provider_table, [](const ProviderInfo& info) { return !environment_key(info.key_variable).empty(); });
  if (holds_keys(settings) || key_in_environment) keep_secrets_out_of_core_dumps();
  // An earlier default that the provider retired: Gemini falls back to its built-in model.
  if (auto it = settings.models.find("gemini"); it != settings.models.end() && it->second == "gemini-2.5-pro")
    settings.models.erase(it);
  return settings;
}

Status save_ai_settings(const std::optional<fs::path>& config_folder, const AiSettings& settings) {
  if (!config_folder) return fail(std::string(msg("no settings folder")));
  std::error_code ec;
  fs::create_directories(*config_folder, ec);
  if (ec) return fail(ec.message());
  if (holds_keys(settings)) keep_secrets_out_of_core_dumps();
  std::optional<std::string> keeping;
  // A provider without an entry is not touched; its stored key goes only when an entry is present
  // and blank. A key equal to the stored one is not written again.
  for (const auto& [name, key] : settings.keys) {
    auto store = api_key_store(name);
    Status done;
    if (blank(key)) {
      done = store->remove();
    } else if (auto kept = store->read(); !kept || *kept != key) {
      done = store->write(key);
    }
    // The first failure is remembered and the loop goes on, so one locked store doesn't hold back
    // the other keys or the file. A failed file write below is reported ahead of it.
    if (!done && !keeping) keeping = fmt::format(msg("the API key could not be kept in the secret store: {}"), done.error());
  }
  auto written = write_settings_file(*config_folder / settings_file_name, settings);
  if (!written) return written;
  if (keeping) return fail(*keeping);
  return {};
}

bool ai_settings_file_holds_keys(const fs::path& config_folder) {
  const std::optional<AiSettings> file = read_settings_file(config_folder / settings_file_name);
  return file && holds_keys(*file);
}

}  // namespace velk
