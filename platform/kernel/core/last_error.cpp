/*
 * Keeps one error code per thread, so threads never overwrite each other's.
 */
#include "ce/errors.h"

namespace {
thread_local DWORD t_last_error = ERROR_SUCCESS;
}

extern "C" DWORD GetLastError() { return t_last_error; }
extern "C" void SetLastError(DWORD error) { t_last_error = error; }
