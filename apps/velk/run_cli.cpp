#include "velk/run_cli.h"

#include <new>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "velk/design_cli.h"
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

Status dispatch_cli(std::span<const std::string> args, std::ostream& out) {
  if (args.size() < 2) return fail(std::string(usage_text()));
  if (args.front() == "design") return run_design_cli(args.subspan(1), out);
  // The other command words come with their own commands; until then they answer as an unknown word.
  return fail(std::string(usage_text()));
}

}  // namespace velk
