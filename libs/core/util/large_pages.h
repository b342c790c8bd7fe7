#pragma once
// Large pages over memory written once from start to end: filling it then takes one page fault
// per 2 MiB instead of one per 4 KiB, which is most of what fresh memory costs here.
#include <cstddef>

namespace velk {

inline constexpr std::size_t large_page_bytes = std::size_t{2} << 20;

// Asks for large pages over the whole 2 MiB pages inside [data, data + size); a hint only.
void advise_large_pages(void* data, std::size_t size);
// Faults in the whole small pages inside [data, data + size) writable without writing them, as
// the first write to each would; a hint only (older systems do nothing).
void populate_pages(void* data, std::size_t size);

}  // namespace velk
