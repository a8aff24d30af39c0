// What the PIM layer's end-to-end tests post to the layer probe's window.
#pragma once

#include "windows.h"

namespace pim_probe_messages {

inline constexpr char kWindowClass[] = "ZepPimProbe";
// The layer checks whether the day changed (as the agenda does when it notices a new day).
inline constexpr UINT kRefresh = WM_APP + 1;
// wParam: a contact's OID; the probe logs its name and picture.
inline constexpr UINT kPicture = WM_APP + 2;

}  // namespace pim_probe_messages
