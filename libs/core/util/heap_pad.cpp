/*
 * Hands the padding to mallopt and keeps a copy to read back.
 */
#include "core/util/heap_pad.h"

#include <atomic>
#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velk {

namespace {
std::atomic<std::size_t> top_pad{std::size_t{128} << 10};
}  // namespace

void set_heap_top_pad(std::size_t bytes) {
  // mallopt takes an int, so a larger size is capped first.
  if (bytes > INT_MAX) bytes = INT_MAX;
#if defined(__GLIBC__)
  (void)mallopt(M_TOP_PAD, static_cast<int>(bytes));
#endif
  top_pad = bytes;
}

std::size_t heap_top_pad() { return top_pad; }

}  // namespace velk
