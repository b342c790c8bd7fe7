#pragma once
// One open tab: an own project with its undo history, or a Bazis model opened read-only, with
// what the window keeps per document.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/design/executor.h"
#include "core/parts/part_key.h"
#include "core/production/job.h"
#include "core/util/file_stamp.h"

namespace velk {

struct Document {
  std::optional<ProjectHistory> history;  // none for a read-only Bazis model
  Job job;                                // the document as built
  std::vector<PartKey> selected_parts;    // in selection order
  std::optional<std::uint32_t> selected_object;
  std::set<PartKey> hidden_parts;
  std::size_t cutting_sheet = 0;
  std::optional<std::filesystem::path> file_path;  // absolute: opened from or last saved to; none when never saved
  // What `file_path` held when this document read or last wrote it: a save over a file that
  // another program changed since is refused. None when it is not known (nothing to compare).
  std::optional<FileStamp> file_stamp;
  std::uint64_t recovery_id = 0;                   // 0: no recovery copy
  bool changed = false;
  // Names this document for work that answers later (an upload); 0 until such work asks for it.
  std::uint64_t serial = 0;
  bool operator==(const Document&) const = default;
};

// A new own project named "New project" in the current language, empty stacks, nothing selected.
Document new_document();

// The project's name, or the Bazis model's name when the document has no own project.
std::string document_name(const Document& document);

// Not changed, never saved, an own project holding no materials, cabinets, countertops, corner
// units or objects: a tab that a file opened next may take over.
bool is_untouched_new_project(const Document& document);

}  // namespace velk
