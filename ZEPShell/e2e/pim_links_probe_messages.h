// What the PIM links' end-to-end tests post to the links probe's window.
#pragma once

#include "windows.h"

namespace pim_links_probe {

inline constexpr char kWindowClass[] = "ZepPimLinksProbe";

// The operations of one "PIM Type", as the agenda and the script commands call them.
enum Operation : int {
  kNewAppointmentHeld,  // with the date held: today at the device's time of day
  kNewAppointment,      // without a date
  kNewTaskHeld,
  kNewTask,
  kOpenAppointment,     // the OID in wParam, shown for today
  kOpenTask,
};
// wParam: an OID (for the opening ones); lParam: "PIM Type" * 16 + the operation. The probe then
// logs "done TYPE OPERATION start=VALUE", the held date as the operation left it (six decimals).
inline constexpr UINT kLink = WM_APP + 1;
// wParam: keepView. The probe logs "call log shown after MS" when ShowCallLog returned.
inline constexpr UINT kShowCallLog = WM_APP + 2;
// The probe makes the windows of a call in progress: a top-level "worker" holding an
// "activecalltodaypluginwnd" and a top-level soft-key bar "ms_softkey_ce_1.0", 480 pixels wide at
// any screen size; the bar logs each stylus message "softkey down|up KEYS X,Y".
inline constexpr UINT kActiveCall = WM_APP + 3;
// The probe logs "missed N".
inline constexpr UINT kMissedCalls = WM_APP + 4;

}  // namespace pim_links_probe
