#include "app/command.h"

#include <fmt/format.h>

#include <utility>

#include "app/app.h"
#include "app/parts.h"
#include "app/platform/platform.h"
#include "core/design/command_list.h"
#include "core/design/executor.h"
#include "core/json/writer.h"

namespace velk {

namespace {
// A command's line in the log quotes this much of its params at most: a large parameter is not
// written out once more beside the one the command read.
constexpr std::size_t logged_params_bytes = 16 << 10;
}  // namespace

bool command_enabled(const App& app, std::string_view name) {
  const Document& d = active_document(app);
  return d.history && command_enabled(*d.history, name);
}

Result<json::Value> run_document_command(App& app, std::string_view name, CommandParams params) {
  Document& d = active_document(app);
  if (!d.history) {
    app.platform->diagnostic(fmt::format("[command] {}: no own project (a Bazis file is open read-only)", name));
    return fail("no own project (a Bazis file is open read-only)");
  }
  std::optional<std::vector<BuiltPart>> rebuilt;
  CommandReply reply = run_command(*d.history, name, params.value(), rebuilt);
  const std::string params_text = params.text(logged_params_bytes);
  if (!reply) {
    app.platform->diagnostic(fmt::format("[error] {} {}: {}", name, params_text, reply.error()));
    app.window_message = reply.error();
    return reply;
  }
  const std::string answer = reply->is_null() ? "ok" : json::to_compact(*reply);
  app.platform->diagnostic(fmt::format("[command] {} {} → {}", name, params_text, answer));
  app.window_message.reset();
  // A reading command leaves the project and so its parts as they were: they are not built again.
  if (command_only_reads(name)) return reply;
  d.changed = true;
  refresh_parts(app, std::move(rebuilt));
  return reply;
}

}  // namespace velk
