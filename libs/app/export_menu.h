#pragma once
// The export menu: the documents the server makes for the active document, each with its menu
// label, the document kind asked of the server and how its file is chosen; starting an export on a
// worker, and saving its answer when the frame finds it.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/frame_logic.h"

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

// The path as text; what is not valid UTF-8 is replaced.
std::string path_text(const std::filesystem::path& path);
// The store file of the configuration folder as store text; an empty store when it is missing or
// cannot be read.
std::string stored_offcuts_text(const App& app);

// Asks for a place, then has the server make the document on a worker; refusals and errors go
// into the message line, progress into the status line. One export at a time.
void start_export(App& app, std::string_view kind);
// The frame's step while an export runs: saves the answer once it has come.
void finish_export(App& app, WindowRequests& requests);
// The tab of that document closes: the word of an export made from it leaves the status line (the
// export still writes its file and reports its end).
void forget_export_status_of(App& app, std::uint64_t document_serial);

}  // namespace velk
