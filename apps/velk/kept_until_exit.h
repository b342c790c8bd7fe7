#pragma once
// What a one-shot command built, left to the process's end: it goes back to the system with the
// process instead of being freed block by block (a tenth of a large project's run). It is held
// where it stays reachable, and a second run in one process lets the first one's go.
#include <type_traits>
#include <utility>

namespace velk {

template <class T>
void keep_until_exit(T&& value) {
  using Kept = std::remove_cvref_t<T>;
  static Kept& kept = *new Kept;
  kept = std::forward<T>(value);
}

}  // namespace velk
