#pragma once
// The armed tools' panels below the palette's buttons. Each draws over the frame's copy of the
// armed tools, which it may change, and puts the commands it asks for into the outbox.
#include "app/any_intent.h"
#include "app/palette_tools.h"
#include "core/model/project.h"

namespace velk {

struct App;

void show_opening_panel(const Project& project, ArmedTools& tools);
void show_transform_panel(const App& app, ArmedTools& tools, Outbox& out);
void show_fastener_panel(const App& app, const Project& project, ArmedTools& tools, Outbox& out);
void show_guide_panel(const Project& project, ArmedTools& tools, Outbox& out);

}  // namespace velk
