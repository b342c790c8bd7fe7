/*
 * Checks the exact JSON of each record form, above all which keys stay and which drop out when a
 * field has its default. Both sides of a comparison take the same path: the form's value and the
 * parsed expected text are normalised by as_script_sees, then written as compact text and compared
 * as strings. A missing or surplus key therefore fails a test just as a wrong number does.
 */
#include "script/bridge_forms.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk {
namespace {

// Forms compared as a script reads them, where 16 and 16.0 are one number.
json::Value as_script_sees(const json::Value& v) {
  // Integers and floats both become doubles here, so a parsed 16 and a thickness held as 16.0 are
  // written alike.
  if (v.is_number()) return json::Value(v.as_double());
  if (v.is_array()) {
    json::Array out;
    for (const json::Value& e : v.as_array()) out.push_back(as_script_sees(e));
    return out;
  }
  if (v.is_object()) {
    json::Object out;
    for (const auto& [k, e] : v.as_object()) out.insert(k, as_script_sees(e));
    return out;
  }
  return v;
}
std::string seen_json(std::string_view text) { return json::to_compact(as_script_sees(json::parse(text).value())); }
std::string seen(const json::Value& v) { return json::to_compact(as_script_sees(v)); }

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(BridgeForms, MaterialsAlwaysCarryTheirOptionalKeysAndDropZeroPrices) {
  // The sheet, coef and null optionals expected here come from Material's own defaults, while
  // price, weight and edge must be absent.
  EXPECT_EQ(seen(material_form(Material{.name = "W", .thickness = 16})),
            seen_json(R"({"name": "W", "article": "", "thickness": 16, "sheet": [2800, 2070], "coef": 1.2,
                  "trim": null, "kerf": null, "texture": null, "texture_size": null})"));
  // A NaN thickness must come out as null with its key kept; the optional fields now show their
  // values.
  EXPECT_EQ(seen(material_form(Material{.name = "W", .article = "A", .thickness = nan, .trim = 10, .kerf = 4, .texture = "oak.jpg",
                                   .texture_size = Pair{500, 300}, .price = 12.5, .weight = 9, .edge = "PVC"})),
            seen_json(R"({"name": "W", "article": "A", "thickness": null, "sheet": [2800, 2070], "coef": 1.2, "trim": 10,
                  "kerf": 4, "texture": "oak.jpg", "texture_size": [500, 300], "price": 12.5, "weight": 9, "edge": "PVC"})"));
}

TEST(BridgeForms, BandingsLeaveOutDefaultsThatBandsOnPartsAlwaysCarry) {
  // Clip is true here, the value that edge_banding_form leaves out; the next case sets it false
  // and expects the key.
  EXPECT_EQ(seen(edge_banding_form(EdgeMaterial{.name = "E", .thickness = 2, .width = 22, .clip = true})),
            seen_json(R"({"name": "E", "article": "", "thickness": 2, "width": 22})"));
  EXPECT_EQ(seen(edge_banding_form(EdgeMaterial{.name = "E", .article = "a", .thickness = 2, .width = 22, .price = 3,
                                           .allowance = 1, .clip = false, .overhang = 0.5, .sign = "S"})),
            seen_json(R"({"name": "E", "article": "a", "thickness": 2, "width": 22, "price": 3, "allowance": 1, "clip": false,
                  "overhang": 0.5, "sign": "S"})"));
  // The same true clip is expected in a band, along with an allowance of 0 that a banding would
  // drop.
  EXPECT_EQ(seen(edge_band_form(Edge{.material = "E", .thickness = 2, .width = 22, .clip = true, .segment = 3})),
            seen_json(R"({"material": "E", "thickness": 2, "width": 22, "allowance": 0, "clip": true, "segment": 3})"));
  // Zero thickness, width and segment stay, since only overhang and sign can be left out of a
  // band.
  EXPECT_EQ(seen(edge_band_form(Edge{.material = "E", .clip = false, .overhang = 1, .sign = "x"})),
            seen_json(R"({"material": "E", "thickness": 0, "width": 0, "allowance": 0, "clip": false, "segment": 0,
                  "overhang": 1, "sign": "x"})"));
}

TEST(BridgeForms, SegmentsHolesAndFrames) {
  EXPECT_EQ(seen(seg_form(SegLine{{0, 0}, {600, 0}})), seen_json(R"({"Line": {"a": [0, 0], "b": [600, 0]}})"));
  // A false ccw is still written: segments have no omitted fields.
  EXPECT_EQ(seen(seg_form(SegArc{{0, 0}, {10, 10}, {10, 0}, false})),
            seen_json(R"({"Arc": {"a": [0, 0], "b": [10, 10], "c": [10, 0], "ccw": false}})"));
  EXPECT_EQ(seen(seg_form(SegCircle{{5, 5}, 2})), seen_json(R"({"Circle": {"c": [5, 5], "r": 2}})"));
  EXPECT_EQ(seen(hole_form(Hole{{1, 2, 3}, {0, 0, -1}, 5, 12})),
            seen_json(R"({"pos": [1, 2, 3], "dir": [0, 0, -1], "diameter": 5, "depth": 12})"));
  // Only the origin is given, so the three unit axes expected here are Frame's defaults.
  EXPECT_EQ(seen(frame_form(Frame{.origin = {1, 2, 3}})),
            seen_json(R"({"origin": [1, 2, 3], "x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]})"));
  const std::vector<Seg> segs = {SegCircle{{0, 0}, 1}};
  // The type is spelled out because a vector converts to a span only once T is known; it cannot be
  // deduced from the vector.
  EXPECT_EQ(seen(forms_of<Seg>(segs, seg_form)), seen_json(R"([{"Circle": {"c": [0, 0], "r": 1}}])"));
}

}  // namespace
}  // namespace velk
