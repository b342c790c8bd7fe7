#pragma once
// The machine's cores for a view's builds over a large parts list: the list cut in order into
// slices, each run on a thread of its own, so that a step over every part of a large project takes
// a share of its time and writes what one pass would.
#include <cstddef>
#include <functional>

namespace velk {

// A list of at least twice this many parts is built on the machine's cores, a thread for each
// this many parts at most.
inline constexpr std::size_t parallel_mesh_slice_parts = 2'000;

// The threads a list of `parts` is built on: one for a list that takes a few milliseconds, else one
// a core (eight at most).
std::size_t view_build_threads(std::size_t parts);

// Calls `run(slice, from, to)` for each of `slices` runs that cut [0, count) in order, the first
// here and the others on threads of their own (here too where no thread could be started), and
// returns once every run is done.
void run_slices(std::size_t count, std::size_t slices,
                const std::function<void(std::size_t slice, std::size_t from, std::size_t to)>& run);

// Asks for large pages over [data, data + bytes) and faults them in on `threads` threads, without
// writing them: memory about to be filled is faulted in on the machine's cores at once instead of
// a page at a time on the thread that fills it.
void fault_in(void* data, std::size_t bytes, std::size_t threads);

}  // namespace velk
