#pragma once
// Memory for big buffers written once from start to end (the value tree's blocks):
// blocks of 2 MiB and more are asked for in the system's large pages, so that filling them takes
// one page fault per 2 MiB instead of one per 4 KiB.
#include <cstddef>

namespace velk {

// At least `size` bytes from malloc's heap (freed with std::free), aligned for every scalar type;
// null when memory runs out.
void* allocate_in_large_pages(std::size_t size);

// Asks for large pages over the whole 2 MiB pages inside [data, data + size); a hint only.
void advise_large_pages(void* data, std::size_t size);

}  // namespace velk
