#pragma once
// The toolkit's temporary memory: values kept under an id between frames of the current ImGui
// context, dropped with the context.
#include "ui/id_memory.h"

namespace velk::ui {

// The memory of the current context (one per context, so the harness's contexts never share).
IdMemory& temporary_memory();

}  // namespace velk::ui
