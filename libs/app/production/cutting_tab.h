#pragma once
// The cutting tab's decisions: when its maps are out of date and the worker that makes new ones,
// the store file read while the tab shows, the sheet list with its labels, what the tab's lines
// say, the chosen sheet, and writing the store back after an order has been cut.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_logic.h"
#include "app/production/production_state.h"

namespace velk {

struct App;

// What the window's maps must be made from now.
CuttingKey cutting_key(const App& app);
// Maps exist and were made from exactly that.
bool cutting_maps_current(const App& app);

// The groups of a job with the texts the drawing needs, made on the worker from its copy of the
// job.
struct CuttingWork {
  CuttingKey key;
  std::vector<CuttingGroup> groups;
  std::vector<CutPartText> parts;
  std::optional<std::vector<Offcut>> store;
};
CuttingWork cutting_work(const Job& job, const CuttingKey& key, const SheetSpec& default_sheet,
                         std::optional<std::vector<Offcut>> store);
// On the worker, after the work: the maps of the work.
CuttingMapsMade make_cutting_maps(CuttingWork work);

// While the tab shows: reads the store file again when it has changed, and starts a worker when
// the maps are out of date and none is making them. One worker at a time: a change while it runs
// is taken up once it has answered.
void refresh_cutting_tab(App& app);
// The frame's step: takes the worker's maps without waiting (also when they are out of date
// already: they are the last made, shown until newer ones come).
void take_cutting_maps(App& app, WindowRequests& requests);

// The Bazis model's sheet and the store flag as the tab's controls set them.
void set_cutting_options(App& app, const SheetSpec& default_sheet, bool store_first);
void select_cutting_sheet(App& app, std::size_t index);
// "Write to the store": the unused offcuts and this order's remainders replace the store file.
void write_offcut_store(App& app);

// One entry of the tab's sheet row: an offcut sheet or a new sheet of a map.
struct CuttingSheetEntry {
  bool offcut = false;
  std::size_t map = 0;
  std::size_t sheet = 0;  // within the map's offcut sheets or new sheets
  std::string label;      // translated
  bool operator==(const CuttingSheetEntry&) const = default;
};
// For every map in order its offcut sheets, then its new sheets.
std::vector<CuttingSheetEntry> cutting_sheet_entries(const std::vector<CuttingMap>& maps);

// What the tab shows, top to bottom; every text translated.
struct CuttingTabView {
  bool sheet_row = false;          // the Bazis model's default sheet fields
  std::string sheet_note;          // otherwise where the sheets are set
  std::string store_label;         // the checkbox with the store's count
  bool store_first = false;
  bool write_shown = false;
  bool write_enabled = false;      // only while the maps shown are current
  std::optional<std::string> note;  // while maps are being made
  bool no_parts = false;            // "No parts to cut."
  std::vector<CuttingSheetEntry> entries;
  std::size_t selected = 0;         // clamped to the entries
  std::vector<std::string> unfit;   // the red lines
  std::string sheet_line;           // parts on the chosen sheet and its usage
  const SheetLayout* layout = nullptr;  // the chosen sheet's, inside the App's maps
  SheetSpec sheet;
  const std::vector<CutPartText>* parts = nullptr;
};
CuttingTabView cutting_tab_view(const App& app);

}  // namespace velk
