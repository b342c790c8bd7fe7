/*
 * Checks that the text follows the order of the keys while equality ignores it, and that copies,
 * moved-from objects and values that are not objects behave as defined.
 */
#include "app/command_params.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/json/key_order.h"
#include "core/json/value.h"

namespace velk {
namespace {

json::Object object_of(std::initializer_list<std::pair<const char*, int>> entries) {
  json::Object out;
  for (const auto& [key, value] : entries) out.insert(key, json::Value(value));
  return out;
}

TEST(CommandParams, KeepTheOrderTheirKeysWerePutIn) {
  CommandParams params;
  // The second z changes the value to 3 but keeps the first place, so the text starts with z
  // although a sorts before it.
  params.insert("z", json::Value(1)).insert("a", json::Value(2)).insert("z", json::Value(3));
  EXPECT_EQ(params.text(), R"({"z":3,"a":2})");
  EXPECT_EQ(params, json::Value(object_of({{"a", 2}, {"z", 3}})));
  ASSERT_NE(params.find("a"), nullptr);
  EXPECT_EQ(*params.find("a"), json::Value(2));
  EXPECT_EQ(params.find("b"), nullptr);

  // A caller's order: its keys that the value lacks go, the value's others follow in byte order.
  const CommandParams read(json::Value(object_of({{"b", 1}, {"c", 2}, {"d", 3}})), json::KeyOrder{"d", "x", "b"});
  EXPECT_EQ(read.text(), R"({"d":3,"b":1,"c":2})");
  EXPECT_EQ(read, CommandParams(object_of({{"c", 2}, {"b", 1}, {"d", 3}})));  // whatever the order
}

TEST(CommandParams, ACopyIsItsOwnAndAMovedFromOneReadsAsNull) {
  CommandParams first(object_of({{"a", 1}}));
  CommandParams copy = first;
  // Inserting into the copy must leave the first untouched, which would fail if the two shared
  // their storage.
  copy.insert("b", json::Value(2));
  EXPECT_EQ(first.text(), R"({"a":1})");
  EXPECT_EQ(copy.text(), R"({"a":1,"b":2})");
  copy = first;
  EXPECT_EQ(copy.text(), R"({"a":1})");

  CommandParams moved = std::move(first);
  EXPECT_EQ(moved.text(), R"({"a":1})");
  EXPECT_TRUE(first.value().is_null());  // what a moved-from one reads
  EXPECT_EQ(first.find("a"), nullptr);
  // A moved-from object can be used again: insert gives it new storage, without the old key a.
  first.insert("c", json::Value(3));
  EXPECT_EQ(first.text(), R"({"c":3})");
}

TEST(CommandParams, AValueThatIsNoObjectIsKeptUntilAKeyIsPut) {
  CommandParams params(json::Value(7));
  EXPECT_EQ(params.value(), json::Value(7));
  EXPECT_EQ(params.text(), "7");
  // The 7 is discarded here, as an object has no place for it.
  params.insert("k", json::Value(1));
  EXPECT_EQ(params.text(), R"({"k":1})");
}

}  // namespace
}  // namespace velk
