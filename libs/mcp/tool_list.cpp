/*
 * Builds the JSON that tells an MCP client which tools exist and what arguments they take. Each
 * tool is written as a short row of Arg entries; arg_schema turns an entry into a property schema,
 * and tool wraps these with the name, the description and the required names. The design commands
 * are not tools of their own: their names and help are appended to the description of the one
 * command tool.
 */
#include "mcp/tool_list.h"

#include <initializer_list>
#include <string_view>

#include "account/document_kinds.h"
#include "core/design/command_list.h"
#include "mcp/agent_texts.h"

namespace velk {

namespace {

using json::Array;
using json::Value;

// The views are not copied here, so they must outlive the call; the rows below pass literals. An
// empty description leaves the key out of the schema.
struct Arg {
  std::string_view name;
  std::string_view type;
  std::string_view description = {};
};

Value arg_schema(const Arg& a) {
  json::Object o;
  o.insert("type", Value(a.type));
  if (!a.description.empty()) o.insert("description", Value(a.description));
  // These two additions go by the argument's name, not its type: an argument called "sheet" or
  // "kind" gets them in whichever tool it appears.
  if (a.name == "sheet") o.insert("items", Value(json::Object::from_unsorted({{"type", Value("number")}})));
  if (a.name == "kind") {
    Array kinds;
    for (const DocumentKind& k : document_kinds)
      if (!k.export_kind.empty()) kinds.emplace_back(k.export_kind);
    o.insert("enum", Value(std::move(kinds)));
  }
  return Value(std::move(o));
}

Value tool(std::string_view name, std::initializer_list<Arg> args, std::initializer_list<std::string_view> required) {
  json::Object props;
  for (const Arg& a : args) props.insert(std::string(a.name), arg_schema(a));
  json::Object schema;
  schema.insert("type", Value("object"));
  schema.insert("properties", Value(std::move(props)));
  // Without required names the key is omitted, not written as an empty array. Names in `required`
  // are not checked against `args`, so keep the two in step.
  if (required.size() > 0) {
    Array req;
    for (std::string_view r : required) req.emplace_back(r);
    schema.insert("required", Value(std::move(req)));
  }
  std::string description(tool_description(name));
  if (name == "command") description += command_catalogue_text();
  json::Object t;
  t.insert("name", Value(name));
  t.insert("description", Value(std::move(description)));
  t.insert("inputSchema", Value(std::move(schema)));
  return Value(std::move(t));
}

}  // namespace

// Each line starts with its line break instead of ending with one, so the text can follow a
// description directly and leaves no break at the end.
std::string command_catalogue_text() {
  std::string text;
  for (const Command& c : command_catalogue()) {
    text += "\n- ";
    text += c.name;
    text += ": ";
    text += c.help;
  }
  return text;
}

// The tests pick tools by position, such as 6 for command and 10 for export, so a tool put in
// between shifts them.
Value mcp_tool_list() {
  const Arg path{"path", "string"};
  Array list;
  list.push_back(tool("window_connect", {}, {}));
  list.push_back(tool("window_disconnect", {}, {}));
  list.push_back(tool("project_new", {{"name", "string"}}, {"name"}));
  list.push_back(tool("project_open", {path}, {"path"}));
  list.push_back(tool("project_import", {path}, {"path"}));
  list.push_back(tool("project_save", {path}, {}));
  list.push_back(tool("command", {{"command", "string"}, {"params", "object"}}, {"command"}));
  list.push_back(tool("parts", {}, {}));
  list.push_back(tool("smeta", {}, {}));
  list.push_back(tool("cut",
                      {{"sheet", "array", "default sheet [length, width]"}, {"kerf", "number"}, {"trim", "number"}},
                      {}));
  list.push_back(tool("export",
                      {{"kind", "string"}, path, {"collection", "string", "pricelist_xlsx: the collection's name"}},
                      {"kind", "path"}));
  list.push_back(tool("render_iso",
                      {{"width", "integer", "picture width, pixels (900 by default)"},
                       {"doors", "boolean", "draw doors and fronts (yes by default)"}},
                      {}));
  // Neither argument is marked required because either one will do; a call with neither is
  // answered with an error by the tool itself.
  list.push_back(tool("run_script",
                      {{"source", "string", "the script text"},
                       {"path", "string", "or a path to a .js file; its folder is the sandbox for the script's files"}},
                      {}));
  list.push_back(tool("quote", {path}, {}));
  list.push_back(tool("render_front",
                      {{"width", "integer", "picture width, pixels (800 by default)"},
                       {"doors", "boolean", "draw doors (yes by default)"}},
                      {}));
  return Value(std::move(list));
}

}  // namespace velk
