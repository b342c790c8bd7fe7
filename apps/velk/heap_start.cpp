#include "velk/heap_start.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
void on_malloc(const volatile void* block, std::size_t size) {
  if (size >= 2 * large_page_bytes) advise_large_pages(const_cast<void*>(block), size);
}
void on_free(const volatile void*) {}
#endif

#if !defined(__SANITIZE_ADDRESS__)
// glibc's heap keeps one size word before each block it hands out.
constexpr std::uintptr_t chunk_header = 2 * sizeof(std::size_t);
// A shorter stretch costs fewer faults than the block that would hold it back.
constexpr std::uintptr_t min_skipped = std::uintptr_t{64} << 10;
#endif

}  // namespace

void prepare_heap() {
#if defined(__SANITIZE_ADDRESS__)
  (void)__sanitizer_install_malloc_and_free_hooks(&on_malloc, &on_free);  // both are required
#else
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  set_heap_top_pad(64 << 20);
  // Grows the heap by the block and the padding, touching neither; kept through a volatile so that
  // the compiler does not drop the pair of calls. The block is carved from the heap's free top, so
  // it shows where the heap's next allocations begin.
  void* volatile first = std::malloc(16 << 20);
  auto* const end = static_cast<char*>(::sbrk(0));
  if (first == nullptr || end == reinterpret_cast<char*>(-1)) return;
  const auto top = reinterpret_cast<std::uintptr_t>(first) - chunk_header;
  const auto aligned = (top + large_page_bytes - 1) / large_page_bytes * large_page_bytes;
  if (reinterpret_cast<std::uintptr_t>(end) <= aligned) {
    std::free(first);
    return;
  }
  (void)::madvise(reinterpret_cast<void*>(aligned), reinterpret_cast<std::uintptr_t>(end) - aligned, MADV_HUGEPAGE);
  std::free(first);
  // The stretch of the free top below the first large-page boundary would be faulted in page by
  // page, which is what the first MiB or so of a run costs: one block that is never written (the
  // system gives it no memory) takes it, so that the heap's next allocations start on the boundary.
  if (aligned - top >= min_skipped) {
    void* const skipped = std::malloc(aligned - top - chunk_header);
    if (skipped != first) std::free(skipped);  // the heap had it elsewhere: nothing is gained
  }
#endif
}

}  // namespace velk
