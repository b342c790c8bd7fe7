#include "velk/program_beside.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

int run_program_beside(std::string_view name, char** argv, std::ostream& err) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path program = (ec ? std::filesystem::path(argv[0] != nullptr ? argv[0] : "") : self).parent_path() / name;
  ::execv(program.c_str(), argv);
  const std::string reason = std::strerror(errno);
  err << translate(fmt::format(msg("error: {}"), fmt::format(msg("the program “{}” could not be started: {}"),
                                                            program.string(), reason)))
      << '\n';
  return 1;
}

}  // namespace velk
