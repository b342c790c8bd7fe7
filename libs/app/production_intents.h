#pragma once
// The production tabs' intents: the cutting tab's and the export menu's, with `apply_intent`.
#include <cstddef>
#include <string>

#include "core/production/nest.h"

namespace velk {

struct App;

namespace intent {
// The production tabs: the cutting tab shown (its store read, its maps brought up to date), its
// controls, its sheet row and its store button; an entry of the export menu.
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
struct StartExport {
  std::string kind;
  bool operator==(const StartExport&) const = default;
};

// What `apply` does with each kind (intent.cpp).
void apply_intent(App& app, const RefreshCuttingTab& intent);
void apply_intent(App& app, const SetCuttingOptions& intent);
void apply_intent(App& app, const SelectCuttingSheet& intent);
void apply_intent(App& app, const WriteOffcutStore& intent);
void apply_intent(App& app, const StartExport& intent);
}  // namespace intent

}  // namespace velk
