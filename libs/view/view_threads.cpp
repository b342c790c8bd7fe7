/*
 * Cuts work over a long list into ordered slices and runs them on several threads, returning once
 * all are joined. The same slicing serves to fault in memory by whole large pages.
 */
#include "view/view_threads.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include "core/util/large_pages.h"

namespace velk {

std::size_t view_build_threads(std::size_t parts) {
  // `hardware_concurrency` may return 0 when the count is unknown; the clamp makes that one core.
  const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  // 3,999 parts give one thread and 4,000 give two, if there are two cores.
  return std::clamp<std::size_t>(parts / parallel_mesh_slice_parts, 1, cores);
}

void run_slices(std::size_t count, std::size_t slices,
                const std::function<void(std::size_t slice, std::size_t from, std::size_t to)>& run) {
  if (slices == 0) return;
  // Neighbouring slices share a bound, so none overlap or leave a gap: 10 items in 3 slices are
  // cut at 0, 3, 6 and 10.
  auto bound = [&](std::size_t s) { return count * s / slices; };
  std::vector<std::thread> pool;
  // Counts slice 0, which runs here; after a failed start it names the first slice left without a
  // thread.
  std::size_t started = 1;
  try {
    pool.reserve(slices - 1);
    // `s` is copied because `started` moves on while the thread runs.
    for (; started < slices; ++started) pool.emplace_back([&, s = started] { run(s, bound(s), bound(s + 1)); });
  } catch (const std::system_error&) {
    // Whatever found no thread is run here.
  }
  run(0, bound(0), bound(1));
  for (std::size_t s = started; s < slices; ++s) run(s, bound(s), bound(s + 1));
  for (std::thread& t : pool) t.join();
}

void fault_in(void* data, std::size_t bytes, std::size_t threads) {
  if (bytes == 0) return;
  advise_large_pages(data, bytes);
  // Slices of whole large pages, so that no page is faulted by two threads.
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = start / large_page_bytes, last = (start + bytes + large_page_bytes - 1) / large_page_bytes;
  const std::size_t pages = last - first;
  run_slices(pages, std::clamp<std::size_t>(threads, 1, pages), [&](std::size_t, std::size_t from, std::size_t to) {
    // The outer pages may reach past the memory asked for, so each slice is cut back to it.
    const std::uintptr_t a = std::max(start, (first + from) * large_page_bytes);
    const std::uintptr_t b = std::min(start + bytes, (first + to) * large_page_bytes);
    if (b > a) populate_pages(reinterpret_cast<void*>(a), b - a);
  });
}

}  // namespace velk
