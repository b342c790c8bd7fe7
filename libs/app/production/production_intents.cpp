/*
 * Unpacks each cutting-tab intent into one call of the cutting tab's functions; the overload is
 * chosen by the intent's type, and the empty ones carry no data.
 */
#include "app/production/production_intents.h"

#include "app/production/cutting_tab.h"

namespace velk::intent {

void apply_intent(App& app, const RefreshCuttingTab&) {
  refresh_cutting_tab(app);
}

void apply_intent(App& app, const SetCuttingOptions& o) {
  set_cutting_options(app, o.default_sheet, o.store_first);
}

void apply_intent(App& app, const SelectCuttingSheet& s) {
  select_cutting_sheet(app, s.index);
}

void apply_intent(App& app, const WriteOffcutStore&) {
  write_offcut_store(app);
}

}  // namespace velk::intent
