/*
 * Translates between the chat's records and Gemini's JSON in both directions. Requests turn
 * messages and tools into a body, and replies become parts plus the raw content that a later
 * request sends back. Two conventions tie the directions together: ids made up while reading are
 * recognised by their prefix and left out when sending, and properties declared as text in the
 * request are parsed back into JSON in the reply. The reader therefore needs the same tools the
 * request was built with.
 */
#include "assistant/gemini.h"

#include <fmt/format.h>

#include <array>

#include "assistant/provider_base.h"
#include "core/json/json.h"

namespace velk::assistant {
namespace {

// Written by gemini_read_reply and recognised by insert_id. Calls keep their ids in the chat's
// history, so after a change of this prefix, older made-up ids would be sent as if Gemini had
// given them.
constexpr std::string_view made_up_id_prefix = "gemini-call-";
// Schema keys copied unchanged. "items" and "properties" are missing here because gemini_schema
// converts them recursively; any other key is dropped.
constexpr std::array<std::string_view, 6> kept_schema_keys = {"type", "description", "enum", "required", "nullable", "format"};
constexpr std::array<std::string_view, 5> refusal_reasons = {"SAFETY", "RECITATION", "BLOCKLIST", "PROHIBITED_CONTENT", "SPII"};

// Strips the prefix as often as it occurs, seven characters each time: "models/models/x" becomes
// "x". The request address adds it back exactly once.
std::string_view without_models_prefix(std::string_view name) {
  while (name.starts_with("models/")) name.remove_prefix(7);
  return name;
}

// The model name as one path segment, so that no name can move the request (and its key) to
// another address.
std::string path_segment(std::string_view name) {
  std::string out;
  // Works byte by byte, so a UTF-8 character becomes several escapes; "a/b?c" gives "a%2Fb%3Fc".
  // The bytes must be unsigned, or those above 127 would be formatted as negative numbers.
  for (unsigned char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

// True for an object schema that names no properties: {"type":"object"} is free-form, and one with
// a single named property is not.
bool free_form_object(const json::Value& schema) {
  const std::string* type = string_at(schema.find("type"));
  if (!type || *type != "object") return false;
  const json::Value* properties = schema.find("properties");
  return !properties || !properties->is_object() || properties->as_object().empty();
}

// Takes the place of a missing content, so that the raw form of a reply can still be sent back as
// an entry of "contents".
json::Value empty_model_content() {
  json::Object o;
  o.insert("role", "model");
  o.insert("parts", json::Array());
  return o;
}

// Used for a call and for its result alike, so either both carry the id or neither does.
void insert_id(json::Object& o, const std::string& id) {
  if (!id.starts_with(made_up_id_prefix)) o.insert("id", id);
}

json::Value inline_data(const Part::Image& image) {
  json::Object data;
  data.insert("mimeType", image.mime);
  data.insert("data", image.data);
  json::Object o;
  o.insert("inlineData", std::move(data));
  return o;
}

json::Value content_of(const Message& m) {
  // The stored form holds more than the parts do, such as the thoughts the reader skips, so it is
  // sent back untouched. Answers from another provider are rebuilt from their parts.
  if (m.role == Role::Assistant && m.raw && m.raw->provider == Provider::Gemini) return m.raw->value;
  json::Array parts;
  // Pictures found inside tool results wait here until all parts are written, so they don't come
  // between function responses. Two results, the first with a picture, give response, response,
  // picture.
  json::Array pictures;
  for (const Part& p : m.parts) {
    json::Object o;
    if (const auto* t = p.as<Part::Text>()) {
      if (t->text.empty()) continue;
      o.insert("text", t->text);
    } else if (const auto* image = p.as<Part::Image>()) {
      parts.push_back(inline_data(*image));
      continue;
    } else if (const auto* call = p.as<Part::Call>()) {
      json::Object f;
      f.insert("name", call->name);
      f.insert("args", call->args);
      insert_id(f, call->id);
      o.insert("functionCall", std::move(f));
    } else {
      const auto& r = std::get<Part::Result>(p.value);
      json::Object response;
      // The response has to be an object, so the joined texts go under a key, and that key tells
      // the model whether the tool failed.
      response.insert(r.error ? "error" : "result", joined_texts(r.content));
      json::Object f;
      f.insert("name", r.name);
      f.insert("response", std::move(response));
      insert_id(f, r.id);
      o.insert("functionResponse", std::move(f));
      for (const Part& q : r.content)
        if (const auto* image = q.as<Part::Image>()) pictures.push_back(inline_data(*image));
    }
    parts.emplace_back(std::move(o));
  }
  for (json::Value& picture : pictures) parts.push_back(std::move(picture));
  json::Object o;
  o.insert("role", m.role == Role::User ? "user" : "model");
  o.insert("parts", std::move(parts));
  return o;
}

// Puts back the objects the model wrote as JSON text for the tool's text-encoded properties.
void restore_text_encoded(const std::vector<ToolDef>& tools, const std::string& name, json::Value& args) {
  const auto tool = std::find_if(tools.begin(), tools.end(), [&](const ToolDef& t) { return t.name == name; });
  // A call to an unknown tool, or arguments that are not an object, stay as the model wrote them.
  if (tool == tools.end() || !args.is_object()) return;
  // Converts the schema again to learn which properties were declared as text, so nothing has to
  // be remembered between request and reply.
  for (const std::string& property : gemini_schema(tool->schema, true).text_encoded) {
    json::Value* value = args.as_object().find(property);
    if (!value || !value->is_string()) continue;
    // Text that doesn't parse stays a string, and the tool gets what the model wrote.
    if (auto parsed = json::parse(value->as_string())) *value = std::move(*parsed);
  }
}

}  // namespace

// A schema that is not an object, null included, gives an empty object. Only direct properties of
// the top level can become text: nested calls pass false, so their text_encoded stays empty and
// taking just their schema loses nothing.
GeminiSchema gemini_schema(const json::Value& schema, bool top_level) {
  GeminiSchema out{json::Object(), {}};
  if (!schema.is_object()) return out;
  json::Object& o = out.schema.as_object();
  for (std::string_view key : kept_schema_keys)
    if (const json::Value* v = schema.find(key)) o.insert(std::string(key), *v);
  if (const json::Value* items = schema.find("items")) o.insert("items", gemini_schema(*items, false).schema);
  if (const json::Value* properties = schema.find("properties"); properties && properties->is_object()) {
    json::Object converted;
    for (const auto& [name, sub] : properties->as_object()) {
      // Example: "params" with {"type":"object","description":"Arguments"} is declared as a string
      // described as "Arguments (a JSON object written as text)". Its name is recorded so that
      // restore_text_encoded can undo this.
      if (top_level && free_form_object(sub)) {
        const std::string* description = string_at(sub.find("description"));
        json::Object text;
        text.insert("type", "string");
        text.insert("description", description ? *description + " (a JSON object written as text)"
                                                : std::string("(a JSON object written as text)"));
        converted.insert(name, std::move(text));
        out.text_encoded.push_back(name);
      } else {
        converted.insert(name, gemini_schema(sub, false).schema);
      }
    }
    o.insert("properties", std::move(converted));
  }
  return out;
}

json::Array gemini_tool_declarations(const std::vector<ToolDef>& tools) {
  json::Array out;
  for (const ToolDef& t : tools) {
    json::Object o;
    o.insert("name", t.name);
    o.insert("description", t.description);
    o.insert("parameters", gemini_schema(t.schema, true).schema);
    out.emplace_back(std::move(o));
  }
  return out;
}

Headers gemini_headers(const ProviderConfig& config) { return {{"x-goog-api-key", config.key}}; }

ProviderRequest gemini_build_request(const ProviderConfig& config, std::string_view system,
                                     const std::vector<ToolDef>& tools, const std::vector<Message>& conversation) {
  json::Object text;
  text.insert("text", system);
  json::Object instruction;
  instruction.insert("parts", json::Array{json::Value(std::move(text))});
  json::Array contents;
  for (const Message& m : conversation) contents.push_back(content_of(m));
  json::Object declarations;
  declarations.insert("functionDeclarations", gemini_tool_declarations(tools));
  json::Object body;
  body.insert("systemInstruction", std::move(instruction));
  body.insert("contents", std::move(contents));
  body.insert("tools", json::Array{json::Value(std::move(declarations))});
  // The key is not part of the address; it travels in a header.
  const std::string url = fmt::format("{}/models/{}:generateContent", base_address_of(config, gemini_public_base),
                                      path_segment(without_models_prefix(config.model)));
  return ProviderRequest{url, gemini_headers(config), std::move(body)};
}

Result<ModelReply> gemini_read_reply(const std::vector<ToolDef>& tools, const json::Value& answer) {
  ModelReply reply;
  // Read before any return below, so a blocked prompt still reports its tokens.
  if (const json::Value* usage = answer.find("usageMetadata")) {
    reply.usage.input = count_at(usage->find("promptTokenCount"));
    // Thoughts are counted apart from the visible answer, so output is the sum: 40 and 25 give 65.
    reply.usage.output = count_at(usage->find("candidatesTokenCount")) + count_at(usage->find("thoughtsTokenCount"));
    reply.usage.cached = count_at(usage->find("cachedContentTokenCount"));
  }
  const json::Value* feedback = answer.find("promptFeedback");
  // A blocked prompt is a successful reply with a refusal. It must be handled before the
  // candidates, whose absence would otherwise be reported as an unexpected reply.
  if (const std::string* blocked = string_at(feedback ? feedback->find("blockReason") : nullptr)) {
    reply.refusal = *blocked;
    reply.raw = empty_model_content();
    return reply;
  }
  const json::Value* candidates = answer.find("candidates");
  if (!candidates || !candidates->is_array() || candidates->as_array().empty() || candidates->as_array().front().is_null())
    return fail(unexpected_reply_text(answer));
  const json::Value& candidate = candidates->as_array().front();
  const json::Value* content = candidate.find("content");
  // Content or parts may be missing, for instance when the token limit is reached early. That is
  // no error: the reply then has no parts, and the finish reason below still counts.
  const json::Value* parts = content ? content->find("parts") : nullptr;
  if (parts && parts->is_array()) {
    const json::Array& list = parts->as_array();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json::Value& part = list[i];
      // Thoughts are not shown as text but remain in the raw content.
      if (const json::Value* thought = part.find("thought"); thought && *thought == json::Value(true)) continue;
      if (const std::string* text = string_at(part.find("text"))) reply.parts.push_back(Part::Text{*text});
      if (const json::Value* call = part.find("functionCall")) {
        const std::string* name = string_at(call->find("name"));
        const std::string* id = string_at(call->find("id"));
        const json::Value* args = call->find("args");
        // Without an id from Gemini, the part's index makes one that is unique within this reply.
        // Skipped thoughts count too: a call at index 2 becomes "gemini-call-2".
        Part::Call c{id ? *id : fmt::format("{}{}", made_up_id_prefix, i), name ? *name : "", args ? *args : json::Value()};
        restore_text_encoded(tools, c.name, c.args);
        reply.parts.push_back(std::move(c));
      }
    }
  }
  if (const std::string* finish = string_at(candidate.find("finishReason"))) {
    if (*finish == "MAX_TOKENS") reply.cut_off = true;
    // Parts already read are kept beside the refusal.
    if (std::find(refusal_reasons.begin(), refusal_reasons.end(), *finish) != refusal_reasons.end()) reply.refusal = *finish;
  }
  reply.raw = content && content->is_object() ? *content : empty_model_content();
  return reply;
}

// Yields nothing for models that can't generate content, such as pure embedding models, and for
// entries without a name.
std::optional<std::string> gemini_model_id(const json::Value& entry) {
  const json::Value* methods = entry.find("supportedGenerationMethods");
  if (!methods || !methods->is_array()) return std::nullopt;
  const auto& list = methods->as_array();
  if (std::find(list.begin(), list.end(), json::Value("generateContent")) == list.end()) return std::nullopt;
  const std::string* name = string_at(entry.find("name"));
  if (!name) return std::nullopt;
  return std::string(without_models_prefix(*name));
}

Result<std::vector<std::string>> gemini_list_models(const ProviderConfig& config, Transport& transport) {
  const json::Value answer = VELK_TRY(
      transport.get_json(base_address_of(config, gemini_public_base) + "/models?pageSize=1000", gemini_headers(config)));
  std::vector<std::string> ids;
  // An answer without a list of models gives an empty result, not an error.
  if (const json::Value* models = answer.find("models"); models && models->is_array())
    for (const json::Value& entry : models->as_array())
      if (auto id = gemini_model_id(entry)) ids.push_back(std::move(*id));
  return ids;
}

}  // namespace velk::assistant
