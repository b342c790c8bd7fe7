#include "velk/light_start.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>

#include <fmt/format.h>

#include "core/i18n/language.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "velk/cli_words.h"
#include "velk/lang_options.h"
#include "velk/start_route.h"
#include "velk/version.h"

namespace velk {

void prepare_heap() {
  constexpr std::size_t huge_page = 2 << 20;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 64 << 20);
  auto* const start = static_cast<char*>(::sbrk(0));
  // Grows the heap by the block and the padding, touching neither; kept through a volatile so that
  // the compiler does not drop the pair of calls.
  void* volatile first = std::malloc(16 << 20);
  auto* const end = static_cast<char*>(::sbrk(0));
  const auto aligned = (reinterpret_cast<std::uintptr_t>(start) + huge_page - 1) / huge_page * huge_page;
  if (start != reinterpret_cast<char*>(-1) && reinterpret_cast<std::uintptr_t>(end) > aligned)
    (void)::madvise(reinterpret_cast<void*>(aligned), reinterpret_cast<std::uintptr_t>(end) - aligned, MADV_HUGEPAGE);
  std::free(first);
}

std::optional<int> run_light(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  set_language_from_env();
  apply_lang_options(args);
  switch (route_start(args)) {
    case StartRoute::Version:
      out << version_text << '\n';
      return 0;
    case StartRoute::Cli:
      // A word without its arguments answers with the usage, which the whole program prints.
      if (args.size() >= 2)
        if (const CliRun run = core_cli_run(args.front()))
          return finish_cli([&] { return run(std::span<const std::string>(args).subspan(1), out); }, err);
      return std::nullopt;
    case StartRoute::Mcp:
    case StartRoute::Window:
      return std::nullopt;
  }
  return std::nullopt;
}

int run_whole_program(char** argv, std::ostream& err) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path whole = (ec ? std::filesystem::path(argv[0] != nullptr ? argv[0] : "") : self).parent_path() / "velk-full";
  ::execv(whole.c_str(), argv);
  const std::string reason = std::strerror(errno);
  err << translate(fmt::format(msg("error: {}"), fmt::format(msg("the program “{}” could not be started: {}"),
                                                            whole.string(), reason)))
      << '\n';
  return 1;
}

}  // namespace velk
