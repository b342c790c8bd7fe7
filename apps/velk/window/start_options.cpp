#include "velk/window/start_options.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <numbers>
#include <system_error>

#include "app/app.h"
#include "app/document_files.h"
#include "app/palette_actions.h"
#include "app/platform/platform.h"
#include "app/recovery.h"
#include "app/selection.h"
#include "app/settings_changes.h"
#include "app/settings_file.h"
#include "app/start_files.h"
#include "core/i18n/language.h"
#include "core/i18n/message.h"
#include "core/util/parse_decimal.h"
#include "core/util/utf8.h"
#include "velk/window/app_libraries.h"

namespace velk {

namespace {
constexpr float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A whole number with an optional "+", digits only.
template <class T>
std::optional<T> parse_whole(std::string_view text) {
  if (starts_with(text, "+")) text.remove_prefix(1);
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void apply_tab(App& app, const std::optional<std::string>& value) {
  const std::string_view tab = *value;
  if (tab == "start") {
    app.show_start_page = true;
    app.main_view = MainView::ThreeD;
    return;
  }
  app.show_start_page = false;
  if (tab == "front") {
    app.main_view = MainView::Front;
  } else if (tab == "parts") {
    app.main_view = MainView::Parts;
  } else if (tab == "cut") {
    app.main_view = MainView::Cutting;
  } else if (tab == "project") {
    app.dock_focus.push_back(AppTab::Project);
  } else if (tab == "library") {
    app.dock_focus.push_back(AppTab::Hardware);
  } else {
    app.main_view = MainView::ThreeD;
  }
}

std::uint8_t display_mode(std::string_view mode) {
  struct Mode {
    std::string_view name;
    std::uint8_t value;
  };
  static constexpr Mode modes[] = {{"hidden", 1}, {"wire", 2}, {"xray", 3}, {"textured", 4}};
  for (const Mode& m : modes) {
    if (m.name == mode) return m.value;
  }
  return 0;
}

void apply_mode(App& app, const std::optional<std::string>& value) { app.view.display_mode = display_mode(*value); }

void apply_view(App& app, const std::optional<std::string>& value) {
  if (auto angles = parse_view_angles(*value)) {
    app.view.yaw = radians(angles->first);
    app.view.pitch = radians(angles->second);
  }
}

void apply_pick_texture(App& app, const std::optional<std::string>& search) {
  app.texture_library.target = TexturePickTarget::new_material();
  if (search) app.texture_library.search = *search;
}

void apply_autosave(App& app, const std::optional<std::string>& value) {
  // A whole number of seconds from 1; anything else keeps the usual interval.
  if (std::optional<std::uint32_t> seconds = parse_whole<std::uint32_t>(*value); seconds && *seconds > 0)
    app.autosave_period = std::chrono::seconds(*seconds);
}

// The table names the enumerators bare in a namespace of its own, so that they do not reach the
// files compiled after this one in a unity batch (OptionStep::Window beside the Window enum).
namespace option_table {
using enum OptionValue;
using enum OptionStep;

constexpr StartOption options[] = {
    {"--screenshot", Next, BeforeFiles,
     [](App& app, const std::optional<std::string>& path) { app.screenshot_path = std::filesystem::path(*path); }},
    {"--mode", Next, Window, apply_mode},
    {"--view", Next, Window, apply_view},
    {"--tab", Next, Window, apply_tab},
    {"--quad", None, Window, [](App& app, const std::optional<std::string>&) { app.four_views = true; }},
    {"--open", None, Window,
     [](App& app, const std::optional<std::string>&) {
       app.openings_open = true;
       app.opening_amount = 1.0f;
     }},
    {"--layout", None, Window, [](App& app, const std::optional<std::string>&) { app.open_windows.set(velk::Window::KitchenLayout, true); }},
    {"--guide", None, Window, [](App& app, const std::optional<std::string>&) { app.open_windows.set(velk::Window::Help, true); }},
    {"--room", None, Window, [](App& app, const std::optional<std::string>&) { app.open_windows.set(velk::Window::Room, true); }},
    {"--order", None, Window, [](App& app, const std::optional<std::string>&) { app.open_windows.set(velk::Window::OrderCard, true); }},
    {"--pick-texture", NextUnlessOption, Window, apply_pick_texture},
    {"--frames", Next, Window,
     [](App& app, const std::optional<std::string>& frame) { app.screenshot_frame = parse_frame_number(frame); }},
    {"--tool", Next, Window, [](App& app, const std::optional<std::string>& tool) { apply_start_tool(app, *tool); }},
    {"--autosave", Next, Window, apply_autosave},
    {"--select", Next, AfterRecovery,
     [](App& app, const std::optional<std::string>& part) { app.select_part = parse_whole<std::uint64_t>(*part); }},
    {"--demo-chat", Next, Demo,
     [](App& app, const std::optional<std::string>& text) { app.demo.texts.push_back(*text); }, true},
    {"--record", Next, Demo,
     [](App& app, const std::optional<std::string>& folder) { app.demo.record_folder = std::filesystem::path(*folder); }},
};
}  // namespace option_table
using option_table::options;

const StartOption* find_start_option(std::string_view name) {
  for (const StartOption& o : options)
    if (o.name == name) return &o;
  return nullptr;
}

// The value the option takes at `at` (none inside for an option without one); none when it is not
// applied there at all.
using TakenValue = std::optional<std::optional<std::string>>;
TakenValue value_at(const StartOption& option, std::span<const std::string> args, std::size_t at) {
  using enum OptionValue;
  const bool next = at + 1 < args.size();
  switch (option.value) {
    case None: return TakenValue(std::in_place);
    case Next: return next ? TakenValue(std::in_place, args[at + 1]) : std::nullopt;
    case NextUnlessOption:
      return next && !starts_with(args[at + 1], "--") ? TakenValue(std::in_place, args[at + 1]) : TakenValue(std::in_place);
  }
  return std::nullopt;
}

void apply_options(App& app, std::span<const std::string> args, OptionStep step) {
  for (const StartOption& option : options) {
    if (option.step != step) continue;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] != option.name) continue;
      if (auto value = value_at(option, args, i)) option.apply(app, *value);
      if (!option.repeats) break;
    }
  }
}

}  // namespace

std::span<const StartOption> start_options() { return options; }

std::vector<std::string> file_arguments(std::span<const std::string> args) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (starts_with(args[i], "--")) continue;
    if (i > 0 && starts_with(args[i - 1], "--")) {
      const StartOption* before = find_start_option(args[i - 1]);
      if (!before || before->value != OptionValue::None) continue;
    }
    files.push_back(args[i]);
  }
  return files;
}

std::uint32_t parse_frame_number(const std::optional<std::string>& text, std::uint32_t fallback) {
  if (!text) return fallback;
  return parse_whole<std::uint32_t>(*text).value_or(fallback);
}

std::optional<std::pair<float, float>> parse_view_angles(std::string_view text) {
  std::vector<float> numbers;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    std::string_view piece = trim_white_space(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    // Finite numbers only: an infinite or undefined angle would leave the camera with no direction.
    if (std::optional<double> value = parse_decimal(piece)) numbers.push_back(static_cast<float>(*value));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (numbers.size() != 2) return std::nullopt;
  return std::pair{numbers[0], numbers[1]};
}

App make_app(std::span<const std::string> args, std::shared_ptr<Platform> platform) {
  // A stored language wins over VELK_LANG and --lang, from the first translated text on; without
  // one the language they chose stays.
  std::error_code no_folder;
  LoadedSettings loaded =
      load_settings(platform->config_folder(), std::filesystem::current_path(no_folder), current_language());
  set_language(loaded.settings.language);
  App app = make_app_state(std::move(platform));
  install_app_libraries(app);
  app.settings = std::move(loaded.settings);
  app.settings_unreadable = std::move(loaded.unreadable);
  app.stored_language = std::move(loaded.stored_language);
  sync_view_grids(app);
  app.view.yaw = radians(-20);
  app.view.pitch = radians(20);
  const std::vector<std::string> files = file_arguments(args);
  // Whether a file was named, not whether it opened.
  app.show_start_page = files.empty();
  apply_options(app, args, OptionStep::BeforeFiles);
  // A picture shows the files as read; otherwise the window shows at once and a worker reads them.
  if (!files.empty() && !screenshot_pending(app)) {
    app.start_files = start_reading_files({files.begin(), files.end()});
    if (app.start_files) app.status_text = app.start_files->status = fmt::format(msg("Reading the file {}…"), files.front());
  }
  if (!app.start_files) {
    std::optional<std::string> open_error;
    for (const std::string& file : files) {
      open_file(app, file);
      if (app.window_message) open_error = app.window_message;
    }
    // A later file that opens does not hide why an earlier one did not.
    app.window_message = std::move(open_error);
  }

  apply_options(app, args, OptionStep::Window);

  // A picture of the window shows what the command line asked for, not copies of other runs.
  if (!screenshot_pending(app)) {
    if (std::optional<std::filesystem::path> folder = recovery_folder(app))
      app.recovered_copies = scan_recovery_folder(*folder, std::chrono::system_clock::now());
  }
  apply_options(app, args, OptionStep::AfterRecovery);
  // The part is picked as a click would pick it, so the views and the Properties tab show it.
  if (app.select_part && !start_files_pending(app)) select_part(app, static_cast<std::size_t>(*app.select_part));

  app.three_d_view.camera.yaw = app.view.yaw;
  app.three_d_view.camera.pitch = app.view.pitch;
  app.three_d_view.mode = static_cast<DisplayMode>(app.view.display_mode);

  apply_options(app, args, OptionStep::Demo);
  if (!app.demo.texts.empty()) app.dock_focus.push_back(AppTab::Assistant);
  app.demo = new_demo_state({std::make_move_iterator(app.demo.texts.begin()), std::make_move_iterator(app.demo.texts.end())},
                            std::move(app.demo.record_folder));
  return app;
}

}  // namespace velk
