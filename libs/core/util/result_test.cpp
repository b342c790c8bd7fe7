/*
 * Chains halving functions through VELK_TRY to check that it yields values and passes errors on,
 * also out of a function returning a Status.
 */
#include "core/util/result.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

Result<int> half(int v) {
  if (v % 2) return fail("odd");
  return v / 2;
}

Result<int> quarter(int v) {
  int h = VELK_TRY(half(v));
  return VELK_TRY(half(h));
}

Status check_even(int v) {
  VELK_TRY(half(v));
  return {};
}

TEST(VelkTry, PropagatesTheFirstError) {
  EXPECT_EQ(quarter(8).value(), 2);
  // 6 halves to 3, so the second step fails.
  EXPECT_EQ(quarter(6).error(), "odd");
  EXPECT_TRUE(check_even(4).has_value());
  EXPECT_EQ(check_even(3).error(), "odd");
}

}  // namespace
}  // namespace velk
