#pragma once
// The Anthropic messages client: the request of one step (earlier answers of this provider are
// replayed exactly as received), the reading of its answer, and the account's model list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/conversation.h"
#include "assistant/transport.h"

namespace velk::assistant {

inline constexpr std::string_view anthropic_public_base = "https://api.anthropic.com/v1";

ProviderRequest anthropic_build_request(const ProviderConfig& config, std::string_view system,
                                        const std::vector<ToolDef>& tools, const std::vector<Message>& conversation);
Headers anthropic_headers(const ProviderConfig& config);
json::Value anthropic_message(const Message& message);
std::optional<json::Value> anthropic_block(const Part& part);
Result<ModelReply> anthropic_read_reply(const json::Value& answer);
Result<std::vector<std::string>> anthropic_list_models(const ProviderConfig& config, Transport& transport);

}  // namespace velk::assistant
