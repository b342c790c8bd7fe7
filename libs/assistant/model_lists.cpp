/*
 * Calls the lister of the configured provider, then filters, sorts and thins out the ids it
 * returns; a failed call is handed back before any of that.
 */
#include "assistant/model_lists.h"

#include <algorithm>

#include "assistant/anthropic.h"
#include "assistant/gemini.h"
#include "assistant/openai.h"

namespace velk::assistant {

bool keep_model_id(std::string_view id) {
  // Matches anywhere in the id and by exact case: "x-audio-1" is dropped for "audio".
  return std::none_of(excluded_model_words.begin(), excluded_model_words.end(),
                      [&](std::string_view word) { return id.find(word) != std::string_view::npos; });
}

Result<std::vector<std::string>> list_models(const ProviderConfig& config, Transport& transport) {
  using Lister = Result<std::vector<std::string>> (*)(const ProviderConfig&, Transport&);
  // In the order of the provider enumeration.
  constexpr Lister listers[] = {anthropic_list_models, openai_list_models, gemini_list_models};
  std::vector<std::string> ids = VELK_TRY(listers[static_cast<std::size_t>(config.provider)](config, transport));
  std::erase_if(ids, [](const std::string& id) { return !keep_model_id(id); });
  std::sort(ids.begin(), ids.end());
  // std::unique removes only neighbouring repeats, so the sort has to come first.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace velk::assistant
