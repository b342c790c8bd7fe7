#pragma once
// The models a provider offers to the user's key, for the assistant settings: chat models only,
// sorted, without duplicates.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/conversation.h"
#include "assistant/transport.h"

namespace velk::assistant {

// Words of model ids that are not chat models (speech, pictures, video, search, embeddings, …).
inline constexpr std::array<std::string_view, 19> excluded_model_words = {
    "tts",         "image",       "lyria",    "robotics", "transcribe", "computer-use", "deep-research",
    "antigravity", "embedding",   "banana",   "whisper",  "dall-e",     "audio",        "realtime",
    "moderation",  "search",      "sora",     "veo",      "imagen"};

bool keep_model_id(std::string_view id);
Result<std::vector<std::string>> list_models(const ProviderConfig& config, Transport& transport);

}  // namespace velk::assistant
