// The code of the version tests' device libraries; what the tests read is in their resources.
#include <windows.h>

extern "C" int LibraryMark() { return 1; }
