/*
 * Looks a word up in one table that gives its face and, for a core command, the function that runs
 * it. A word outside the table may still be a document word, but the table is asked first and
 * wins. Help and script words have no core run, so core_cli_run gives null for them as for unknown
 * words.
 */
#include "velk/cli_words.h"

#include "account/document_kinds.h"
#include "velk/bazis_cli.h"
#include "velk/check_cli.h"
#include "velk/design_cli.h"

namespace velk {

namespace {

struct CommandWord {
  std::string_view word;
  CommandFace face;
  CliRun core_run = nullptr;
};

using enum CommandFace;

// The document words are the document kinds'.
constexpr CommandWord command_words[] = {
    {"help", Help},
    {"-h", Help},
    {"--help", Help},
    {"design", Core, run_design_cli},
    {"dump", Core, run_dump_cli},
    {"import", Core, run_import_cli},
    {"check", Core, run_check_cli},
    {"script", Script},
};

}  // namespace

std::optional<CommandFace> command_face(std::string_view word) {
  for (const CommandWord& w : command_words)
    if (w.word == word) return w.face;
  if (is_document_word(word)) return Document;
  return std::nullopt;
}

bool is_cli_command(std::span<const std::string> args) { return !args.empty() && command_face(args.front()); }

CliRun core_cli_run(std::string_view word) {
  for (const CommandWord& w : command_words)
    if (w.word == word) return w.core_run;
  return nullptr;
}

}  // namespace velk
