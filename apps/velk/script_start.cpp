#include "velk/script_start.h"

#include <span>

#include "core/i18n/language.h"
#include "velk/core_cli.h"
#include "velk/lang_options.h"
#include "script/script_run.h"
#include "velk/script_cli.h"

namespace velk {

std::optional<int> run_script_start(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  set_language_from_env();
  apply_lang_options(args);
  if (args.size() < 2 || args.front() != "script") return std::nullopt;
  start_script_engine_alone();  // the process's only thread until the project opens beside it
  return finish_cli([&] { return run_script_cli(std::span<const std::string>(args).subspan(1), out); }, err);
}

}  // namespace velk
