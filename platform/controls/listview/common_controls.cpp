// InitCommonControls: the list view, tree view and the other common classes are system classes
// that every process registers before its first class lookup, so there is nothing left to do.
#include "commctrl.h"
#include "ce/errors.h"

extern "C" {

BOOL InitCommonControlsEx(LPINITCOMMONCONTROLSEX init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

void InitCommonControls() {}

}  // extern "C"
