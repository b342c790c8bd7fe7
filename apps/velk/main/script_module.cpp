// The script run of `velk`, loaded beside it as a module (see program_beside.h): the script engine
// with the design core of the program that loaded it.
#include <malloc.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "velk/heap_start.h"
#include "velk/light_start.h"
#include "velk/program_beside.h"
#include "velk/script_start.h"

extern "C" __attribute__((visibility("default"))) int velk_script_main(int argc, char** argv) {
  velk::prepare_heap();
  // One heap for all threads: the project opens on a worker while this thread starts the script
  // engine, and a worker's heap of its own grows page by page, without the main heap's padding
  // and huge pages, and is locked again by every free of this thread.
  mallopt(M_ARENA_MAX, 1);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const std::optional<int> status = velk::run_script_start(std::move(args), std::cout, std::cerr)) {
#if defined(__SANITIZE_ADDRESS__)
    return *status;  // the leak check runs at exit
#else
    // The run is over and the project written: the engine's teardown (a last collection, its heap
    // given back piece by piece) and the program's would only cost time.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(*status);
#endif
  }
  return velk::run_program_beside(velk::whole_program, argv, std::cerr);
}
