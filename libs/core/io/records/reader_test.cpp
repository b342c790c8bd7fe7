// The catalogue records read back: defaults, required keys, kinds and their errors, on every
// source (parsed value, buffered content, JSON text), in the object and the array form.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/io/records/records_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace json_test;

using Outcome = std::string (*)(Path, std::string_view);

// One row of a table: the reader to run, its JSON text and the outcome wanted on each listed path.
// `paths` comes last and has a default, so a row that stops after `want` runs on the whole of
// all_paths. A row gives its own list where sources word the same fault differently.
struct CatalogueReadCase {
  // Takes an `&outcome<T>`, whose signature does not depend on the record type, so one table can
  // mix records.
  Outcome read;
  std::string text;
  std::string want;  // "ok" or the error before its position
  std::vector<Path> paths{std::begin(all_paths), std::end(all_paths)};
};

// Runs each row on each of its paths. EXPECT_EQ lets the loop go on after a mismatch, and the
// message adds the path name and the text, since a row may fail on one source and pass on the
// others.
void expect_outcomes(std::initializer_list<CatalogueReadCase> cases) {
  for (const CatalogueReadCase& c : cases)
    for (Path p : c.paths) EXPECT_EQ(c.read(p, c.text), c.want) << path_name(p) << ": " << c.text;
}

// T is deduced from the expected record, so that argument alone decides which record type is read.
// It has to be a typed record: a bare braced list gives nothing to deduce from.
template <class T>
void expect_reads(std::string_view text, const T& want) {
  expect_reads_back(want, std::string(text), "as written");
}

// For faults that a parsed value reports in its own words or finds in another order, such as an
// array that is too long.
const std::vector<Path> value_only{Path::Value};
// The project document's sources; the catalogue file is read straight from text.
const std::vector<Path> documents{Path::Value, Path::Content, Path::ContentFromText};
// Needed where buffered content words a fault differently from both other kinds of source, as with
// a Pricing array of 21 elements.
const std::vector<Path> content_only{Path::Content, Path::ContentFromText};
const std::vector<Path> text_only{Path::Text};
// The sources expected to keep keys as written, repeats included. Cases that depend on key order
// or on a repeated key use this list. Path::Content is not in it, so those cases say nothing about
// that path.
const std::vector<Path> in_text_order{Path::ContentFromText, Path::Text};

// Short names for the table rows. Each is a plain function pointer that converts to Outcome.
constexpr auto material = &outcome<Material>;
constexpr auto edge_material = &outcome<EdgeMaterial>;
constexpr auto fastener = &outcome<FastenerInst>;
constexpr auto def = &outcome<Def>;
constexpr auto hole_def = &outcome<HoleDef>;
constexpr auto guide = &outcome<Guide>;

// The expected records name only the members that the text sets. Members left out of a designated
// initializer take the struct's own defaults, so these checks tie the reader's defaults to those
// of the structs.
TEST(CatalogueReader, MinimalRecordsTakeTheirDefaults) {
  expect_reads(R"({"name": "M", "thickness": 16})", Material{.name = "M", .thickness = 16});
  // The array form goes by position, in the order of the record's field list: name, article,
  // thickness. The empty string is there only to fill the article slot so that 16 lands on
  // thickness. Elements left off the end take their defaults.
  expect_reads(R"(["M", "", 16])", Material{.name = "M", .thickness = 16});
  // Slots four to six are sheet, coef and trim. The null for trim leaves it at its default,
  // whereas a null for sheet or coef is an error in the next test.
  expect_reads(R"(["M", "", 16, [2000, 1000], 1, null])",
               Material{.name = "M", .thickness = 16, .sheet = {2000, 1000}, .coef = 1});
  expect_reads(R"({"name": "M", "thickness": 16, "trim": null, "edge": null})", Material{.name = "M", .thickness = 16});
  // A missing `clip` means true, so the expected record spells it out instead of leaning on the
  // struct's default.
  expect_reads(R"({"name": "E", "thickness": 2})", EdgeMaterial{.name = "E", .thickness = 2, .clip = true});
  expect_reads(R"(["E", "", 2])", EdgeMaterial{.name = "E", .thickness = 2, .clip = true});
  expect_reads(R"({"name": "E", "thickness": 2, "clip": false})", EdgeMaterial{.name = "E", .thickness = 2, .clip = false});
  expect_reads(R"({"id": 1, "kind": "K", "a": 2, "b": 3})", FastenerInst{.id = 1, .kind = "K", .a = 2, .b = 3});
  // The explicit empty vector asks for an empty list to be stored, where the case above leaves
  // `positions` at its default.
  expect_reads(R"({"id": 1, "kind": "K", "a": 2, "b": 3, "positions": []})",
               FastenerInst{.id = 1, .kind = "K", .a = 2, .b = 3, .positions = std::vector<double>{}});
  // `holes` may be empty but its key must be there; without it the read fails with a missing
  // field.
  expect_reads(R"({"name": "D", "holes": [], "offset": 50, "step": 300, "min": 2, "max": 6})",
               Def{.name = "D", .offset = 50, .step = 300, .min = 2, .max = 6});
  // The panel is one character, not one byte: é takes two bytes in UTF-8 and is accepted, while
  // the two letters of "ab" are refused in the definitions test.
  expect_reads(R"({"panel": "é", "at": [1, 2, 3], "dir": [1, 0, 0], "diameter": 5, "depth": 10})",
               HoleDef{.panel = "é", .at = {1, 2, 3}, .dir = {1, 0, 0}, .diameter = 5, .depth = 10});
  // An upper-case axis is accepted and stored in lower case, so code that uses a guide read this
  // way need only compare with x, y and z.
  expect_reads(R"({"axis": "Y", "at": 1200})", Guide{.axis = "y", .at = 1200});
  expect_reads(R"(["Z", -5])", Guide{.axis = "z", .at = -5});
}

// A bad value is reported when it is met, a missing key only once the record has ended. So
// `{"axis": "q"}` complains about the axis although `at` is missing too. When several required
// keys are missing, the first in field order is named: an empty material reports `name`, not
// `thickness`. Optional does not mean nullable: `coef` may be left out, but a null there is an
// error.
TEST(CatalogueReader, MaterialsFastenersAndGuides) {
  // In the array form, "invalid length N" gives the zero-based slot of the first required field
  // that got no element, not the number of elements present. `["E"]` has one element, but slot 1
  // is the optional article, so the read fails at slot 2, thickness, and reports 2. `[1, "K", 2]`
  // lacks slot 3, `b`, and reports 3. The id rows mark the edges of 32 unsigned bits: -1 and
  // 4294967296 are both refused, and 1.5 fails as the wrong type.
  expect_outcomes({
      {material, R"({})", "missing field `name`"},
      {material, R"({"thickness": 16})", "missing field `name`"},
      {material, R"({"name": "M"})", "missing field `thickness`"},
      {material, R"({"name": "M", "thickness": 16, "sheet": [1]})", "invalid length 1, expected a tuple of size 2",
       documents},
      {material, R"({"name": "M", "thickness": 16, "sheet": [1]})", "invalid length 1, expected an array of length 2",
       text_only},
      {material, R"({"name": "M", "thickness": 16, "sheet": [1, 2, 3]})",
       "invalid length 3, expected fewer elements in array", value_only},
      {material, R"({"name": "M", "thickness": 16, "sheet": [1, 2, 3]})", "trailing characters", text_only},
      {material, R"({"name": "M", "thickness": 16, "texture_size": [1]})",
       "invalid length 1, expected an array of length 2"},
      {material, R"({"name": "M", "thickness": 16, "coef": null})", "invalid type: null, expected f64"},
      {material, R"({"name": "M", "thickness": 16, "sheet": null})", "invalid type: null, expected a tuple of size 2",
       documents},
      {material, R"(["M", "", 16, null])", "invalid type: null, expected a tuple of size 2", documents},
      {material, R"(["M", "", 16, null])", "invalid type: null, expected an array of length 2", text_only},
      {material, R"(["M", ""])", "invalid length 2, expected struct Material with 12 elements"},
      {material, R"("M")", "invalid type: string \"M\", expected struct Material"},
      {edge_material, R"({"name": "E", "thickness": 2, "clip": null})", "invalid type: null, expected a boolean"},
      {edge_material, R"(["E"])", "invalid length 2, expected struct EdgeMaterial with 9 elements"},
      {fastener, R"({"kind": "K", "a": 2, "b": 3})", "missing field `id`"},
      {fastener, R"({"id": 1, "a": 2, "b": 3})", "missing field `kind`"},
      {fastener, R"({"id": -1, "kind": "K", "a": 2, "b": 3})", "invalid value: integer `-1`, expected u32"},
      {fastener, R"({"id": 4294967296, "kind": "K", "a": 2, "b": 3})",
       "invalid value: integer `4294967296`, expected u32"},
      {fastener, R"({"id": 1.5, "kind": "K", "a": 2, "b": 3})", "invalid type: floating point `1.5`, expected u32"},
      {fastener, R"({"id": 1, "kind": "K", "a": 2, "b": 3, "positions": {}})", "invalid type: map, expected a sequence"},
      {fastener, R"({"id": 1, "kind": "K", "a": 2, "b": 3, "positions": ["x"]})",
       "invalid type: string \"x\", expected f64"},
      {fastener, R"([1, "K", 2])", "invalid length 3, expected struct FastenerInst with 6 elements"},
      {guide, R"({"axis": "w", "at": 1})", "axis must be x, y or z, not “w”"},
      {guide, R"({"axis": "xy", "at": 1})", "axis must be x, y or z, not “xy”"},
      {guide, R"({"axis": "", "at": 1})", "axis must be x, y or z, not “”"},
      {guide, R"({"axis": "ý", "at": 1})", "axis must be x, y or z, not “ý”"},
      {guide, R"({"axis": 1, "at": 1})", "invalid type: integer `1`, expected a string"},
      {guide, R"({"axis": "q"})", "axis must be x, y or z, not “q”"},
      {guide, R"({"axis": "x"})", "missing field `at`"},
      {guide, R"(["z"])", "invalid length 1, expected struct Guide with 2 elements"},
      // Parsed objects are met in key order: `at` before `axis`; text in its own order.
      {guide, R"({"axis": "q", "at": "s"})", "invalid type: string \"s\", expected f64", value_only},
      {guide, R"({"axis": "q", "at": "s"})", "axis must be x, y or z, not “q”", in_text_order},
  });
}

// Covers Def and the HoleDef records nested in it. In the closing array, 32, 0, 1 and 2 fill
// offset, step, min and max, then come items, a 0 for grid, and rows. Price, the tenth field, is
// left off and takes its default. The hole inside is an object, so the two forms can be mixed in
// one text.
TEST(CatalogueReader, FastenerDefinitions) {
  // Left without its closing brace so that a row can append one more key and close the object
  // itself.
  const std::string head = R"({"name": "D", "holes": [], "offset": 50, "step": 300, "min": 2, "max": 6)";
  // The other half of a hole: a row supplies the opening brace and the panel, and this adds the
  // remaining required keys and the closing brace.
  const std::string hole = R"("at": [0, 0, 0], "dir": [1, 0, 0], "diameter": 5, "depth": 10})";
  // Whole counts must be written as integers: 2.0 in `rows` is refused although its value is
  // whole. `["a", [0, 0, 0]]` reports length 4 because the optional at_t and at_tb occupy slots 2
  // and 3, which makes `dir` in slot 4 the first required field without an element. `["ab"]` also
  // lacks required fields, but its bad panel is met first and is what gets reported.
  expect_outcomes({
      {def, R"({})", "missing field `name`"},
      {def, R"({"name": "D"})", "missing field `holes`"},
      {def, R"({"name": "D", "holes": [], "offset": 1, "step": 2, "min": 1})", "missing field `max`"},
      {def, head + R"(, "items": [["a"]]})", "invalid length 1, expected a tuple of size 2"},
      {def, head + R"(, "items": [["a", -1]]})", "invalid value: integer `-1`, expected usize"},
      {def, head + R"(, "rows": [0, 2.0]})", "invalid type: floating point `2.0`, expected usize"},
      {def, head + R"(, "rows": [1]})", "invalid length 1, expected an array of length 2"},
      {def, R"({"name": "D", "holes": [], "offset": 1, "step": 2, "min": -1, "max": 3})",
       "invalid value: integer `-1`, expected usize"},
      // Counts are held in 32 bits: a larger one is refused, not cut short.
      {def, R"({"name": "D", "holes": [], "offset": 1, "step": 2, "min": 4294967296, "max": 3})",
       "invalid value: integer `4294967296`, expected a count no larger than 4294967295"},
      {def, R"({"name": "D", "holes": [5], "offset": 1, "step": 2, "min": 1, "max": 3})",
       "invalid type: integer `5`, expected struct HoleDef"},
      {def, R"({"name": "D", "holes": {}, "offset": 1, "step": 2, "min": 1, "max": 3})",
       "invalid type: map, expected a sequence"},
      {def, R"(["D", [], 1, 2, -1, 3])", "invalid value: integer `-1`, expected usize"},
      {def, R"(["D", []])", "invalid length 2, expected struct Def with 10 elements"},
      {hole_def, R"({"panel": "", )" + hole, "invalid value: string \"\", expected a character"},
      {hole_def, R"({"panel": "ab", )" + hole, "invalid value: string \"ab\", expected a character"},
      {hole_def, R"({"panel": 5, )" + hole, "invalid type: integer `5`, expected a character"},
      {hole_def, R"({"panel": "a", "at": [0, 0], "dir": [1, 0, 0], "diameter": 5, "depth": 10})",
       "invalid length 2, expected an array of length 3"},
      {hole_def, R"({"panel": "a", "at": [0, 0, 0]})", "missing field `dir`"},
      {hole_def, R"({"at": [0, 0, 0]})", "missing field `panel`"},
      {hole_def, R"(["a", [0, 0, 0]])", "invalid length 4, expected struct HoleDef with 9 elements"},
      {hole_def, R"(["ab"])", "invalid value: string \"ab\", expected a character"},
  });
  // The array form, with a hole in the object form inside it.
  expect_reads(R"(["D", [{"panel": "b", "at": [1, 2, 3], "dir": [0, 1, 0], "diameter": 8, "depth": 30,
                 "inward": true}], 32, 0, 1, 2, [["Dowel 8x30", 2]], 0, [0, 2]])",
               Def{.name = "D",
                   .holes = {{.panel = "b", .at = {1, 2, 3}, .dir = {0, 1, 0}, .diameter = 8, .depth = 30,
                              .inward = true}},
                   .offset = 32,
                   .min = 1,
                   .max = 2,
                   .items = {{"Dowel 8x30", 2}},
                   .rows = {0, 2}});
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

using namespace json_test;

// This unnamed namespace is the same one as above, reopened, so the helpers and path lists remain
// visible and these names must not clash with the earlier ones.
constexpr auto pricing = &outcome<Pricing>;
constexpr auto collection = &outcome<Collection>;
constexpr auto serial_step = &outcome<SerialStep>;
constexpr auto markup = &outcome<Markup>;
constexpr auto hole_rate = &outcome<HoleRate>;
constexpr auto extra = &outcome<Extra>;
constexpr auto order = &outcome<Order>;
constexpr auto service = &outcome<Service>;
constexpr auto payment = &outcome<Payment>;
constexpr auto state = &outcome<State>;

// No Pricing field is required, so an empty object and an empty array are both complete records.
// The smaller records do have required keys, and their cases give just those plus the field under
// test.
TEST(PricingReader, Defaults) {
  expect_reads(R"({})", Pricing{});
  expect_reads(R"([])", Pricing{});
  // Keys are case-sensitive: `Currency` is not `currency`, so it counts as unknown. Unknown keys
  // are skipped together with whatever is nested in their values.
  expect_reads(R"({"Currency": "EUR", "other": [1, {"x": null}]})", Pricing{});
  expect_reads(R"(["EUR"])", Pricing{.currency = "EUR"});
  Pricing maps;
  // The text below gives Hinge first, so the order in which names are written must not affect the
  // result.
  maps.hardware = {{"Confirmat 7x50", 0.2}, {"Hinge", 3}};
  // The largest value 32 unsigned bits can hold; one more is refused in the error table.
  maps.sets = 4294967295;
  maps.holes = {{.price = 5}};
  expect_reads(R"({"hardware": {"Hinge": 3, "Confirmat 7x50": 0.2}, "sets": 4294967295, "holes": [{"price": 5}]})",
               maps);
  // A null kind or diameter reads like a missing one. `price` is required, so even a zero has to
  // be written out.
  expect_reads(R"({"kind": null, "diameter": null, "price": 0})", HoleRate{});
  // The nulls hold the two optional slots open so that 0.5 reaches price in slot 2.
  expect_reads(R"([null, null, 0.5])", HoleRate{.price = 0.5});
  // A kind can be given as a one-key object holding null as well as by the plain string.
  expect_reads(R"({"kind": {"through": null}, "diameter": 8, "price": 1})",
               HoleRate{.kind = HoleKind::Through, .diameter = 8, .price = 1});
  // A missing factor reads as 1, not 0, while a missing `add` reads as 0.
  expect_reads(R"({"of": "boards"})", Markup{.of = "boards", .factor = 1, .add = 0});
  expect_reads(R"(["boards"])", Markup{.of = "boards", .factor = 1, .add = 0});
  expect_reads(R"({"from": 5, "work": 0.8})", SerialStep{.from = 5, .work = 0.8});
  expect_reads(R"({"name": "Nord"})", Collection{.name = "Nord"});
  expect_reads(R"({"name": "Nord", "handle": null})", Collection{.name = "Nord"});
  expect_reads(R"(["Nord"])", Collection{.name = "Nord"});
  // The handle is itself in array form: 128 fills `centres`, and the two offsets fall back to 40
  // and 150.
  expect_reads(R"({"name": "Nord", "handle": [128]})",
               Collection{.name = "Nord", .handle = Handle{.centres = 128, .dx = 40, .dy = 150}});
  expect_reads(R"({"name": "Nord", "material": null, "countertop": "Stone"})",
               Collection{.name = "Nord", .countertop = "Stone"});
}

// There is no conversion between kinds: the string "12" is not a number and 1 is not a boolean.
// Names of kinds are case-sensitive, so `Blind` is an unknown variant. A fault inside a nested
// list or map comes out as the error of the whole read.
TEST(PricingReader, Errors) {
  // Pricing has 20 fields, and the array of 21 elements is worded in three ways: by the parsed
  // value, by buffered content, and by text, which only sees something other than the closing
  // bracket after slot 19. A value under an unknown key must still be well-formed JSON, as the
  // broken `other` list shows. `[]` for a hole rate reports length 2 because kind and diameter are
  // optional and price, in slot 2, is not.
  expect_outcomes({
      {pricing, R"({"hardware": {"a": null}})", "invalid type: null, expected f64"},
      {pricing, R"([null])", "invalid type: null, expected a string"},
      {pricing, R"(["", "", {"a": null}])", "invalid type: null, expected f64"},
      {pricing, R"({"install": []})", "invalid type: sequence, expected a map"},
      {pricing, R"({"cutting": "12"})", "invalid type: string \"12\", expected f64"},
      {pricing, R"({"cutting": null})", "invalid type: null, expected f64"},
      {pricing, R"({"sets": 2.5})", "invalid type: floating point `2.5`, expected u32"},
      {pricing, R"({"sets": -1})", "invalid value: integer `-1`, expected u32"},
      {pricing, R"({"sets": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {pricing, R"({"by_sheets": 1})", "invalid type: integer `1`, expected a boolean"},
      {pricing, R"({"by_sheets": null})", "invalid type: null, expected a boolean"},
      {pricing, R"({"collections": null})", "invalid type: null, expected a sequence"},
      {pricing, R"({"markups": [{}]})", "missing field `of`"},
      {pricing, R"({"markups": [5]})", "invalid type: integer `5`, expected struct Markup"},
      {pricing, R"({"holes": [{"kind": "Blind", "price": 1}]})",
       "unknown variant `Blind`, expected one of `blind`, `through`, `edge`"},
      {pricing, R"(null)", "invalid type: null, expected struct Pricing"},
      {pricing, R"(["", "", {}, 0, 0, 0, 0, 0, 0, 0, 0, [], 0, {}, [], false, 0, [], [], [], 1])",
       "invalid length 21, expected fewer elements in array", value_only},
      {pricing, R"(["", "", {}, 0, 0, 0, 0, 0, 0, 0, 0, [], 0, {}, [], false, 0, [], [], [], 1])",
       "invalid length 21, expected 20 elements in sequence", content_only},
      {pricing, R"(["", "", {}, 0, 0, 0, 0, 0, 0, 0, 0, [], 0, {}, [], false, 0, [], [], [], 1])",
       "trailing characters", text_only},
      {pricing, R"({"tax": 1, "tax": 2})", "duplicate field `tax`", in_text_order},
      {pricing, R"({"other": [1, })", "expected value", text_only},
      {collection, R"({})", "missing field `name`"},
      {collection, R"({"name": "N", "material": 5})", "invalid type: integer `5`, expected a string"},
      {collection, R"([])", "invalid length 0, expected struct Collection with 8 elements"},
      {collection, R"({"name": "N", "handle": 5})", "invalid type: integer `5`, expected struct Handle"},
      {collection, R"({"name": "N", "handle": {"dx": 1}})", "missing field `centres`"},
      {serial_step, R"({})", "missing field `from`"},
      {serial_step, R"({"from": 1})", "missing field `work`"},
      {serial_step, R"({"work": 1})", "missing field `from`"},
      {serial_step, R"([5])", "invalid length 1, expected struct SerialStep with 2 elements"},
      {markup, R"({"factor": 2})", "missing field `of`"},
      {markup, R"([])", "invalid length 0, expected struct Markup with 3 elements"},
      {hole_rate, R"({"kind": "blind"})", "missing field `price`"},
      {hole_rate, R"([])", "invalid length 2, expected struct HoleRate with 3 elements"},
      {hole_rate, R"(["blind", 5])", "invalid length 2, expected struct HoleRate with 3 elements"},
      {extra, R"({"per": 1})", "missing field `of`"},
      {extra, R"({"of": "Hinge", "per": 1})", "missing field `name`"},
      {extra, R"([])", "invalid length 0, expected struct Extra with 3 elements"},
  });
}

// On text an error names where reading stopped: after the bad value, the repeated key, or at the
// end of the record that lacks a key.
TEST(PricingReader, TextErrorsCarryTheirPosition) {
  // Both sides are strings by the time they are stored, so reads of different record types can sit
  // in one list.
  struct Case {
    std::string got, want;
  };
  // Generic because each record has its own Result type; reduces any of them to "ok" or its error
  // text.
  auto text_error = [](auto read) { return read ? std::string("ok") : read.error(); };
  for (const Case& c : {
           Case{text_error(json::from_text<Pricing>(R"({"tax": 1, "tax": 2})")),
                "duplicate field `tax` at line 1 column 16"},
           Case{text_error(json::from_text<Pricing>(R"({"markups": [{}]})")), "missing field `of` at line 1 column 15"},
           Case{text_error(json::from_text<Pricing>(R"({"hardware": {"a": null}})")),
                "invalid type: null, expected f64 at line 1 column 23"},
           Case{text_error(json::from_text<Guide>("{\"axis\": \"q\",\n \"at\": 1}")),
                "axis must be x, y or z, not “q” at line 1 column 12"},
           Case{text_error(json::from_text<Service>(R"(["a", 50, 1, false, 5])")),
                "trailing characters at line 1 column 21"},
       })
    EXPECT_EQ(c.got, c.want);
}

// A name given twice in a price map keeps the later price, on every source that can hold it twice.
TEST(PricingReader, NameGivenTwiceKeepsTheLaterPrice) {
  for (Path p : in_text_order) {
    // `b` comes back after `a`, so the later price must win even when the repeats are not next to
    // each other. Repeated names are accepted only as map entries; a repeated record key such as
    // `tax` is an error.
    auto r = read_on<Pricing>(p, R"({"hardware": {"Hinge": 10, "Hinge": 12}, "install": {"b": 1, "a": 2, "b": 3}})");
    // ASSERT, not EXPECT: a failed read holds no record, and the lines below dereference it.
    ASSERT_TRUE(r) << path_name(p) << ": " << r.error();
    EXPECT_EQ(r->hardware, (PriceMap{{"Hinge", 12}})) << path_name(p);
    EXPECT_EQ(r->install, (PriceMap{{"a", 2}, {"b", 3}})) << path_name(p);
  }
}

// An order has no required keys, but its services, payments and states each have some.
TEST(OrderReader, DefaultsAndErrors) {
  expect_reads(R"({})", Order{});
  expect_reads(R"([])", Order{});
  // `accepted` is free text and is not checked as a date, though it must be a string: the number
  // 20240501 is refused below.
  expect_reads(R"({"accepted": "next Tuesday", "extra": {"a": [1]}})", Order{.accepted = "next Tuesday"});
  // A missing quantity reads as 1, not 0.
  expect_reads(R"({"name": "Delivery", "price": 1500})", Service{.name = "Delivery", .price = 1500, .qty = 1});
  expect_reads(R"({"name": "Fit", "price": 5, "percent": true})",
               Service{.name = "Fit", .price = 5, .qty = 1, .percent = true});
  expect_reads(R"(["Delivery", 50])", Service{.name = "Delivery", .price = 50, .qty = 1});
  expect_reads(R"({"name": "Lift", "price": 5, "qty": 2.5})", Service{.name = "Lift", .price = 5, .qty = 2.5});
  // Amounts may be negative; the reader sets no lower limit.
  expect_reads(R"({"amount": -2000})", Payment{.amount = -2000});
  expect_reads(R"({"state": "Installed"})", State{.state = "Installed"});
  // One bad entry fails the whole order: the second payment lacks its amount, and the valid first
  // one does not save the read. `{"price": "x"}` reports the bad price rather than the missing
  // name, because missing keys are checked after the values.
  expect_outcomes({
      {order, R"("x")", "invalid type: string \"x\", expected struct Order"},
      {order, R"({"services": null})", "invalid type: null, expected a sequence"},
      {order, R"({"accepted": 20240501})", "invalid type: integer `20240501`, expected a string"},
      {order, R"({"discount": null})", "invalid type: null, expected f64"},
      {order, R"({"payments": [{"amount": 1, "date": "d"}, {"date": "d"}]})", "missing field `amount`"},
      {order, R"({"states": [7]})", "invalid type: integer `7`, expected struct State"},
      {service, R"({"price": 100})", "missing field `name`"},
      {service, R"({})", "missing field `name`"},
      {service, R"({"name": "a"})", "missing field `price`"},
      {service, R"({"price": "x"})", "invalid type: string \"x\", expected f64"},
      {service, R"({"name": "a", "price": 1, "percent": 1})", "invalid type: integer `1`, expected a boolean"},
      {service, R"(["a"])", "invalid length 1, expected struct Service with 4 elements"},
      {service, R"(["a", 50, 1, false, 5])", "invalid length 5, expected fewer elements in array", value_only},
      {service, R"(["a", 50, 1, false, 5])", "trailing characters", text_only},
      {payment, R"({"date": "d"})", "missing field `amount`"},
      {payment, R"([])", "invalid length 0, expected struct Payment with 4 elements"},
      {state, R"({"date": "d"})", "missing field `state`"},
      {state, R"([])", "invalid length 0, expected struct State with 2 elements"},
  });
}

}  // namespace
}  // namespace velk
