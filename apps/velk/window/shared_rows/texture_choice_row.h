#pragma once
// The texture row of the new-material form, drawn by the Project tab and the side windows alike.
#include <optional>
#include <string>

#include "app/any_intent.h"

namespace velk {

// The texture's display name, or "none", and "Choose…", which opens the texture picker for the
// new-material form.
void texture_choice_row(const std::optional<std::string>& texture, Outbox& out);

}  // namespace velk
