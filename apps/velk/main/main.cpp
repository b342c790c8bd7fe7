/*
 * Tries the light run first, and hands over to the script module or to another program only when
 * that gives no status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "velk/light_start.h"
#include "velk/program_beside.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const velk::LightRun run = velk::run_light(std::move(args), std::cout, std::cerr);
  if (run.status) return *run.status;
  // The handover uses argv as it came, program name included, since args has been moved from.
  if (run.script) return velk::run_module_beside(velk::script_module, velk::script_module_entry, argc, argv, std::cerr);
  return velk::run_program_beside(run.program, argv, std::cerr);
}
