/*
 * Checks the joined label against a table: both fields filled, each one alone, and neither. With
 * one field empty the joining space must vanish from that end.
 */
#include "core/parts/part_label.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(PartLabel, JoinsDesignationAndNameWithoutStrayBlanks) {
  struct Case {
    const char* designation;
    const char* name;
    const char* want;
  };
  const Case cases[] = {
      {"D1", "Door", "D1 Door"},
      {"", "Countertop", "Countertop"},
      {"A.1", "", "A.1"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    PartBody part;
    part.designation = c.designation;
    part.name = c.name;
    EXPECT_EQ(part_label(part), c.want) << c.designation << "|" << c.name;
  }
}

}  // namespace
}  // namespace velk
