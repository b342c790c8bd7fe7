// Reading a generated Bazis model of about 50 MB stored in compressed sections, beside zlib's inflate of
// the same streams alone, and the model walk over the read tree.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "core/bazis/bazis_model.h"
#include "core/bazis/testing/model_fixtures.h"

namespace {

using namespace velk::test;

constexpr int panel_count = 64000;

velk::test::WNode band(int segment, double thickness) {
  return obj("Butt", {i32("Elem", segment), str("Mat", "PVC 2\rP-2"), f64("Thick", thickness), f64("Width", 22),
                      flag("Clip", true), str("Sign", "P")});
}

// A document whose model holds groups of banded panels of random sizes at random places, so that
// the sections compress about as well as real models do.
std::string document_body() {
  std::mt19937_64 random(26);
  std::uniform_real_distribution<double> length(100, 2000), place(-5000, 5000), turn(-1, 1);
  std::vector<WNode> groups;
  for (int g = 0; g < panel_count / 40; ++g) {
    std::vector<WNode> nodes{i32("Type", 1005), str("Name", "Cabinet " + std::to_string(g + 1))};
    for (int i = 0; i < 40; ++i) {
      const double a = length(random), b = length(random);
      nodes.push_back(panel("Panel " + std::to_string(g * 40 + i + 1), 16, rect_segs(0, 0, a, b),
                            {obj("Trans", {f64("X", place(random)), f64("Y", place(random)), f64("Z", place(random)),
                                           f64("Rx", turn(random)), f64("Rw", turn(random))}),
                             str("Mat", "Chipboard 16\rC-16"), str("ArtPos", std::to_string(g * 40 + i + 1)),
                             obj("Butts", {band(0, 2), band(1, 0.4), band(2, 2), band(3, 0.4)})}));
    }
    groups.push_back(obj("Group", std::move(nodes)));
  }
  return section_body(document(std::move(groups)));
}

struct Model {
  std::string file;
  std::vector<std::string> streams;  // the compressed sections' zlib streams
  std::vector<std::size_t> sizes;    // and their inflated sizes
  std::size_t inflated = 0;
};

const Model& model() {
  static const Model m = [] {
    Model out;
    out.file = b3d_magic;
    const std::string header = section_body(obj("Header", {obj("Article", {str("Name", "Benchmark")})}));
    for (const std::string& body : {header, document_body()}) {
      out.inflated += body.size();
      out.sizes.push_back(body.size());
      out.streams.push_back(zlib_stream(body));
      out.file += b3d_marker + '\x01' + out.streams.back();
    }
    return out;
  }();
  return m;
}

void set_counters(benchmark::State& state) {
  state.counters["file_MB"] = static_cast<double>(model().file.size()) / 1e6;
  state.counters["inflated_MB"] = static_cast<double>(model().inflated) / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * model().inflated));
}

void ReadB3d(benchmark::State& state) {
  const Model& m = model();
  for (auto _ : state) {
    auto file = velk::read_b3d(m.file);
    if (!file) state.SkipWithError("the model does not read");
    benchmark::DoNotOptimize(file);
  }
  set_counters(state);
}
BENCHMARK(ReadB3d)->Unit(benchmark::kMillisecond);

void ZlibInflateAlone(benchmark::State& state) {
  const Model& m = model();
  std::string out;
  for (auto _ : state) {
    for (std::size_t i = 0; i < m.streams.size(); ++i) {
      const std::string& s = m.streams[i];
      uLongf size = static_cast<uLongf>(m.sizes[i]);
      out.resize(size);
      if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(s.data()),
                     static_cast<uLong>(s.size())) != Z_OK)
        state.SkipWithError("inflate failed");
      benchmark::DoNotOptimize(out.data());
    }
  }
  set_counters(state);
}
BENCHMARK(ZlibInflateAlone)->Unit(benchmark::kMillisecond);

void ReadBazisModel(benchmark::State& state) {
  const velk::B3dFile file = velk::read_b3d(model().file).value();
  for (auto _ : state) {
    velk::BazisModel m = velk::read_bazis_model(file);
    if (m.parts.size() != std::size_t(panel_count)) state.SkipWithError("parts");
    benchmark::DoNotOptimize(m);
  }
  set_counters(state);
}
BENCHMARK(ReadBazisModel)->Unit(benchmark::kMillisecond);

}  // namespace
