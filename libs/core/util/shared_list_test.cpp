// The shared list against a plain vector: every change to a copy does to it what it does to a
// vector and never shows in the list it was copied from; compares by identity agree with deep ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/util/shared_list.h"

namespace velk {
namespace {

using List = SharedList<std::string>;
using Plain = std::vector<std::string>;

// More than two chunks, so that a change can fall in the first, a middle or the last one.
Plain texts(std::size_t n) {
  // Each text names its place, r0, r1 and so on, so a record that lands in a wrong place compares
  // unequal.
  Plain out;
  for (std::size_t i = 0; i < n; ++i) out.push_back("r" + std::to_string(i));
  return out;
}

// With chunks of 32 this is 71 records in chunks of 32, 32 and 7, so the last chunk has room and
// an append has to unshare it.
constexpr std::size_t many = 2 * List::chunk_size + 7;

TEST(SharedList, EveryChangeToACopyIsAVectorsChangeAndStaysInTheCopy) {
  struct Case {
    const char* what;
    std::function<void(List&)> on_list;
    std::function<void(Plain&)> on_plain;
  };
  // Place 35 is record 3 of the middle chunk, and place 70 is the last record of the partial one.
  const std::size_t mid = List::chunk_size + 3, last = many - 1;
  // Each entry makes the same change in both forms. The count of 7 in the erase_if entry is r3,
  // r13 and so on up to r63.
  const Case cases[] = {
      {"edit", [&](List& l) { l.edit(mid) = "x"; }, [&](Plain& p) { p[mid] = "x"; }},
      {"edit the first and the last", [&](List& l) { l.edit(0) += "x", l.edit(last) = "y"; },
       [&](Plain& p) { p[0] += "x", p[last] = "y"; }},
      {"[]", [&](List& l) { l[0] += "x"; }, [&](Plain& p) { p[0] += "x"; }},
      {"at", [&](List& l) { l.at(last) = "x"; }, [&](Plain& p) { p.at(last) = "x"; }},
      {"front and back", [](List& l) { l.front() = "f", l.back() = "b"; }, [](Plain& p) { p.front() = "f", p.back() = "b"; }},
      {"an edited iterator", [](List& l) { *(l.edited().begin() + 40) = "x"; }, [](Plain& p) { *(p.begin() + 40) = "x"; }},
      {"every record edited", [](List& l) { for (std::string& s : l.edited()) s += "!"; },
       [](Plain& p) { for (std::string& s : p) s += "!"; }},
      {"sort", [](List& l) { std::ranges::sort(l.edited(), std::greater<>()); },
       [](Plain& p) { std::ranges::sort(p, std::greater<>()); }},
      {"push_back", [](List& l) { l.push_back("x"); }, [](Plain& p) { p.push_back("x"); }},
      {"emplace_back", [](List& l) { l.emplace_back(3, 'y'); }, [](Plain& p) { p.emplace_back(3, 'y'); }},
      {"insert at a chunk's start", [](List& l) { l.insert(l.begin() + List::chunk_size, "x"); },
       [](Plain& p) { p.insert(p.begin() + List::chunk_size, "x"); }},
      {"insert a range", [](List& l) { const Plain more{"a", "b", "c"}; l.insert(l.begin() + 5, more.begin(), more.end()); },
       [](Plain& p) { const Plain more{"a", "b", "c"}; p.insert(p.begin() + 5, more.begin(), more.end()); }},
      {"emplace at the end", [](List& l) { l.emplace(l.end(), "z"); }, [](Plain& p) { p.emplace(p.end(), "z"); }},
      {"erase one", [&](List& l) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(mid)); },
       [&](Plain& p) { p.erase(p.begin() + static_cast<std::ptrdiff_t>(mid)); }},
      {"erase across chunks", [](List& l) { l.erase(l.begin() + 3, l.begin() + 50); },
       [](Plain& p) { p.erase(p.begin() + 3, p.begin() + 50); }},
      {"erase_if", [](List& l) { EXPECT_EQ(erase_if(l, [](const std::string& s) { return s.ends_with('3'); }), 7u); },
       [](Plain& p) { std::erase_if(p, [](const std::string& s) { return s.ends_with('3'); }); }},
      {"erase_if of none", [](List& l) { EXPECT_EQ(l.erase_if([](const std::string& s) { return s.empty(); }), 0u); },
       [](Plain&) {}},
      {"pop_back", [](List& l) { l.pop_back(); }, [](Plain& p) { p.pop_back(); }},
      {"resize down", [](List& l) { l.resize(10); }, [](Plain& p) { p.resize(10); }},
      {"resize up", [](List& l) { l.resize(many + 40); }, [](Plain& p) { p.resize(many + 40); }},
      {"clear", [](List& l) { l.clear(); }, [](Plain& p) { p.clear(); }},
      {"assign a list", [](List& l) { l = {"only"}; }, [](Plain& p) { p = {"only"}; }},
      {"move out and back", [](List& l) { List moved = std::move(l); moved.edit(1) = "m"; l = std::move(moved); },
       [](Plain& p) { p[1] = "m"; }},
  };
  for (const Case& c : cases) {
    // Passing a named vector copies its records one allocation each; the tests below pass a
    // temporary, whose records are moved into one block per chunk.
    const Plain start = texts(many);
    List original(start);
    const List undo = original;  // a snapshot the edit must leave alone
    // Three lists now hold each chunk. Even where the change makes the copy drop its first chunk,
    // undo still shares it with the original, so the later edit(0) on the original has to unshare
    // in every case.
    List copy = original;
    Plain want = start;
    c.on_list(copy);
    c.on_plain(want);
    EXPECT_TRUE(copy == want) << c.what;
    EXPECT_EQ(copy.size(), want.size()) << c.what;
    EXPECT_TRUE(original == start) << c.what;
    EXPECT_TRUE(undo == start) << c.what;
    // And the other way round: a change to the original does not reach the copy.
    if (!original.empty()) original.edit(0) = "changed";
    EXPECT_TRUE(copy == want) << c.what;
    EXPECT_TRUE(undo == start) << c.what;
  }
}

TEST(SharedList, AChangeUnsharesOnlyTheRecordItReaches) {
  const List original(texts(many));
  List copy = original;
  const std::size_t at = List::chunk_size + 1;
  // Place 33 is in the middle chunk: that chunk's handles are copied, then the one record, while
  // the first and last chunks stay common to both lists.
  copy.edit(at) += "x";
  std::vector<std::size_t> changed;
  // The walk skips two chunks by their handles and compares the records of the middle one by
  // identity, so it visits 33 alone.
  copy.for_each_changed(original, [&](std::size_t i) {
    changed.push_back(i);
    // Returning false would end the walk at the first changed record, and later ones would go
    // unnoticed.
    return true;
  });
  EXPECT_EQ(changed, std::vector<std::size_t>{at});
  for (std::size_t i = 0; i < many; ++i) EXPECT_EQ(copy.same_record(original, i), i != at) << i;
  // Reading a copy, even a non-const one through its iterators, shares everything still.
  std::size_t letters = 0;
  for (const std::string& s : copy) letters += s.size();
  letters += static_cast<std::size_t>(std::ranges::count(copy, "r1"));
  EXPECT_GT(letters, 0u);
  EXPECT_TRUE(copy.same_record(original, 0) && copy.same_record(original, many - 1));
  // An append keeps every record before it shared.
  List longer = original;
  // 71 records leave the last chunk partly full, so it is copied before the append; the copy holds
  // the same record handles, which keeps the records themselves shared.
  longer.push_back("new");
  for (std::size_t i = 0; i < many; ++i) EXPECT_TRUE(longer.same_record(original, i)) << i;
}

TEST(SharedList, CompareByIdentityAgreesWithDeepCompare) {
  const List base(texts(many));
  List same_value = base;
  same_value.edit(5) = base[5];  // unshared, yet equal
  List one_changed = base;
  one_changed.edit(many - 1) = "other";
  List shorter = base;
  // Cuts the last chunk from 7 records to 6 in a copy of it, so base keeps its own 71.
  shorter.pop_back();
  const List rebuilt(texts(many));  // equal, nothing shared
  List shifted = base;
  // Moves r0 to the end: the size is still 71 and r1 to r70 are still the records of base, but
  // every place now holds another text. Identity has to be judged place by place.
  shifted.erase(shifted.begin());
  shifted.push_back(base.front());
  const List* lists[] = {&base, &same_value, &one_changed, &shorter, &rebuilt, &shifted};
  // Takes all ordered pairs, a list with itself included, since for_each_changed walks only the
  // places of the list it is called on.
  for (const List* a : lists)
    for (const List* b : lists) {
      const Plain x = a->to_vector(), y = b->to_vector();
      EXPECT_EQ(*a == *b, x == y);
      EXPECT_EQ(a->same_records(*b), x == y);
      // Every place whose record differs is visited, and so is every place past the other's end.
      std::vector<char> seen(a->size(), 0);
      // The assignment yields 1, which counts as true and keeps the walk going to the end.
      a->for_each_changed(*b, [&](std::size_t i) { return seen[i] = 1; });
      for (std::size_t i = 0; i < x.size(); ++i) {
        // The check goes one way only: an equal but unshared record, such as place 5 of
        // same_value, may be visited too.
        if (i >= y.size() || x[i] != y[i]) {
          EXPECT_TRUE(seen[i]) << i;
        }
      }
    }
}

TEST(SharedList, WorkersEditTheirCopiesAtOnce) {
  const List original(texts(many));
  // All four copies start out sharing every chunk with the original and with one another.
  std::vector<List> copies(4, original);
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < copies.size(); ++w)
    workers.emplace_back([&, w] {
      // Each worker touches only its own element of copies, so no lock is needed; what the threads
      // have in common is the records and their reference counts.
      for (int round = 0; round < 200; ++round) {
        List mine = copies[w];
        // Places 0 to 3 all lie in the first chunk, so the workers unshare the same chunk at once.
        // As copies[w] still holds what mine holds, each round copies the chunk and the record
        // anew.
        mine.edit(w) = "w" + std::to_string(w);
        mine.push_back("p");
        // Releases the handles of the previous round, while other workers may be reading the
        // counts of records they still share.
        copies[w] = std::move(mine);
      }
    });
  // The lists are read again only after every worker has ended.
  for (std::thread& t : workers) t.join();
  EXPECT_TRUE(original == texts(many));
  for (std::size_t w = 0; w < copies.size(); ++w) {
    EXPECT_EQ(copies[w][w], "w" + std::to_string(w));
    // One append per round adds 200 to the 71, which makes 271 records.
    EXPECT_EQ(copies[w].size(), many + 200);
  }
}

}  // namespace
}  // namespace velk
