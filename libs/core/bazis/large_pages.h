#pragma once
// Memory for big buffers written once from start to end (the value tree's blocks):
// blocks of 2 MiB and more are asked for in the system's large pages, so that filling them takes
// one page fault per 2 MiB instead of one per 4 KiB.
#include <cstddef>
#include <vector>

#include "core/util/large_pages.h"

namespace velk {

// At least `size` bytes from malloc's heap (freed with std::free), aligned for every scalar type;
// null when memory runs out.
void* allocate_in_large_pages(std::size_t size);

// Room for about `bytes` of small allocations made one after another while it lives (a big
// model's parts with their contours, bands and names): malloc's heap is grown by that much at once
// and the new memory asked for in large pages, so that the allocations that fill it fault once
// per 2 MiB instead of once per 4 KiB. Only where the calling thread allocates from malloc's
// main heap (the program break); elsewhere, and for rooms under a few large pages, nothing is
// done. When it ends, the heap's growth is padded as before and malloc may give what was not used
// back to the system.
class LargePageHeapRoom {
 public:
  explicit LargePageHeapRoom(std::size_t bytes);
  ~LargePageHeapRoom();
  LargePageHeapRoom(const LargePageHeapRoom&) = delete;
  LargePageHeapRoom& operator=(const LargePageHeapRoom&) = delete;

 private:
  std::size_t restore_pad_ = 0;  // the padding to put back; 0: none was changed
};

}  // namespace velk
