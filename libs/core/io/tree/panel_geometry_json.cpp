#include "core/io/tree/panel_geometry_json.h"
#include "core/io/tree/panel_geometry_schema.h"

namespace velk::json {

Status WorldHoleList::read(Source& src, std::vector<Hole>& holes) {
  std::vector<WorldHole> read;
  VELK_TRY(Codec<std::vector<WorldHole>>::read(src, read));
  holes.assign(read.begin(), read.end());
  return {};
}

}  // namespace velk::json

VELK_JSON_INSTANTIATE_RECORD(velk::Frame);
VELK_JSON_INSTANTIATE_RECORD(velk::SegLine);
VELK_JSON_INSTANTIATE_RECORD(velk::SegArc);
VELK_JSON_INSTANTIATE_RECORD(velk::SegCircle);
VELK_JSON_INSTANTIATE_RECORD(velk::Edge);
VELK_JSON_INSTANTIATE_RECORD(velk::Groove);
VELK_JSON_INSTANTIATE_RECORD(velk::Hole);
VELK_JSON_INSTANTIATE_RECORD(velk::WorldHole);
VELK_JSON_INSTANTIATE_RECORD(velk::FreeFacing);
