/*
 * Hands the arguments and standard error to launch_velk and exits with its result.
 */
#include <iostream>

#include "console/launcher.h"

int main(int argc, char** argv) { return velk::launch_velk(argc, argv, std::cerr); }
