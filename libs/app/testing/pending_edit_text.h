#pragma once
// A queued design command as one line, "name {params}", for comparing in tests.
#include <string>

#include "app/field_edits.h"
#include "core/json/json.h"

namespace velk::test {

inline std::string text_of(const PendingEdit& e) { return e.name + " " + json::compact_text(e.params); }

}  // namespace velk::test
