/*
 * Sets up the shell side of a picker and turns its field text into numbers and back. Parsing never
 * fails: odd or missing text gives 0 and huge numbers stop at the int limit.
 */
#include "foundation/dialogs/pickers/picker_shell.h"

#include <aygshell.h>

#include "foundation/dialogs/framework/dialog_ids.h"

namespace foundation::dialogs {

bool InitPickerShell(HWND dialog) {
  SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN};
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  bar.hwndParent = dialog;
  bar.dwFlags = SHCMBF_HMENU;
  bar.nToolBarId = kDoneCancelMenu;
  bar.hInstRes = GetModuleHandle(nullptr);
  if (SHInitDialog(&init) && SHCreateMenuBar(&bar)) return true;
  EndDialog(dialog, IDCANCEL);
  return false;
}

int ParseLeadingInt(const WCHAR* text) {
  if (!text) return 0;
  while (*text == u' ' || *text == u'\t') ++text;
  bool negative = false;
  if (*text == u'-' || *text == u'+') negative = *text++ == u'-';
  // Wider than int, so the step past the cap still fits: "99999999999" is cut to 2147483647 at its
  // tenth digit and stays there, and with a minus sign becomes -2147483647.
  long long value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) {
    value = value * 10 + (*text - u'0');
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;  // held, never wrapped
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace foundation::dialogs

namespace foundation::dialogs {

std::u16string DecimalText(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace foundation::dialogs
