/*
 * Prints the version if any argument asks for it, else reports the missing window and exits with
 * 1.
 */
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "-V" || a == "--version") {
      std::puts("velk 0.5.0");
      return 0;
    }
  }
  std::fputs("error: this build of velk has no window yet; try --version\n", stderr);
  return 1;
}
