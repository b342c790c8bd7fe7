// kitchen.run's decor and cut-out parameters read from JSON values, in the object and the array
// form, with their defaults and errors.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/io/units/run_records_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using json_test::ok;

// The record read from the parsed text (compact text), or the error.
template <class T, Result<T> (*deserialize)(const json::Value&)>
std::string read_value(std::string_view text) {
  // A text that isn't JSON comes back marked with "parse: ", so a mistyped test input can't pass
  // for an error of the record's reader.
  const auto v = json::parse(text);
  if (!v) return "parse: " + v.error();
  // The reader is a template argument rather than a parameter, so the helper has the same
  // signature for all three records and fits one table of cases.
  const auto r = deserialize(*v);
  // A record and an error both end up as a string, so a single comparison serves success and
  // failure. These records write all their fields, so a wrong value in any of them changes the
  // text.
  return r ? ok(*r) : r.error();
}

// Short names for the three readers, used as the first column of the table below.
constexpr auto molding = &read_value<RunMolding, deserialize_run_molding>;
constexpr auto visor = &read_value<RunVisor, deserialize_run_visor>;
constexpr auto cutout = &read_value<RunCutout, deserialize_run_cutout>;

// Runs one table over the three records: what may be missing, what null means, and how each form
// fails.
TEST(RunRecords, ReadFromObjectsAndArrays) {
  struct Case {
    std::string (*read)(std::string_view);
    std::string text;
    std::string want;  // the record read (compact text) or the error
  };
  // Defaults are spelt out, so a wrong default in the record itself shows.
  const Pair size{60, 40};
  // Null means none for optional fields such as size, but a plain number refuses it even when it
  // has a default. Unknown keys, such as `recess` on a molding, are ignored, while surplus array
  // elements are an error that names the full count. An empty array fails at position 0 where the
  // first field is required, yet is a complete cut-out. In ["sink", null, null, 450] the nulls
  // hold the places of z and size, so 450 is the diameter.
  const Case cases[] = {
      // profile runs
      {molding, R"({"profile": "K-60"})", ok(RunMolding{"K-60", std::nullopt, 0, 0})},
      {molding, R"({"profile": "K-60", "size": [60, 40], "piece": 2500, "over": 5})",
       ok(RunMolding{"K-60", size, 2500, 5})},
      {molding, R"({"profile": "P", "size": null, "recess": 50})", ok(RunMolding{"P", std::nullopt, 0, 0})},
      {molding, R"({"size": [60, 40]})", "missing field `profile`"},
      {molding, R"({"material": "Chipboard 16"})", "missing field `profile`"},
      {molding, R"({"profile": "P", "size": [60]})", "invalid length 1, expected an array of length 2"},
      {molding, R"({"profile": "P", "size": [60, 40, 1]})", "invalid length 3, expected fewer elements in array"},
      {molding, R"({"profile": "P", "piece": null})", "invalid type: null, expected f64"},
      {molding, R"({"profile": 5})", "invalid type: integer `5`, expected a string"},
      {molding, R"(["K-60"])", ok(RunMolding{"K-60", std::nullopt, 0, 0})},
      {molding, R"(["K-60", [60, 40], 2500, 5])", ok(RunMolding{"K-60", size, 2500, 5})},
      {molding, "[]", "invalid length 0, expected struct RunMolding with 4 elements"},
      {molding, R"(["P", null, 0, 0, 1])", "invalid length 5, expected fewer elements in array"},
      {molding, "5", "invalid type: integer `5`, expected struct RunMolding"},
      {molding, "null", "invalid type: null, expected struct RunMolding"},
      // visors
      {visor, R"({"material": "MDF 16"})", ok(RunVisor{"MDF 16", 20, 20})},
      {visor, R"({"material": "MDF 16", "over": 0, "side": 35.5, "depth": 1})", ok(RunVisor{"MDF 16", 0, 35.5})},
      {visor, R"({"material": "MDF 16", "over": null})", "invalid type: null, expected f64"},
      {visor, R"({"over": 20})", "missing field `material`"},
      {visor, "{}", "missing field `material`"},
      {visor, R"(["MDF 16"])", ok(RunVisor{"MDF 16", 20, 20})},
      {visor, R"(["MDF 16", 10])", ok(RunVisor{"MDF 16", 10, 20})},
      {visor, "[]", "invalid length 0, expected struct RunVisor with 3 elements"},
      {visor, R"(["MDF 16", 20, 20, 20])", "invalid length 4, expected fewer elements in array"},
      {visor, R"("MDF 16")", "invalid type: string \"MDF 16\", expected struct RunVisor"},
      // cut-outs
      {cutout, "{}", ok(RunCutout{"", std::nullopt, std::nullopt, std::nullopt, 0})},
      {cutout, "[]", ok(RunCutout{"", std::nullopt, std::nullopt, std::nullopt, 0})},
      {cutout, R"({"kind": "sink", "size": null})", ok(RunCutout{"sink", std::nullopt, std::nullopt, std::nullopt, 0})},
      {cutout, R"({"kind": "hob", "z": 10, "size": [560, 490], "diameter": null, "radius": 8})",
       ok(RunCutout{.kind = "hob", .z = 10.0, .size = Pair{560, 490}, .radius = 8})},
      {cutout, R"({"kind": "basin", "diameter": 450})", ok(RunCutout{.kind = "basin", .diameter = 450.0})},
      {cutout, R"(["sink", null, null, 450])", ok(RunCutout{.kind = "sink", .diameter = 450.0})},
      {cutout, R"({"radius": null})", "invalid type: null, expected f64"},
      {cutout, R"({"size": {"w": 1}})", "invalid type: map, expected an array of length 2"},
      {cutout, R"(["sink", null, null, null, 0, 1])", "invalid length 6, expected fewer elements in array"},
      {cutout, "true", "invalid type: boolean `true`, expected struct RunCutout"},
  };
  // The input is printed on failure, because the loop gives all rows the same source line.
  for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.want) << c.text;
}

// Every field written reads back from every form and source.
TEST(RunRecords, RoundTrip) {
  // These samples avoid the default values, so a field lost on the way would come back different.
  // The visor's over is 0, for instance, where a missing key would give 20.
  json_test::expect_round_trip(RunMolding{"K-60", Pair{60, 40}, 2500, 5});
  json_test::expect_round_trip(RunVisor{"MDF 16", 0, 35.5});
  json_test::expect_round_trip(RunCutout{"sink", 12.5, Pair{780, 480}, 450, 8});
}

}  // namespace
}  // namespace velk
