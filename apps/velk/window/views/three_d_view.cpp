/*
 * Draws one view into a rectangle of the current ImGui window and sends what the user did there to
 * the outbox. An invisible button catches the input, three_d_view_frame turns it into a new state
 * and overlays, and the renderer draws the scene with that new state's camera. The app is const
 * while drawing, so a moved camera is stored only when its ThreeDViewStep is applied.
 * release_idle_views is the one function here that changes the app: it frees scene lists the GPU
 * already holds.
 */
#include "velk/window/views/three_d_view.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <malloc.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "app/app.h"
#include "app/intent.h"
#include "app/selection.h"
#include "app/three_d_view.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"
#include "ui/probe.h"
#include "velk/window/views/context_menus.h"
#include "velk/window/views/front_view_paint.h"
#include "view/scene_refresh.h"
#include "view/three_d_step.h"
#include "view/view_frame.h"
#include "view/zoom_input.h"

namespace velk {

namespace {
// ImGui gives the wheel in notches; the zoom is made for a wheel measured in points.
constexpr float wheel_points_per_notch = 50;
// Shared by pan_travel and the secondary click so that one press is never both: a right press that
// strayed 2 at most is a click, one that reached 3 is a pan.
constexpr float drag_threshold = 3;
// 64 shifted by 20 bits is 67,108,864 bytes; release_idle_views trims the heap only from this much
// upwards.
constexpr std::size_t trim_after_bytes = std::size_t{64} << 20;

// The pointer's facts for the view's item: the buttons count only while the view holds them, the
// position only while the pointer is over the view or the view holds it.
PointerFacts three_d_pointer_facts() {
  const ImGuiIO& io = ImGui::GetIO();
  PointerFacts facts;
  // An item drawn over the view and hovered before it (a maximise button) keeps the pointer.
  const bool covered = ImGui::GetHoveredID() != 0 && ImGui::GetHoveredID() != ImGui::GetItemID();
  const bool hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) && !covered;
  // The deactivated case covers the frame of the release, when the item is no longer active;
  // without it a drag let go outside the view would end with no position.
  const bool ours = hovered || ImGui::IsItemActive() || ImGui::IsItemDeactivated();
  if (ours && ImGui::IsMousePosValid()) facts.position = ScreenPoint{io.MousePos.x, io.MousePos.y};
  // The item becomes active by any of its three buttons, so the left one is asked for as well.
  facts.primary_down = ImGui::IsItemActive() && io.MouseDown[0];
  // A secondary press that dragged panned the view; only one that stayed put is a click.
  facts.secondary_released = hovered && ImGui::IsItemHovered() && ImGui::IsMouseReleased(ImGuiMouseButton_Right) &&
                             io.MouseDragMaxDistanceSqr[ImGuiMouseButton_Right] < drag_threshold * drag_threshold;
  facts.ctrl = io.KeyCtrl;
  facts.shift = io.KeyShift;
  facts.alt = io.KeyAlt;
  facts.command = io.KeySuper;
  facts.time = ImGui::GetTime();
  return facts;
}

// This frame's movement only, and zero unless the press began on the view. The travel up to the
// threshold is not made up for, and the right button is asked first if both are dragging.
ScreenPoint pan_travel() {
  if (!ImGui::IsItemActive()) return {};
  for (ImGuiMouseButton b : {ImGuiMouseButton_Right, ImGuiMouseButton_Middle})
    if (ImGui::IsMouseDragging(b, drag_threshold)) return {ImGui::GetIO().MouseDelta.x, ImGui::GetIO().MouseDelta.y};
  return {};
}

// A factor of 1 leaves the zoom as it is. One notch up becomes 50 points, two notches down become
// -100.
float frame_zoom(bool hovered) {
  if (!hovered) return 1;
  const ImGuiIO& io = ImGui::GetIO();
  ZoomInput input;
  if (io.MouseWheel != 0) input.wheel.push_back({io.MouseWheel * wheel_points_per_notch, io.KeyCtrl});
  input.ctrl_held = io.KeyCtrl;
  for (ImWchar c : io.InputQueueCharacters) {
    // Typed characters are read instead of key codes, so the keyboard layout has already been
    // applied; '=' counts as '+', which shares its key on many layouts.
    if (c == '+' || c == '=') input.keys.push_back({true, io.KeyCtrl, io.KeySuper});
    else if (c == '-') input.keys.push_back({false, io.KeyCtrl, io.KeySuper});
  }
  return zoom_factor(input, io.WantTextInput);
}

// The id of the view's GPU targets: the 3D view keeps the first.
std::uint32_t gpu_view_id(std::uint8_t window) { return window < 3 ? std::uint32_t{window} + 1u : 0u; }

// Not translated, so the label given to the probe is the same in every language.
std::string window_label(std::uint8_t window) {
  return window < 3 ? std::string(*new_fixed_view_states()[window].name) : std::string("3D view");
}
}  // namespace

std::string three_d_unavailable_text() {
  return translate(msg("3D is unavailable: the window started without a GPU")) + " (" + std::string(gpu_interface_name) + ").";
}

ThreeDFrameSets three_d_frame_sets(const App& app) { return {hidden_part_flags(app), resolve_selection(app)}; }

void draw_three_d_window(const App& app, const ThreeDFrameSets& sets, std::uint8_t window, float x, float y, float width,
                         float height, SceneRenderer& gpu, Outbox& out, std::optional<SelectionAction>& chosen) {
  const ViewState& view = view_of_window(app, window);
  ImGui::SetCursorScreenPos({x, y});
  // Leaves before PushID and before the step, so there is no ID to pop and nothing reaches the
  // outbox.
  if (!gpu.available()) {
    const std::string text = three_d_unavailable_text();
    ImGui::TextUnformatted(text.c_str());
    return;
  }
  // ImGui asserts that an invisible button has a size other than zero, and draw_three_d_view
  // passes 0 when no room is left.
  const ViewRect area{x, y, std::max(width, 1.0f), std::max(height, 1.0f)};
  // Several views may share one ImGui window; the number keeps their buttons and menus apart.
  // Every path from here must reach PopID.
  ImGui::PushID(window);
  // By default an invisible button answers to the left button alone; without the other two flags
  // the item would not become active on a right or middle press, and pan_travel would stay zero.
  ImGui::InvisibleButton("##three_d_view", {area.w, area.h},
                         ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight |
                             ImGuiButtonFlags_MouseButtonMiddle);
  const std::string label = window_label(window);
  if (ui::WidgetProbe* probe = ui::current_probe()) probe->record({.path = probe->path_of(label), .rect = {area.x, area.y, area.w, area.h}});

  // The pointer facts, the pan and the hover test all ask about ImGui's last item, so no other
  // item may be submitted between the button and this point.
  ThreeDViewInput in{.area = area,
                     .parts = *app.built_parts.parts,
                     .selected = sets.selected,
                     .hidden = &sets.hidden,
                     .fronts_shown = app.fronts_shown,
                     .ruler = app.ruler ? &*app.ruler : nullptr,
                     .pointer = three_d_pointer_facts(),
                     .pan_travel = pan_travel(),
                     .layer_scale = 1,
                     .zoom = frame_zoom(ImGui::IsItemHovered())};
  const ThreeDViewFrame frame = three_d_view_frame(view, in);

  ImDrawList* draw = ImGui::GetWindowDrawList();
  const float pixels_per_point = ImGui::GetIO().DisplayFramebufferScale.x;
  // Planned with the camera the step has just returned, not the stored one, so the picture follows
  // the pointer in the same frame. A framebuffer scale that is not above 0 counts as 1.
  const std::optional<ViewFrame> planned =
      plan_view_frame(view, frame.state.camera, area.w, area.h, pixels_per_point > 0 ? pixels_per_point : 1);
  // Starts from the stored axis, so a frame without a plan does not look like a change below.
  std::uint64_t grid_plane_axis = view.grid_plane_axis;
  if (planned) {
    grid_plane_axis = planned->grid_plane_axis;
    // The batches number the pictures of the list the scene was built with.
    const std::uint64_t texture = gpu.render({.view = gpu_view_id(window), .scene = &*view.scene,
                                              .scene_revision = view.scene_revision, .frame = &*planned,
                                              .textures = view.textures_built,
                                              .uploads = view.scene_uploads ? &*view.scene_uploads : nullptr});
    // The targets' rows run from the bottom.
    if (texture != 0)
      draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), {area.x, area.y},
                     {area.x + area.w, area.y + area.h}, {0, 1}, {1, 0});
  }
  // Keeps the overlays and the text inside the rectangle, within whatever clip already applies.
  draw->PushClipRect({area.x, area.y}, {area.x + area.w, area.y + area.h}, true);
  // Only a view with nothing to show gets the message; one that still has a scene goes on showing
  // it during a build.
  if (!view.scene && app.view_builds[window]) {
    const std::string text =
        translate(fmt::format(msg("Building the 3D view of {} parts…"), message_number_text(double(app.built_parts.parts->size()))));
    // Centred: a text 100 wide in an area 400 wide starts 150 from its left edge.
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    draw->AddText({area.x + (area.w - size.x) / 2, area.y + (area.h - size.y) / 2}, ImGui::GetColorU32(ImGuiCol_Text), text.c_str());
  }
  paint_view_list(draw, frame.overlays);
  draw->PopClipRect();
  if (ui::WidgetProbe* probe = ui::current_probe()) {
    for (const PaintItem& item : frame.overlays) {
      const auto* text = std::get_if<PaintText>(&item);
      // The title carries no mark of its own among the overlays, so it is found by its translated
      // text. It is measured at the size it was painted with, not at the current font size.
      if (!text || !view.name || text->text != translate(*view.name)) continue;
      const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(text->size, FLT_MAX, 0, text->text.c_str());
      probe->record({.path = probe->path_of(label + "/title"), .rect = {text->at.x, text->at.y, size.x, size.y},
                     .tooltip = text->text});
    }
  }

  // Sent only when something differs from what is stored, so a view at rest adds nothing to the
  // outbox.
  if (frame.state != view_interaction(view) || grid_plane_axis != view.grid_plane_axis ||
      !std::holds_alternative<std::monostate>(frame.event))
    out.push_back(intent::ThreeDViewStep{window, frame.state, grid_plane_axis, frame.event});

  const std::string menu_id = fmt::format("three_d_menu_{}", window);
  if (frame.open_menu) ImGui::OpenPopup(menu_id.c_str());
  // Asked every frame, since the menu stays up after the frame that opened it. EndPopup belongs
  // only to a BeginPopup that returned true.
  if (ImGui::BeginPopup(menu_id.c_str())) {
    ui::ProbeScope menu("Menu");
    // A local slot, so that chosen keeps an earlier view's action when nothing is picked here.
    std::optional<SelectionAction> picked;
    selection_context_menu(app, picked);
    if (picked) {
      chosen = picked;
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

void draw_three_d_view(const App& app, SceneRenderer& gpu, Outbox& out) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  std::optional<SelectionAction> chosen;
  // The temporary sets live until the call returns, which the step's pointer to the hidden parts
  // needs.
  draw_three_d_window(app, three_d_frame_sets(app), 3, at.x, at.y, std::max(avail.x, 0.0f), std::max(avail.y, 0.0f), gpu,
                      out, chosen);
  if (chosen) out.push_back(intent::RunSelectionAction{*chosen});
}

// Meant to be called repeatedly: a view whose lists are already gone adds nothing to the count.
void release_idle_views(App& app, SceneRenderer& gpu) {
  std::size_t released = 0;  // bytes
  for (std::uint8_t window = 0; window < 4; ++window) {
    ViewState& view = view_of_window(app, window);
    if (!view.scene) {
      // The GPU's share goes by view id, so this needs no scene to name it.
      gpu.release(gpu_view_id(window));
    } else if (gpu.holds(gpu_view_id(window), view.scene_revision)) {
      // Dropped only once the GPU holds this very revision; until then the lists are the only
      // source to upload from.
      view.scene_uploads.reset();
      if (view.scene->vertices.capacity() > 0) {
        const SceneMesh& scene = *view.scene;
        // Counted before the release, which empties the lists, and by capacity, since that is the
        // memory really held. Vertices and lines share one element type.
        released += (scene.vertices.capacity() + scene.lines.capacity()) * sizeof(SceneVertex) +
                    scene.indices.capacity() * sizeof(std::uint32_t) + scene.holes.capacity() * sizeof(HoleRecord);
        release_scene_lists(*view.scene);
      }
    }
  }
  // What a large scene's lists held (written on a worker's heap as often as on this thread's) goes
  // back to the system, not only to the heaps; a small edit's scene is not worth the walk.
  if (released >= trim_after_bytes) malloc_trim(0);
}

}  // namespace velk
