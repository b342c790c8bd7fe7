/*
 * Turns a command line into one command run and an exit status. run_cli answers a help word itself
 * with status 0; other input, even an empty list, goes through dispatch_cli, and finish_cli makes
 * the exit status of its result.
 */
#include "velk/run_cli.h"

#include <iostream>
#include <string_view>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "velk/cli_words.h"
#include "velk/core_cli.h"
#include "velk/document_cli.h"
#include "velk/script_cli.h"
#include "velk/usage_text.h"

namespace velk {

namespace {

void print_usage(std::ostream& out) {
  std::string_view rest = usage_text();
  std::string text;
  while (true) {
    const std::size_t end = rest.find('\n');
    text += translate(rest.substr(0, end));
    // The last line has no newline to skip past, so the loop ends here; the final line break comes
    // from the print below.
    if (end == std::string_view::npos) break;
    text += '\n';
    rest.remove_prefix(end + 1);
  }
  out << text << '\n';
}

}  // namespace

int run_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && command_face(args.front()) == CommandFace::Help) {
    print_usage(out);
    return 0;
  }
  return finish_cli([&] { return dispatch_cli(args, out); }, err);
}

Status dispatch_cli(std::span<const std::string> args, std::ostream& out) {
  // This also guards args.front() against an empty list. A command word alone fails with the usage
  // text.
  if (args.size() < 2) return fail(std::string(usage_text()));
  // An unknown word is mapped to Help, so it leaves the switch and fails with the usage text.
  switch (command_face(args.front()).value_or(CommandFace::Help)) {
    case CommandFace::Core: return core_cli_run(args.front())(args.subspan(1), out);
    case CommandFace::Script: return run_script_cli(args.subspan(1), out);
    // The document commands also report the server's warnings on standard error.
    case CommandFace::Document: return run_document_cli(args, out, std::cerr);
    case CommandFace::Help: break;
  }
  return fail(std::string(usage_text()));
}

}  // namespace velk
