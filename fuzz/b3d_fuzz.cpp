// A Bazis file of any bytes: its value tree and model walk, or the reader's error; never a crash,
// a hang or a huge allocation.
#include <cstdint>
#include <span>

#include "core/bazis/b3d_file.h"
#include "core/bazis/bazis_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A small inflate budget keeps one input from taking the fuzzer's memory.
  auto file = velk::read_b3d(std::span<const std::uint8_t>(data, size), std::uint64_t{64} << 20);
  // The product refuses a model that places more holes than it may before placing any: so does
  // the fuzzer, or a few kilobytes that multiply one entry's holes stall it on work no path does.
  if (file && velk::count_placed_hardware(*file).holes <= velk::max_bazis_model_holes) (void)velk::read_bazis_model(*file);
  return 0;
}
