#pragma once
// The tool list in the shapes of the Anthropic messages and OpenAI chat-completions interfaces;
// name, description and schema are copied unchanged, in list order.
#include <vector>

#include "assistant/conversation.h"
#include "core/json/value.h"

namespace velk::assistant {

json::Array anthropic_tool_list(const std::vector<ToolDef>& tools);
json::Array openai_tool_list(const std::vector<ToolDef>& tools);

}  // namespace velk::assistant
