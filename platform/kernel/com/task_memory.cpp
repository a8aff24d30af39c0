// Memory handed between a caller and a COM object: the process's ordinary heap.
#include <cstdlib>

#include "ce/com.h"

extern "C" LPVOID CoTaskMemAlloc(SIZE_T size) { return std::malloc(size ? size : 1); }
extern "C" LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T size) { return std::realloc(block, size ? size : 1); }
extern "C" void CoTaskMemFree(LPVOID block) { std::free(block); }
