#pragma once
// The OpenAI chat-completions client, for OpenAI itself or any compatible server: the request of
// one step, the reading of its answer, and the account's model list.
#include <string>
#include <string_view>
#include <vector>

#include "assistant/conversation.h"
#include "assistant/transport.h"

namespace velk::assistant {

// The public endpoint, used when no base address is configured.
inline constexpr std::string_view openai_public_base = "https://api.openai.com/v1";

ProviderRequest openai_build_request(const ProviderConfig& config, std::string_view system,
                                     const std::vector<ToolDef>& tools, const std::vector<Message>& conversation);
Headers openai_auth_headers(const ProviderConfig& config);
Result<ModelReply> openai_read_reply(const json::Value& answer);
Result<std::vector<std::string>> openai_list_models(const ProviderConfig& config, Transport& transport);

}  // namespace velk::assistant
