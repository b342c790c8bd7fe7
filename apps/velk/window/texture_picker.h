#pragma once
// The texture picker window: the texture folders, the search, and the pictures found, grouped by
// folder or as search results, each with its thumbnail and display name. A click on a picture or
// on "No texture" hands the pick to the App as an intent.
#include <chrono>
#include <optional>

#include "app/any_intent.h"
#include "velk/window/textures.h"

namespace velk {

struct App;

// Takes in, without waiting, the thumbnails that have arrived (put on the GPU) and the scan's list.
void take_in_texture_results(TextureState& state);

// Drawn while the picker has a target. Returns how soon to draw again while thumbnails or the
// scan are awaited.
std::optional<std::chrono::milliseconds> texture_picker_window(const App& app, TextureState& state, Outbox& out);

// A folder list changed by the picker's intents starts a new scan of it.
void sync_texture_folders(const App& app, TextureState& state);

}  // namespace velk
