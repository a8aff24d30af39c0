// Resource ids and messages of the shell probe, shared by its resource script and the tests.
#pragma once

#define IDD_FORM 101
#define IDM_SOFTKEYS 102
#define IDC_BUTTON 1001
#define IDC_FIELD 1002
#define IDC_SIPPREF 1003
#define IDM_DONE 40001
#define IDM_FIRST 40002
#define IDM_SECOND 40003

#ifndef RC_INVOKED
namespace shell_probe {
// Posted to the form (cectl post): what the program would do on its own.
inline constexpr unsigned kRenameLeftKey = 0x8001;  // WM_APP + 1: the left soft key becomes "Finished"
inline constexpr unsigned kNotify = 0x8002;         // WM_APP + 2: adds a notification for the form
inline constexpr char kFormTitle[] = "Shell Probe";
inline constexpr unsigned kNotificationId = 7;
inline constexpr long kNotificationCookie = 4242;
}  // namespace shell_probe
#endif
