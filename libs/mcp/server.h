#pragma once
// The MCP server: JSON-RPC 2.0 over two byte streams, one message per line each way.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/value.h"
#include "mcp/session.h"

namespace velk {

inline constexpr std::string_view mcp_protocol_version = "2025-06-18";
// The program's version, as `velk --version` prints it.
inline constexpr std::string_view velk_version = "0.5.0";
// A longer line is answered with an error and skipped, never held in memory whole.
inline constexpr std::size_t max_mcp_line_bytes = std::size_t{256} << 20;

// The result of `initialize` for the request's params.
json::Value initialize_result(const json::Value& params);

// The reply line (compact JSON, no line feed) to one input line, or nothing when the line gets none.
std::optional<std::string> serve_line(McpSession& session, std::string_view line);

// Serves lines from `in` until its end or a failed read or write; writes only reply lines to `out`.
void mcp_serve(std::istream& in, std::ostream& out);

}  // namespace velk
