// g++ reports comparisons of floating-point numbers to the fuzzer too; libFuzzer has no hook for
// them, so they are taken and dropped here.
#include <cstdint>

extern "C" {
void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}
}
