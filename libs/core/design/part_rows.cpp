/*
 * Turns each built part into one JSON row, taking the band trims off its size and laying the
 * result along the grain.
 */
#include "core/design/part_rows.h"

#include "core/model/queries.h"
#include "core/parts/panel_measures.h"

namespace velk {

json::Value part_rows(const std::vector<BuiltPart>& parts) {
  json::Array rows;
  for (const BuiltPart& p : parts) {
    // Sides: 0 on y = 0, 1 on x = 0, 2 on y = size.y, 3 on x = size.x.
    const double cut_x = p.size[0] - side_band_trim(p, 1) - side_band_trim(p, 3);
    const double cut_y = p.size[1] - side_band_trim(p, 0) - side_band_trim(p, 2);
    // With the default texture the longer side is the length, x on a tie. A vertical 600 by 400
    // part without trim gives length 400 and width 600.
    const bool along_x = p.texture == Texture::Horizontal || (p.texture == Texture::Default && p.size[0] >= p.size[1]);
    json::Object row;
    row.insert("pos", p.pos);
    row.insert("name", p.name);
    row.insert("owner", p.object);
    row.insert("material", name_proper(p.material));
    row.insert("length", along_x ? cut_x : cut_y);
    row.insert("width", along_x ? cut_y : cut_x);
    row.insert("thickness", p.thickness);
    rows.emplace_back(std::move(row));
  }
  return rows;
}

}  // namespace velk
