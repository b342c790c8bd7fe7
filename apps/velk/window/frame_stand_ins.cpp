#include "velk/window/frame_stand_ins.h"

namespace velk {

void draw_menu_bar(const App&, Outbox&) {}
void prepare_views(const App&, Outbox&) {}

}  // namespace velk
