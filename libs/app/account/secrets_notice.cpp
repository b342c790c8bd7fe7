/*
 * Collects the paths of the settings files that hold a secret and joins them into one English
 * notice.
 */
#include "app/account/secrets_notice.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

#include "account/stored_login.h"
#include "core/i18n/message.h"

namespace velk {

std::optional<std::string> secrets_in_the_clear_notice(const std::filesystem::path& config_folder,
                                                       bool (*ai_settings_hold_keys)(const std::filesystem::path&)) {
  std::vector<std::string> files;
  if (login_file_holds_token(config_folder)) files.push_back((config_folder / "cloud.json").string());
  // The pointer is tested first because calling a null one is undefined; without a reader, ai.json
  // is never named.
  if (ai_settings_hold_keys && ai_settings_hold_keys(config_folder)) files.push_back((config_folder / "ai.json").string());
  // Returning here keeps the message from being built with an empty list.
  if (files.empty()) return std::nullopt;
  return fmt::format(msg("No secret store took your login or API keys, so they stay in the clear in {}; only you can "
                         "read them"),
                     fmt::join(files, ", "));
}

}  // namespace velk
