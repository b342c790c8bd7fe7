#pragma once
// The padding that malloc's heap grows by beyond what an allocation needs (glibc's M_TOP_PAD),
// set through here so that code raising it for a while can put back what the program chose.
#include <cstddef>

namespace velk {

// Sets the padding (where malloc is glibc's; elsewhere it is only remembered).
void set_heap_top_pad(std::size_t bytes);
// What was last set here, else glibc's own default, 128 KiB.
std::size_t heap_top_pad();

}  // namespace velk
