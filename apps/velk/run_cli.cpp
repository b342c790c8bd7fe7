#include "velk/run_cli.h"

#include <array>
#include <iostream>
#include <new>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "velk/bazis_cli.h"
#include "velk/check_cli.h"
#include "velk/design_cli.h"
#include "velk/document_cli.h"
#include "velk/script_cli.h"
#include "velk/usage_text.h"

namespace velk {

namespace {

bool is_help_word(const std::string& word) { return word == "-h" || word == "help" || word == "--help"; }

void print_usage(std::ostream& out) {
  std::string_view rest = usage_text();
  std::string text;
  while (true) {
    const std::size_t end = rest.find('\n');
    text += translate(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    text += '\n';
    rest.remove_prefix(end + 1);
  }
  out << text << '\n';
}

}  // namespace

int run_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && is_help_word(args.front())) {
    print_usage(out);
    return 0;
  }
  Status done;
  try {
    done = dispatch_cli(args, out);
  } catch (const std::bad_alloc&) {
    // A huge file or command must end in an error line, never in an abort that loses the terminal.
    done = fail(std::string(msg("not enough memory for this file or command")));
  }
  if (done) return 0;
  err << translate(fmt::format(msg("error: {}"), done.error())) << '\n';
  return 1;
}

namespace {

using CliRun = Status (*)(std::span<const std::string> args, std::ostream& out);

// The command words that run here, one line each; every other word answers with the usage.
constexpr std::array<std::pair<std::string_view, CliRun>, 5> cli_runs{{
    {"design", run_design_cli},
    {"dump", run_dump_cli},
    {"import", run_import_cli},
    {"check", run_check_cli},
    {"script", run_script_cli},
}};

}  // namespace

Status dispatch_cli(std::span<const std::string> args, std::ostream& out) {
  if (args.size() < 2) return fail(std::string(usage_text()));
  for (const auto& [word, run] : cli_runs)
    if (args.front() == word) return run(args.subspan(1), out);
  // The document commands also report the server's warnings on standard error.
  if (is_document_command(args.front())) return run_document_cli(args, out, std::cerr);
  return fail(std::string(usage_text()));
}

}  // namespace velk
