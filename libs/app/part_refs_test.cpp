/*
 * Checks part keys and the lookups built on them against one shared sample of ten parts. A key is
 * written {owner, panel, ordinal}, the ordinal counting the earlier parts with the same owner and
 * panel. The sample interleaves its owners, so an ordinal seldom equals the position, and mixing
 * the two up shows. Changing a row of the sample shifts the expected keys of the rows after it
 * with the same owner and panel.
 */
#include "app/part_refs.h"

#include <gtest/gtest.h>

#include <tuple>

namespace velk {
namespace {

// Parts by (owner, panel, material).
std::vector<BuiltPart> parts_of(std::initializer_list<std::tuple<Id, Id, const char*>> rows) {
  std::vector<BuiltPart> parts;
  for (const auto& [owner, panel, material] : rows) {
    BuiltPart p;
    p.object = owner;
    p.panel = panel;
    p.material = material;
    parts.push_back(p);
  }
  return parts;
}

// Two cabinets 1 and 2, a block 5 with panels 6 and 7; panel 6 has two parts.
const std::vector<BuiltPart> sample = parts_of({{1, 0, "Oak"},
                                                {1, 0, "Oak"},
                                                {2, 0, "Ash"},
                                                {5, 6, "Oak"},
                                                {1, 0, "HDF"},
                                                {5, 7, "Ash"},
                                                {5, 6, "Oak"},
                                                {2, 0, "Oak"},
                                                {9, 6, "Oak"},
                                                {2, 0, "Oak"}});

TEST(PartKeys, CountEarlierPartsOfTheSameOwnerAndPanel) {
  struct Case {
    std::size_t index;
    PartKey want;
  };
  // Part 4 gets ordinal 2 because parts 0 and 1 share its owner 1 and have no panel; its different
  // material plays no role.
  for (const Case& c : {Case{0, {1, 0, 0}}, Case{1, {1, 0, 1}}, Case{2, {2, 0, 0}}, Case{3, {5, 6, 0}},
                        Case{4, {1, 0, 2}}, Case{6, {5, 6, 1}},
                        // the same panel id under another owner counts apart
                        Case{8, {9, 6, 0}}, Case{9, {2, 0, 2}}}) {
    EXPECT_EQ(part_key(sample, c.index), c.want) << c.index;
  }
  // All keys at once agree with the one-by-one count, and each key finds its part again.
  const std::vector<PartKey> all = part_keys(sample);
  for (std::size_t i = 0; i < sample.size(); ++i) {
    EXPECT_EQ(all[i], part_key(sample, i)) << i;
    EXPECT_EQ(find_part(sample, all[i]), i) << i;
  }
  // Owner 1 has parts 0, 1 and 4, so its ordinals end at 2 and a key with 3 names no part.
  EXPECT_EQ(find_part(sample, PartKey{1, 0, 3}), std::nullopt);
}

TEST(PartRefs, FromIndicesFindingsMaterialsAndSources) {
  using Keys = std::vector<PartKey>;
  // All ten share one owner, so here the ordinal is the index: finding 2 gives {1, 0, 2}, and 99
  // is dropped.
  const std::vector<BuiltPart> ten = parts_of({{1, 0, "a"}, {1, 0, "a"}, {1, 0, "a"}, {1, 0, "a"}, {1, 0, "a"},
                                               {1, 0, "a"}, {1, 0, "a"}, {1, 0, "a"}, {1, 0, "a"}, {1, 0, "a"}});
  struct Case {
    const char* what;
    Keys got, want;
  };
  // Out of order on purpose: the keys must follow this order, not the order of the parts.
  const std::vector<std::size_t> picked = {6, 0, 3};
  // A range limits which parts are returned, not how they are counted. In [1, 8) part 0 is left
  // out, yet part 1 keeps ordinal 1, and part 7 is the second part of owner 2. Source 6 matches as
  // a panel under both owners 5 and 9. Source 0 gives nothing, as every sample part has an owner
  // and a missing panel does not count as panel 0.
  for (const Case& c : {
           Case{"indices in their order", part_refs_of_indices(sample, picked), Keys{{5, 6, 1}, {1, 0, 0}, {5, 6, 0}}},
           Case{"no indices", part_refs_of_indices(sample, {}), Keys{}},
           Case{"findings past the end skipped", part_refs_of_findings(ten, {2, 99}), Keys{{1, 0, 2}}},
           Case{"material in range", part_refs_of_material(sample, {1, 8}, "Oak"),
                Keys{{1, 0, 1}, {5, 6, 0}, {5, 6, 1}, {2, 0, 1}}},
           Case{"material exact", part_refs_of_material(sample, {0, 10}, "oak"), Keys{}},
           Case{"empty range", part_refs_of_material(sample, {4, 4}, "HDF"), Keys{}},
           Case{"range clipped", part_refs_of_material(sample, {9, 50}, "Oak"), Keys{{2, 0, 2}}},
           Case{"source: a unit", part_refs_of_source(sample, {0, 10}, 2), Keys{{2, 0, 0}, {2, 0, 1}, {2, 0, 2}}},
           Case{"source: a block", part_refs_of_source(sample, {0, 10}, 5), Keys{{5, 6, 0}, {5, 7, 0}, {5, 6, 1}}},
           Case{"source: a panel", part_refs_of_source(sample, {0, 10}, 6), Keys{{5, 6, 0}, {5, 6, 1}, {9, 6, 0}}},
           Case{"source: none", part_refs_of_source(sample, {0, 10}, 0), Keys{}},
       }) {
    EXPECT_EQ(c.got, c.want) << c.what;
  }
}

TEST(PartRefs, KeysBackToIndicesAndPartsCollectedByIdentity) {
  // No part has owner 3, so the middle key is skipped without leaving a gap, and 6 stays before 4.
  // Three keys are few enough to take the scanning way.
  const std::vector<PartKey> keys = {{5, 6, 1}, {3, 0, 0}, {1, 0, 2}};
  EXPECT_EQ(part_indices_of_refs(sample, keys), (std::vector<std::size_t>{6, 4}));

  std::unordered_set<const BuiltPart*> set;
  // Index 1 appears twice but must enter the set once.
  const std::vector<std::size_t> indices = {0, 1, 1};
  collect_parts_by_index(sample, indices, set);
  // Parts 0 and 1 are equal in value but two parts.
  EXPECT_EQ(set, (std::unordered_set<const BuiltPart*>{&sample[0], &sample[1]}));
}

}  // namespace
}  // namespace velk
