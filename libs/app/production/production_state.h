#pragma once
// What the window keeps of its production outputs: the cutting tab's sheet, store flag and maps
// with the worker that makes them, and the export that waits for the document server.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/production/cutting_maps.h"
#include "app/production/usage_totals_worker.h"
#include "core/util/channel.h"
#include "core/util/result.h"

namespace velk {

// What a set of maps was made from: when any of it differs from the window's, they are out of date.
struct CuttingKey {
  std::uint64_t parts_revision = 0;
  SheetSpec default_sheet;
  bool store_first = false;
  std::uint64_t store_generation = 0;
  bool operator==(const CuttingKey&) const = default;
};

// What the drawing writes of a part: its label and name as they were when the maps were made.
struct CutPartText {
  std::string label;
  std::string name;
  bool operator==(const CutPartText&) const = default;
};

// One set of maps, with what it was made from.
struct CuttingMapsMade {
  CuttingKey key;
  std::vector<CuttingMap> maps;
  std::vector<CutPartText> parts;            // by the job's part position
  std::optional<std::vector<Offcut>> store;  // the offcuts the maps were cut from; none with the flag off
};

using CuttingMapsChannel = Channel<CuttingMapsMade>;

// When the store file was last read, so that it is read again only once it has changed.
struct StoreFileSeen {
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  bool exists = false;
  bool operator==(const StoreFileSeen&) const = default;
};

struct CuttingState {
  SheetSpec default_sheet = window_default_sheet;
  bool store_first = false;
  // Raised when the store turns out to differ from the one the maps were cut from.
  std::uint64_t store_generation = 0;
  std::shared_ptr<const CuttingMapsMade> maps;  // the last maps made; none before the first
  std::shared_ptr<CuttingMapsChannel> pending;  // the worker making the next ones
  std::vector<Offcut> store;                    // the store file as last read
  std::optional<StoreFileSeen> store_seen;
};

// What an export's worker did: the server's files saved (how many) with its warnings, or the
// error text of the request or of saving.
struct ExportSaved {
  std::size_t files = 0;
  std::vector<std::string> warnings;
  bool operator==(const ExportSaved&) const = default;
};
using ExportChannel = Channel<Result<ExportSaved>>;

// The export waiting for its answer: where it goes, the worker's channel, the document it was
// made from and the status line's word while it runs, which goes when it ends or that tab closes.
struct RunningExport {
  std::filesystem::path path;
  std::shared_ptr<ExportChannel> reply;
  std::uint64_t document_serial = 0;
  std::string status;
};

struct ProductionState {
  CuttingState cutting;
  UsageTotalsState usage_totals;
  std::optional<RunningExport> export_job;
  std::optional<std::string> pricelist_collection;  // taken by the next price-list export
};

}  // namespace velk
