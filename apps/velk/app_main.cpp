#include "velk/app_main.h"

#include <iostream>

#include "core/i18n/language.h"
#include "mcp/server.h"
#include "velk/lang_options.h"
#include "velk/run_cli.h"
#include "velk/start_route.h"
#include "velk/version.h"
#include "velk/window/window_main.h"

namespace velk {

int app_main(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  set_language_from_env();
  apply_lang_options(args);
  switch (route_start(args)) {
    case StartRoute::Version:
      out << version_text << '\n';
      return 0;
    case StartRoute::Mcp:
      // The server reads its lines a character at a time: from a buffer of its own, not through
      // C's stdin, which takes a lock and a call for each.
      std::ios_base::sync_with_stdio(false);
      mcp_serve(std::cin, out);
      return 0;
    case StartRoute::Cli:
      return run_cli(args, out, err);
    case StartRoute::Window:
      break;
  }
  return run_window(args, err);
}

}  // namespace velk
