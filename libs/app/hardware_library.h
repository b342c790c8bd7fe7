#pragma once
// The Hardware tab's decisions without the toolkit: what the tab keeps of each library model, the
// folder names a model is shown under and the tree they make, the search, the texts of an entry
// and the parameters of "Place". The scan itself and the thumbnails' textures are the window's.
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bazis/model_item.h"
#include "core/json/value.h"

namespace velk {

// A library model as the tab lists it: a model item without its triangles and holes, which only a
// placed copy needs, and its thumbnail still as stored.
struct LibraryEntry {
  std::string path;
  std::string name;
  std::string furn_type;
  std::size_t holes = 0;
  Point box_min{0, 0, 0};
  Point box_max{0, 0, 0};
  std::optional<std::string> thumbnail;
  bool operator==(const LibraryEntry&) const = default;
};
LibraryEntry library_entry(ModelItem item);

// A scan's one answer: the entries of every folder in folder order, and the error lines.
struct LibraryScan {
  std::vector<LibraryEntry> entries;
  std::vector<std::string> errors;
  bool operator==(const LibraryScan&) const = default;
};
// Each folder's models (a folder giving none and no error says so in an error line of its own).
LibraryScan scan_library_folders(std::span<const std::string> folders);

// The names of the folders an entry is shown under: the deepest library folder holding it (its last
// name, or its whole text when it has none), then the folders below it; the entry's whole folder
// when no library folder holds it.
std::vector<std::string> library_item_folders(std::span<const std::string> folders, const std::string& path);

// The entry's extents along X, Y and Z, whole numbers (ties to the even one).
std::array<std::string, 3> format_item_size(const Point& box_min, const Point& box_max);

// The tree of folder names; the root has only children.
struct LibraryTree {
  std::map<std::string, LibraryTree> children;
  std::vector<std::size_t> items;  // indices into the entries
  bool operator==(const LibraryTree&) const = default;
};
LibraryTree build_library_tree(std::span<const LibraryEntry> entries, std::span<const std::string> folders);
// The entries in the node and below it.
std::size_t count_tree_items(const LibraryTree& node);

// The search as compared: trimmed and lower-cased.
std::string library_query(std::string_view search);
// The lower-cased name, or else the lower-cased type, contains the query.
bool library_entry_matches(const LibraryEntry& entry, std::string_view query);

// "{type} · {x×y×z} mm · holes {n}", translated; "model" for an entry without a type.
std::string library_entry_line(const LibraryEntry& entry);
// "folder: a / b", translated.
std::string library_folder_line(std::span<const std::string> folders, const LibraryEntry& entry);

// {"path": …, "position": [x, 0, 0]}; none for a path that is not valid UTF-8.
std::optional<json::Value> place_params(const LibraryEntry& entry, double x);

struct App;
// Asks for a folder with the folder dialog and appends its path to the library's folders unless a
// folder of exactly that text is listed; the settings are saved at a change.
void add_library_folder(App& app);

}  // namespace velk
