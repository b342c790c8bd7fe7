// The catalogue file: its text, and the reader that reads it while it is parsed, with the
// position of every error.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/io/project_json.h"
#include "core/io/testing/project.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace io_test;
using namespace json_test;

// `format` is not named, so it takes its default, `catalog_format`, and the result is a catalogue
// that can be saved and loaded. The lists are copied, which lets a test spoil the catalogue
// without touching the project.
Catalog catalog_of(const Project& p) {
  return Catalog{.materials = p.materials, .edges = p.edges, .pricing = p.pricing};
}

// Folds success and failure into one string, so a table needs a single expected column. The error
// keeps its line and column, since the position is part of what these tests check.
std::string catalog_outcome(std::string_view text) {
  auto r = parse_catalog(text);
  return r ? ok(*r) : r.error();
}

TEST(CatalogFile, WrittenWithAllFourKeys) {
  // Empty lists are still written, and the pricing shrinks to `{}` because none of its keys is
  // written at its default. The comparison is exact: two-space indent, no newline at the end.
  const auto empty = serialize_catalog_text(Catalog{});
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, "{\n  \"format\": \"velk-catalog/1\",\n  \"materials\": [],\n  \"edges\": [],\n  \"pricing\": {}\n}");
  const Catalog full = catalog_of(full_project());
  const auto text = serialize_catalog_text(full);
  ASSERT_TRUE(text) << text.error();
  const auto back = parse_catalog(*text);
  ASSERT_TRUE(back) << back.error();
  // The defaulted `operator==` compares every member, `format` included, so a key that is written
  // but not read back fails here.
  EXPECT_EQ(*back, full);
}

// A file with null in place of a number would not load again: such a catalog gives no text and
// names the innermost record and its key.
TEST(CatalogFile, RefusesNumbersThatAreNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    // Lambdas without captures convert to this pointer type, so each row can reach a different
    // member. The bad number is passed in because nothing can be captured.
    void (*spoil)(Catalog&, double);
    double bad;
    const char* error;
  };
  // The message names the record that owns the number: a markup inside the pricing gives `Markup`,
  // not `Pricing`. It carries no list index, so spoiling material 0 or material 1 gives the same
  // text. The rows index into the lists, so the full project must have at least two materials and
  // one edge banding.
  const Case cases[] = {
      {"material thickness NaN", [](Catalog& c, double x) { c.materials[1].thickness = x; }, nan,
       "cannot save: Material “thickness” is not a finite number"},
      {"material thickness infinite", [](Catalog& c, double x) { c.materials[0].thickness = x; }, inf,
       "cannot save: Material “thickness” is not a finite number"},
      {"optional trim below every number", [](Catalog& c, double x) { c.materials[0].trim = x; }, -inf,
       "cannot save: Material “trim” is not a finite number"},
      {"edge banding width", [](Catalog& c, double x) { c.edges[0].width = x; }, nan,
       "cannot save: EdgeMaterial “width” is not a finite number"},
      {"pricing rate", [](Catalog& c, double x) { c.pricing.cutting = x; }, inf,
       "cannot save: Pricing “cutting” is not a finite number"},
      {"markup in the pricing", [](Catalog& c, double x) { c.pricing.markups = {Markup{.of = "Hinge", .factor = x}}; },
       nan, "cannot save: Markup “factor” is not a finite number"},
  };
  for (const Case& c : cases) {
    // Built anew for each row: a number spoiled by an earlier row would otherwise be reported in
    // place of this one's.
    Catalog catalog = catalog_of(full_project());
    c.spoil(catalog, c.bad);
    const auto text = serialize_catalog_text(catalog);
    // Stops the test here because `error()` below has a meaning only after a failure. The text
    // written by mistake is printed to show what slipped through.
    ASSERT_FALSE(text) << c.what << ": wrote\n" << *text;
    EXPECT_EQ(text.error(), c.error) << c.what;
  }
}

// Every message ends with the place where reading stopped.
TEST(CatalogReader, VectorsWithPositions) {
  // The expected material for several spellings: `16`, `16.0` and the array `["M", "", 16]` must
  // all give this same record.
  Material plain{.name = "M", .thickness = 16};
  // 26 characters long, which fixes the columns below: with the opening brace it ends at column
  // 27, so in the duplicate rows the second `"format"` covers columns 30 to 37, and the error is
  // reported at 37. Changing its spacing shifts the expected positions.
  const std::string fmt_key = R"("format": "velk-catalog/1")";
  struct Case {
    std::string text, want;
  };
  // The length in an error is the index of the missing element, not the number present: `["M"]`
  // has one element, yet the message says 2, because the second may be left out and the third,
  // `thickness`, may not. An unknown key such as `logo` is ignored, but its value must still be
  // valid JSON, so a list closed by a brace is an error. `Kerf` counts as unknown because of its
  // capital.
  const std::vector<Case> cases = {
      {"{" + fmt_key + "}", ok(Catalog{})},
      {R"(["velk-catalog/1"])", ok(Catalog{})},
      {"{}", "missing field `format` at line 1 column 2"},
      {"[]", "invalid length 0, expected struct Catalog with 4 elements at line 1 column 2"},
      {"{" + fmt_key + ", " + fmt_key + "}", "duplicate field `format` at line 1 column 37"},
      // The repeated key is refused before its value, even one that is not JSON.
      {"{" + fmt_key + ", \"format\": ]", "duplicate field `format` at line 1 column 37"},
      {"{" + fmt_key + R"(, "logo": {"a": [1, 2, {}]}})", ok(Catalog{})},
      {"{" + fmt_key + R"(, "logo": [1, 2})", "expected `,` or `]` at line 1 column 43"},
      {"{" + fmt_key + "}  \n ", ok(Catalog{})},
      {"{" + fmt_key + "} {}", "trailing characters at line 1 column 30"},
      {"{" + fmt_key + "},", "trailing characters at line 1 column 29"},
      {"", "EOF while parsing a value at line 1 column 0"},
      {"   ", "EOF while parsing a value at line 1 column 3"},
      {"null", "invalid type: null, expected struct Catalog at line 1 column 4"},
      {"12", "invalid type: integer `12`, expected struct Catalog at line 1 column 2"},
      {"\"velk-catalog/1\"", "invalid type: string \"velk-catalog/1\", expected struct Catalog at line 1 column 16"},
      {"{" + fmt_key + R"(, "materials": null})", "invalid type: null, expected a sequence at line 1 column 46"},
      {"{" + fmt_key + R"(, "materials": [{"name": "M", "thickness": 16}]})",
       ok(Catalog{.materials = {plain}})},
      {"{" + fmt_key + R"(, "materials": [{"name": "M", "thickness": 16.0, "trim": null, "Kerf": 3}]})",
       ok(Catalog{.materials = {plain}})},
      {"{" + fmt_key + R"(, "materials": [["M", "", 16]]})", ok(Catalog{.materials = {plain}})},
      {"{" + fmt_key + R"(, "materials": [["M"]]})",
       "invalid length 2, expected struct Material with 12 elements at line 1 column 48"},
      {"{" + fmt_key + R"(, "materials": [{"name": "M", "thickness": "16"}]})",
       "invalid type: string \"16\", expected f64 at line 1 column 74"},
      {"{" + fmt_key + R"(, "materials": [{"name": "M", "thickness": 16, "coef": null}]})",
       "invalid type: null, expected f64 at line 1 column 86"},
      {"{" + fmt_key + R"(, "materials": [{"name": "M", "thickness": 16, "sheet": [1, 2, 3]}]})",
       "trailing characters at line 1 column 91"},
      {"{" + fmt_key + R"(, "materials": [{"name": "M", "thickness": 16, "sheet": [1]}]})",
       "invalid length 1, expected an array of length 2 at line 1 column 86"},
      {"{" + fmt_key + R"(, "materials": [{"name": "M", "thickness": 16},]})",
       "trailing comma at line 1 column 75"},
      {"{" + fmt_key + R"(, "edges": [{"name": "E", "thickness": 1}]})",
       ok(Catalog{.edges = {EdgeMaterial{.name = "E", .thickness = 1, .clip = true}}})},
      {"{" + fmt_key + R"(, "edges": [{"name": "E", "thickness": 1, "clip": 0}]})",
       "invalid type: integer `0`, expected a boolean at line 1 column 78"},
      {"{" + fmt_key + R"(, "edges": [ ]})", ok(Catalog{})},
      {"{" + fmt_key + R"(, "pricing": null})", "invalid type: null, expected struct Pricing at line 1 column 44"},
  };
  for (const Case& c : cases) EXPECT_EQ(catalog_outcome(c.text), c.want) << c.text;
}

// The pricing inside a catalogue, read from text: the value rules of its fields and records.
TEST(CatalogReader, PricingVectors) {
  // Doubled braces are literal to fmt and the single `{}` takes the body, so `{"tax": 1}` becomes
  // the pricing of an otherwise minimal catalogue.
  auto pricing = [](std::string_view body) {
    return fmt::format(R"({{"format":"velk-catalog/1","pricing":{}}})", body);
  };
  auto with = [](Pricing p) { return ok(Catalog{.pricing = std::move(p)}); };
  Pricing currency;
  currency.currency = "EUR";
  Pricing hardware;
  // Expected from a text that gives `Hinge` twice, 10 and then 12. In a map of names the last
  // value wins, whereas a repeated key of the record itself, such as `tax`, is refused.
  hardware.hardware["Hinge"] = 12.0;
  Pricing sets;
  // The largest value 32 bits hold; one more, 4294967296, must be refused rather than wrap to 0.
  sets.sets = 4294967295u;
  Pricing rate;
  // Reached both from an object with only `price` and from `[null, null, 5]`. An array has to hold
  // all three elements, so `["blind", 5]` fails.
  rate.holes.push_back({.price = 5});
  Pricing markup;
  markup.markups.push_back({.of = "boards"});
  Pricing line;
  line.collections.push_back({.name = "L"});
  Pricing handle;
  // Only `centres` is set because it is the one key the cases show a handle can't do without.
  handle.collections.push_back({.name = "L", .handle = Handle{.centres = 96}});
  Pricing cutting;
  cutting.cutting = 12;
  struct Case {
    std::string body, want;  // want: the outcome without its position
  };
  // The body `{"Currency": [1, 2` is cut short on purpose: the brace that the wrapper adds then
  // stands where a comma or a closing bracket is expected. The last row ends with one element more
  // than the record takes.
  const std::vector<Case> cases = {
      {"{}", with({})},
      {"[]", with({})},
      {R"(["EUR"])", with(currency)},
      {R"({"cutting": 12})", with(cutting)},
      {R"({"cutting": "12"})", "invalid type: string \"12\", expected f64"},
      {R"({"cutting": null})", "invalid type: null, expected f64"},
      {R"({"sets": 4294967295})", with(sets)},
      {R"({"sets": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"sets": -1})", "invalid value: integer `-1`, expected u32"},
      {R"({"sets": 2.0})", "invalid type: floating point `2.0`, expected u32"},
      {R"({"hardware": {"Hinge": 10, "Hinge": 12}})", with(hardware)},
      {R"({"hardware": {"Hinge": null}})", "invalid type: null, expected f64"},
      {R"({"hardware": [1]})", "invalid type: sequence, expected a map"},
      {R"({"tax": 1, "tax": 2})", "duplicate field `tax`"},
      {R"({"Currency": "EUR"})", with({})},
      {R"({"Currency": [1, 2)", "expected `,` or `]`"},
      {R"({"markups": [{"of": "boards"}]})", with(markup)},
      {R"({"markups": [["boards"]]})", with(markup)},
      {R"({"markups": [{}]})", "missing field `of`"},
      {R"({"holes": [{"price": 5}]})", with(rate)},
      {R"({"holes": [[null, null, 5]]})", with(rate)},
      {R"({"holes": [["blind", 5]]})", "invalid length 2, expected struct HoleRate with 3 elements"},
      {R"({"serial": [{"work": 1}]})", "missing field `from`"},
      {R"({"serial": [{"from": 1}]})", "missing field `work`"},
      {R"({"extras": [{"of": "Hinge"}]})", "missing field `name`"},
      {R"({"collections": [{"name": "L", "handle": null}]})", with(line)},
      {R"({"collections": [["L"]]})", with(line)},
      {R"({"collections": [[]]})", "invalid length 0, expected struct Collection with 8 elements"},
      {R"({"collections": null})", "invalid type: null, expected a sequence"},
      {R"({"collections": [{"name": "L", "handle": {"centres": 96}}]})", with(handle)},
      {R"({"collections": [{"name": "L", "handle": {"dx": 1}}]})", "missing field `centres`"},
      {R"({"collections": [{"name": "L", "handle": {"centres": 1, "place": "side"}}]})",
       "unknown variant `side`, expected one of `top`, `middle`, `bottom`"},
      {R"(["EUR", "", {}, 0, 0, 0, 0, 0, 0, 0, 0, [], 0, {}, [], false, 0, [], [], [], 1])", "trailing characters"},
  };
  for (const Case& c : cases) {
    const std::string got = catalog_outcome(pricing(c.body));
    const auto at = got.rfind(" at line 1 column ");
    // A record's text starts with a brace and no error message does, so the first character of
    // `want` tells which kind of row this is.
    if (c.want.starts_with("{")) {
      EXPECT_EQ(got, c.want) << c.body;
    } else {
      // Without this check an error that lost its position would pass, because `substr(0, npos)`
      // returns the whole message.
      ASSERT_NE(at, std::string::npos) << got;
      EXPECT_EQ(got.substr(0, at), c.want) << c.body;
    }
  }
  const std::string sets_error = catalog_outcome(R"({"format":"velk-catalog/1","pricing":{"sets":2.0}})");
  EXPECT_TRUE(sets_error.starts_with("invalid type: floating point `2.0`, expected u32 at line 1 column")) << sets_error;
}

// A short array fails where its missing element would stand, as every other record does.
TEST(CatalogReader, ShortArrayFailsAtTheMissingElement) {
  const std::string text = R"({"format":"velk-catalog/1","pricing":{"holes":[["blind", 5]]}})";
  // Everything up to and including the bracket that closes the short array. Columns count from 1,
  // so the length of this piece, 59, is the bracket's column.
  const std::string at_close = text.substr(0, text.find("5]") + 2);
  EXPECT_EQ(catalog_outcome(text),
            fmt::format("invalid length 2, expected struct HoleRate with 3 elements at line 1 column {}", at_close.size()));
}

// 127 arrays and objects may stand inside one another, the catalogue's own object among them.
TEST(CatalogReader, NestingBudget) {
  // The nesting sits under an unknown key, which shows that skipped values count towards the limit
  // too. With the outer object, 126 arrays make 127 levels and pass; 127 arrays make 128 and fail.
  auto nested = [](int arrays) {
    return R"({"format": "velk-catalog/1", "logo": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
  };
  EXPECT_EQ(catalog_outcome(nested(126)), ok(Catalog{}));
  const std::string deep = catalog_outcome(nested(127));
  EXPECT_TRUE(deep.starts_with("recursion limit exceeded at line 1 column ")) << deep;
}

TEST(CatalogReader, ListAndRecordReadersAtTheReadersPosition) {
  // The source starts at the list itself, with no catalogue around it. One material is an object
  // and the other an array, so both forms must mix in one list.
  json::TextSource src(R"([{"name": "A", "thickness": 3}, ["B", "x", 4]])");
  const auto list = read_material_list_text(src);
  ASSERT_TRUE(list) << list.error();
  EXPECT_EQ(*list, (std::vector<Material>{{.name = "A", .thickness = 3}, {.name = "B", .article = "x", .thickness = 4}}));
  json::TextSource one(R"({"of": "boards", "factor": 2}  )");
  const auto m = read_markup_text(one);
  ASSERT_TRUE(m);
  EXPECT_EQ(*m, (Markup{.of = "boards", .factor = 2}));
  // The record reader stops after the closing brace. The two spaces left over are for `finish()`
  // to accept, so the caller has to call it to learn whether anything else follows.
  EXPECT_EQ(one.finish(), Status{});
}

}  // namespace
}  // namespace velk
