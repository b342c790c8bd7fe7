/*
 * Paints built parts as PNG bytes in two views, an axonometric one and one from the front. Both
 * take the same path: parts become boxes, the boxes become flat shapes in millimetres, and the
 * bounds of those shapes set the scale of a canvas. The shapes are painted in the order they come
 * in, so a later one covers an earlier one. A canvas can fail while it is set up, so it is asked
 * for its state before anything is drawn, and its pixels are read out last.
 */
#include "mcp/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/geometry/pictures.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/panel_measures.h"
#include "mcp/png_encode.h"

namespace velk {

namespace {

// Straight colour, not premultiplied by alpha; cairo gets each channel divided by 255.
struct Rgba {
  double r, g, b, a;  // 0..255
};

struct Extent {
  double min_x, min_y, max_x, max_y;
};

constexpr Rgba background{250, 250, 250, 255};
// Pixels left free on each side, so a canvas needs a width above 40 for a positive scale.
constexpr double margin = 20;

bool is_front(Kind k) { return k == Kind::Door || k == Kind::Drawer; }

// A cairo image surface with the picture frame's mapping from millimetres to pixels.
class Canvas {
 public:
  // The width alone sets the scale and the height follows from it: 840 pixels for an extent of
  // 1600 by 1000 give (840 - 40) / 1600 = 0.5 and a height of 0.5 * 1000 + 40 = 540.
  Canvas(int width, const Extent& e) : e_(e) {
    s_ = (width - 2 * margin) / (e.max_x - e.min_x);
    const double h = std::ceil(s_ * (e.max_y - e.min_y) + 2 * margin);
    // Clamped while still a double, since converting a value too large for int is undefined.
    height_ = static_cast<int>(std::clamp(h, 50.0, 8000.0));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height_);
    // Leaving here keeps `cr_` null, which ok() reports; the destructor still releases the
    // surface.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) return;
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    // Corners sharper than about 29 degrees are cut off, so that narrow faces grow no long spikes.
    cairo_set_miter_limit(cr_, 4);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    set_colour(background);
    cairo_paint(cr_);
  }
  ~Canvas() {
    if (cr_ != nullptr) cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // The destructor releases both cairo handles, and a copy would release them again.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool ok() const { return cr_ != nullptr && cairo_status(cr_) == CAIRO_STATUS_SUCCESS; }
  double scale() const { return s_; }
  double px(double x) const { return margin + s_ * (x - e_.min_x); }
  // Cairo's y grows downwards and the drawing's upwards, so this flips it: in a height of 540 at
  // scale 0.5, `min_y` lands on 520 and a point 1000 higher on 20.
  double py(double y) const { return (height_ - margin) - s_ * (y - e_.min_y); }
  cairo_t* cr() const { return cr_; }

  void set_colour(const Rgba& c) { cairo_set_source_rgba(cr_, c.r / 255, c.g / 255, c.b / 255, c.a / 255); }

  void fill_and_stroke(const Rgba& fill, const Rgba& line, double line_width) {
    set_colour(fill);
    // Keeps the path for the outline; the stroke then clears it, so the next shape starts afresh.
    cairo_fill_preserve(cr_);
    set_colour(line);
    cairo_set_line_width(cr_, line_width);
    cairo_stroke(cr_);
  }

  // The surface's premultiplied native-endian ARGB words as straight RGBA bytes.
  Result<std::string> png() {
    // Cairo may hold drawing back, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface_);
    const int width = cairo_image_surface_get_width(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint32_t p = 0;
        std::memcpy(&p, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
        const std::uint32_t a = p >> 24;
        // With full alpha the premultiplied and the straight colour are equal, so no division is
        // needed.
        if (a == 255) {
          rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                   static_cast<std::uint8_t>(p), 255});
          continue;
        }
        // Undoes the premultiplication with rounding: 64 at alpha 128 gives (64 * 255 + 64) / 128
        // = 128. Alpha 0 has no colour to recover and must not be divided by.
        const auto straight = [a](std::uint32_t c) {
          return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        rgba.push_back(straight((p >> 16) & 0xFF));
        rgba.push_back(straight((p >> 8) & 0xFF));
        rgba.push_back(straight(p & 0xFF));
        rgba.push_back(static_cast<std::uint8_t>(a));
      }
    }
    return encode_png_rgba(rgba, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height_));
  }

 private:
  Extent e_;
  double s_ = 1;
  int height_ = 50;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// The width divides in the scale and must be positive; a height of zero passes, as the canvas has
// a least height.
bool finite_extent(const Extent& e) {
  return std::isfinite(e.min_x) && std::isfinite(e.min_y) && std::isfinite(e.max_x) && std::isfinite(e.max_y) &&
         e.max_x > e.min_x;
}

std::vector<PartBox> part_boxes(std::span<const BuiltPart> parts) {
  std::vector<PartBox> boxes;
  boxes.reserve(parts.size());
  for (const BuiltPart& p : parts) boxes.push_back({p.box_origin, p.box_size, p.kind});
  return boxes;
}

Rgba iso_fill(const PictureFace& f) {
  Rgba base = f.kind == Kind::Back ? Rgba{215, 215, 215, 255}
              : is_front(f.kind)   ? Rgba{170, 200, 230, 230}
                                   : Rgba{236, 220, 190, 255};
  const auto shade = [&](double c) { return std::floor(std::clamp(c * f.shade, 0.0, 255.0)); };
  return {shade(base.r), shade(base.g), shade(base.b), base.a};
}

// Doors and drawers are more transparent here than in the axonometric view, so what was painted
// before them shows through.
Rgba front_fill(Kind k) {
  if (is_front(k)) return {170, 200, 230, 150};
  if (k == Kind::Back) return {225, 225, 225, 255};
  return {236, 220, 190, 255};
}

}  // namespace

Result<std::string> render_picture(std::span<const BuiltPart> parts, int width, bool include_fronts) {
  const std::vector<PictureFace> faces = iso_picture(part_boxes(parts), include_fronts);
  if (faces.empty()) return fail(translate(msg("no parts")));
  // Starts inside out, so that the first corner replaces every bound. A NaN coordinate loses each
  // comparison and leaves the bounds as they are.
  Extent e{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const PictureFace& f : faces)
    for (const Pair& pt : f.corners) {
      e.min_x = std::min(e.min_x, pt[0]);
      e.min_y = std::min(e.min_y, pt[1]);
      e.max_x = std::max(e.max_x, pt[0]);
      e.max_y = std::max(e.max_y, pt[1]);
    }
  // A drawing without width has no scale: it is as empty as one without parts.
  if (!finite_extent(e)) return fail(translate(msg("no parts")));
  Canvas canvas(width, e);
  if (!canvas.ok()) return fail(translate(msg("cannot create the picture")));
  for (const PictureFace& f : faces) {
    // A NaN corner gets past the extent check, so it is caught here and costs only its own face.
    bool finite = true;
    for (const Pair& pt : f.corners) finite = finite && std::isfinite(canvas.px(pt[0])) && std::isfinite(canvas.py(pt[1]));
    if (!finite) continue;
    cairo_move_to(canvas.cr(), static_cast<float>(canvas.px(f.corners[0][0])), static_cast<float>(canvas.py(f.corners[0][1])));
    for (int k = 1; k < 4; ++k)
      cairo_line_to(canvas.cr(), static_cast<float>(canvas.px(f.corners[k][0])), static_cast<float>(canvas.py(f.corners[k][1])));
    cairo_close_path(canvas.cr());
    canvas.fill_and_stroke(iso_fill(f), {70, 70, 70, 255}, 0.8);
  }
  return canvas.png();
}

Result<std::string> render_front_picture(std::span<const BuiltPart> parts, int width, bool include_fronts) {
  const std::vector<FrontRect> rects = front_view_parts(part_boxes(parts), include_fronts);
  const std::optional<RectBounds> bounds = bounding_rect(rects);
  const std::optional<Extent> e =
      bounds ? std::optional<Extent>(Extent{bounds->min_x, bounds->min_y, bounds->max_x, bounds->max_y}) : std::nullopt;
  // A zero or unusable extent leaves nothing to scale the picture by: as for no parts.
  if (!e || !finite_extent(*e)) return fail(translate(msg("the project has no parts")));
  Canvas canvas(width, *e);
  if (!canvas.ok()) return fail(translate(msg("cannot create the picture")));
  for (const FrontRect& r : rects) {
    const double left = canvas.px(r.x);
    // Cairo's rectangle starts at its upper edge, which is `y + h` in a drawing whose y grows
    // upwards.
    const double top = canvas.py(r.y + r.h);
    // At least one pixel, so thin parts stay visible: 18 mm at scale 0.04 would be 0.72.
    const double w = std::max(canvas.scale() * r.w, 1.0);
    const double h = std::max(canvas.scale() * r.h, 1.0);
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(w) && std::isfinite(h))) continue;
    cairo_rectangle(canvas.cr(), static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                    static_cast<float>(h));
    canvas.fill_and_stroke(front_fill(r.kind), {60, 60, 60, 255}, 1);
  }
  return canvas.png();
}

}  // namespace velk
