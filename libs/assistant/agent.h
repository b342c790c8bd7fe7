#pragma once
// One assistant turn: ask the configured provider, report what it says, run the tools it calls,
// append everything to the conversation, and ask again until it answers without tool calls.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "assistant/conversation.h"
#include "assistant/transport.h"

namespace velk::assistant {

inline constexpr unsigned max_agent_steps = 60;

struct AgentContext {
  ProviderConfig config;
  std::string system;
  std::vector<ToolDef> tools;
  std::shared_ptr<Transport> transport;
  StopFlag stop;  // set by the user interface on Stop; only read here
};

struct AgentEvent {
  struct Text {
    std::string text;
  };
  struct ToolCall {
    std::string name;
    json::Value args;
  };
  struct ToolResult {
    std::string name;
    bool error = false;
    std::string text;
  };
  struct Usage {
    assistant::Usage usage;
  };
  std::variant<Text, ToolCall, ToolResult, Usage> value;
};

// Runs one tool: its result parts, or an error text that is reported to the model.
using ToolRunner = std::function<Result<std::vector<Part>>(const std::string& name, const json::Value& args)>;
using EventSink = std::function<void(AgentEvent)>;

// Blocks until the turn ends. The conversation keeps everything appended, also on an error.
Status agent_run(const AgentContext& context, std::vector<Message>& conversation, const ToolRunner& run_tool,
                 const EventSink& sink);

// "anthropic", "openai", "gemini", compared exactly.
std::optional<Provider> parse_provider(std::string_view name);

}  // namespace velk::assistant
