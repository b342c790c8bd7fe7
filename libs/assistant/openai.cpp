/*
 * Translates between the assistant's own messages and the chat-completions JSON, in both
 * directions. A request is rebuilt from the message parts at each step, with the system text
 * first. An answer is read from its first choice into parts, token counts and flags, and the
 * untouched message is kept beside them. Nothing is remembered between calls, so the caller has to
 * pass the whole conversation each time.
 */
#include "assistant/openai.h"

#include <fmt/format.h>

#include "assistant/provider_base.h"
#include "assistant/tool_lists.h"
#include "core/json/json.h"

namespace velk::assistant {
namespace {

std::string base_address(const ProviderConfig& config) { return base_address_of(config, openai_public_base); }

json::Value text_content(const std::string& text) {
  json::Object o;
  o.insert("type", "text");
  o.insert("text", text);
  return o;
}

json::Value picture_content(const Part::Image& image) {
  json::Object url;
  url.insert("url", fmt::format("data:{};base64,{}", image.mime, image.data));
  json::Object o;
  o.insert("type", "image_url");
  o.insert("image_url", std::move(url));
  return o;
}

json::Value role_message(std::string_view role, json::Value content) {
  json::Object o;
  o.insert("role", role);
  o.insert("content", std::move(content));
  return o;
}

// Calls and texts are gathered separately, so their relative order within the message is not kept.
// Without any text the content is null, and tool_calls is left out when there are no calls.
json::Value assistant_message(const Message& m) {
  json::Array calls;
  for (const Part& p : m.parts) {
    const auto* call = p.as<Part::Call>();
    if (!call) continue;
    json::Object function;
    function.insert("name", call->name);
    // The format wants the arguments as a string holding JSON, not as a nested object;
    // call_arguments undoes this on the way back.
    function.insert("arguments", json::compact_text(call->args));
    json::Object c;
    c.insert("id", call->id);
    c.insert("type", "function");
    c.insert("function", std::move(function));
    calls.emplace_back(std::move(c));
  }
  const std::string text = joined_texts(m.parts);
  json::Object o;
  o.insert("role", "assistant");
  o.insert("content", text.empty() ? json::Value() : json::Value(text));
  if (!calls.empty()) o.insert("tool_calls", std::move(calls));
  return o;
}

// One message can become several. Tool results go to the output at once, while texts and pictures
// are held back, because the tool messages must directly follow the assistant message that made
// the calls. The parts text, result with a picture, result thus give: tool, tool, user message
// with the picture, user message with the text. A message without such parts adds nothing.
void append_user_message(const Message& m, json::Array& out) {
  json::Array content;
  json::Array pictures;
  for (const Part& p : m.parts) {
    if (const auto* t = p.as<Part::Text>()) {
      content.push_back(text_content(t->text));
    } else if (const auto* image = p.as<Part::Image>()) {
      content.push_back(picture_content(*image));
    } else if (const auto* r = p.as<Part::Result>()) {
      const std::string text = joined_texts(r->content);
      json::Object tool;
      tool.insert("role", "tool");
      tool.insert("tool_call_id", r->id);
      // The conditional nests to the right: a failed result gets the prefix even when its text is
      // empty, and a successful one without text, such as a lone picture, says "ok".
      tool.insert("content", r->error ? "Error: " + text : text.empty() ? std::string("ok") : text);
      out.emplace_back(std::move(tool));
      for (const Part& q : r->content)
        if (const auto* image = q.as<Part::Image>()) pictures.push_back(picture_content(*image));
    }
  }
  // The tool messages built above carry text only, so the pictures of all results travel in one
  // extra user message, led by a line that says where they come from.
  if (!pictures.empty()) {
    pictures.insert(pictures.begin(), text_content("Pictures returned by the tools above:"));
    out.push_back(role_message("user", std::move(pictures)));
  }
  if (!content.empty()) out.push_back(role_message("user", std::move(content)));
}

// Missing or non-string arguments become an empty object. Text that does not parse, such as a lone
// "{", is kept as a JSON string, so what the model wrote is not lost.
json::Value call_arguments(const json::Value* function) {
  const std::string* text = string_at(function ? function->find("arguments") : nullptr);
  if (!text) return json::Object();
  auto value = json::parse(*text);
  return value ? std::move(*value) : json::Value(*text);
}

}  // namespace

Headers openai_auth_headers(const ProviderConfig& config) {
  return {{"authorization", "Bearer " + config.key}};
}

ProviderRequest openai_build_request(const ProviderConfig& config, std::string_view system,
                                     const std::vector<ToolDef>& tools, const std::vector<Message>& conversation) {
  json::Array messages;
  // Sent even when the system text is empty, so the conversation always starts at the second
  // message.
  messages.push_back(role_message("system", system));
  for (const Message& m : conversation) {
    if (m.role == Role::Assistant) messages.push_back(assistant_message(m));
    else append_user_message(m, messages);
  }
  json::Object body;
  body.insert("model", config.model);
  body.insert("messages", std::move(messages));
  body.insert("tools", openai_tool_list(tools));
  return ProviderRequest{base_address(config) + "/chat/completions", openai_auth_headers(config), std::move(body)};
}

Result<ModelReply> openai_read_reply(const json::Value& answer) {
  const json::Value* choices = answer.find("choices");
  const json::Value* choice =
      choices && choices->is_array() && !choices->as_array().empty() ? &choices->as_array().front() : nullptr;
  const json::Value* message = choice ? choice->find("message") : nullptr;
  // Only an absent message is an error; one that is present but null passes and gives a reply
  // without parts.
  if (!message)
    return fail(unexpected_reply_text(answer));

  ModelReply reply;
  if (const std::string* content = string_at(message->find("content"))) reply.parts.push_back(Part::Text{*content});
  if (const json::Value* calls = message->find("tool_calls"); calls && calls->is_array()) {
    for (const json::Value& c : calls->as_array()) {
      const json::Value* function = c.find("function");
      const std::string* id = string_at(c.find("id"));
      const std::string* name = string_at(function ? function->find("name") : nullptr);
      // A missing id or name becomes an empty string instead of dropping the call, so each entry
      // of tool_calls yields one part.
      reply.parts.push_back(Part::Call{id ? *id : "", name ? *name : "", call_arguments(function)});
    }
  }
  const std::string* finish = string_at(choice->find("finish_reason"));
  // The model's own refusal text wins over the general filter reason. An empty refusal string
  // still counts as a refusal, since only its presence is checked.
  if (const std::string* refusal = string_at(message->find("refusal"))) reply.refusal = *refusal;
  else if (finish && *finish == "content_filter") reply.refusal = "content filter";
  reply.cut_off = finish && *finish == "length";
  // Without a usage object the counts keep their defaults.
  if (const json::Value* usage = answer.find("usage")) {
    reply.usage.input = count_at(usage->find("prompt_tokens"));
    reply.usage.output = count_at(usage->find("completion_tokens"));
    const json::Value* details = usage->find("prompt_tokens_details");
    reply.usage.cached = count_at(details ? details->find("cached_tokens") : nullptr);
  }
  reply.raw = *message;
  return reply;
}

Result<std::vector<std::string>> openai_list_models(const ProviderConfig& config, Transport& transport) {
  const json::Value answer = VELK_TRY(transport.get_json(base_address(config) + "/models", openai_auth_headers(config)));
  std::vector<std::string> ids;
  // Entries without a string id are skipped, and an answer without a data array gives an empty
  // list, not an error.
  if (const json::Value* data = answer.find("data"); data && data->is_array())
    for (const json::Value& item : data->as_array())
      if (const std::string* id = string_at(item.find("id"))) ids.push_back(*id);
  return ids;
}

}  // namespace velk::assistant
