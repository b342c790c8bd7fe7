#include "core/bazis/large_pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/util/heap_pad.h"

namespace velk {
namespace {

// A room raises the heap's padding only for its own life: a program's own choice (the velk
// program pads by 64 MiB) stands after it, and what was allocated in it stays usable.
TEST(LargePageHeapRoom, PutsTheProgramsHeapPaddingBack) {
  const std::size_t before = heap_top_pad();
  set_heap_top_pad(std::size_t{3} << 20);
  std::vector<std::unique_ptr<char[]>> kept;
  {
    const LargePageHeapRoom room(std::size_t{48} << 20);
    for (int i = 0; i < 20000; ++i) {
      kept.push_back(std::make_unique<char[]>(1000));
      std::memset(kept.back().get(), i & 0xFF, 1000);
    }
  }
  EXPECT_EQ(heap_top_pad(), std::size_t{3} << 20);
  for (int i = 0; i < 20000; i += 997) EXPECT_EQ(kept[static_cast<std::size_t>(i)][999], static_cast<char>(i & 0xFF));
  set_heap_top_pad(before);
}

}  // namespace
}  // namespace velk
