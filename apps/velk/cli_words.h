#pragma once
// The words that make `velk` a command-line tool instead of a window, each with what it runs: one
// table, which `velk` itself and the whole program read alike.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "velk/core_cli.h"

namespace velk {

enum class CommandFace : std::uint8_t {
  Help,      // the usage
  Core,      // a command of the design core, which `velk` itself runs
  Script,    // a BAZIS-Script program on a project
  Document,  // a document of the document server (the words of account/document_kinds.h)
};

// What the word runs (compared byte for byte); none for a word that is no command.
std::optional<CommandFace> command_face(std::string_view word);

// True when there is a first argument and it is a command word.
bool is_cli_command(std::span<const std::string> args);

// The run of a core command word (design, dump, import, check); none for any other word.
CliRun core_cli_run(std::string_view word);

}  // namespace velk
