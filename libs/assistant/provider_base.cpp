/*
 * Settles the address a provider client talks to, and words the error for an answer it cannot
 * read.
 */
#include "assistant/provider_base.h"

#include <fmt/format.h>

#include "assistant/texts.h"
#include "core/i18n/message.h"
#include "core/json/json.h"
#include "core/util/utf8.h"

namespace velk::assistant {

std::string base_address_of(const ProviderConfig& config, std::string_view public_base) {
  std::string base(config.base_url ? trim_white_space(*config.base_url) : std::string_view());
  // The check follows the trimming, so a base of spaces alone also falls back to the public
  // endpoint.
  if (base.empty()) base = public_base;
  while (base.ends_with('/')) base.pop_back();
  return base;
}

std::string unexpected_reply_text(const json::Value& answer) {
  // Cut by characters, not bytes, to keep UTF-8 whole.
  return fmt::format(msg("unexpected reply: {}"), first_chars(json::compact_text(answer), quoted_reply_chars));
}

}  // namespace velk::assistant
