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

}  // namespace

void prepare_heap() {
#if defined(__SANITIZE_ADDRESS__)
  (void)__sanitizer_install_malloc_and_free_hooks(&on_malloc, &on_free);  // both are required
  set_growth_copy_source(&largest_block);
#else
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  set_heap_top_pad(64 << 20);
  auto* const start = static_cast<char*>(::sbrk(0));
  // Grows the heap by the block and the padding, touching neither; kept through a volatile so that
  // the compiler does not drop the pair of calls.
  void* volatile first = std::malloc(16 << 20);
  auto* const end = static_cast<char*>(::sbrk(0));
  const auto aligned =
      (reinterpret_cast<std::uintptr_t>(start) + large_page_bytes - 1) / large_page_bytes * large_page_bytes;
  if (start != reinterpret_cast<char*>(-1) && reinterpret_cast<std::uintptr_t>(end) > aligned)
    (void)::madvise(reinterpret_cast<void*>(aligned), reinterpret_cast<std::uintptr_t>(end) - aligned, MADV_HUGEPAGE);
  std::free(first);
#endif
}

}  // namespace velk
