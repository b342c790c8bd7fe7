#include "core/json/value.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <utility>

#include "core/json/json.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"

// The heap this test program uses, counted: a parsed value must stay a small multiple of its text.
namespace {
std::atomic<std::int64_t> live_bytes{0};
std::atomic<std::int64_t> peak_bytes{0};

void* counted_new(std::size_t size, std::size_t alignment = 0) {
  void* p = alignment ? std::aligned_alloc(alignment, size) : std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  const std::int64_t now = live_bytes += static_cast<std::int64_t>(malloc_usable_size(p));
  for (std::int64_t peak = peak_bytes.load(); now > peak && !peak_bytes.compare_exchange_weak(peak, now);) {
  }
  return p;
}

void counted_delete(void* p) {
  if (!p) return;
  live_bytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return counted_new(size); }
void* operator new[](std::size_t size) { return counted_new(size); }
void operator delete(void* p) noexcept { counted_delete(p); }
void operator delete[](void* p) noexcept { counted_delete(p); }
void operator delete(void* p, std::size_t) noexcept { counted_delete(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_delete(p); }
// The blocks that values' pieces are cut from.
void* operator new(std::size_t size, std::align_val_t a) { return counted_new(size, static_cast<std::size_t>(a)); }
void operator delete(void* p, std::align_val_t) noexcept { counted_delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { counted_delete(p); }

namespace velk::json {
namespace {

TEST(ValueMemory, AParsedValueStaysASmallMultipleOfItsText) {
  struct Case {
    const char* what;
    std::string element;
  };
  for (const Case& c : {Case{"zeros", "0"}, Case{"short texts", "\"a\""}, Case{"empty texts", "\"\""},
                        Case{"one-element lists", "[0]"}, Case{"empty objects", "{}"},
                        Case{"small objects", "{\"a\":0}"}, Case{"fractions", "0.5"}}) {
    std::string text = "[";
    while (text.size() < (1u << 20)) text += c.element + ",";
    text.back() = ']';
    const std::int64_t before = live_bytes.load();
    peak_bytes = before;
    auto v = parse(text);
    ASSERT_TRUE(v) << c.what;
    const double kept = double(live_bytes.load() - before) / double(text.size());
    const double peak = double(peak_bytes.load() - before) / double(text.size());
    // Sixteen bytes a value, a text or container of its own in a pool piece (none while empty), and
    // the list being built on top while its elements are parsed.
    EXPECT_LE(kept, 16.5) << c.what;
    EXPECT_LE(peak, 24.0) << c.what;
  }
}

// A long array of numbers is kept as its text, and a record reader takes the numbers from there:
// reading 2-byte ids costs the text and the ids' own list, not sixteen bytes an id.
TEST(ValueMemory, ALongArrayOfNumbersReadsIntoARecordAtTheCostOfItsText) {
  std::string text = "[";
  while (text.size() < (4u << 20)) text += "0,";
  text.back() = ']';
  const std::size_t count = text.size() / 2;
  const std::int64_t before = live_bytes.load();
  peak_bytes = before;
  auto v = parse(text);
  ASSERT_TRUE(v);
  auto ids = from_json<std::vector<std::uint32_t>>(*v);
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->size(), count);
  const double peak = double(peak_bytes.load() - before) / double(text.size());
  EXPECT_LE(peak, 3.2);
}

// A number list is an array like any other to everyone who reads it: the same elements, text,
// comparisons, record reading and messages; changing it makes it a plain array.
TEST(ValueNumberLists, ReadAsThePlainArrayOfTheSameNumbers) {
  const auto long_text = [](std::string_view element, std::string_view last) {
    std::string text = "[ ";
    for (std::size_t i = 0; i < number_list_min_count + 5; ++i) (text += element) += " , ";
    return text + std::string(last) + "]";
  };
  const auto plain = [](const Value& v) { return Value(Array(v.as_array())); };
  for (const std::string last : {"0", "-1", "2.5", "1e3", "-0", "18446744073709551616", "7"}) {
    const std::string text = long_text("12", last);
    Value list = *parse(text);
    ASSERT_NE(list.number_list_text(), nullptr) << last;
    const Value copy = plain(list);
    EXPECT_EQ(copy.number_list_text(), nullptr);
    EXPECT_EQ(list, copy);
    EXPECT_EQ(copy, list);
    EXPECT_EQ(to_compact(list), to_compact(copy)) << last;
    EXPECT_EQ(std::as_const(list).as_array().back().type(), copy.as_array().back().type()) << last;
    for (const Value* source : {static_cast<const Value*>(&list), &copy}) {
      auto read = from_json<std::vector<double>>(*source);
      ASSERT_TRUE(read) << last;
      EXPECT_EQ(read->size(), number_list_min_count + 6);
    }
    const auto whole = from_json<std::vector<std::uint32_t>>(list);
    const auto whole_plain = from_json<std::vector<std::uint32_t>>(copy);
    EXPECT_EQ(whole.has_value(), whole_plain.has_value()) << last;
    if (!whole) {
      EXPECT_EQ(whole.error(), whole_plain.error()) << last;
    }
    EXPECT_EQ(from_json<std::vector<std::string>>(list).error(), from_json<std::vector<std::string>>(copy).error());
    Value copied = list;
    EXPECT_NE(copied.number_list_text(), nullptr);
    EXPECT_EQ(copied, list);
    Value moved = std::move(copied);
    EXPECT_EQ(moved, list);
    moved.as_array().push_back(Value(1));
    EXPECT_EQ(moved.number_list_text(), nullptr);
    EXPECT_EQ(moved.as_array().size(), number_list_min_count + 7);
    EXPECT_NE(moved, list);
  }
  // Numbers first and then something else: a plain array, well read.
  for (const std::string last : {"\"x\"", "[1]", "null", "{\"a\":1}"}) {
    const std::string text = long_text("3", last);
    const auto v = parse(text);
    ASSERT_TRUE(v) << last;
    EXPECT_EQ(v->number_list_text(), nullptr) << last;
    EXPECT_EQ(to_compact(*v), to_compact(*parse(text))) << last;
    EXPECT_EQ(v->as_array().size(), number_list_min_count + 6) << last;
  }
  // Faults past the first numbers get the careful reader's message.
  for (const std::string last : {"-", "1.", "01"}) {
    const auto v = parse(long_text("4", last));
    ASSERT_FALSE(v) << last;
    EXPECT_NE(v.error().find(" at line 1 column"), std::string::npos) << v.error();
  }
  EXPECT_FALSE(parse(long_text("4", "4") + "x"));
  EXPECT_FALSE(parse("[" + std::string(5000, '1').insert(1, ",")));
}

// Numbers made from their digits must be the double the general conversion gives, bit for bit.
TEST(ValueNumbers, DecimalsReadAsTheGeneralConversionReadsThem) {
  std::mt19937_64 rng(69);
  auto check = [](const std::string& text) {
    auto v = parse(text);
    ASSERT_TRUE(v) << text;
    double want = 0;
    std::from_chars(text.data(), text.data() + text.size(), want);
    ASSERT_EQ(v->type(), Type::Float) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v->as_float()), std::bit_cast<std::uint64_t>(want)) << text;
  };
  for (const char* text : {"0.1", "-0.0", "0.0", "720.25", "1e22", "1e23", "9007199254740993.0", "9007199254740992.5",
                           "123456789012345678.9", "0.000000000000000000000000001", "-5.000000000000000000001",
                           "4.9e-324", "1.7976931348623157e308", "2.2250738585072011e-308", "1E5", "1e-22",
                           "3.0e+2", "12345678901234567890.5"})
    check(text);
  auto digits = [&](std::size_t n) {
    std::string out;
    for (std::size_t d = 0; d < n; ++d) out += static_cast<char>('0' + rng() % 10);
    return out;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string whole = digits(1 + rng() % 12);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));  // no leading zeros
    std::string text = (rng() % 2 ? "-" : "") + whole + "." + digits(1 + rng() % 12);
    if (rng() % 2) text += "e" + std::to_string(static_cast<int>(rng() % 61) - 30);
    check(text);
  }
}

TEST(ValueSemantics, CopiesMovesAndEmptyContents) {
  Value text("a text longer than a small string");
  Value copy = text;
  EXPECT_EQ(copy, text);
  Value moved = std::move(text);
  EXPECT_EQ(moved, copy);
  EXPECT_TRUE(text.is_string());  // NOLINT: a moved-from value keeps its kind, empty
  EXPECT_EQ(text.as_string(), "");

  Value list(Array{Value(1), Value("x"), Value(Array{})});
  list = list.as_array()[1];  // from inside itself
  EXPECT_EQ(list, Value("x"));

  Value empty_list(Array{});
  const Value& read_only = empty_list;
  EXPECT_TRUE(read_only.as_array().empty());
  empty_list.as_array().push_back(Value(2.5));
  EXPECT_EQ(to_compact(empty_list), "[2.5]");

  Value empty_object(Object{});
  EXPECT_EQ(empty_object, *parse("{}"));
  EXPECT_NE(empty_object, Value(Array{}));
  empty_object.as_object().insert("k", Value(true));
  EXPECT_EQ(to_compact(empty_object), "{\"k\":true}");
  EXPECT_EQ(Value(-3).type(), Type::Signed);
  EXPECT_EQ(Value(3).type(), Type::Unsigned);
  EXPECT_TRUE(Value(1.0 / 0.0).is_null());
  EXPECT_NE(Value(std::uint64_t{0}), Value(0.0));
  EXPECT_THROW((void)Value(1).as_string(), std::bad_variant_access);
  static_assert(sizeof(Value) == 16);
}

}  // namespace
}  // namespace velk::json
