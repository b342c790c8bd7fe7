#include "core/design/record_forms.h"

#include "core/io/tree/tree_json.h"

namespace velk {

namespace {
template <class T, Result<T> (*Read)(json::Source&)>
Result<T> read_value(const json::Value& v) {
  json::ValueSource src(v);
  return Read(src);
}
}  // namespace

const RecordForm<FreePanel>& free_panel_form() {
  static constexpr RecordForm<FreePanel> form{serialize_free_panel_value, read_value<FreePanel, read_free_panel>};
  return form;
}

const RecordForm<Block>& block_form() {
  static constexpr RecordForm<Block> form{serialize_block_value, read_value<Block, read_block>};
  return form;
}

}  // namespace velk
