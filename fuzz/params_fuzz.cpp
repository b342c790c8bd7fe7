// A design command on a small project: the first line names the command, the rest is its JSON
// parameters. Commands that read or write a file they are given are left out: a fuzzer must not
// write files where it runs.
#include <cstdint>
#include <string_view>

#include "core/design/executor.h"
#include "core/json/text_source.h"

namespace {

velk::Project sample() {
  velk::Project p;
  p.format = "velk/2";
  p.name = "Fuzz";
  p.materials = {velk::Material{.name = "Chipboard 16", .thickness = 16}};
  p.edges = {velk::EdgeMaterial{.name = "PVC 2", .thickness = 2, .width = 22}};
  p.cabinets = {velk::Cabinet{.id = 1, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "Chipboard 16"}};
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string_view name = input.substr(0, end);
  if (name.starts_with("catalog.")) return 0;
  auto params = velk::json::parse(end == std::string_view::npos ? "{}" : input.substr(end + 1));
  if (!params) return 0;
  static const velk::Project start = sample();
  velk::ProjectHistory history{start};
  (void)velk::run_command(history, name, *params);
  (void)velk::run_command(history, "undo", velk::json::Value());
  return 0;
}
