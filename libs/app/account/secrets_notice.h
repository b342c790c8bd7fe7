#pragma once
// The window's word on secrets kept in the clear: an older `cloud.json` or `ai.json` still holds
// the login's token or API keys because no lasting secret store took them (no desktop keyring
// runs). The files stay, so that the user keeps the login and the keys, readable by the user alone.
#include <filesystem>
#include <optional>
#include <string>

namespace velk {

// The English message naming those files, none when no file holds a secret. The assistant's
// settings file is looked into by the chat's own reader (none: the App runs without a chat).
std::optional<std::string> secrets_in_the_clear_notice(const std::filesystem::path& config_folder,
                                                       bool (*ai_settings_hold_keys)(const std::filesystem::path&));

}  // namespace velk
