/*
 * Tests whether each part's blank can be cut from a sheet of its material. The part is matched to
 * a material record, the sheet is reduced by its trim and the part by its edge bands, and the
 * texture decides which ways the blank may lie. A part without a matching material yields no
 * entry.
 */
#include "core/check/oversize_check.h"

#include <string_view>

#include <fmt/format.h>

#include "core/check/finding_texts.h"
#include "core/parts/panel_measures.h"
#include "core/i18n/message.h"
#include "core/parts/part_label.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// Only the text before the first carriage return is compared; without one, find gives npos and
// substr keeps the whole text. The thickness must be exactly equal, and the first matching record
// wins.
const Material* material_of(const Project& project, const BuiltPart& part) {
  const std::string_view text = part.material;
  const std::string_view name = text.substr(0, text.find('\r'));
  for (const Material& m : project.materials)
    if (m.name == name && m.thickness == part.thickness) return &m;
  return nullptr;
}

}  // namespace

std::optional<Issue> oversize_issue(const Project& project, const BuiltPart& part, std::size_t index) {
  const Material* material = material_of(project, part);
  if (!material) return std::nullopt;
  const double trim = material->trim.value_or(10);
  // The trim comes off both edges, so a 2800 × 2070 sheet with a trim of 10 leaves 2780 × 2050.
  const double usable_length = material->sheet[0] - 2 * trim;
  const double usable_width = material->sheet[1] - 2 * trim;
  const double cut_length = part.size[0] - side_band_trim(part, SideLeft) - side_band_trim(part, SideRight);
  const double cut_width = part.size[1] - side_band_trim(part, SideBottom) - side_band_trim(part, SideTop);
  double first = 0, second = 0;
  bool fits = false;
  switch (part.texture) {
    case Texture::Default: {
      // a belongs to the longer side of the part, b to the other; either may lie along the sheet.
      const bool length_smaller = part.size[0] < part.size[1];
      // The finished size, not the blank's, decides which measure is named first; equal sides keep
      // the length first.
      first = length_smaller ? cut_width : cut_length;
      second = length_smaller ? cut_length : cut_width;
      fits = (first <= usable_length && second <= usable_width) || (second <= usable_length && first <= usable_width);
      break;
    }
    case Texture::Horizontal:
      first = cut_length;
      second = cut_width;
      fits = cut_length <= usable_length && cut_width <= usable_width;
      break;
    // The width runs along the sheet's length. On a usable 2780 × 2050, a 700 × 2100 blank fits
    // this way, while as Horizontal its 2100 would exceed 2050.
    case Texture::Vertical:
      first = cut_width;
      second = cut_length;
      fits = cut_width <= usable_length && cut_length <= usable_width;
      break;
  }
  if (fits) return std::nullopt;
  return Issue{std::string(msg("Oversize")),
               fmt::format(msg("“{}” {}×{} does not fit a {}×{} sheet (trim {} mm)"), part_label(part),
                           one_decimal(first), one_decimal(second), message_number_text(material->sheet[0]),
                           message_number_text(material->sheet[1]), message_number_text(trim)),
               {index}};
}

std::vector<Issue> oversize_issues(const Project& project, std::span<const BuiltPart> parts) {
  std::vector<Issue> issues;
  for (std::size_t k = 0; k < parts.size(); ++k)
    if (auto issue = oversize_issue(project, parts[k], k)) issues.push_back(std::move(*issue));
  return issues;
}

}  // namespace velk
