// The memory a large line costs the MCP server. This test program counts what it allocates, so the
// bound holds the server to the memory it asks for, whatever the allocator under it keeps or pads
// (the address sanitizer's quarantine and red zones, a block aligned to its own size).
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "core/util/testing/test_folder.h"
#include "mcp/server.h"

namespace {

std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};

void* counted(void* p) noexcept {
  if (p == nullptr) return nullptr;
  const std::size_t size = ::malloc_usable_size(p);
  const std::size_t now = live_bytes.fetch_add(size, std::memory_order_relaxed) + size;
  std::size_t peak = peak_bytes.load(std::memory_order_relaxed);
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}

void* counted_or_throw(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  return counted(p);
}

void* aligned(std::size_t size, std::align_val_t alignment) noexcept {
  const auto align = static_cast<std::size_t>(alignment);
  return std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
}

void uncounted(void* p) noexcept {
  if (p == nullptr) return;
  live_bytes.fetch_sub(::malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

// Every form, since the sanitizer's runtime brings its own of each.
void* operator new(std::size_t size) { return counted_or_throw(std::malloc(std::max<std::size_t>(size, 1))); }
void* operator new[](std::size_t size) { return counted_or_throw(std::malloc(std::max<std::size_t>(size, 1))); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(std::malloc(std::max<std::size_t>(size, 1))); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(std::malloc(std::max<std::size_t>(size, 1))); }
void* operator new(std::size_t size, std::align_val_t a) { return counted_or_throw(aligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return counted_or_throw(aligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return counted(aligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return counted(aligned(size, a)); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { uncounted(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { uncounted(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { uncounted(p); }

namespace velk {
namespace {

using test::TestFolder;

// The most the program held at once while the server read `input` to its end, above what it held
// before.
std::size_t serve_peak_bytes(const std::filesystem::path& input) {
  std::ifstream in(input, std::ios::binary);
  std::ofstream out("/dev/null");
  const std::size_t before = live_bytes.load();
  peak_bytes.store(before);
  mcp_serve(in, out);
  return peak_bytes.load() - before;
}

constexpr std::size_t big_line_bytes = 10'000'000;

// One line of `head`, then `element` until the line holds `big_line_bytes`, then `tail`: serving
// it holds at most four times its text. A ping is served first, so that what the server's first
// run sets up once is not counted.
void expect_line_costs_at_most_four_times(const TestFolder& dir, const std::string& head, const std::string& element,
                                          const std::string& tail, const std::string& what) {
  test::make_file(dir.path() / "ping.jsonl", "{\"id\":1,\"method\":\"ping\"}\n");
  (void)serve_peak_bytes(dir.path() / "ping.jsonl");
  test::make_long_line_file(dir.path() / "big.jsonl", head, element, tail, big_line_bytes);
  const std::size_t peak = serve_peak_bytes(dir.path() / "big.jsonl");
  EXPECT_LT(static_cast<double>(peak), 4.0 * big_line_bytes) << what << ": " << peak / 1024 << " KiB";
}

// A large JSON value on one MCP line costs at most four times its text: a method that does not
// read its params builds none of them, and a tool's arguments are held once, not copied on the
// way to the tool.
TEST(McpLineMemory, AnMcpLineCostsAtMostFourTimesItsText) {
  TestFolder dir;
  for (const std::string element : {"0", "\"a\"", "{\"a\":1}", "[]"})
    expect_line_costs_at_most_four_times(dir, R"({"id":1,"method":"ping","params":{"a":[)", element + ",",
                                         element + "]}}", element);
  // A tool's large text argument reaches the tool (here a command it refuses).
  expect_line_costs_at_most_four_times(
      dir,
      R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"command","arguments":{"command":"no.such","params":{"text":")",
      "abcdefghij", R"("}}}})", "abcdefghij");
}

// A tool call's arguments are built as far as the call reads them: a large array of small values
// that nothing reads (the params of a command that reads none, here written before the command's
// name) costs no more than its text.
TEST(McpLineMemory, AToolCallsUnreadArgumentsCostAtMostFourTimesTheirText) {
  TestFolder dir;
  for (const std::string command : {"no.such", "undo"})
    expect_line_costs_at_most_four_times(
        dir, R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"command","arguments":{"params":{"ids":[)",
        "0,", "0]},\"command\":\"" + command + "\"}}}", command);
}

// A command that reads a large array of numbers costs at most four times its text: the numbers
// go from the text straight into the command's own list, not into a value each on the way.
TEST(McpLineMemory, ACommandThatReadsALargeArrayCostsAtMostFourTimesItsText) {
  TestFolder dir;
  for (const std::string element : {"0", "7.5"}) {
    // object.remove reads every id and then finds no object 0; object.move reads its ids first
    // and refuses the fractions.
    const std::string command = element == "0" ? "object.remove" : "object.move";
    expect_line_costs_at_most_four_times(
        dir,
        R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"command","arguments":{"command":")" + command +
            R"(","params":{"ids":[)",
        element + ",", element + "]}}}}", command);
  }
}

}  // namespace
}  // namespace velk
