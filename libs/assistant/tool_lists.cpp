/*
 * Builds one JSON object per tool definition for each of two provider interfaces; the two builders
 * differ only in nesting and in the key that holds the schema.
 */
#include "assistant/tool_lists.h"

namespace velk::assistant {

json::Array anthropic_tool_list(const std::vector<ToolDef>& tools) {
  json::Array out;
  out.reserve(tools.size());
  for (const ToolDef& t : tools) {
    json::Object o;
    o.insert("name", t.name);
    o.insert("description", t.description);
    o.insert("input_schema", t.schema);
    out.emplace_back(std::move(o));
  }
  return out;
}

json::Array openai_tool_list(const std::vector<ToolDef>& tools) {
  json::Array out;
  out.reserve(tools.size());
  for (const ToolDef& t : tools) {
    json::Object f;
    f.insert("name", t.name);
    f.insert("description", t.description);
    f.insert("parameters", t.schema);
    // Here the definition sits one level down, beside a type tag, instead of being the list
    // element itself.
    json::Object o;
    o.insert("type", "function");
    o.insert("function", std::move(f));
    out.emplace_back(std::move(o));
  }
  return out;
}

}  // namespace velk::assistant
