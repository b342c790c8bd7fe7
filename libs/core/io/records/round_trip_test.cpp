// Every catalogue record written in every form reads back equal from every source, as an object
// and as the array of its fields; and every key a writer leaves out reads back as what was left out.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/io/records/records_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace json_test;

// For each key with a skip rule: the record read without the key holds the value the reader gives
// in its place, and that value must be one the writers leave out again.
template <class R>
void expect_missing_keys_stay_skipped(const R& r) {
  // The record is written once and serves as the base for each field's trial, so a failure points
  // at one missing key and not at a mix of them.
  const json::Value full = json::to_json(r);
  const json::RecordTable& t = json::record_table<R>();
  for (const json::FieldEntry& f : t.fields) {
    // Two groups have no default to check: keys that are written whatever they hold, and keys
    // marked as required in the object form, where leaving one out is an error instead of a
    // fallback.
    if (f.skip == json::Skip::Never || f.req == json::Req::Object || f.req == json::Req::Both) continue;
    // A fresh copy per field keeps the other keys in place. If the writer had already skipped this
    // key, the erase changes nothing and the record is simply read back as it was written.
    json::Value without = full;
    without.as_object().erase(f.key);
    // The failed assertion leaves only this function, so the remaining fields of this record go
    // unchecked while the next record is still tried.
    auto back = json::from_json<R>(without);
    ASSERT_TRUE(back) << t.name << " without " << f.key << ": " << back.error();
    // The default is judged through the writer itself: a key absent from the second writing shows
    // that the value read in its place falls under the skip rule.
    EXPECT_EQ(json::to_json(*back).find(f.key), nullptr)
        << t.name << ": the default read for `" << f.key << "` is written again";
  }
}

// Zero depth beside a depth_t of 1 keeps the two apart, and at_tb is left at its default. Both
// hole constants must stand above `records`, which copies them: globals of one file are
// initialised in the order they are defined.
const HoleDef hole_a{.panel = "a", .at = {0, 0, 0}, .at_t = {-1, 0, 0}, .dir = {1, 0, 0}, .diameter = 5,
                     .depth = 0, .depth_t = 1};
// Covers what hole_a does not: a panel name outside ASCII, a negative zero, a number small enough
// for an exponent, and the inward flag set.
const HoleDef hole_b{.panel = "é", .at = {9.5, -0.0, 1e-7}, .at_tb = {0.5, 0, 0}, .dir = {0, 1, 0},
                     .diameter = 8, .depth = 30, .inward = true};

Pricing full_pricing() {
  Pricing p{.currency = "€", .firm = "Stolyar \"K\"", .cutting = 1.5, .edging = 0.8, .drilling = 0.1,
            .grooving = 2, .assembly = 15, .overhead = 10, .profit = 20, .tax = 12, .cutting_curved = 3,
            .by_sheets = true, .sets = 4};
  // A price of 0 is still an entry, so the last name has to come back with the others.
  p.hardware = {{"Hinge", 3.5}, {"Confirmat 7x50", 0.2}, {"Ручка", 0}};
  p.install = {{"Hinge", 1}};
  // An unset diameter and a diameter of 0 are different states: the first leaves the key out, the
  // second writes 0.0. The first and last entries hold one of each.
  p.holes = {{}, {.kind = HoleKind::Blind, .diameter = 35, .price = 0.5}, {.diameter = 0, .price = -1}};
  p.extras = {{.of = "Hinge", .name = "Plate", .per = 1}, {.of = "Oak", .name = "Glue", .per = 0.05}};
  p.serial = {{.from = 5, .work = 0.8}, {.from = 10, .work = 0.7}};
  // A factor of 0 must not turn into the default factor of 1 on the way back.
  p.markups = {{.of = "boards"}, {.of = "work", .factor = 0, .add = 2}};
  // The three entries go from no handle, through one with its own offsets and place, to one where
  // only centres is given, as 0.
  p.collections = {{.name = "Nord"},
                   {.name = "Loft", .material = "Oak", .door_material = "MDF", .edge = "ABS", .door_edge = "PVC",
                    .back = "HDF", .countertop = "Stone",
                    .handle = Handle{.centres = 128, .name = "Bar", .place = HandlePlace::Middle, .dx = 30,
                                     .dy = 100, .drawer_x = 80}},
                   {.name = "Knob", .handle = Handle{.centres = 0}}};
  return p;
}

// The line break in the note needs escaping in JSON text, and the amount of 1e16 below takes the
// exponent form.
Order full_order() {
  Order o{.number = "17/24", .client = "Ann", .phone = "+1 555", .address = "Main st. 1", .manager = "Bob",
          .accepted = "2024-05-01", .due = "2024-06-01", .note = "call first\n", .discount = 250,
          .discount_percent = 5};
  o.services = {{.name = "Delivery", .price = 30}, {.name = "Fit", .price = 10, .qty = 2.5, .percent = true}};
  o.payments = {{.amount = -100, .date = "2024-05-02"}, {.amount = 1e16, .date = "", .kind = "card", .note = "n"}};
  o.states = {{.state = "Measured", .date = "2024-05-01"}, {.state = "", .date = ""}};
  return o;
}

// Both tests walk this tuple, so a new record type is covered by adding its list here. Several
// entries sit on borders: a texture of "" is not an unset one, an empty positions list is not
// null, and 4294967295 is the largest 32-bit unsigned number.
const auto records = std::tuple{
    std::vector<Material>{
        {.name = "Oak 16", .thickness = 16},
        {.name = "W", .article = "A1", .thickness = 18, .sheet = {2750, 1830}, .coef = 1.1, .trim = 10, .kerf = 4,
         .texture = "oak.jpg", .texture_size = std::array<double, 2>{1000, 500}, .price = 20, .weight = 9.5,
         .edge = "ABS"},
        {.name = "", .thickness = -0.0, .trim = 0, .texture = "", .price = -0.0}},
    std::vector<EdgeMaterial>{{.name = "ABS", .thickness = 2, .width = 22, .clip = true},
                              {.name = "PVC", .thickness = 0.4, .clip = false},
                              {"E", "A", 1, 19, 0.5, 1, false, 0.2, "S"}},
    std::vector<FastenerInst>{{.id = 7, .kind = "Confirmat 7x50", .a = 1, .b = 2},
                              {.id = 4294967295, .kind = "", .positions = std::vector<double>{}},
                              {.id = 1, .kind = "K", .a = 3, .b = 4, .positions = std::vector<double>{50, 750.5},
                               .outside = true}},
    std::vector<Guide>{{.axis = "x", .at = 0}, {.axis = "y", .at = -12.5}, {.axis = "z", .at = 850}},
    std::vector<HoleDef>{hole_a, hole_b, {.panel = "b"}},
    std::vector<Def>{{.name = "Dowel", .offset = 32, .step = 128, .min = 2, .max = 4},
                     {.name = "Confirmat 7x50", .holes = {hole_a, hole_b}, .offset = 50, .step = 300, .min = 2,
                      .max = 6, .items = {{"Minifix 15 cam", 1}, {"Dowel 8x30", 2}}, .grid = 32, .rows = {3, 0},
                      .price = 0.4},
                     {.name = "Shelf pin", .min = 4294967295, .rows = {0, 2}}},
    std::vector<HoleRate>{{}, {.kind = HoleKind::Edge, .diameter = 0, .price = 1}},
    std::vector<Extra>{{}, {.of = "Hinge", .name = "Plate", .per = 2}},
    std::vector<SerialStep>{{}, {.from = 5, .work = 0.8}},
    std::vector<Markup>{{.of = "boards"}, {.of = "", .factor = 0, .add = -3}},
    std::vector<Collection>{{.name = "Nord"}, full_pricing().collections[1]},
    std::vector<Pricing>{{}, {.tax = 12}, {.by_sheets = true}, full_pricing()},
    std::vector<Service>{{.name = "Delivery", .price = 30}, full_order().services[1]},
    std::vector<Payment>{{.amount = -2000}, full_order().payments[1]},
    std::vector<State>{{}, {.state = "Ready", .date = "2024-06-01"}},
    std::vector<Order>{{}, {.client = "Ann"}, {.discount_percent = 5}, full_order()},
};

TEST(CatalogueRoundTrip, EveryRecordOverEveryFormAndSource) {
  // The comma fold visits the lists in order, and the generic lambda is instantiated for each
  // record type, so the tuple needs no common base type.
  std::apply([](const auto&... lists) { ((std::ranges::for_each(lists, [](const auto& r) { expect_round_trip(r); })), ...); },
             records);
}

TEST(CatalogueRoundTrip, KeysLeftOutReadBackAsTheyWere) {
  std::apply(
      [](const auto&... lists) {
        ((std::ranges::for_each(lists, [](const auto& r) { expect_missing_keys_stay_skipped(r); })), ...);
      },
      records);
}

}  // namespace
}  // namespace velk
