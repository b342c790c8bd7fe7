#pragma once
// The offcut store: remainders of earlier orders kept for later ones. Its file text, cutting
// parts from stored offcuts before new sheets are opened, and the store's next content made from
// the leftovers of the new sheets.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/offcut.h"
#include "core/model/basic.h"
#include "core/production/nest.h"
#include "core/util/result.h"

namespace velk {

inline constexpr std::string_view offcut_store_format = "velk-offcuts/1";
inline constexpr std::string_view offcut_store_old_format = "sornel-kits-offcuts/1";

// A stored offcut used as a sheet of a cutting map.
struct OffcutSheet {
  SheetLayout layout;
  std::uint64_t offcut = 0;  // position in the store's list given to nest_with_offcuts
  SheetSpec sheet;           // the offcut's size, the kerf, no trim
  bool operator==(const OffcutSheet&) const = default;
};

// The cutting plan of the parts of one material text and one thickness.
struct CuttingMap {
  std::string material;  // the parts' material text; the name is the text before its first '\r'
  std::vector<OffcutSheet> offcut_sheets;  // in the order the offcuts were used
  NestResult result;                       // the new sheets and the parts no sheet took
  double thickness = 0;                    // to the hundredth of a millimetre
  SheetSpec sheet;                         // the stock sheet of the new sheets
  bool operator==(const CuttingMap&) const = default;
};

// The offcuts of a store file's text (current or older format), or "offcut store: …".
Result<std::vector<Offcut>> load_offcut_store(std::string_view text);

// The store file's text in the current format, with one final newline.
std::string offcut_store_json(std::span<const Offcut> offcuts);

struct OffcutNesting {
  std::vector<OffcutSheet> sheets;
  std::vector<NestItem> remaining;  // still to go on new sheets, in the order given
  bool operator==(const OffcutNesting&) const = default;
};

// Cuts the items from the store's offcuts of the same material name and thickness (within
// 0.01 mm), largest first, each tried once; an offcut is used only when its parts cover at least
// `min_usage` of it. Offcuts without a finite positive size are never used.
OffcutNesting nest_with_offcuts(std::span<const Offcut> offcuts, std::string_view material, double thickness,
                                std::vector<NestItem> items, double kerf, double min_usage);

// The store's next content: the offcuts no map used, then the usable leftovers of every new sheet
// of every map, named by the map's material name and thickness and by `order`.
std::vector<Offcut> offcuts_from_leftovers(std::span<const Offcut> offcuts, std::span<const CuttingMap> maps,
                                           std::string_view order);

// The leftovers worth storing (shorter side at least 200, longer at least 300, both finite), as
// (extent along x, extent along y): an offcut keeps the sheet's orientation, so the grain of the
// board still runs along its length and grained parts cut from it later keep their direction.
std::vector<Pair> usable_leftovers(std::span<const FreeRect> leftovers);

// The share of the whole sheet (trim included) that its parts cover; 0 for a sheet without parts.
double sheet_usage(const SheetLayout& layout, const SheetSpec& sheet);

// A material text up to its first carriage return: the material's name without its article.
std::string_view material_name_of(std::string_view material_text);

// The material text of a name and an article: the name, then a carriage return and the article
// when there is one.
std::string material_text_of(const std::string& name, const std::string& article);

}  // namespace velk
