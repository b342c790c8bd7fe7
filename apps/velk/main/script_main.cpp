/*
 * Prepares the heap, tries the script start and, when that yields no status, replaces the process
 * by the whole program.
 */
#include <iostream>
#include <string>
#include <vector>

#include "velk/heap_start.h"
#include "velk/light_start.h"
#include "velk/program_beside.h"
#include "velk/script_start.h"

int main(int argc, char** argv) {
  // Comes before the vector below, which makes this function's first allocations.
  velk::prepare_heap();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const std::optional<int> status = velk::run_script_start(std::move(args), std::cout, std::cerr)) return *status;
  return velk::run_program_beside(velk::whole_program, argv, std::cerr);
}
