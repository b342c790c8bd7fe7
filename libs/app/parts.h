#pragma once
// The active document's parts and its model check.
#include <memory>
#include <optional>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

struct App;

// Rebuilds the active document's parts (a project's built, a Bazis model's read) and its job, and
// raises the parts revision. `prebuilt`: the parts an edit's build check made of the project as it
// now is, taken instead of building them again.
void refresh_parts(App& app, std::optional<std::vector<BuiltPart>> prebuilt = std::nullopt);
// The same with parts built already and shared (not null: a file's, as its job holds them).
void refresh_parts(App& app, std::shared_ptr<const std::vector<BuiltPart>> prebuilt);

// The model check of the active project (of the project a Bazis model imports into): the findings,
// or the error as the window message.
void run_model_check(App& app);

// The same on a worker (Analyze), the frame going on meanwhile; an earlier check's answer that has
// not come yet is dropped. Where no thread can be started the check runs at once.
void start_model_check(App& app);
// The worker's answer, once it has come: stored as `run_model_check` stores it, when the document
// it was made for is still the active one.
void take_model_check(App& app);

}  // namespace velk
