/*
 * Picks the text for both ends of the status bar from the app's state, each by a fixed order in
 * which the first match wins. status_line falls back to state_hint when there is neither a message
 * nor a tip, and state_hint in turn goes through tools, document and selection. Hints are put
 * together in English, inserted names included, and translated as finished sentences on the way
 * out.
 */
#include "app/status_hint.h"

#include <fmt/format.h>

#include <string_view>

#include "app/app.h"
#include "app/hardware_model_rows.h"
#include "app/selection.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {
// The article belongs to the text because it is inserted into a sentence. A name not compared
// here, such as "shelf-set", gives "drawers".
std::string_view opening_tool_object(std::string_view tool) {
  if (tool == "door") return msg("a door");
  if (tool == "front") return msg("a front panel");
  if (tool == "vertical") return msg("a partition");
  if (tool == "horizontal") return msg("a shelf");
  return msg("drawers");
}

// Something is selected that still exists: keys whose part an undo or a delete took name nothing.
bool selection_shown(const App& app, const Project& project) {
  const Document& doc = active_document(app);
  // A selected object that is gone does not settle the matter; the selected parts are still looked
  // at.
  if (doc.selected_object && focused_hardware_item(project, *doc.selected_object)) return true;
  return !resolve_selection(app).empty();
}

// The hint for the state, in English: the tools in the order they take the front view's clicks.
std::string state_hint(const App& app) {
  // Several tools can be set at once: with a door opening and the fastener tool both on, the
  // fastener hint shows.
  if (app.tools.guide)
    return std::string(msg("Guide lines: click in the front view — a vertical line, with Shift — a horizontal one; drag a "
                           "line to move it. A Z line — by number on the left. Esc exits."));
  if (app.tools.fastener.on)
    return std::string(msg("Fasteners: select a cabinet or panels (Ctrl for several) and press “Apply to selection”. Esc exits."));
  if (app.tools.opening)
    return fmt::format(fmt::runtime(msg("Click inside an opening in the front view to place {}. Esc exits the tool.")),
                       opening_tool_object(app.tools.opening->name));
  // The hint has two stages: it asks for parts while none is selected, then for the parameters.
  if (app.tools.modify != ModifyTool::None)
    return fmt::format(fmt::runtime(selected_object_ids(app).empty()
                                        ? msg("{}: select parts by clicking (Ctrl for several). Esc exits.")
                                        : msg("{}: set the parameters on the left and press “Apply” or Enter. Esc exits.")),
                       modify_tool_title(app.tools.modify));
  const Project* project = active_project(app);
  // This has to come before the material and selection checks, which use the project.
  if (!project) return std::string(msg("The Bazis model is read-only. The lock at the top makes it editable."));
  if (project->materials.empty()) return std::string(msg("Start with a material: “Project” panel → “Materials”."));
  if (selection_shown(app, *project)) {
    return std::string(msg("Drag the selected part with the mouse to move it along an axis. Properties are on the "
                           "right. Del deletes, right click opens the menu, Esc clears the selection."));
  }
  return std::string(msg("Pick a tool on the left or click a part. In 3D: left drag rotates, right drag pans, wheel zooms."));
}
}  // namespace

StatusLine status_line(const App& app, const std::optional<std::string>& hover_tip) {
  if (app.window_message) return {translate(*app.window_message), StatusTone::Error};
  // The tip arrives translated, so it just gets its mark.
  if (hover_tip) return {fmt::format("ℹ {}", *hover_tip), StatusTone::Tip};
  return {translate(state_hint(app)), StatusTone::Hint};
}

std::optional<StatusLine> status_right_text(const App& app) {
  // The warning covers the status text without clearing it, so the text shows again once the error
  // is gone.
  if (app.autosave_error) {
    return StatusLine{translate(fmt::format(fmt::runtime(msg("Unsaved work is not backed up: {}")), *app.autosave_error)),
                      StatusTone::Error};
  }
  if (app.status_text.empty()) return std::nullopt;
  return StatusLine{translate(app.status_text), StatusTone::Hint};
}

}  // namespace velk
