// A Bazis file of any bytes: its value tree and model walk, or the reader's error; never a crash,
// a hang or a huge allocation.
#include <cstdint>
#include <span>

#include "core/bazis/b3d_file.h"
#include "core/bazis/bazis_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A small inflate budget keeps one input from taking the fuzzer's memory.
  auto file = velk::read_b3d(std::span<const std::uint8_t>(data, size), std::uint64_t{64} << 20);
  if (file) (void)velk::read_bazis_model(*file);
  return 0;
}
