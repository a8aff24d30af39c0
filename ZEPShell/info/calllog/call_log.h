// The phone's side of the desktop: the number of missed calls and the phone program's call log.
// One object for the whole program, from its start to its exit; it keeps no state.
#pragma once

#include <windows.h>

class CallLog {
 public:
  // "Missed Call Count" under HKEY_CURRENT_USER "System\State\Phone"; 0 when it cannot be read.
  int GetMissedCallCount() const;

  // Brings the phone's call log to the front; unless keepView is set, turned to the missed
  // calls. During a call the active-call plugin's soft key is tapped instead of starting the
  // phone. Blocks the calling thread while it waits for the phone's windows (at most about four
  // seconds for each of them); gives up quietly when one never comes.
  void ShowCallLog(bool keepView) const;
};

CallLog& TheCallLog();

// EnumWindows callback: stores the first top-level soft-key bar in *(HWND*)found and stops.
BOOL CALLBACK FindSoftKeyBar(HWND window, LPARAM found);
