/*
 * Finds a file in the running program's own folder and hands the run to it, either by replacing
 * the process or by loading a module into it. Both ways build the path with the same helper. When
 * the handover fails, both write the error through not_started and return its status 1.
 */
#include "velk/program_beside.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {

// The link in /proc names the real executable, so a start through PATH or a symbolic link still
// finds its neighbours: /usr/bin/velk with "velk-script.so" gives /usr/bin/velk-script.so. argv[0]
// serves only when the link cannot be read.
std::filesystem::path beside_this_program(std::string_view name, char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(argv[0] != nullptr ? argv[0] : "") : self).parent_path() / name;
}

int not_started(const std::filesystem::path& program, std::string_view reason, std::ostream& err) {
  err << translate(fmt::format(msg("error: {}"), fmt::format(msg("the program “{}” could not be started: {}"),
                                                            program.string(), reason)))
      << '\n';
  return 1;
}

}  // namespace

int run_program_beside(std::string_view name, char** argv, std::ostream& err) {
  const std::filesystem::path program = beside_this_program(name, argv);
  ::execv(program.c_str(), argv);
  // Reached only when execv has failed, with errno still holding its reason.
  return not_started(program, std::strerror(errno), err);
}

int run_module_beside(std::string_view name, std::string_view entry, int argc, char** argv, std::ostream& err) {
  const std::filesystem::path module = beside_this_program(name, argv);
  // Bound as its functions are first called: a run calls few of them.
  void* const loaded = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (loaded == nullptr) return not_started(module, ::dlerror(), err);
  using Entry = int (*)(int, char**);
  // dlsym needs a terminating null, which a string_view does not promise, hence the copy into a
  // string.
  const auto run = reinterpret_cast<Entry>(::dlsym(loaded, std::string(entry).c_str()));
  if (run == nullptr) return not_started(module, ::dlerror(), err);
  return run(argc, argv);
}

}  // namespace velk
