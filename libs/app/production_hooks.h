#pragma once
// What the App's own steps ask of the production (the cutting tab, its maps, the Project tab's
// totals and the exports), which lives in the library above it (app_production):
// `install_production` (app/production/production_install.h) fills these in where a window's App
// is made. Left empty, the App runs without them: no maps, totals or exports are made.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

struct App;
struct WindowRequests;  // frame_logic.h

struct ProductionHooks {
  // The frame's production steps: an export's answer saved, the cutting maps and the Project tab's
  // totals taken from their workers.
  void (*frame_step)(App& app, WindowRequests& requests) = nullptr;
  // An export of the kind (app/export_kinds.h) asked for.
  void (*start_export)(App& app, std::string_view kind) = nullptr;
  // The collections window's price list of the named collection asked for.
  void (*start_price_list_export)(App& app, std::optional<std::string> collection) = nullptr;
  // The tab of that document closes.
  void (*document_closing)(App& app, std::uint64_t document_serial) = nullptr;
};

}  // namespace velk
