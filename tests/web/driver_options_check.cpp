// The driver's option table in the browser build (emcc, run by node): a
// `long` is 32 bits there, so ranges that hold on the desktop may not.
#include <cstdio>

#include "support/DriverOptionCases.h"

int main() {
  const std::vector<std::string> failures = DriverOptionCaseFailures();
  for (const std::string& f : failures) std::printf("FAIL: %s\n", f.c_str());
  std::printf("%zu option cases, %zu failed (long is %zu bits)\n", DriverOptionCases().size(),
              failures.size(), sizeof(long) * 8);
  return failures.empty() ? 0 : 1;
}
