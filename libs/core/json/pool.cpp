#include "core/json/pool.h"

#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A piece given back stays poisoned until its block goes, so the address sanitizer still sees a
// value read after it was dropped.
#define VELK_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELK_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELK_POOL_POISON(p, n) static_cast<void>(0)
#define VELK_POOL_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace velk::json::pool {

namespace {

constexpr std::size_t block_size = 16384;
constexpr std::size_t alignment = 16;

// A block's count starts at `unclaimed`, as if every piece it could ever hold were out, so taking a
// piece touches no shared state; the thread that stops cutting the block takes back the ones it
// never cut, and the count then reaches zero when the last piece cut comes back.
constexpr std::uint32_t unclaimed = 1u << 30;

struct alignas(alignment) BlockHead {
  std::atomic<std::uint32_t> live;
};

std::atomic<std::size_t> blocks{0};

BlockHead* head_of(void* piece) {
  return reinterpret_cast<BlockHead*>(reinterpret_cast<std::uintptr_t>(piece) & ~(block_size - 1));
}

void release(BlockHead* head, std::uint32_t count) noexcept {
  if (head->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
    head->~BlockHead();
    VELK_POOL_UNPOISON(head, block_size);
    ::operator delete(static_cast<void*>(head), std::align_val_t{block_size});
    blocks.fetch_sub(1, std::memory_order_relaxed);
  }
}

BlockHead* new_block(std::uint32_t live) {
  void* memory = ::operator new(block_size, std::align_val_t{block_size});
  blocks.fetch_add(1, std::memory_order_relaxed);
  VELK_POOL_POISON(static_cast<std::byte*>(memory) + sizeof(BlockHead), block_size - sizeof(BlockHead));
  return ::new (memory) BlockHead{live};
}

// The thread's block being cut. Plain data, so it stays readable after the thread's exit handlers
// ran; `Retirement` below gives the block up then.
struct Cursor {
  BlockHead* block = nullptr;
  std::size_t used = block_size;  // bytes of the block cut so far, its head included
  std::uint32_t cut = 0;          // pieces cut from it
  bool exited = false;
};
thread_local Cursor cursor;

void give_up(Cursor& c) noexcept {
  if (c.block != nullptr) release(c.block, unclaimed - c.cut);
  c.block = nullptr;
  c.used = block_size;
  c.cut = 0;
}

struct Retirement {
  ~Retirement() {
    give_up(cursor);
    cursor.exited = true;
  }
};
thread_local Retirement retirement;

// At least one unit, so that no piece starts at its block's end, where it would be taken for the next block's.
std::size_t rounded(std::size_t bytes) { return bytes == 0 ? alignment : (bytes + alignment - 1) & ~(alignment - 1); }

}  // namespace

void* take(std::size_t bytes) {
  bytes = rounded(bytes);
  Cursor& c = cursor;
  if (block_size - c.used < bytes) [[unlikely]] {
    if (c.exited) {
      // A value made while the thread ends gets a block of its own.
      std::byte* piece = reinterpret_cast<std::byte*>(new_block(1)) + sizeof(BlockHead);
      VELK_POOL_UNPOISON(piece, bytes);
      return piece;
    }
    static_cast<void>(&retirement);  // registers the thread's exit handler
    BlockHead* block = new_block(unclaimed);
    give_up(c);
    c.block = block;
    c.used = sizeof(BlockHead);
  }
  std::byte* piece = reinterpret_cast<std::byte*>(c.block) + c.used;
  c.used += bytes;
  ++c.cut;
  VELK_POOL_UNPOISON(piece, bytes);
  return piece;
}

void give(void* piece, [[maybe_unused]] std::size_t bytes) noexcept {
  VELK_POOL_POISON(piece, rounded(bytes));
  release(head_of(piece), 1);
}

std::size_t blocks_in_use() { return blocks.load(std::memory_order_relaxed); }

}  // namespace velk::json::pool
