#include "core/i18n/inserts.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(WithInserts, PutsTheValuesInOrderAsTheyStand) {
  EXPECT_EQ(with_inserts("Шкаф: {} ({})", {"Shelf", "12"}), "Шкаф: Shelf (12)");
  EXPECT_EQ(with_inserts("{} and {}", {"a"}), "a and ");     // an insert without a value stays empty
  EXPECT_EQ(with_inserts("just {}", {"a", "b"}), "just a");   // a surplus value is dropped
  EXPECT_EQ(with_inserts("{x} {", {"a"}), "{x} {");           // nothing else is a placeholder
  EXPECT_EQ(with_inserts("{}", {"{}"}), "{}");                // a value is not read again
}

}  // namespace
}  // namespace velk
