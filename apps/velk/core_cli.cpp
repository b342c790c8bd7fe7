#include "velk/core_cli.h"

#include <array>
#include <new>
#include <utility>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "velk/bazis_cli.h"
#include "velk/check_cli.h"
#include "velk/design_cli.h"

namespace velk {

namespace {

// One line per core command word.
constexpr std::array<std::pair<std::string_view, CliRun>, 4> core_runs{{
    {"design", run_design_cli},
    {"dump", run_dump_cli},
    {"import", run_import_cli},
    {"check", run_check_cli},
}};

}  // namespace

CliRun core_cli_run(std::string_view word) {
  for (const auto& [name, run] : core_runs)
    if (name == word) return run;
  return nullptr;
}

int finish_cli(const std::function<Status()>& run, std::ostream& err) {
  Status done;
  try {
    done = run();
  } catch (const std::bad_alloc&) {
    // A huge file or command must end in an error line, never in an abort that loses the terminal.
    done = fail(std::string(msg("not enough memory for this file or command")));
  }
  if (done) return 0;
  err << translate(fmt::format(msg("error: {}"), done.error())) << '\n';
  return 1;
}

}  // namespace velk
