#pragma once
// Small list functions on parts and materials that the part inspector, the views and the front
// view share: a side's edge banding line, a material's texture entry, a typed size token, and
// which built parts belong to the selected objects.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/basic.h"
#include "core/model/materials.h"
#include "core/parts/built_part.h"

namespace velk {

// "L1 0.4": the side's name (0 L1, 1 L2, 2 W1, 3 W2) and the thickest band on it, to one decimal
// and without ".0"; none when the side has no band thicker than 0.
std::optional<std::string> band_text(const PartBody& part, std::uint8_t side);

// A textured material as the views list it: its text (name, then a carriage return and the article
// when there is one), its texture and the texture's size (1000 × 1000 when none is set).
struct MaterialTextureEntry {
  std::string material;
  std::string texture;
  Pair size{1000, 1000};
  bool operator==(const MaterialTextureEntry&) const = default;
};
std::optional<MaterialTextureEntry> material_texture_entry(const Material& material);

// One size of a typed list: "auto" (any case) or `word` is 0, meaning automatic; otherwise a
// number with a decimal point or comma; none for anything else.
std::optional<double> parse_size_token(std::string_view token, std::string_view word);

// Part `index` belongs to the selection when its top-level object, or its own panel when it has
// none, is among the selected ids.
bool part_matches_filter(std::span<const BuiltPart> parts, std::span<const Id> selected, std::size_t index);

}  // namespace velk
