// The shell library's exports by ordinal.
#include "shell/title_bar/title_bar_items.h"
#include "aygshell.h"

extern "C" {

// Ordinal 172: the screen rectangle of a task bar item (2 the volume icon, 4 the notification
// icon); 0 on success, else an error code.
LRESULT SHGetTitleBarItemRect(int item, RECT* rect) {
  if (!rect) return ERROR_INVALID_PARAMETER;
  return ce::shell::TitleBarItemScreenRect(item, rect) ? ERROR_SUCCESS : ERROR_NOT_FOUND;
}

}  // extern "C"

namespace {
constexpr CeOrdinalExport kExports[] = {{172, "SHGetTitleBarItemRect"}};
}  // namespace

extern "C" const CeOrdinalTable CeOrdinalExports = CeMakeOrdinalTable(kExports);
