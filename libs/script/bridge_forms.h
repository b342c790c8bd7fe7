#pragma once
// The JSON forms of the records scripts see in bridge answers: materials and edge bandings of the
// project, and the contour, bands, holes and frame of a built part. Keys and omission rules follow
// the project file; numbers that are not finite are null.
#include <span>

#include "core/json/value.h"
#include "core/model/materials.h"
#include "core/model/panel_geometry.h"

namespace velk {

json::Value material_form(const Material& m);
json::Value edge_banding_form(const EdgeMaterial& e);
json::Value edge_band_form(const Edge& e);
json::Value hole_form(const Hole& h);
json::Value frame_form(const Frame& f);
json::Value seg_form(const Seg& s);
// Numbers as an array, in order.
json::Value number_array(std::span<const double> xs);

// A list of records as an array of their forms, in list order.
template <class T>
json::Value forms_of(std::span<const T> records, json::Value (*form)(const T&)) {
  json::Array out;
  out.reserve(records.size());
  for (const T& r : records) out.push_back(form(r));
  return out;
}

}  // namespace velk
