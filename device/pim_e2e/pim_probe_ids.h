// What the PIM end-to-end tests post to the probe's window (class "PimProbe") in its watch run.
#pragma once

#include "windows.h"

namespace pim_probe {

inline constexpr char kWindowClass[] = "PimProbe";
// wParam: the notification mode both folders take (PIMFOLDERNOTIFICATION_*).
inline constexpr UINT kSetModes = WM_APP + 1;
// wParam: a task's OID; the probe renames it and saves it.
inline constexpr UINT kSaveTask = WM_APP + 2;
inline constexpr UINT kLogoff = WM_APP + 3;

}  // namespace pim_probe
