/*
 * Points the App's production hooks, null until then, at the functions that do the work.
 */
#include "app/production/production_install.h"

#include <optional>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/production/cutting_tab.h"
#include "app/production/export_menu.h"
#include "app/production/production_state.h"
#include "app/production/usage_totals_worker.h"

namespace velk {

void install_production(App& app) {
  // The hooks are plain function pointers, so the lambdas capture nothing.
  app.production_hooks.frame_step = [](App& a, WindowRequests& requests) {
    finish_export(a, requests);
    take_cutting_maps(a, requests);
    usage_totals_step(a);
  };
  app.production_hooks.start_export = start_export;
  app.production_hooks.start_price_list_export = [](App& a, std::optional<std::string> collection) {
    // Set before the start, because `start_export` has no parameter for it and finds the
    // collection in the state.
    a.production->pricelist_collection = std::move(collection);
    start_export(a, "pricelist_xlsx");
  };
  app.production_hooks.document_closing = forget_export_status_of;
}

}  // namespace velk
