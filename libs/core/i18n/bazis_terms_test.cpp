/*
 * Looks up sample keys in the built-in table, pins the table's size and runs the parser on a small
 * text of edge cases.
 */
#include "core/i18n/bazis_terms.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(BazisTerms, LooksUpFixedKeys) {
  struct Case {
    const char* key;
    const char* want;
  };
  const Case cases[] = {
      {"alias.W", "Ш"},
      {"alias.WZ", "ШZ"},
      {"unit.mm", "мм"},
      {"times", "х"},
      {"guess.door", "фасад,двер"},
      {"library.hinge", "Петля"},
      {"fastener.Minifix 15 + dowel 8x30", "Minifix 15 + шкант 8х30"},
      {"raskroy.smooth_edge", "Гладкий торец"},
      {"specxml.Edges3", "СписокКромок3"},
      {"specxml.DirZ", "НаправлениеZ"},
      {"specxml.Companions", "СопутствующиеМатериалы"},
      {"alias.w", ""},  // keys are case-sensitive
      {"no.such.key", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup_bazis_term(c.key), c.want) << c.key;
}

// Counts distinct keys, so adding or removing a term means changing this number, while a repeated
// key does not show.
TEST(BazisTerms, BuiltInTableIsComplete) { EXPECT_EQ(bazis_terms().size(), 119u); }

TEST(BazisTerms, ParseRules) {
  BazisTerms terms = parse_bazis_terms(
      "# alias.X\tnot a term\n"
      "no tab\n"
      "\tempty key\r\n"
      "a\t1\n"
      "a\t2\n"
      "{}\tnot a template\n"
      "b\tx\ty");
  // Seven lines leave four entries: two are skipped and the second `a` overwrites the first.
  EXPECT_EQ(terms, (BazisTerms{{"", "empty key"}, {"a", "2"}, {"{}", "not a template"}, {"b", "x\ty"}}));
}

}  // namespace
}  // namespace velk
