#pragma once
// The texts the MCP server offers to AI agents: the instructions sent with `initialize` and the
// tool descriptions. They are English and are never translated.
#include <string_view>

namespace velk {

// Twelve lines joined by line feeds, without a final line feed.
std::string_view mcp_instructions();

// The description of a catalogue tool (for `command`, only the lead before the command catalogue);
// empty for any other name.
std::string_view tool_description(std::string_view name);

}  // namespace velk
