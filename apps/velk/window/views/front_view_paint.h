#pragma once
// Paints a view's paint list with the toolkit's painter.
#include "view/paint_list.h"

struct ImDrawList;

namespace velk {

void paint_view_list(ImDrawList* draw, const PaintList& list);

}  // namespace velk
