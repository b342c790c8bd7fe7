#include "velk/light_start.h"

#include <span>

#include "core/i18n/language.h"
#include "velk/cli_words.h"
#include "velk/heap_start.h"
#include "velk/lang_options.h"
#include "velk/start_route.h"
#include "velk/version.h"

namespace velk {

LightRun run_light(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  set_language_from_env();
  apply_lang_options(args);
  switch (route_start(args)) {
    case StartRoute::Version:
      out << version_text << '\n';
      return {.status = 0};
    case StartRoute::Cli:
      // A word without its arguments answers with the usage, which the whole program prints.
      if (args.size() < 2) return {};
      if (const CliRun run = core_cli_run(args.front())) {
        // Only a run made here needs the heap prepared (which writes its first large page): a run
        // handed to the program beside this one is spared it.
        prepare_heap();
        return {.status = finish_cli([&] { return run(std::span<const std::string>(args).subspan(1), out); }, err)};
      }
      if (command_face(args.front()) == CommandFace::Script) return {.script = true};
      return {};
    case StartRoute::Mcp:
    case StartRoute::Window:
      return {};
  }
  return {};
}

}  // namespace velk
