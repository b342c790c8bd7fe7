#include "velk/core_cli.h"

#include <new>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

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
