#pragma once
// The design commands in one table, the one source of their facts: each name with its kind, its
// handler or reading answer, its one-line help text and the file it writes at a parameter.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Changes the project it is given in place; `name` is the command's own name.
using CommandHandler = Result<json::Value> (*)(Project& project, std::string_view name, const json::Value& params);
// Answers from the project without changing it.
using ReadingAnswer = Result<json::Value> (*)(const Project& project);

// What a command does to a history: every face asks the table instead of naming commands.
enum class CommandKind : std::uint8_t {
  Edits,  // `handler` runs on a copy, which replaces the project when it builds and differs
  Reads,  // `answer` reads the project: the history, the document's changed mark and its parts stay
  Undo,   // takes the newest project off the undo stack: enabled while there is one
  Redo,   // takes the newest project off the redo stack: enabled while there is one
};

// A file a command writes at one of its parameters, judged before the command runs: never the
// project's own file, and for an agent only a file of this kind.
struct WrittenFile {
  std::string_view param;      // the parameter naming the file; empty: the command writes none
  std::string_view extension;  // without its dot, in any ASCII case
  std::string_view refusal;    // English: the path is not of that kind
};

// An edit is written {name, handler, help}; the others and the file writers name their facts.
struct Command {
  std::string_view name;
  CommandHandler handler;  // the edits' own; null for the others, which the executor answers
  std::string_view help;   // English, shown through translate; empty: left out of the help
  CommandKind kind = CommandKind::Edits;
  ReadingAnswer answer = nullptr;  // the reading commands' own
  WrittenFile writes = {};
};

// Every command in the order the help lists them.
std::span<const Command> command_list();

// The catalogue that the help and the MCP command tool list: the commands with a help text, in
// order (corner.explode and countertop.explode run without being listed).
std::vector<Command> command_catalogue();

// The command of exactly that name (compared byte for byte), or null.
const Command* find_command(std::string_view name);

// The command of that name only reads (project.get, parts, check, order.sum).
bool command_only_reads(std::string_view name);

// The file the command of that name writes at a parameter, or null when it writes none.
const WrittenFile* command_written_file(std::string_view name);

}  // namespace velk
