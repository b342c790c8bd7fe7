#pragma once
// The plain anchor of the readers' benchmarks: a byte-sum loop over the same text, one byte at a
// time, as the compiler writes it without vector instructions (a vectorised loop is faster by the
// width of a vector register and says little about what a reader could reach).
#include <cstdint>
#include <string_view>

namespace velk::bench {

__attribute__((optimize("no-tree-vectorize"))) inline std::uint64_t byte_sum_one_at_a_time(std::string_view text) {
  std::uint64_t sum = 0;
  for (char c : text) sum += static_cast<unsigned char>(c);
  return sum;
}

}  // namespace velk::bench
