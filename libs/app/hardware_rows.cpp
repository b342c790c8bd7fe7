/*
 * Supplies the meshes for drawing placed hardware without making a frame wait for a file. A path
 * goes to the worker through one channel and its mesh comes back through another; take_in then
 * stores it, and the next hardware_draw_rows call picks it up. The caches and the pending count
 * belong to the calling thread, and the worker touches only the channels and the wake function.
 */
#include "app/hardware_rows.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <optional>

#include "core/bazis/model_item.h"
#include "core/i18n/bazis_terms.h"

namespace velk {

namespace {
using namespace std::chrono_literals;
}  // namespace

HardwareMeshes::HardwareMeshes(std::function<void(std::string_view)> log, std::function<void()> wake)
    : log_(std::move(log)), wake_(std::move(wake)) {}

HardwareMeshes::~HardwareMeshes() {
  // The channels are made together with the worker, so without one there is nothing to close.
  if (!worker_.joinable()) return;
  requests_->close();
  // Closing this one too makes a worker that is just finishing a file fail its send and leave, so
  // the join below can end.
  replies_->close();
  worker_.join();
}

HardwareMesh HardwareMeshes::furniture(const std::string& path) {
  if (auto found = files_.find(path); found != files_.end()) return found->second;
  if (!worker_.joinable()) {
    requests_ = std::make_shared<Channel<std::string>>();
    replies_ = std::make_shared<Channel<Reply>>();
    // The worker holds its own copies of the channel pointers and of wake, and never reaches into
    // this object.
    worker_ = std::thread([requests = requests_, replies = replies_, wake = wake_] {
      for (;;) {
        std::optional<std::string> path = requests->receive(1s);
        // No path means either that a second passed without a request or that the channel was
        // closed; only the latter ends the thread.
        if (!path) {
          if (requests->is_closed()) return;
          continue;
        }
        Reply reply{*path, load_model_shape(*path)};
        if (!replies->send(std::move(reply))) return;
        // Called after the send, so that the mesh is already waiting when the woken thread calls
        // take_in.
        if (wake) wake();
      }
    });
  }
  // The null entry marks the file as asked for, so later calls return null without a second
  // request.
  files_.emplace(path, nullptr);
  ++pending_;
  requests_->send(path);
  return nullptr;
}

bool HardwareMeshes::take_in() {
  if (!replies_) return false;
  bool any = false;
  while (std::optional<Reply> reply = replies_->try_receive()) {
    auto at = files_.find(reply->path);
    if (at == files_.end() || at->second) continue;
    if (!reply->mesh && log_) log_(fmt::format("[hardware] {}", reply->mesh.error()));
    // A failed read becomes an empty mesh, not a null one: null would go on meaning "still being
    // read".
    at->second = std::make_shared<const std::vector<MeshTriangle>>(reply->mesh ? std::move(*reply->mesh)
                                                                              : std::vector<MeshTriangle>{});
    --pending_;
    any = true;
  }
  return any;
}

HardwareMesh HardwareMeshes::leg(double height) {
  // A height that is not a number would break the cache's order; such a leg has no shape.
  if (!std::isfinite(height)) return std::make_shared<const std::vector<MeshTriangle>>();
  if (auto found = legs_.find(height); found != legs_.end()) return found->second;
  return legs_.emplace(height, std::make_shared<const std::vector<MeshTriangle>>(leg_mesh(height))).first->second;
}

std::vector<HardwareDrawRow> hardware_draw_rows(std::span<const PlacedHardware> models, std::optional<Id> focused,
                                                HardwareMeshes& meshes) {
  const std::string leg_kind = lookup_bazis_term("library.leg");
  std::vector<HardwareDrawRow> rows;
  rows.reserve(models.size());
  for (const PlacedHardware& placed : models) {
    const Furniture& m = placed.model;
    HardwareMesh mesh;
    // A model file comes before the kind, so a leg with a file of its own is drawn from that file.
    if (!m.source.empty()) {
      mesh = meshes.furniture(m.source);
    } else if (!leg_kind.empty() && m.kind == leg_kind) {
      mesh = meshes.leg(m.hi[1]);
    }
    const bool pending = !m.source.empty() && !mesh;
    rows.push_back({std::move(mesh), placed.world, m.lo, m.hi, m.id, focused && *focused == m.id, pending});
  }
  return rows;
}

}  // namespace velk
