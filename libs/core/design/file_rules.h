#pragma once
// The files an agent's tools may write, judged by the file a path resolves to: the MCP session's
// own tools and the window's answers to a linked session both hold to them.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/json/value.h"
#include "core/util/result.h"

namespace velk {

// The name and, once links are followed, the name it resolves to pass `kind`, and the file is a
// regular one or does not exist yet. Fails with `refusal` (translated) or "PATH: not a regular file".
Status check_saved_file(const std::string& path, const std::function<bool(const std::filesystem::path&)>& kind,
                        std::string_view refusal);

// A project goes only to a project file.
Status check_saved_project(const std::string& path);

// A document made by the server, whose files have `extension` (without its dot): never under the
// name of a project, a Bazis model, a script or a settings file of another extension, and over
// something already there only when, links followed, it is a document of that extension (or a
// folder where `folder` allows the server to fill one). A re-export replaces the document.
Status check_document_file(const std::string& path, std::string_view extension, bool folder);

// A design command that writes a file named in its params: only to a file of the kind its entry
// of the command table names (a catalogue to a .json file).
Status check_command_file(std::string_view command, const json::Value& params);

}  // namespace velk
