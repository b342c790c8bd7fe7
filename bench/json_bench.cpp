// Parsing and writing a 10 MB JSON document, beside a plain scan of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "byte_sum.h"
#include "core/json/json.h"

namespace {

// One record of the test document. Its fields mix short texts, a fixed array, a list of varying
// length, an integer and a flag, so reading and writing go through several kinds of JSON value.
struct Part {
  std::string name;
  std::string material;
  std::array<double, 3> pos{};
  std::vector<double> contour;
  std::uint64_t count = 0;
  bool grain = false;
  bool operator==(const Part&) const = default;
};

}  // namespace

VELK_JSON_EXTERN_RECORD(Part);
// Each field ties a JSON key to a member through its pointer, so a member added to Part needs its
// own entry here to become part of the text.
VELK_JSON_RECORD(Part, "Part",
                 field<&Part::name>("name", Req::Both), field<&Part::material>("material", Req::Both),
                 field<&Part::pos>("pos"), field<&Part::contour>("contour"),
                 field<&Part::count>("count"), field<&Part::grain>("grain"));

namespace {

// Adds records until their estimated size reaches the asked megabytes, counted as 2^20 bytes: 10
// gives a limit of 10,485,760. The record that crosses the limit is kept, and 0 gives an empty
// list.
std::vector<Part> make_parts(std::size_t megabytes) {
  std::vector<Part> v;
  std::size_t bytes = 0;
  for (std::uint64_t i = 0; bytes < (megabytes << 20); ++i) {
    // The quotes inside the material must be escaped in JSON, and -16.0 / 3 has no short decimal
    // form, so the text holds more than the easy cases.
    Part p{fmt::format("Side panel {}", i), "Chipboard 16 \"white\"",
           {static_cast<double>(i) * 1.5, 720.25, -16.0 / 3}, {}, i, i % 2 == 0};
    // Eight numbers that differ from record to record: for i = 2 and k = 3 the value is 300.375 +
    // 2 = 302.375.
    for (int k = 0; k < 8; ++k) p.contour.push_back(k * 100.125 + static_cast<double>(i));
    // An estimate per record, not the size of the final text, which is why the benchmarks report
    // throughput from the real text's size.
    bytes += velk::json::compact_text(p).size() + 40;
    v.push_back(std::move(p));
  }
  return v;
}

// Built on the first call and kept for the whole run, so later callers get the same list without
// paying for it.
const std::vector<Part>& parts() {
  static const std::vector<Part> list = make_parts(10);
  return list;
}

// The 10 MB document (pretty text, as project files are written).
const std::string& document() {
  static const std::string text = velk::json::pretty_text(parts());
  return text;
}

// Parsing time against size: 5, 10 and 20 MB should scale in proportion.
void ParseBySize(benchmark::State& state) {
  // Made before the timed loop, and compact where document() is pretty, so its bytes per second do
  // not compare directly with those of ParseValue.
  const std::string text = velk::json::compact_text(make_parts(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    auto v = velk::json::parse(text);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ByteScan(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    // The count passed to DoNotOptimize depends on every byte, which keeps the compiler from
    // dropping the loop.
    std::uint64_t quotes = 0;
    for (char c : text) quotes += c == '"';
    benchmark::DoNotOptimize(quotes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The plain anchor that the parser is held to: a byte sum one byte at a time.
void ByteSumScalar(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    std::uint64_t sum = velk::bench::byte_sum_one_at_a_time(text);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ParseValue(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    // The parsed value is destroyed at the end of each pass, so the time includes freeing it as
    // well as building it.
    auto v = velk::json::parse(text);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ParseContent(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto v = velk::json::parse_content(text);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ReadRecordsFromText(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    // Goes from text to records in one call; compare it with ParseValue and ReadRecordsFromValue
    // added together.
    auto v = velk::json::from_text<std::vector<Part>>(text);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ReadRecordsFromValue(benchmark::State& state) {
  const std::string& text = document();
  // Parsed once outside the loop, so only the step from value to records is timed, though the rate
  // still counts the text's bytes.
  const velk::json::Value value = *velk::json::parse(text);
  for (auto _ : state) {
    auto v = velk::json::from_json<std::vector<Part>>(value);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same with the value handed over, as the project loader does: texts move instead of copying.
void ReadRecordsFromValueHandedOver(benchmark::State& state) {
  const std::string& text = document();
  const velk::json::Value value = *velk::json::parse(text);
  velk::json::Value copy;  // made and dropped outside the timing
  for (auto _ : state) {
    state.PauseTiming();
    // The previous pass moved from this value, so it must be filled again before each read; the
    // timer is stopped so that the copying is not counted.
    copy = value;
    state.ResumeTiming();
    auto v = velk::json::from_json<std::vector<Part>>(std::move(copy));
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WritePretty(benchmark::State& state) {
  // Besides giving the size, this call builds parts() before the timing starts, so the loop
  // measures writing alone.
  const std::string& text = document();
  for (auto _ : state) {
    std::string out = velk::json::pretty_text(parts());
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The file writer: the same text with every number checked to be finite.
void WritePrettyChecked(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto out = velk::json::write_pretty_checked(parts());
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WriteValueAsText(benchmark::State& state) {
  const velk::json::Value value = *velk::json::parse(document());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = velk::json::to_pretty(value);
    // The rate uses the size of what was written here, taken from the last pass.
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

}  // namespace

BENCHMARK(ByteScan)->Unit(benchmark::kMillisecond);
BENCHMARK(ByteSumScalar)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseValue)->Unit(benchmark::kMillisecond);
// Each Arg is a separate run that reaches the function as state.range(0), in megabytes.
BENCHMARK(ParseBySize)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseContent)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecordsFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecordsFromValue)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecordsFromValueHandedOver)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePretty)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePrettyChecked)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteValueAsText)->Unit(benchmark::kMillisecond);
