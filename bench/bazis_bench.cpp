// Reading a generated Bazis model of about 50 MB stored in compressed sections, beside zlib's inflate of
// the same streams alone, and the model walk over the read tree; and both once in a fresh process,
// as a process's first read meets them (pages the system has yet to hand over).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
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
  std::vector<std::size_t> offsets;  // where they start in the file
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
      out.file += b3d_marker + '\x01';
      out.offsets.push_back(out.file.size());
      out.file += out.streams.back();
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
  std::size_t held = 0;
  for (auto _ : state) {
    auto file = velk::read_b3d(m.file);
    if (!file) {
      state.SkipWithError("the model does not read");
      return;
    }
    held = file->store->bytes();
    benchmark::DoNotOptimize(file);
  }
  set_counters(state);
  state.counters["store_MB"] = static_cast<double>(held) / 1e6;  // what the tree holds: a first read zeroes it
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

// A process's first read. Each sample is a child process of this program that runs one of the
// two benchmarks below alone, on the model written to a file: it reads the file, then times its
// work in processor time (user and system: the page faults of fresh memory are the system's) and
// writes the milliseconds to the file its parent names. The child's start and its reading of the
// file are left out, so what is compared is the read against zlib's inflate, both in a process
// that has never read a model.
constexpr const char* first_read_task = "VELK_BENCH_FIRST_READ";  // "b3d" or "zlib"
constexpr const char* first_read_file = "VELK_BENCH_FIRST_READ_FILE";
constexpr const char* first_read_out = "VELK_BENCH_FIRST_READ_OUT";
constexpr const char* first_read_streams = "VELK_BENCH_FIRST_READ_STREAMS";  // "offset,length,inflated;..."
constexpr int first_read_samples = 15;

double process_cpu_ms() {
  timespec t{};
  (void)clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::string whole_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void report_child(double ms) {
  std::ofstream out(std::getenv(first_read_out));
  out << ms << "\n";
}

// The child's work: the read and the model walk.
void FirstReadChildB3d(benchmark::State& state) {
  const std::string bytes = whole_file(std::getenv(first_read_file));
  for (auto _ : state) {
    const double start = process_cpu_ms();
    auto file = velk::read_b3d(bytes);
    if (!file) {
      state.SkipWithError("the model does not read");
      return;
    }
    velk::BazisModel m = velk::read_bazis_model(*file);
    const double ms = process_cpu_ms() - start;
    if (m.parts.size() != std::size_t(panel_count)) {
      state.SkipWithError("parts");
      return;
    }
    benchmark::DoNotOptimize(m);
    report_child(ms);
  }
}

// The anchor's work: zlib's inflate of the same streams into memory of their inflated sizes.
void FirstReadChildZlib(benchmark::State& state) {
  const std::string bytes = whole_file(std::getenv(first_read_file));
  struct Stream {
    std::size_t offset = 0, length = 0, inflated = 0;
  };
  std::vector<Stream> streams;
  std::istringstream list(std::getenv(first_read_streams));
  for (Stream s; list >> s.offset && list.ignore(1) && list >> s.length && list.ignore(1) && list >> s.inflated;
       list.ignore(1))
    streams.push_back(s);
  for (auto _ : state) {
    const double start = process_cpu_ms();
    std::vector<std::unique_ptr<Bytef[]>> outs;
    for (const Stream& s : streams) {
      outs.push_back(std::make_unique_for_overwrite<Bytef[]>(s.inflated));
      uLongf size = static_cast<uLongf>(s.inflated);
      if (uncompress(outs.back().get(), &size, reinterpret_cast<const Bytef*>(bytes.data() + s.offset),
                     static_cast<uLong>(s.length)) != Z_OK) {
        state.SkipWithError("inflate failed");
        return;
      }
      benchmark::DoNotOptimize(outs.back().get());
    }
    report_child(process_cpu_ms() - start);
  }
}

// The child benchmarks exist only in a child, so a plain run lists neither.
[[maybe_unused]] const bool first_read_child = [] {
  const char* task = std::getenv(first_read_task);
  if (task == nullptr) return false;
  const std::string t = task;
  if (t == "b3d") benchmark::RegisterBenchmark("FirstReadChild", FirstReadChildB3d)->Iterations(1);
  else if (t == "zlib") benchmark::RegisterBenchmark("FirstReadChild", FirstReadChildZlib)->Iterations(1);
  return true;
}();

// The folder of the model file the children read, removed as the benchmarks end.
std::filesystem::path folder_of_first_reads;

// Runs the child `samples` times; the processor time of each child's work, or none where one failed.
std::vector<double> first_read_samples_of(const std::string& task) {
  static const std::filesystem::path folder = folder_of_first_reads = [] {
    std::string name = (std::filesystem::temp_directory_path() / "velk-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) return std::filesystem::path();
    const std::filesystem::path f = name;
    std::ofstream(f / "model.b3d", std::ios::binary) << model().file;
    std::atexit([] { std::filesystem::remove_all(folder_of_first_reads); });
    return f;
  }();
  if (folder.empty()) return {};
  std::string streams;
  for (std::size_t i = 0; i < model().streams.size(); ++i)
    streams += std::to_string(model().offsets[i]) + "," + std::to_string(model().streams[i].size()) + "," +
               std::to_string(model().sizes[i]) + ";";
  const std::string out = (folder / (task + ".ms")).string();
  const std::vector<std::string> env_lines{std::string(first_read_task) + "=" + task,
                                           std::string(first_read_file) + "=" + (folder / "model.b3d").string(),
                                           std::string(first_read_out) + "=" + out,
                                           std::string(first_read_streams) + "=" + streams};
  std::vector<char*> env;
  for (const std::string& e : env_lines) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--benchmark_filter=^FirstReadChild/";
  std::vector<char*> argv{self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<double> samples;
  for (int i = 0; i < first_read_samples; ++i) {
    std::filesystem::remove(out);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), env.data()) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      break;
    double ms = 0;
    if (!(std::ifstream(out) >> ms)) break;
    samples.push_back(ms);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (samples.size() != std::size_t(first_read_samples)) return {};
  return samples;
}

// The median of the children's processor times is the figure (`median_cpu_ms`); the machine is
// shared, so a mean would carry its spikes. The benchmark's own time is the children's mean.
void first_read(benchmark::State& state, const std::string& task) {
  for (auto _ : state) {
    std::vector<double> samples = first_read_samples_of(task);
    if (samples.empty()) {
      state.SkipWithError("a child process failed");
      return;
    }
    double sum = 0;
    for (double s : samples) sum += s;
    state.SetIterationTime(sum / double(samples.size()) / 1e3);
    std::nth_element(samples.begin(), samples.begin() + std::ssize(samples) / 2, samples.end());
    state.counters["median_cpu_ms"] = samples[samples.size() / 2];
  }
  set_counters(state);
}

void FirstReadB3dWithWalk(benchmark::State& state) { first_read(state, "b3d"); }
void FirstReadZlibAlone(benchmark::State& state) { first_read(state, "zlib"); }
BENCHMARK(FirstReadB3dWithWalk)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstReadZlibAlone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
