#include "core/bazis/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "core/util/heap_pad.h"

namespace velk {

namespace {
constexpr std::size_t large_page = large_page_bytes;
// The steps that use up the heap's free top so that it grows: below the least size that glibc
// maps on its own instead of taking from the heap.
constexpr std::size_t top_step = 64 << 10;
constexpr int most_top_steps = 64;
}  // namespace

void* allocate_in_large_pages(std::size_t size) {
  if (size < large_page) return std::malloc(size);
  const std::size_t rounded = (size + large_page - 1) / large_page * large_page;
  void* p = std::aligned_alloc(large_page, rounded);
  if (p) advise_large_pages(p, rounded);
  return p;
}

LargePageHeapRoom::LargePageHeapRoom(std::size_t bytes) {
#if defined(__GLIBC__)
  if (bytes < 4 * large_page || bytes > (std::size_t{1} << 30)) return;
  // A thread with an arena of its own allocates from mapped heaps that grow page by page: no room.
  void* probe = std::malloc(1);
  const bool main_heap =
      probe != nullptr && reinterpret_cast<std::uintptr_t>(probe) < reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(probe);
  if (!main_heap) return;
  // The heap's free top, which the allocations take first, is all at the end of the heap.
  if (mallinfo2().keepcost < bytes) {
    // The next growth of the heap takes `bytes` more than it needs; the free top is used up in
    // steps, touching a page per step, so that the heap grows now, before the allocations that
    // fill it.
    restore_pad_ = heap_top_pad();
    set_heap_top_pad(bytes + large_page);
    const void* const before = sbrk(0);
    std::vector<void*> steps;
    for (int i = 0; i < most_top_steps && sbrk(0) == before; ++i) {
      void* step = std::malloc(top_step);
      if (step == nullptr) break;
      steps.push_back(step);
    }
    for (void* step : steps) std::free(step);
  }
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::size_t top = mallinfo2().keepcost;
  advise_large_pages(reinterpret_cast<void*>(end - top), top);
#else
  (void)bytes;
#endif
}

LargePageHeapRoom::~LargePageHeapRoom() {
  if (restore_pad_ != 0) set_heap_top_pad(restore_pad_);
}

}  // namespace velk
