#pragma once
// The window's application object: the state the start-up options set and the frame reads. The
// documents, dock, views and windows that later parts of the window draw keep their own state
// here as they arrive.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "velk/window/demo.h"
#include "velk/window/textures.h"

namespace velk {

// What the central area shows.
enum class MainView : std::uint8_t { ThreeD = 1, Front = 2, Parts = 3, Cutting = 4 };

// The dock tabs the start-up can bring to the front.
enum class AppTab : std::uint8_t { Project = 6, Hardware = 8, Assistant = 9 };

// The object tools the start-up can arm.
enum class StartTool : std::uint8_t { None, Move, Fasten, Opening };

// The 3D view's camera and display mode as the start-up sets them.
struct StartView {
  float yaw = 0, pitch = 0;  // radians
  std::uint8_t display_mode = 0;
};

struct App {
  std::optional<std::filesystem::path> config_folder;
  std::optional<std::string> file_argument;
  bool show_start_page = true;
  MainView main_view = MainView::ThreeD;
  bool four_views = false;
  bool fronts_shown = true;
  StartView view;
  bool openings_open = false;  // doors and drawers drawn open, by `opening_amount`
  float opening_amount = 0;
  bool kitchen_layout_open = false, guide_open = false, room_open = false, order_open = false;
  bool texture_picker_open = false;  // for a new material
  StartTool tool = StartTool::None;
  std::string opening_tool;  // with StartTool::Opening: "door", "front", "drawers", …
  std::optional<std::uint64_t> select_part;
  std::vector<AppTab> dock_focus;  // dock Focus actions, in order, for the dock to apply

  std::optional<std::filesystem::path> screenshot_path;
  std::uint32_t screenshot_frame = 5;
  std::uint32_t frame_counter = 0;
  std::optional<std::uint32_t> screenshot_asked_at;  // the frame that asked for the picture
  DemoState demo;
  TextureState textures;
  std::chrono::steady_clock::time_point last_autosave;

  int exit_status = 0;  // what the program returns once the window has closed
};

}  // namespace velk
