#pragma once
// What the editors' lists share: a row's id and probe scope, its "delete" button, the headings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/value.h"
#include "ui/probe.h"

namespace velk {

// One list row's widget ids and probe names: "shelf1/height".
class ListRowScope {
 public:
  ListRowScope(std::string_view kind, std::size_t index);
  ~ListRowScope();
  ListRowScope(const ListRowScope&) = delete;
  ListRowScope& operator=(const ListRowScope&) = delete;

 private:
  std::string name_;
  ui::ProbeScope scope_;
};

// The small "delete" button of a list row; true when clicked.
bool delete_button();
void list_heading(std::string_view english);
// {"id": id}
json::Object object_id_params(std::uint32_t id);

}  // namespace velk
