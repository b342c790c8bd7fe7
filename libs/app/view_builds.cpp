/*
 * Builds one view's mesh and scene on a detached thread and hands the caller a channel on which
 * the finished view arrives. The closure owns its inputs and a share of the parts list and the
 * channel, so nothing in it refers to the caller's locals.
 */
#include "app/view_builds.h"

#include <system_error>
#include <thread>
#include <utility>

#include "view/scene_refresh.h"

namespace velk {

std::optional<ViewBuild> start_view_build(ViewState inputs, std::uint64_t document,
                                          std::shared_ptr<const std::vector<BuiltPart>> parts, std::uint64_t revision,
                                          std::vector<bool> hidden, bool fronts_shown, std::vector<std::size_t> selected,
                                          Float3 drag_offset, std::function<void()> wake) {
  ViewBuild build{document, std::make_shared<Channel<ViewState>>()};
  try {
    // Not joined: a window that closes meanwhile does not wait for a build it no longer shows.
    std::thread([view = std::move(inputs), done = build.done, parts = std::move(parts), revision, hidden = std::move(hidden),
                 fronts_shown, selected = std::move(selected), drag_offset, wake = std::move(wake)]() mutable {
      const std::vector<BuiltPart>& list = *parts;
      refresh_shared_view_mesh(view, std::move(parts), revision, hidden, fronts_shown);
      refresh_view_scene(view, list, selected, drag_offset);
      // The view is in the channel before the wake, and a send that fails wakes nobody.
      if (done->send(std::move(view))) wake();
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  return build;
}

}  // namespace velk
