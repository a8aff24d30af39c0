/*
 * Sets up the temporary device before the fuzzer runs any input.
 */
#include "fuzz_device.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseTemporaryDevice();
  return 0;
}
