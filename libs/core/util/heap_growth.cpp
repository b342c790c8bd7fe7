/*
 * Keeps one process-wide function pointer in an atomic and calls it on every query, so no figure
 * is cached here.
 */
#include "core/util/heap_growth.h"

#include <atomic>

namespace velk {

namespace {
std::atomic<std::size_t (*)()> growth_source{nullptr};
}  // namespace

std::size_t growth_copy_bytes() {
  const auto source = growth_source.load(std::memory_order_acquire);
  return source ? source() : 0;
}

void set_growth_copy_source(std::size_t (*source)()) { growth_source.store(source, std::memory_order_release); }

}  // namespace velk
