#include "core/json/pool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/json/text_source.h"
#include "core/json/value.h"
#include "core/json/writer.h"

namespace velk::json {
namespace {

// A document of `objects` small objects, each with a list and texts short and long.
std::string document(int objects) {
  std::string text = "[";
  for (int i = 0; i < objects; ++i)
    text += "{\"name\":\"Side " + std::to_string(i) + "\",\"note\":\"a text longer than a small string\"," +
            "\"pos\":[" + std::to_string(i) + ",2.5,-3],\"kids\":[{}, {\"a\":null}]},";
  text.back() = ']';
  return text;
}

// The thread's own block being cut may stay; every other block a value used goes back with it.
TEST(ValuePool, BlocksGoBackWhenTheirValuesDo) {
  const std::size_t before = pool::blocks_in_use();
  {
    Value v = *parse(document(5000));
    EXPECT_GT(pool::blocks_in_use(), before + 50);
    Value copy = v;
    Value moved = std::move(copy);
    EXPECT_EQ(moved, v);
    // A list that grows piece by piece into the heap's large lists, then shrinks back.
    Array& list = moved.as_array();
    for (int i = 0; i < 300; ++i) list.push_back(Value("x"));
    list.resize(3);
    list.shrink_to_fit();
    // Pieces of no bytes, as an allocator may be asked for, across several blocks.
    std::vector<void*> empty;
    for (int i = 0; i < 3000; ++i) empty.push_back(pool::take(0));
    for (void* p : empty) pool::give(p, 0);
    // ... and as the first piece of a thread, which has no block yet.
    std::thread([] { pool::give(pool::take(0), 0); }).join();
  }
  EXPECT_LE(pool::blocks_in_use(), before + 1);
}

TEST(ValuePool, ValuesOutliveTheThreadThatMadeThem) {
  const std::size_t before = pool::blocks_in_use();
  Value made;
  std::thread([&] { made = *parse(document(2000)); }).join();
  EXPECT_EQ(made.as_array().size(), 2000u);
  EXPECT_EQ(made.as_array()[1999].find("name")->as_string(), "Side 1999");
  made = Value();
  EXPECT_EQ(pool::blocks_in_use(), before);  // this thread took no piece
}

// Threads parse, hand their values to the next thread, drop what they were handed: every text is
// intact where it is read, and no block outlives its values.
TEST(ValuePool, ThreadsDropEachOthersValues) {
  const std::size_t before = pool::blocks_in_use();
  constexpr int threads = 4, rounds = 20;
  const std::string text = document(300);
  const std::string want = to_compact(*parse(text));
  std::vector<std::vector<Value>> handed(threads);
  std::vector<std::string> faults(threads);
  {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
      workers.emplace_back([&, t] {
        for (int r = 0; r < rounds; ++r) handed[t].push_back(*parse(text));
      });
    for (auto& w : workers) w.join();
  }
  {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
      workers.emplace_back([&, t] {
        for (Value& v : handed[(t + 1) % threads]) {
          if (to_compact(v) != want) faults[t] = "a value changed on its way between threads";
          Value kept = v.as_array()[7];
          v = Value();
          if (kept.find("note")->as_string() != "a text longer than a small string") faults[t] = "a kept part changed";
        }
      });
    for (auto& w : workers) w.join();
  }
  for (const std::string& f : faults) EXPECT_EQ(f, "");
  EXPECT_LE(pool::blocks_in_use(), before + 1);
}

}  // namespace
}  // namespace velk::json
