#pragma once
// The export kinds: the documents the server makes for the active document, each with its menu
// label, the document kind asked of the server and how its file is chosen. The menus list them;
// starting and finishing an export is the production's (production/export_menu.h).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace velk {

// Which documents a Bazis model cannot give.
enum class ExportRefusal : std::uint8_t { None, ReadOnly, OwnProjectNeeded };

struct ExportKind {
  std::string_view kind;
  std::string_view label;         // English menu label
  std::string_view what;          // the document kind sent to the server
  std::string_view filter_label;  // shown as written; empty: a folder is chosen instead
  std::string_view suffix;  // English, after the job's name in the proposed file name
  ExportRefusal refusal = ExportRefusal::None;
};

// The menu's entries, in their order.
std::span<const ExportKind> export_kinds();
const ExportKind* find_export_kind(std::string_view kind);
// The extension of the file the kind's document is made as.
std::string_view export_extension(const ExportKind& kind);

// "{name}{suffix}.{extension}" with the suffix translated.
std::string proposed_export_name(const ExportKind& kind, std::string_view job_name);
// A path as text (the menus' and the export's words); what is not valid UTF-8 is replaced.
std::string path_text(const std::filesystem::path& path);

}  // namespace velk
