#pragma once
// The cutting tab's intents, with `apply_intent` (an export menu's entry is the App's own
// `intent::StartExport`, window_intents.h).
#include <cstddef>

#include "core/production/nest.h"

namespace velk {

struct App;

namespace intent {
// The cutting tab shown (its store read, its maps brought up to date), its controls, its sheet row
// and its store button.
struct RefreshCuttingTab {
  bool operator==(const RefreshCuttingTab&) const = default;
};
struct SetCuttingOptions {
  SheetSpec default_sheet;
  bool store_first = false;
  bool operator==(const SetCuttingOptions&) const = default;
};
struct SelectCuttingSheet {
  std::size_t index = 0;
  bool operator==(const SelectCuttingSheet&) const = default;
};
struct WriteOffcutStore {
  bool operator==(const WriteOffcutStore&) const = default;
};

// What `apply` does with each kind (production_intents.cpp).
void apply_intent(App& app, const RefreshCuttingTab& intent);
void apply_intent(App& app, const SetCuttingOptions& intent);
void apply_intent(App& app, const SelectCuttingSheet& intent);
void apply_intent(App& app, const WriteOffcutStore& intent);
}  // namespace intent

}  // namespace velk
