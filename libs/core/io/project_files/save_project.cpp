#include <string_view>

#include "core/io/catalogue/catalogue_json.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_format.h"
#include "core/io/tree/object_tree_json.h"
#include "core/io/units/cabinet_json.h"
#include "core/io/units/countertop_json.h"
#include "core/io/units/kitchen_decor_json.h"
#include "core/io/units/room_json.h"
#include "core/json/json.h"

namespace velk {

namespace {

template <class T>
void put(json::Out& out, std::string_view key, const T& value) {
  out.key(key);
  json::Codec<T>::write(out, value);
}

}  // namespace

Project new_project(std::string name) {
  return Project{.format = std::string(current_project_format), .name = std::move(name)};
}

std::string save_project(const Project& p) {
  json::PrettyWriter out;
  out.begin_object();
  put(out, "format", p.format);
  put(out, "name", p.name);
  put(out, "materials", p.materials);
  put(out, "edges", p.edges);
  put(out, "cabinets", p.cabinets);
  put(out, "countertops", p.countertops);
  put(out, "corners", p.corners);
  put(out, "objects", p.objects);
  put(out, "fasteners", p.fasteners);
  put(out, "fastener_defs", p.fastener_defs);
  if (!p.guides.empty()) put(out, "guides", p.guides);
  if (!pricing_is_default(p.pricing)) put(out, "pricing", p.pricing);
  if (p.room) put(out, "room", *p.room);
  if (!p.moldings.empty()) put(out, "moldings", p.moldings);
  if (!order_is_default(p.order)) put(out, "order", p.order);
  if (!p.kitchen_built.empty()) put(out, "kitchen_built", p.kitchen_built);
  if (p.kitchen_decor) put(out, "kitchen_decor", *p.kitchen_decor);
  out.end_object();
  return out.take();
}

}  // namespace velk
