/*
 * Both functions round the start up and the end down to a page boundary, so that madvise touches
 * only pages wholly inside the caller's range, and ignore its result.
 */
#include "core/util/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace velk {

void advise_large_pages(void* data, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (start + large_page_bytes - 1) / large_page_bytes * large_page_bytes;
  const std::uintptr_t to = (start + size) / large_page_bytes * large_page_bytes;
  // A range from 1 MiB to 5 MiB gives 2 MiB to 4 MiB; one from 1 MiB to 3 MiB holds no whole large
  // page, gives from == to and is skipped.
  if (to > from) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void populate_pages(void* data, std::size_t size) {
  constexpr std::uintptr_t small_page = 4096;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (start + small_page - 1) / small_page * small_page;
  const std::uintptr_t to = (start + size) / small_page * small_page;
#if defined(MADV_POPULATE_WRITE)
  if (to > from) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

}  // namespace velk
