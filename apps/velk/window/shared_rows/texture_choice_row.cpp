/*
 * Shows the new material's texture as a label, with a button beside it that queues the request for
 * the picker.
 */
#include "velk/window/shared_rows/texture_choice_row.h"

#include <imgui.h>

#include <filesystem>

#include "app/intent.h"
#include "app/texture_library.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/widgets.h"

namespace velk {

void texture_choice_row(const std::optional<std::string>& texture, Outbox& out) {
  ImGui::AlignTextToFramePadding();
  ui::label("texture", texture ? texture_display_name(std::filesystem::path(*texture)) : translate(msg("none")),
            ui::LabelStyle::Plain, false);
  ImGui::SameLine();
  // ImGui does not show what follows ##, but it counts towards the id, which keeps this button
  // apart from others with the same words.
  if (ui::button((translate(msg("Choose…")) + "##choose_texture").c_str()))
    out.push_back(intent::Texture{texture_action::SetTarget{TexturePickTarget::new_material()}});
}

}  // namespace velk
