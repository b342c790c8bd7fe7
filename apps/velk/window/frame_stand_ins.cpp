/*
 * The step is empty and leaves the outbox as it was.
 */
#include "velk/window/frame_stand_ins.h"

namespace velk {

void prepare_views(const App&, Outbox&) {}

}  // namespace velk
