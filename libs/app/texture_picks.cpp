/*
 * Applies the picker's requests to the App. Target and search edits only change the library's
 * state, while folder changes are also copied to the settings and saved when the list really
 * differs. A pick goes either into the new-material form or through the `material.set` command,
 * and then closes the picker. In the other direction, current_texture reads the form or the active
 * project, depending on the same target.
 */
#include "app/texture_picks.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/app.h"
#include "app/command.h"
#include "app/overloaded.h"
#include "app/platform/platform.h"
#include "app/settings_changes.h"
#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// The answer has two layers: an error means that the dialog could not be shown, an empty value
// that the user cancelled. Both leave the list alone, but only the error gives a message.
// Duplicates are found by exact text, so "/tex" and "/tex/" count as two folders.
void add_texture_folder(App& app) {
  const DialogAnswer chosen = app.platform->choose_folder_dialog();
  if (!chosen) {
    app.window_message = fmt::format(msg("the folder dialog cannot be shown: {}"), chosen.error());
    return;
  }
  if (!*chosen) return;  // cancelled
  std::vector<std::string>& folders = app.texture_library.folders;
  std::string text = (*chosen)->string();
  if (std::ranges::find(folders, text) == folders.end()) folders.push_back(std::move(text));
}

// The folder list is the user's setting: kept for the next start.
void keep_texture_folders(App& app) {
  // A cancelled dialog, a duplicate or the removal of an unlisted folder ends here without saving.
  if (app.settings.texture_dirs == app.texture_library.folders) return;
  app.settings.texture_dirs = app.texture_library.folders;
  save_app_settings(app);
}

// Goes by the target inside the pick, not by the library's current one. A closed target changes
// nothing; the other two close the picker, even when the command fails.
void apply_pick(App& app, const TexturePick& pick) {
  TextureLibrary& library = app.texture_library;
  // A path that is not valid text travels with replacement characters.
  std::optional<std::string> text;
  if (pick.path) text = to_valid_utf8(pick.path->native());
  switch (pick.target.kind) {
    case TexturePickTarget::Kind::Closed: return;
    // A pick without a path clears the form's texture.
    case TexturePickTarget::Kind::NewMaterial: app.new_items.material.texture = std::move(text); break;
    case TexturePickTarget::Kind::Material: {
      CommandParams params;
      params.insert("name", json::Value(pick.target.material));
      // The null is sent explicitly, as it is what takes the material's texture away.
      params.insert("texture", text ? json::Value(*text) : json::Value());
      // The reply goes nowhere: a failure is in the window message already.
      (void)run_document_command(app, "material.set", std::move(params));
      break;
    }
  }
  library.target = TexturePickTarget::closed();
}

}  // namespace

void apply_texture_action(App& app, const TextureAction& action) {
  TextureLibrary& library = app.texture_library;
  std::visit(Overloaded{
                 [&](const texture_action::SetTarget& s) { library.target = s.target; },
                 [&](const texture_action::EditSearch& e) { library.search = e.text; },
                 [&](const texture_action::AddFolder&) {
                   add_texture_folder(app);
                   keep_texture_folders(app);
                 },
                 [&](const texture_action::RemoveFolder& r) {
                   // The folder must match the listed text exactly; otherwise the list stays as it
                   // is.
                   if (auto it = std::ranges::find(library.folders, r.folder); it != library.folders.end())
                     library.folders.erase(it);
                   keep_texture_folders(app);
                 },
                 [&](const texture_action::Pick& p) { apply_pick(app, p.pick); },
             },
             action);
}

std::optional<std::filesystem::path> current_texture(const App& app) {
  const TextureLibrary& library = app.texture_library;
  switch (library.target.kind) {
    case TexturePickTarget::Kind::Closed: return std::nullopt;
    case TexturePickTarget::Kind::NewMaterial:
      if (app.new_items.material.texture) return std::filesystem::path(*app.new_items.material.texture);
      return std::nullopt;
    case TexturePickTarget::Kind::Material: break;
  }
  const Project* project = active_project(app);
  if (!project) return std::nullopt;
  // The material is looked up by name at each call, so one renamed or deleted while the picker is
  // open yields none.
  const auto it = std::ranges::find(project->materials, library.target.material, &Material::name);
  if (it == project->materials.end() || !it->texture) return std::nullopt;
  return std::filesystem::path(*it->texture);
}

}  // namespace velk
