#include "velk/heap_start.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "core/util/heap_pad.h"

namespace velk {

void prepare_heap() {
  constexpr std::size_t huge_page = 2 << 20;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  set_heap_top_pad(64 << 20);
  auto* const start = static_cast<char*>(::sbrk(0));
  // Grows the heap by the block and the padding, touching neither; kept through a volatile so that
  // the compiler does not drop the pair of calls.
  void* volatile first = std::malloc(16 << 20);
  auto* const end = static_cast<char*>(::sbrk(0));
  const auto aligned = (reinterpret_cast<std::uintptr_t>(start) + huge_page - 1) / huge_page * huge_page;
  if (start != reinterpret_cast<char*>(-1) && reinterpret_cast<std::uintptr_t>(end) > aligned)
    (void)::madvise(reinterpret_cast<void*>(aligned), reinterpret_cast<std::uintptr_t>(end) - aligned, MADV_HUGEPAGE);
  std::free(first);
}

}  // namespace velk
