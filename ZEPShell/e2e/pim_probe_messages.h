// What the PIM layer's end-to-end tests post to the layer probe's window.
#pragma once

#include "windows.h"

namespace pim_probe_messages {

inline constexpr char kWindowClass[] = "ZepPimProbe";
// The layer checks whether the day changed (as the agenda does when it notices a new day).
inline constexpr UINT kRefresh = WM_APP + 1;
// wParam: a contact's OID; the probe logs its name and picture.
inline constexpr UINT kPicture = WM_APP + 2;
// Another thread adds and removes listeners and checks the day, over and over, until kChurnStop;
// the probe then logs "churn late=N rounds=M": N calls of a listener after its removal.
inline constexpr UINT kChurn = WM_APP + 3;
inline constexpr UINT kChurnStop = WM_APP + 4;
// Logs "caches equal fresh" once the day caches equal a query of the store made now (waiting up to
// 30 seconds for notifications under way), "caches differ fresh" otherwise.
inline constexpr UINT kCompareFresh = WM_APP + 5;

}  // namespace pim_probe_messages
