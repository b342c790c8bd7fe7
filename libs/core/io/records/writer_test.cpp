// The written forms of the catalogue records: keys, order, skip rules and number forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/io/records/records_json.h"

namespace velk {
namespace {

// Goes through the codec and a writer directly, unlike compact() below, which uses the library's
// helper. take() comes last because it hands over the finished text.
template <class T>
std::string pretty(const T& r) {
  json::PrettyWriter w;
  json::Codec<T>::write(w, r);
  return w.take();
}

template <class T>
std::string compact(const T& r) {
  return json::compact_text(r);
}

// Same values as the first hole of the round trip test; here the text itself is compared, so at_tb
// has to appear as three zeros although it is not set.
const HoleDef confirmat_hole{.panel = "a", .at = {0, 0, 0}, .at_t = {-1, 0, 0}, .dir = {1, 0, 0}, .diameter = 5,
                             .depth = 0, .depth_t = 1};

TEST(CatalogueWriter, PrettyTexts) {
  // Two kinds of unset value show here. The trim, kerf and texture keys stay and hold null, while
  // price, weight and edge vanish from the text. Whole doubles keep a fraction, so 16 is written
  // as 16.0.
  EXPECT_EQ(pretty(Material{.name = "Oak 16", .thickness = 16}),
            "{\n"
            "  \"name\": \"Oak 16\",\n"
            "  \"article\": \"\",\n"
            "  \"thickness\": 16.0,\n"
            "  \"sheet\": [\n"
            "    2800.0,\n"
            "    2070.0\n"
            "  ],\n"
            "  \"coef\": 1.2,\n"
            "  \"trim\": null,\n"
            "  \"kerf\": null,\n"
            "  \"texture\": null,\n"
            "  \"texture_size\": null\n"
            "}");
  // Hinge is inserted first yet Confirmat 7x50 is written first: the hardware names come out
  // sorted, so the text does not depend on the order of insertion.
  Pricing p{.currency = "EUR", .tax = 12};
  p.hardware["Hinge"] = 3.5;
  p.hardware["Confirmat 7x50"] = 0.2;
  // The empty texts of a collection are skipped one by one, which leaves only name and material of
  // this one.
  p.collections.push_back({.name = "Nord", .material = "Oak"});
  EXPECT_EQ(pretty(p),
            "{\n"
            "  \"currency\": \"EUR\",\n"
            "  \"hardware\": {\n"
            "    \"Confirmat 7x50\": 0.2,\n"
            "    \"Hinge\": 3.5\n"
            "  },\n"
            "  \"tax\": 12.0,\n"
            "  \"collections\": [\n"
            "    {\n"
            "      \"name\": \"Nord\",\n"
            "      \"material\": \"Oak\"\n"
            "    }\n"
            "  ]\n"
            "}");
  // An empty list stays on one line as [], without the line breaks of a filled one. The counts min
  // and max are integers and get no fraction, unlike offset and step.
  EXPECT_EQ(pretty(Def{.name = "Dowel", .holes = {}, .offset = 32, .step = 128, .min = 2, .max = 4}),
            "{\n"
            "  \"name\": \"Dowel\",\n"
            "  \"holes\": [],\n"
            "  \"offset\": 32.0,\n"
            "  \"step\": 128.0,\n"
            "  \"min\": 2,\n"
            "  \"max\": 4\n"
            "}");
  // With each field at its default no key is left, and the braces close without a line break
  // between them.
  EXPECT_EQ(pretty(Pricing{}), "{}");
  EXPECT_EQ(pretty(Order{}), "{}");
}

TEST(CatalogueWriter, KeysAndSkipRules) {
  // NaN has no JSON form. In the weight case below it is not taken for an absent weight: the key
  // is written and holds null, while a price of -0.0 counts as zero and is left out.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Material full{.name = "W", .article = "A1", .thickness = 18, .sheet = {2750, 1830}, .coef = 1.1, .trim = 10,
                .kerf = 4, .texture = "oak.jpg", .texture_size = std::array<double, 2>{1000, 500}, .price = 20,
                .weight = 9.5, .edge = "ABS"};
  // by_sheets is set to false on purpose: it must not appear in the text, whereas sets = 3 must,
  // so neither key depends on the other.
  Pricing ordered;
  ordered.serial = {{.from = 5, .work = 0.8}};
  ordered.markups = {{.of = "boards"}};
  ordered.by_sheets = false;
  ordered.sets = 3;
  // The default rate writes its price alone, as {"price":0.0}. The second one has a diameter of 0
  // that was really set, so that key is written too.
  ordered.holes = {{}, {.kind = HoleKind::Edge, .diameter = 0, .price = 1}};
  ordered.extras = {{.of = "Hinge", .name = "Plate", .per = 1}};
  // The pair in rows is skipped only as a whole: {3, 0} here and {0, 2} in a later case are both
  // written with their zero.
  Def rows{.name = "D", .offset = 50, .step = 300, .min = 2, .max = 6, .items = {{"Minifix 15 cam", 1}},
           .grid = 32, .rows = {3, 0}, .price = 0.4};
  // A discount of 0 is left out although it was assigned, and discount_percent is written
  // independently of it.
  Order card{.client = "Ann", .discount = 0, .discount_percent = 5};
  // Kind and note appear only when they hold text, so the first payment ends after its date.
  card.payments = {{.amount = -100, .date = "2024-05-01"}, {.amount = 50, .date = "d", .kind = "cash", .note = "n"}};
  // The first service does not set qty, yet 1.0 is written for it; percent is written only when
  // true.
  card.services = {{.name = "Delivery", .price = 30}, {.name = "Fit", .price = 10, .qty = 2, .percent = true}};
  // An empty date is still written for a state, unlike the empty kind and note of a payment.
  card.states = {{.state = "Measured", .date = ""}};

  // The text in `got` is made while the list is built, before the first comparison, and `what`
  // names the case in the failure message.
  struct Case {
    const char* what;
    std::string got, want;
  };
  // The default is not the same as false: a band with clip true omits the key, and one with clip
  // false writes it. Guide axes are normalised while writing, "Y" to "y" and "3" to "x", so such a
  // guide would not read back equal. Exponents are written as 1e+16 and -1e-6, with a sign only
  // where the form needs it and no padding zeros.
  for (const Case& c : {
           Case{"material, every key", compact(full),
                R"({"name":"W","article":"A1","thickness":18.0,"sheet":[2750.0,1830.0],"coef":1.1,"trim":10.0,)"
                R"("kerf":4.0,"texture":"oak.jpg","texture_size":[1000.0,500.0],"price":20.0,"weight":9.5,"edge":"ABS"})"},
           Case{"material, price -0 and NaN weight", compact(Material{.name = "M", .price = -0.0, .weight = nan}),
                R"({"name":"M","article":"","thickness":0.0,"sheet":[2800.0,2070.0],"coef":1.2,"trim":null,)"
                R"("kerf":null,"texture":null,"texture_size":null,"weight":null})"},
           Case{"clipping band", compact(EdgeMaterial{.name = "ABS", .thickness = 2, .width = 22, .clip = true}),
                R"({"name":"ABS","article":"","thickness":2.0,"width":22.0})"},
           Case{"band glued on", compact(EdgeMaterial{.name = "ABS", .thickness = 2, .width = 22, .clip = false}),
                R"({"name":"ABS","article":"","thickness":2.0,"width":22.0,"clip":false})"},
           Case{"band, every key",
                compact(EdgeMaterial{"PVC", "P2", 0.4, 19, 0.5, 1, true, 0.2, "E1"}),
                R"({"name":"PVC","article":"P2","thickness":0.4,"width":19.0,"price":0.5,"allowance":1.0,)"
                R"("overhang":0.2,"sign":"E1"})"},
           Case{"fastener", compact(FastenerInst{.id = 7, .kind = "Confirmat 7x50", .a = 1, .b = 2}),
                R"({"id":7,"kind":"Confirmat 7x50","a":1,"b":2,"positions":null})"},
           Case{"fastener outside",
                compact(FastenerInst{.id = 7, .kind = "K", .a = 1, .b = 2, .positions = std::vector<double>{50, 1e16},
                                     .outside = true}),
                R"({"id":7,"kind":"K","a":1,"b":2,"positions":[50.0,1e+16],"outside":true})"},
           Case{"guide on z", compact(Guide{.axis = "z", .at = 850}), R"({"axis":"z","at":850.0})"},
           Case{"guide held in upper case", compact(Guide{.axis = "Y", .at = -0.000001}), R"({"axis":"y","at":-1e-6})"},
           Case{"guide on no axis", compact(Guide{.axis = "3", .at = 1}), R"({"axis":"x","at":1.0})"},
           Case{"definition, every key", compact(rows),
                R"({"name":"D","holes":[],"offset":50.0,"step":300.0,"min":2,"max":6,"items":[["Minifix 15 cam",1]],)"
                R"("grid":32.0,"rows":[3,0],"price":0.4})"},
           Case{"definition, rows above only", compact(Def{.name = "D", .rows = {0, 2}}),
                R"({"name":"D","holes":[],"offset":0.0,"step":0.0,"min":0,"max":0,"rows":[0,2]})"},
           Case{"hole of panel a", compact(confirmat_hole),
                R"({"panel":"a","at":[0.0,0.0,0.0],"at_t":[-1.0,0.0,0.0],"at_tb":[0.0,0.0,0.0],"dir":[1.0,0.0,0.0],)"
                R"("diameter":5.0,"depth":0.0,"depth_t":1.0})"},
           Case{"hole inward in panel b", compact(HoleDef{.panel = "b", .inward = true}),
                R"({"panel":"b","at":[0.0,0.0,0.0],"at_t":[0.0,0.0,0.0],"at_tb":[0.0,0.0,0.0],"dir":[0.0,0.0,0.0],)"
                R"("diameter":0.0,"depth":0.0,"depth_t":0.0,"inward":true})"},
           Case{"pricing, tax only", compact(Pricing{.tax = 12}), R"({"tax":12.0})"},
           Case{"pricing, by sheets only", compact(Pricing{.by_sheets = true}), R"({"by_sheets":true})"},
           Case{"pricing lists", compact(ordered),
                R"({"holes":[{"price":0.0},{"kind":"edge","diameter":0.0,"price":1.0}],)"
                R"("extras":[{"of":"Hinge","name":"Plate","per":1.0}],"sets":3,"serial":[{"from":5,"work":0.8}],)"
                R"("markups":[{"of":"boards","factor":1.0}]})"},
           Case{"collection, name only", compact(Collection{.name = "Nord"}), R"({"name":"Nord"})"},
           Case{"collection with a knob", compact(Collection{.name = "K", .back = "HDF", .handle = Handle{.centres = 0}}),
                R"({"name":"K","back":"HDF","handle":{"centres":0.0,"dx":40.0,"dy":150.0}})"},
           Case{"markup with add", compact(Markup{.of = "work", .factor = 1.5, .add = 2}),
                R"({"of":"work","factor":1.5,"add":2.0})"},
           Case{"order", compact(card),
                R"({"client":"Ann","discount_percent":5.0,"services":[{"name":"Delivery","price":30.0,"qty":1.0},)"
                R"({"name":"Fit","price":10.0,"qty":2.0,"percent":true}],"payments":[{"amount":-100.0,"date":"2024-05-01"},)"
                R"({"amount":50.0,"date":"d","kind":"cash","note":"n"}],"states":[{"state":"Measured","date":""}]})"},
           Case{"order, note only", compact(Order{.note = "call first"}), R"({"note":"call first"})"},
       })
    EXPECT_EQ(c.got, c.want) << c.what;
}

// Names from outside files may hold bytes that are not UTF-8: they are written with U+FFFD.
TEST(CatalogueWriter, TextsThatAreNotUtf8) {
  EXPECT_EQ(compact(State{.state = "Ready\xFF", .date = "\t\"д"}),
            "{\"state\":\"Ready\xEF\xBF\xBD\",\"date\":\"\\t\\\"\xD0\xB4\"}");
  // E2 82 is the start of a three-byte character whose last byte is absent. The pair gives one
  // U+FFFD, not one per byte.
  EXPECT_EQ(json::to_compact(serialize_payment_value(Payment{.amount = 1, .date = "\xE2\x82"})),
            "{\"amount\":1.0,\"date\":\"\xEF\xBF\xBD\"}");
}

TEST(CatalogueWriter, ValueFormsListKeysInByteOrder) {
  // The streaming writer puts panel first and inward last for a hole. A json::Value sorts its keys
  // instead, so panel moves to the end; code that compares texts must not mix the two forms.
  const json::Value v = serialize_hole_def_value(HoleDef{.panel = "a", .inward = true});
  EXPECT_EQ(json::to_compact(v),
            R"({"at":[0.0,0.0,0.0],"at_t":[0.0,0.0,0.0],"at_tb":[0.0,0.0,0.0],"depth":0.0,"depth_t":0.0,)"
            R"("diameter":0.0,"dir":[0.0,0.0,0.0],"inward":true,"panel":"a"})");
  // The fastener's a and b move ahead of id, and the unset positions list is still present as
  // null.
  EXPECT_EQ(json::to_compact(serialize_fastener_inst_value(FastenerInst{.id = 5})),
            R"({"a":0,"b":0,"id":5,"kind":"","positions":null})");
  EXPECT_EQ(json::to_compact(serialize_order_value(Order{})), "{}");
  // The skip rules hold for the value form as well; only the order changes, with cutting now ahead
  // of firm.
  EXPECT_EQ(json::to_compact(serialize_pricing_value(Pricing{.currency = "EUR", .firm = "F", .cutting = 1})),
            R"({"currency":"EUR","cutting":1.0,"firm":"F"})");
}

// The operation adds exactly one value at the writer's current position. The caller writes the key
// and opens and closes the containers around it, and the guide takes its indentation from the
// depth already open.
TEST(CatalogueWriter, TextOperationsWriteOneValueInATextUnderWay) {
  json::PrettyWriter w;
  w.begin_object();
  w.key("guides");
  w.begin_array(1);
  serialize_guide_text(w, Guide{.axis = "x", .at = 10});
  w.end_array();
  w.end_object();
  EXPECT_EQ(w.take(), "{\n  \"guides\": [\n    {\n      \"axis\": \"x\",\n      \"at\": 10.0\n    }\n  ]\n}");
}

TEST(OrderCard, AlwaysTheTenCardKeys) {
  // The client is a single space and must be kept untrimmed. Payments, services and states are
  // filled so that the test would notice if they, or a sum of them, reached the card.
  Order full{.number = "17", .client = " ", .discount = 250};
  full.payments = {{.amount = 10, .date = "d"}, {.amount = 20, .date = "d"}, {.amount = 30, .date = "d"}};
  full.states = {{.state = "Measured"}, {.state = "Ready"}};
  full.services = {{.name = "Delivery", .price = 30}};
  struct Case {
    Order order;
    std::string want;
  };
  // Unset texts appear as "" here, where the order's own writer leaves them out, so a reader of
  // the card can rely on finding the same keys for an empty order.
  for (const Case& c : {
           Case{Order{}, R"({"accepted":"","address":"","client":"","discount":0,"discount_percent":0,"due":"",)"
                         R"("manager":"","note":"","number":"","phone":""})"},
           Case{full, R"({"accepted":"","address":"","client":" ","discount":250.0,"discount_percent":0,"due":"",)"
                      R"("manager":"","note":"","number":"17","phone":""})"},
       }) {
    // In the full case the discount is 250.0 while discount_percent, which was not given, stays a
    // plain 0.
    const json::Value card = build_order_card_json(c.order);
    EXPECT_EQ(json::to_compact(card), c.want);
  }
  // The discount the order does not hold is the whole number 0, not 0.0.
  EXPECT_EQ(build_order_card_json(Order{}).find("discount")->type(), json::Type::Unsigned);
  // A discount that was given keeps its type as a double even though 250 is a whole number.
  EXPECT_EQ(build_order_card_json(full).find("discount")->type(), json::Type::Float);
}

}  // namespace
}  // namespace velk
