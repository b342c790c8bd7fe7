/*
 * Runs the assistant's turn as a loop over one conversation: build a request from the whole
 * history, post it, read the answer, append it, run its tool calls and append their results. The
 * provider's differences sit behind a table of build and read functions, so the loop itself knows
 * none of them. The stop flag is looked at before each request and each tool call, so a request or
 * tool already running is not interrupted by this code.
 */
#include "assistant/agent.h"

#include <fmt/format.h>

#include "assistant/anthropic.h"
#include "assistant/gemini.h"
#include "assistant/openai.h"
#include "assistant/texts.h"
#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk::assistant {
namespace {

using BuildRequest = ProviderRequest (*)(const ProviderConfig&, std::string_view, const std::vector<ToolDef>&,
                                         const std::vector<Message>&);
using ReadReply = Result<ModelReply> (*)(const json::Value&, const std::vector<ToolDef>&);

// One provider's functions under common signatures; the read_ wrappers below exist because the
// readers differ in whether they take the tools and in which order.
struct ProviderClient {
  Provider provider;
  std::string_view name;
  BuildRequest build;
  ReadReply read;
};

Result<ModelReply> read_anthropic(const json::Value& answer, const std::vector<ToolDef>&) {
  return anthropic_read_reply(answer);
}

Result<ModelReply> read_openai(const json::Value& answer, const std::vector<ToolDef>&) {
  return openai_read_reply(answer);
}

Result<ModelReply> read_gemini(const json::Value& answer, const std::vector<ToolDef>& tools) {
  return gemini_read_reply(tools, answer);
}

// In the order of the enumeration.
constexpr ProviderClient provider_clients[] = {
    {Provider::Anthropic, "anthropic", anthropic_build_request, read_anthropic},
    {Provider::OpenAI, "openai", openai_build_request, read_openai},
    {Provider::Gemini, "gemini", gemini_build_request, read_gemini},
};

// Indexes the table by the enumerator's value with no search, so a new provider needs its row at
// the matching place.
const ProviderClient& client_of(Provider p) { return provider_clients[static_cast<std::size_t>(p)]; }

// A null flag means the turn cannot be stopped.
bool stopped(const AgentContext& context) { return context.stop && context.stop->load(); }

// Gives a result for the call in every case: after a stop the tool is not run and no ToolCall
// event is sent, but an error result still goes into the conversation, so the call does not stay
// unanswered.
Part::Result run_call(const AgentContext& context, const Part::Call& call, const ToolRunner& run_tool,
                      const EventSink& sink) {
  Part::Result result{call.id, call.name, {}, false};
  if (stopped(context)) {
    result.content.push_back(Part::Text{stopped_by_user_text()});
    result.error = true;
  } else {
    sink(AgentEvent{AgentEvent::ToolCall{call.name, call.args}});
    auto parts = run_tool(call.name, call.args);
    if (parts) {
      result.content = std::move(*parts);
    } else {
      result.content.push_back(Part::Text{std::move(parts).error()});
      result.error = true;
    }
  }
  sink(AgentEvent{AgentEvent::ToolResult{call.name, result.error, joined_texts(result.content)}});
  return result;
}

}  // namespace

std::optional<Provider> parse_provider(std::string_view name) {
  for (const ProviderClient& c : provider_clients)
    if (c.name == name) return c.provider;
  return std::nullopt;
}

Status agent_run(const AgentContext& context, std::vector<Message>& conversation, const ToolRunner& run_tool,
                 const EventSink& sink) {
  const ProviderClient& client = client_of(context.config.provider);
  for (unsigned step = 0;;) {
    if (step >= max_agent_steps) return fail(fmt::format(msg("more than {} steps in one answer — stopped"), max_agent_steps));
    if (stopped(context)) return fail(stopped_by_user_text());
    const ProviderRequest request = client.build(context.config, context.system, context.tools, conversation);
    // A failure here or in the reader returns before anything of this step is appended; earlier
    // steps stay in the conversation.
    const json::Value answer = VELK_TRY(context.transport->post_json(request));
    ModelReply reply = VELK_TRY(client.read(answer, context.tools));
    sink(AgentEvent{AgentEvent::Usage{reply.usage}});
    ++step;

    // The calls are copied out because the parts are moved into the conversation before the tools
    // run.
    std::vector<Part::Call> calls;
    for (const Part& p : reply.parts) {
      if (const auto* t = p.as<Part::Text>(); t && !trim_white_space(t->text).empty())
        sink(AgentEvent{AgentEvent::Text{t->text}});
      if (const auto* c = p.as<Part::Call>()) calls.push_back(*c);
    }
    // Appended before the checks for refusal and cut-off, so the answer is kept even when the turn
    // ends with one of those errors.
    conversation.push_back(Message{Role::Assistant, std::move(reply.parts), RawMessage{context.config.provider, std::move(reply.raw)}});
    if (reply.refusal) return fail(fmt::format(msg("the model declined to answer: {}"), *reply.refusal));
    if (calls.empty()) {
      // Being cut off matters only without calls; an answer that has calls goes on to run them.
      if (reply.cut_off) return fail(std::string(msg("the answer was cut off by the length limit")));
      return {};
    }
    Message results{Role::User, {}, std::nullopt};
    for (const Part::Call& call : calls) results.parts.push_back(run_call(context, call, run_tool, sink));
    conversation.push_back(std::move(results));
  }
}

}  // namespace velk::assistant
