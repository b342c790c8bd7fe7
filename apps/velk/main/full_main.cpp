/*
 * Passes the arguments after the program name to app_main and exits with the status it returns.
 */
#include <iostream>
#include <string>
#include <vector>

#include "velk/app_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return velk::app_main(std::move(args), std::cout, std::cerr);
}
