#include "core/bazis/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace velk {

namespace {
constexpr std::size_t large_page = std::size_t{2} << 20;
}  // namespace

void* allocate_in_large_pages(std::size_t size) {
  if (size < large_page) return std::malloc(size);
  const std::size_t rounded = (size + large_page - 1) / large_page * large_page;
  void* p = std::aligned_alloc(large_page, rounded);
  if (p) advise_large_pages(p, rounded);
  return p;
}

void advise_large_pages(void* data, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (start + large_page - 1) / large_page * large_page;
  const std::uintptr_t to = (start + size) / large_page * large_page;
  if (to > from) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace velk
