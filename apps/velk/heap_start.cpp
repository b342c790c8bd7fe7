#include "velk/heap_start.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/util/heap_growth.h"
#include "core/util/heap_pad.h"
#include "core/util/large_pages.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own, which g++ ships no header for.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace velk {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator ignores the heap's settings below and maps every large block
// on its own; a block that grows (an array's elements) is copied into a new one. Each small page
// of a new block costs a fault, which made a script's growing array several times slower than its
// copying: a large block gets huge pages, as the heap's large step does in the other builds. The
// hook runs before the block is handed out, so before a growing block's copy touches it.
//
// The same allocator copies a block that grows, holding the old and the new one at once: the large
// blocks alive are kept here, so that the script's memory cap counts the next growth of the
// largest before it starts. A block past the table's room goes uncounted.
struct LargeBlock {
  const volatile void* at = nullptr;
  std::size_t size = 0;
};
constexpr std::size_t large_block_room = 64;
std::array<LargeBlock, large_block_room> large_blocks;
std::atomic_flag large_blocks_held = ATOMIC_FLAG_INIT;
std::atomic<std::size_t> large_blocks_kept{0};  // so that most frees look at nothing

class LargeBlocksLock {
 public:
  LargeBlocksLock() {
    while (large_blocks_held.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~LargeBlocksLock() { large_blocks_held.clear(std::memory_order_release); }
  LargeBlocksLock(const LargeBlocksLock&) = delete;
  LargeBlocksLock& operator=(const LargeBlocksLock&) = delete;
};

void on_malloc(const volatile void* block, std::size_t size) {
  if (size < 2 * large_page_bytes) return;
  advise_large_pages(const_cast<void*>(block), size);
  const LargeBlocksLock lock;
  for (LargeBlock& kept : large_blocks) {
    if (kept.at) continue;
    kept = {block, size};
    large_blocks_kept.fetch_add(1, std::memory_order_relaxed);
    return;
  }
}
void on_free(const volatile void* block) {
  if (!block || large_blocks_kept.load(std::memory_order_relaxed) == 0) return;
  const LargeBlocksLock lock;
  for (LargeBlock& kept : large_blocks) {
    if (kept.at != block) continue;
    kept = {};
    large_blocks_kept.fetch_sub(1, std::memory_order_relaxed);
    return;
  }
}
std::size_t largest_block() {
  const LargeBlocksLock lock;
  std::size_t largest = 0;
  for (const LargeBlock& kept : large_blocks) largest = std::max(largest, kept.size);
  return largest;
}
#endif

#if !defined(__SANITIZE_ADDRESS__)
// glibc's heap keeps one size word before each block it hands out.
constexpr std::uintptr_t chunk_header = 2 * sizeof(std::size_t);
constexpr std::uintptr_t page = 4096;
#endif

}  // namespace

void prepare_heap() {
#if defined(__SANITIZE_ADDRESS__)
  (void)__sanitizer_install_malloc_and_free_hooks(&on_malloc, &on_free);  // both are required
  set_growth_copy_source(&largest_block);
#else
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  set_heap_top_pad(64 << 20);
  // The heap's free top runs from `top` to the break. Its stretch below the first large-page
  // boundary past the break would be faulted in page by page, about the first MiB of a run: one
  // block that is never written (the system gives it no memory) takes it, so that the heap's next
  // allocations start on the boundary.
  auto* const brk_end = static_cast<char*>(::sbrk(0));
  if (brk_end == reinterpret_cast<char*>(-1)) return;
  const auto end_address = reinterpret_cast<std::uintptr_t>(brk_end);
  const std::uintptr_t top = end_address - mallinfo2().keepcost;
  const std::uintptr_t boundary = (end_address + 2 * page + large_page_bytes - 1) / large_page_bytes * large_page_bytes;
  // Grows the heap by the padding in one step with a block that ends a page short of the boundary,
  // so that the only page written beyond the old break (the free top's header) lies below it; kept
  // through a volatile so that the compiler does not drop the pair of calls.
  void* volatile grown = std::malloc(boundary - top - page - chunk_header);
  auto* const grown_end = static_cast<char*>(::sbrk(0));
  if (grown == nullptr || reinterpret_cast<std::uintptr_t>(grown_end) <= boundary) {
    std::free(grown);
    return;
  }
  // Large pages are asked for before anything above the boundary is written.
  (void)::madvise(reinterpret_cast<void*>(boundary), reinterpret_cast<std::uintptr_t>(grown_end) - boundary, MADV_HUGEPAGE);
  std::free(grown);
  void* const skipped = std::malloc(boundary - top - chunk_header);
  if (skipped != grown) std::free(skipped);  // the heap had it elsewhere: nothing is gained
#endif
}

}  // namespace velk
