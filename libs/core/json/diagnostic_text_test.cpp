/*
 * Pins the exact texts of diagnostic numbers and frames, character for character.
 */
#include "core/json/diagnostic_text.h"

#include <gtest/gtest.h>

namespace velk::json {
namespace {

TEST(DiagnosticText, Numbers) {
  struct Case {
    double v;
    const char* want;
  };
  // Both limits are tried from each side: 0.0001 and 9999999999999998.0, the last double below
  // 1e16, stay plain, while 0.00001 and 1e16 change form.
  for (const Case& c : {Case{16, "16.0"}, Case{0.0001, "0.0001"}, Case{0.00001, "1e-5"}, Case{1e16, "1e16"},
                        Case{1.5e-7, "1.5e-7"}, Case{9999999999999998.0, "9999999999999998.0"},
                        Case{-2.5e20, "-2.5e20"}, Case{0.0, "0.0"}, Case{-0.0, "-0.0"}, Case{0.1, "0.1"}}) {
    EXPECT_EQ(diagnostic_number(c.v), c.want);
  }
}

TEST(DiagnosticText, Frame) {
  EXPECT_EQ(frame_diagnostic({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}),
            "Frame { origin: [0.0, 0.0, 0.0], x: [1.0, 0.0, 0.0], y: [0.0, 1.0, 0.0], z: [0.0, 0.0, 1.0] }");
  // One vector mixes whole, fractional and exponent forms.
  EXPECT_EQ(frame_diagnostic({600, -16.5, 1e16}, {1, 0, 1.5e-7}, {0, 1, 0}, {0, 0, -1}),
            "Frame { origin: [600.0, -16.5, 1e16], x: [1.0, 0.0, 1.5e-7], y: [0.0, 1.0, 0.0], z: [0.0, 0.0, -1.0] }");
}

}  // namespace
}  // namespace velk::json
