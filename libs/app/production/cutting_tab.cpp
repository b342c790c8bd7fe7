/*
 * Keeps the cutting maps in step with the parts, the options and the offcut store without holding
 * up a frame. A refresh rereads a changed store file and starts a worker if the key of the last
 * maps differs from the present one; the frame's step later takes the answer from a channel. The
 * view is built from the last maps, current or not, while writing the store needs current ones.
 * The window's side shares its state in the production cutting state; the worker has only its own
 * copies and the channel.
 */
#include "app/production/cutting_tab.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#include "app/app.h"
#include "app/platform/platform.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/production/job_rows.h"
#include "core/util/atomic_write.h"
#include "core/util/number_text.h"
#include "app/production/production_state.h"

namespace velk {

namespace {

// The store file as it is on disk now: its time and size, or that it is missing.
StoreFileSeen store_file_now(const std::optional<std::filesystem::path>& path) {
  // A default value stands for a missing file. Each failure below returns a fresh one, so a time
  // without a size is never kept as a file that was seen.
  StoreFileSeen seen;
  if (!path) return seen;
  std::error_code ec;
  seen.modified = std::filesystem::last_write_time(*path, ec);
  if (ec) return {};
  seen.size = std::filesystem::file_size(*path, ec);
  if (ec) return {};
  seen.exists = true;
  return seen;
}

const std::vector<Offcut>& store_read_now(App& app) {
  CuttingState& cut = app.production->cutting;
  const std::optional<std::filesystem::path> folder = app.platform->config_folder();
  // The stamp is taken before the file is read. If the file is written in between, the older stamp
  // is kept, and the next call sees a difference and reads again.
  const StoreFileSeen now = store_file_now(offcut_store_path(folder));
  if (cut.store_seen != now) {
    cut.store = load_store_file(folder);
    cut.store_seen = now;
  }
  return cut.store;
}

// The worker gets a copy of the job (its built parts are shared, not copied) and groups and labels
// the parts itself: for a large kitchen that is several milliseconds, a frame's share.
void start_cutting_worker(App& app) {
  auto channel = std::make_shared<CuttingMapsChannel>();
  // A set channel is also the sign that a worker is busy, and it keeps refresh_cutting_tab from
  // starting a second one.
  app.production->cutting.pending = channel;
  const CuttingState& cut = app.production->cutting;
  std::optional<std::vector<Offcut>> store;
  // Without the option the store stays absent, which is not the same as empty: maps made with an
  // absent store can't be written back, those made with an empty list can.
  if (cut.store_first) store = cut.store;
  // The key is taken here, together with the data it describes. If the parts or options change
  // while the worker runs, its answer carries the old key and is seen to be out of date.
  app.workers.start([channel, job = active_document(app).job, key = cutting_key(app), sheet = cut.default_sheet,
                      store = std::move(store), wake = app.wake_frame]() mutable {
    (void)channel->send(make_cutting_maps(cutting_work(job, key, sheet, std::move(store))));
    channel->close();
    wake();
  });
}

std::string_view map_name(const CuttingMap& map) { return material_name_of(map.material); }

}  // namespace

CuttingKey cutting_key(const App& app) {
  const CuttingState& cut = app.production->cutting;
  // The store counts by its generation number, not by its contents, so comparing keys stays cheap
  // however long the list is.
  return {.parts_revision = app.parts_revision,
          .default_sheet = cut.default_sheet,
          .store_first = cut.store_first,
          .store_generation = cut.store_generation};
}

bool cutting_maps_current(const App& app) {
  const CuttingState& cut = app.production->cutting;
  return cut.maps && cut.maps->key == cutting_key(app);
}

CuttingWork cutting_work(const Job& job, const CuttingKey& key, const SheetSpec& default_sheet,
                         std::optional<std::vector<Offcut>> store) {
  CuttingWork work{.key = key, .groups = cutting_groups(job, default_sheet), .store = std::move(store)};
  work.parts.reserve(job.parts.size());
  // One entry for each part, in job order and with none skipped, because the nesting names parts
  // by their position in the job and the view looks the texts up by that number.
  for (std::size_t n = 0; n < job.parts.size(); ++n) work.parts.push_back({part_label(job, n), job.parts[n].name});
  return work;
}


CuttingMapsMade make_cutting_maps(CuttingWork work) {
  CuttingMapsMade made{.key = work.key, .parts = std::move(work.parts), .store = std::move(work.store)};
  // The store has already been moved into the result, so the nesting must read it from there. It
  // stays with the maps because their offcut sheets refer to offcuts by index in this very list.
  made.maps = nest_cutting_groups(work.groups, made.store, window_offcut_usage);
  return made;
}

void refresh_cutting_tab(App& app) {
  // The store comes first, so that a worker started below gets the list as it is on disk now.
  store_read_now(app);
  CuttingState& cut = app.production->cutting;
  if (cut.pending || cutting_maps_current(app)) return;
  start_cutting_worker(app);
}

void take_cutting_maps(App& app, WindowRequests& requests) {
  CuttingState& cut = app.production->cutting;
  if (!cut.pending) return;
  if (std::optional<CuttingMapsMade> made = cut.pending->try_receive()) {
    // The maps are replaced as a whole and are constant from then on. A view's layout and parts
    // pointers lead into the old ones, so a view should not be kept across this step.
    cut.maps = std::make_shared<const CuttingMapsMade>(std::move(*made));
    cut.pending.reset();
    // Out of date already: the tab starts the next worker when it is drawn.
    if (!cutting_maps_current(app)) requests.repaint(std::chrono::steady_clock::duration::zero());
    return;
  }
  // Closed with nothing received: dropping the channel lets the next refresh start another worker
  // instead of waiting for ever.
  if (cut.pending->is_closed()) {
    cut.pending.reset();
    return;
  }
  // The worker wakes the frame when it answers; this only keeps the note's frame coming.
  requests.repaint(std::chrono::milliseconds(200));
}

void set_cutting_options(App& app, const SheetSpec& default_sheet, bool store_first) {
  CuttingState& cut = app.production->cutting;
  // Nothing is rebuilt here. The new values change the key, and the next refresh acts on that;
  // setting the old values again before then makes the existing maps current once more.
  cut.default_sheet = default_sheet;
  cut.store_first = store_first;
}

// The index is not checked against the maps, which may be remade with fewer sheets;
// cutting_tab_view clamps it when it is used.
void select_cutting_sheet(App& app, std::size_t index) { active_document(app).cutting_sheet = index; }

void write_offcut_store(App& app) {
  CuttingState& cut = app.production->cutting;
  // Remainders of maps made for other parts, or cut from a store that is no longer there, would
  // take the wrong offcuts out of the store.
  if (!cutting_maps_current(app) || !cut.maps->store) return;
  const std::optional<std::filesystem::path> folder = app.platform->config_folder();
  if (!folder) {
    app.window_message = msg("no settings folder");
    return;
  }
  // The file is read afresh, since the list in memory is only renewed when the tab refreshes and
  // another program may have written the file since.
  const std::vector<Offcut> old_list = load_store_file(folder);
  if (old_list != *cut.maps->store) {
    // Someone changed the store since the maps were cut from it: its offcuts may be gone or moved.
    ++cut.store_generation;
    app.window_message = msg("The offcut store has changed since the maps were made: they are made again");
    return;
  }
  const std::vector<Offcut> new_list = offcuts_from_leftovers(old_list, cut.maps->maps, active_document(app).job.name);
  std::size_t used = 0;
  for (const CuttingMap& map : cut.maps->maps) used += map.offcut_sheets.size();
  // The new list is the old one less the used offcuts plus the added ones, solved here for the
  // added: with 2 before, 1 used and 4 after, 1 + 4 - 2 = 3. Signed numbers keep the subtraction
  // from wrapping round.
  const auto added = static_cast<long long>(used + new_list.size()) - static_cast<long long>(old_list.size());
  std::error_code ignored;
  // The error can be ignored because a folder that could not be made lets the write below fail,
  // and that failure is reported with the path.
  std::filesystem::create_directories(*folder, ignored);
  const std::filesystem::path path = *offcut_store_path(folder);
  if (Status written = write_atomically(path, offcut_store_json(new_list)); !written) {
    app.window_message = fmt::format("{}: {}", path.string(), written.error());
    return;
  }
  app.status_text = fmt::format(msg("Offcut store: used {}, added {}"), used, added);
  // This order has now taken its offcuts. Switching the option off changes the key, so the same
  // maps can't be written a second time and the next ones are made without the store.
  cut.store_first = false;
}

std::vector<CuttingSheetEntry> cutting_sheet_entries(const std::vector<CuttingMap>& maps) {
  std::vector<CuttingSheetEntry> entries;
  for (std::size_t m = 0; m < maps.size(); ++m) {
    const CuttingMap& map = maps[m];
    for (std::size_t s = 0; s < map.offcut_sheets.size(); ++s) {
      const SheetSpec& sheet = map.offcut_sheets[s].sheet;
      entries.push_back({true, m, s,
                         translate(fmt::format(msg("{} — offcut {}×{}"), map_name(map), fixed_text(sheet.length, 0),
                                               fixed_text(sheet.width, 0)))});
    }
    // The label's number goes on after the offcut sheets: with two of them the first new sheet is
    // 0 + 2 + 1 = 3. The stored index still starts at 0, since it points into the new sheets
    // alone.
    for (std::size_t s = 0; s < map.result.sheets.size(); ++s) {
      // Not a phrase: the material's name and the sheet's number.
      entries.push_back({false, m, s, translate(fmt::format("{} — {}", map_name(map), s + map.offcut_sheets.size() + 1))});
    }
  }
  return entries;
}

CuttingTabView cutting_tab_view(const App& app) {
  const CuttingState& cut = app.production->cutting;
  CuttingTabView view;
  view.sheet_row = !active_document(app).history.has_value();
  view.sheet_note = translate(msg("Sheet, kerf and trim are set per material: “Project” panel → “Materials”."));
  view.store_label = translate(fmt::format(msg("Cut from the offcut store first ({} offcuts)"), cut.store.size()));
  view.store_first = cut.store_first;
  view.write_shown = cut.store_first;
  const bool current = cutting_maps_current(app);
  // The maps are reached only when they are current, which includes that they exist.
  view.write_enabled = current && cut.maps->store.has_value();
  if (!cut.maps) {
    view.note = translate(msg("Making the cutting maps…"));
    return view;
  }
  if (!current) view.note = translate(msg("New cutting maps are being made; these are the last ones made."));
  const std::vector<CuttingMap>& maps = cut.maps->maps;
  view.entries = cutting_sheet_entries(maps);
  // This must come before the clamping below, where the size less one would wrap round for an
  // empty list.
  if (view.entries.empty()) {
    view.no_parts = true;
    return view;
  }
  // The document keeps its own choice and only the view is clamped, so a high choice applies again
  // when later maps have enough sheets.
  view.selected = std::min(active_document(app).cutting_sheet, view.entries.size() - 1);
  view.parts = &cut.maps->parts;
  for (const CuttingMap& map : maps) {
    for (const std::uint64_t n : map.result.unplaced) {
      // The texts come from the same answer as the maps, so the number fits them even when the job
      // has changed since.
      const CutPartText& part = cut.maps->parts[n];
      view.unfit.push_back(translate(fmt::format(msg("Does not fit the sheet: No. {} “{}”"), part.label, part.name)));
    }
  }
  const CuttingSheetEntry& entry = view.entries[view.selected];
  const CuttingMap& map = maps[entry.map];
  if (entry.offcut) {
    view.layout = &map.offcut_sheets[entry.sheet].layout;
    // An offcut has a size of its own, and the usage below has to be measured against that and not
    // against the group's new sheet.
    view.sheet = map.offcut_sheets[entry.sheet].sheet;
  } else {
    view.layout = &map.result.sheets[entry.sheet];
    view.sheet = map.sheet;
  }
  view.sheet_line = translate(fmt::format(msg("Parts on sheet: {}, usage {}%"), view.layout->placed.size(),
                                          fixed_text(sheet_usage(*view.layout, view.sheet) * 100, 1)));
  return view;
}

}  // namespace velk
