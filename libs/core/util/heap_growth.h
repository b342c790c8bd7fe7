#pragma once
// What the process holds beyond its blocks while one of them grows. An allocator that copies a
// growing block into a new one (the address sanitizer's) holds both while it copies, so the next
// growth of the largest block holds that block's size once more; glibc moves a large block's pages
// instead. The program, which knows its allocator, says how much that is; a cap on memory counts
// it before the growth, since nothing can stop a copy under way.
#include <cstddef>

namespace velk {

// The bytes the next growth of the largest block would add; 0 until the program gives a source.
std::size_t growth_copy_bytes();
// The source of that figure, called from any thread; it must not allocate.
void set_growth_copy_source(std::size_t (*source)());

}  // namespace velk
