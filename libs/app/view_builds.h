#pragma once
// The whole mesh and scene of a view over a large project, built on a worker when the project
// arrives or its tab is chosen, so that frames go on meanwhile: the view draws nothing until the
// scene is there, then takes it in one step. Edits after that update the view on the interface
// thread as before, from the mesh the worker made.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/parts/built_part.h"
#include "core/util/channel.h"
#include "view/view_state.h"

namespace velk {

// A parts list this long or longer is built on a worker when a view meets it first; a shorter
// one takes less than a frame and is built at once.
inline constexpr std::size_t worker_view_build_parts = 5'000;

// One view's build in progress: the document it is for and the view the worker sends back.
struct ViewBuild {
  std::uint64_t document = 0;  // Document::serial
  std::shared_ptr<Channel<ViewState>> done;
};

// The builds of the four views, by window (0 "Front", 1 "Left", 2 "Top", 3 the 3D view).
using ViewBuilds = std::array<std::optional<ViewBuild>, 4>;

// Starts building `inputs` (from `view_build_inputs`) on a worker from the shared parts as
// `refresh_shared_view_mesh` and `refresh_view_scene` would; `wake` once it is done. None when no
// thread could be started: the caller builds at once.
std::optional<ViewBuild> start_view_build(ViewState inputs, std::uint64_t document,
                                          std::shared_ptr<const std::vector<BuiltPart>> parts, std::uint64_t revision,
                                          std::vector<bool> hidden, bool fronts_shown, std::vector<std::size_t> selected,
                                          Float3 drag_offset, std::function<void()> wake);

}  // namespace velk
