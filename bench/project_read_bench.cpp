// Reading a project file of about 10 MB (a kitchen of many cabinets, pretty text as saved):
// into records, and as a value tree, beside a plain byte-sum loop over the same bytes and
// RapidJSON building its document of the same text (the anchor of the reader's speed).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "bench_projects.h"
#include "byte_sum.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_format.h"
#include "core/json/text_source.h"

namespace velk {
namespace {

const std::string& project_text() {
  static const std::string text = [] {
    std::size_t cabinets = 500;
    std::string out;
    for (;; cabinets *= 2) {
      Project project = bench::kitchen(cabinets);
      project.format = std::string(current_project_format);
      if ((out = save_project(project).value()).size() >= (10u << 20)) break;
    }
    return out;
  }();
  return text;
}

void ProjectByteSum(benchmark::State& state) {
  const std::string& text = project_text();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(ProjectByteSum)->Unit(benchmark::kMillisecond);

void ProjectByteSumScalar(benchmark::State& state) {
  const std::string& text = project_text();
  for (auto _ : state) {
    std::uint64_t sum = bench::byte_sum_one_at_a_time(text);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ProjectByteSumScalar)->Unit(benchmark::kMillisecond);

void ProjectParse(benchmark::State& state) {
  const std::string& text = project_text();
  for (auto _ : state) {
    auto v = json::parse(text);
    if (!v) state.SkipWithError("the project does not parse");
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ProjectParse)->Unit(benchmark::kMillisecond);

void ReadProjectText(benchmark::State& state) {
  const std::string& text = project_text();
  for (auto _ : state) {
    auto p = read_project_text(text);
    if (!p) state.SkipWithError("the project does not read");
    benchmark::DoNotOptimize(p);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadProjectText)->Unit(benchmark::kMillisecond);

// RapidJSON's document with its default flags, and with full precision, which makes each double
// the nearest one as VELK's reader does.
template <unsigned Flags>
void ProjectRapidJsonDocument(benchmark::State& state) {
  const std::string& text = project_text();
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse<Flags>(text.data(), text.size());
    if (document.HasParseError()) state.SkipWithError("RapidJSON does not parse the project");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ProjectRapidJsonDocument<rapidjson::kParseDefaultFlags>)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjectRapidJsonDocument<rapidjson::kParseFullPrecisionFlag>)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
