/*
 * Pins down which JSON kinds the parameter readers accept, what they answer otherwise, and how the
 * two part lookups choose. The required readers share one table: a row's letter picks the reader,
 * and outcome() turns the value or the error into one text to compare. Where opt_whole and
 * opt_text are given a fallback, it differs from the stored value, so one can't pass for the
 * other.
 */
#include "core/design/params.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/json/testing/json_literal.h"
#include "core/util/testing/date_text.h"
#include "core/util/dates.h"

namespace velk {
namespace {

using test::j;

// What a reader gave, as one text: the value or "error: ..." (so one table covers all readers).
template <class T>
std::string outcome(const Result<T>& r) {
  if (!r) return "error: " + r.error();
  // A text is returned as it is; numbers go through fmt, which prints 100.0 as 100, so the table
  // can list short forms.
  if constexpr (std::is_same_v<T, std::string>) return *r;
  else return fmt::format("{}", *r);
}

TEST(ParamReaders, AcceptAndRefuseByJsonKind) {
  struct Case {
    const char* params;
    char reader;  // s text, n number, w whole number
    const char* want;
  };
  // Null counts as present but of the wrong kind, while an array or a key in another letter case
  // counts as missing. The whole-number reader goes by how the number is written: 3.0 and 1e2 are
  // refused though their values are whole, and 18446744073709551615, the largest 64-bit unsigned
  // value, must come through without rounding.
  const Case cases[] = {
      {R"({"k": "abc"})", 's', "abc"},
      {R"({"k": 5})", 's', "error: “k” must be a string"},
      {R"({"k": null})", 's', "error: “k” must be a string"},
      {R"({})", 's', "error: the “k” parameter is missing"},
      {R"([1, 2])", 's', "error: the “k” parameter is missing"},
      {R"({"k": 3})", 'n', "3"},
      {R"({"k": -1})", 'n', "-1"},
      {R"({"k": 2.5})", 'n', "2.5"},
      {R"({"k": 1e2})", 'n', "100"},
      {R"({"k": "100"})", 'n', "error: “k” must be a number"},
      {R"({"k": null})", 'n', "error: “k” must be a number"},
      {R"({})", 'n', "error: the “k” parameter is missing"},
      {R"({"k": 7})", 'w', "7"},
      {R"({"k": 0})", 'w', "0"},
      {R"({"k": 18446744073709551615})", 'w', "18446744073709551615"},
      {R"({"k": 3.0})", 'w', "error: “k” must be a whole number ≥ 0"},
      {R"({"k": -1})", 'w', "error: “k” must be a whole number ≥ 0"},
      {R"({"k": 1e2})", 'w', "error: “k” must be a whole number ≥ 0"},
      {R"({"k": "5"})", 'w', "error: “k” must be a whole number ≥ 0"},
      {R"({"k": null})", 'w', "error: “k” must be a whole number ≥ 0"},
      {R"({"K": 5})", 'w', "error: the “k” parameter is missing"},
  };
  for (const Case& c : cases) {
    const json::Value p = j(c.params);
    std::string got = c.reader == 's'   ? outcome(param_string(p, "k"))
                      : c.reader == 'n' ? outcome(param_number(p, "k"))
                                        : outcome(param_whole(p, "k"));
    EXPECT_EQ(got, c.want) << c.params << " read as " << c.reader;
  }
}

TEST(ParamReaders, OptionalValuesFallBackOnAnyOtherKind) {
  const json::Value p = j(R"({"n": 4, "f": 4.5, "t": true, "one": 1, "s": "x", "z": null})");
  EXPECT_EQ(opt_whole(p, "n", 9), 4u);
  EXPECT_EQ(opt_whole(p, "f", 9), 9u);
  EXPECT_EQ(opt_whole(p, "missing", 9), 9u);
  EXPECT_TRUE(opt_flag(p, "t"));
  EXPECT_FALSE(opt_flag(p, "one"));
  EXPECT_FALSE(opt_flag(p, "missing"));
  EXPECT_EQ(opt_text(p, "s", "d"), "x");
  EXPECT_EQ(opt_text(p, "z", "d"), "d");
  // The value here is the number 4, so the default fallback, an empty text, comes back.
  EXPECT_EQ(opt_text(p, "n"), "");
  EXPECT_EQ(require_object(j("[]")).error(), "the parameters must be an object");
  EXPECT_TRUE(require_object(j("{}")));
}

TEST(ParamReaders, DateIsTheTextGivenElseTodayInUtc) {
  EXPECT_EQ(date_param_or_today(j(R"({"date": "tomorrow, maybe"})")), "tomorrow, maybe");
  // A number is not a date text even when its digits look like one, so today's date is used.
  EXPECT_TRUE(test::has_date_shape(date_param_or_today(j(R"({"date": 20240101})"))));
  EXPECT_EQ(date_param_or_today(j("{}")), today_date());
}

TEST(PanelParts, FirstPartOfThePanelElseNoPanel) {
  std::vector<BuiltPart> parts(3);
  parts[0].object = 4;  // a cabinet's part: panel 0
  parts[1].object = 1, parts[1].panel = 7;
  parts[2].object = 1, parts[2].panel = 7;
  EXPECT_EQ(find_part_of_panel(parts, 7).value(), 1u);
  // Object 4 owns a part, but the search goes by panel, so its id must not match.
  EXPECT_EQ(find_part_of_panel(parts, 4).error(), "no panel 4");
}

TEST(PanelParts, JointsOfOneObjectKeepOrder) {
  std::vector<BuiltPart> parts(4);
  parts[0].object = 1, parts[1].object = 1, parts[2].object = 2, parts[3].object = 1;
  const auto planned_between = [](std::size_t a, std::size_t b) {
    PlannedFastener f;
    f.joint.a = a, f.joint.b = b;
    return f;
  };
  // With parts 0, 1 and 3 in object 1, the pairs 0-1 and 3-0 stay; 1-2 crosses into object 2 and
  // 2-2 lies wholly in it.
  const std::vector<PlannedFastener> planned{planned_between(0, 1), planned_between(1, 2), planned_between(3, 0),
                                             planned_between(2, 2)};
  const auto kept = joints_of_object(planned, parts, 1);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], planned[0]);
  EXPECT_EQ(kept[1], planned[2]);
}

}  // namespace
}  // namespace velk
