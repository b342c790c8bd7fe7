#pragma once
// Where values keep their heads, lists and entries: pieces of up to 2 KB cut from 16 KB blocks in the
// order they are taken, so a parsed document lies in few blocks side by side, and giving a piece back
// costs a count, not the heap's work of merging its neighbours (which had been most of the time a
// document took to parse and drop). A block goes back to the heap when its last piece does, from
// whichever thread; until then its given-back pieces stay unused. Larger lists come from the heap.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace velk::json::pool {

inline constexpr std::size_t largest_piece = 2048;

// `bytes` at most largest_piece; aligned to 16. The same `bytes` are given back with the piece.
void* take(std::size_t bytes);
void give(void* piece, std::size_t bytes) noexcept;

// Blocks not yet back on the heap, of every thread (the thread's block being cut counts).
std::size_t blocks_in_use();

// A T made in a piece of its own; the piece goes back if T's constructor throws.
template <class T, class... Args>
T* make(Args&&... args) {
  static_assert(sizeof(T) <= largest_piece && alignof(T) <= 16);
  void* piece = take(sizeof(T));
  try {
    return ::new (piece) T(std::forward<Args>(args)...);
  } catch (...) {
    give(piece, sizeof(T));
    throw;
  }
}

template <class T>
void destroy(T* p) noexcept {
  p->~T();
  give(p, sizeof(T));
}

// The lists of values: small ones in pieces, large ones from the heap.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}

  static constexpr bool in_pieces(std::size_t n) { return n <= largest_piece / sizeof(T); }
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= 16);
    return in_pieces(n) ? static_cast<T*>(take(n * sizeof(T))) : std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (in_pieces(n)) give(p, n * sizeof(T));
    else std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace velk::json::pool
