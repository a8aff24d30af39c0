#include "ce/errors.h"
#include "ce/handle.h"
#include "kernel/core/handle_table.h"

extern "C" BOOL CloseHandle(HANDLE object) { return ce::CloseHandleEntry(object) ? TRUE : FALSE; }

// Only duplication within the calling process is supported; the system never hands handles to
// another process.
extern "C" BOOL DuplicateHandle(HANDLE, HANDLE source, HANDLE, LPHANDLE target, DWORD, BOOL,
                                DWORD options) {
  if (!target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HANDLE copy = ce::DuplicateHandleEntry(source);
  if (!copy) return FALSE;
  if (options & DUPLICATE_CLOSE_SOURCE) ce::CloseHandleEntry(source);
  *target = copy;
  return TRUE;
}
