#pragma once
// The fifteen tools of the MCP server: names, descriptions and the JSON Schemas of their arguments.
#include <string>

#include "core/json/value.h"

namespace velk {

// One line per design command, each "\n- name: help", in the command table's order.
std::string command_catalogue_text();

// The tool objects in their fixed order; built afresh on every call.
json::Value mcp_tool_list();

}  // namespace velk
