#pragma once
// Opening and saving files, and making a Bazis model an own project.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/production/job.h"
#include "core/util/file_stamp.h"
#include "core/util/result.h"

namespace velk {

struct App;

// A project file (by its extension) or a Bazis model, in the active tab when that is an untouched
// new project, else in a new tab, held by its absolute path. A file that cannot be opened, and a
// project whose design does not build, leave the error as the window message and change nothing
// else.
void open_file(App& app, const std::filesystem::path& path);
// The two halves of `open_file`: the file read, its stamp taken and its parts built (no App, so
// a worker may run it), then shown in a tab.
struct ReadDocument {
  std::filesystem::path path;  // absolute
  Job job;
  std::optional<FileStamp> stamp;
  // A project's are its job's, shared; a Bazis model's read from the job.
  std::optional<Result<std::shared_ptr<const std::vector<BuiltPart>>>> parts;
};
Result<ReadDocument> read_document_file(const std::filesystem::path& path);
// How showing a read file treats the window's views: a file the user opens turns them to its 3D
// view; one named on the command line arrives after the start options and leaves the tab they
// (or the user meanwhile) chose.
enum class OpenedViews { ThreeD, Kept };
void show_read_document(App& app, ReadDocument read, OpenedViews views);
// The path from the current folder, or as given when there is no current folder.
std::filesystem::path absolute_file_path(const std::filesystem::path& path);
// File › Open: the open dialog, then `open_file`; a cancelled dialog does nothing.
void open_file_from_dialog(App& app);

// Save (`save_as` false) to the document's project file, or, for Save as and a document without
// one, to a name asked with the save dialog; a name without a project extension gets ".velk".
void save_document(App& app, bool save_as);
// Writes the active project to the file under the file's lock; "{path}: {error}" on failure, the
// document unchanged. A file that changed on disk since the document read or last wrote it is not
// written over ("… changed on disk since it was opened: …").
Status save_document_to(App& app, const std::filesystem::path& path);

// Imports the active read-only Bazis model into an own project that has no file yet: the next
// Save asks for a name, so the Bazis file is never written over.
void make_editable(App& app);

}  // namespace velk
