#pragma once
// The Gemini generateContent client: the request of one step (earlier answers of this provider are
// replayed as stored), the reading of its answer, the model listing, and the reduction of tool
// schemas to the subset Gemini accepts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/conversation.h"
#include "assistant/transport.h"

namespace velk::assistant {

inline constexpr std::string_view gemini_public_base = "https://generativelanguage.googleapis.com/v1beta";

struct GeminiSchema {
  json::Value schema;
  // Top-level properties declared as strings because Gemini takes no free-form objects.
  std::vector<std::string> text_encoded;
};
GeminiSchema gemini_schema(const json::Value& schema, bool top_level);
json::Array gemini_tool_declarations(const std::vector<ToolDef>& tools);

ProviderRequest gemini_build_request(const ProviderConfig& config, std::string_view system,
                                     const std::vector<ToolDef>& tools, const std::vector<Message>& conversation);
Headers gemini_headers(const ProviderConfig& config);
Result<ModelReply> gemini_read_reply(const std::vector<ToolDef>& tools, const json::Value& answer);
std::optional<std::string> gemini_model_id(const json::Value& entry);
Result<std::vector<std::string>> gemini_list_models(const ProviderConfig& config, Transport& transport);

}  // namespace velk::assistant
