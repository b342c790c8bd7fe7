#pragma once
// The small widgets of forms beside button and text field: a field with a hint and a width, a
// masked field, a checkbox, a link, labels of three kinds and a spinner, each reporting to the probe.
#include <string>
#include <string_view>

#include "ui/widgets.h"

namespace velk::ui {

// Fields without a label of their own (a form puts its labels beside them): `name` is their id and
// their path in the probe.
// A one-line field whose empty text shows `hint`; `width` in points, 0 for the layout's own and
// a negative one for all the room there is.
TextFieldEvent hinted_field(std::string_view name, std::string& text, const char* hint, float width = 0);
// A one-line field whose characters are not shown, and whose empty text shows `hint`.
TextFieldEvent masked_field(std::string_view name, std::string& text, float width = 0, const char* hint = "");
// True in the frame the box was ticked or cleared; the probe's value is "true" or "false".
bool checkbox(const char* label, bool& value);
// Text in the link colour with the hand pointer; true in the frame it was clicked.
bool link(const char* label);

enum class LabelStyle { Plain, Dimmed, Error };
// A text, wrapped at the window's edge unless `wrap` is off; the probe keeps it as the value under
// `name`.
void label(std::string_view name, std::string_view text, LabelStyle style = LabelStyle::Plain, bool wrap = true);
// One line of text cut with "…" to `width` (0: the room left in the window's row), with the whole
// text as its hover text when cut; the probe keeps the shown text as the value and the whole one
// as the tooltip.
void fitted_label(std::string_view name, std::string_view text, float width = 0);
// A turning arc of the text's height, for work under way (the frame asks for redraws meanwhile).
void spinner(std::string_view name);

}  // namespace velk::ui
