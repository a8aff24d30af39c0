// ZEPShell's logon to Pocket Outlook: one application object for the process, logged on with the
// main window so that Pocket Outlook posts its item notifications (0x8100 to 0x8102 and 0x8105 to
// 0x8107, the item's OID as wParam) there. Without a logon every PIM operation does nothing and
// answers empty.
#pragma once

#include <windows.h>
#include <pimstore.h>

#include "foundation/handles/com_ref.h"

// Logs on with `window` (null: no window hears of changes) and asks for local and remote
// notifications of the calendar and the tasks; starts the first query of the agenda's days.
// True at once when already logged on; false, with nothing kept, when Pocket Outlook is
// unavailable.
bool PimLogon(HWND window);
// Logs off and on again with `window`: after the main window was made anew.
bool PimRelogon(HWND window);
// Removes every listener, waits (a bounded time) for a running query and logs off. No listener
// runs after it returns.
void PimLogoff();

// A reference of its own on the logged-on application, for work that may outlive a logoff;
// empty when not logged on.
ComRef<IPOutlookApp2> PimApplication();
