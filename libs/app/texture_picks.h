#pragma once
// The texture picker's requests applied to the App: its target, search and folders, and a pick,
// which the new-material form takes as its texture or a material gets by `material.set`.
#include <filesystem>
#include <optional>

#include "app/texture_library.h"

namespace velk {

struct App;

void apply_texture_action(App& app, const TextureAction& action);

// The texture of what the picker is open for: the new-material form's, or that of the project's
// first material of the target's name; none when there is no such material or it has none.
std::optional<std::filesystem::path> current_texture(const App& app);

}  // namespace velk
