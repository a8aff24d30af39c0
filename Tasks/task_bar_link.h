// The maker's task bar program, when one runs: it holds the named mutex "MorvixMutex", keeps its
// window of class "Morvix_FullBar" inside the system task bar, and hands Tasks the windows of the
// running programs through the registered message "MorvixTaskManage".
//
// The exchange: the first send (wParam 0, lParam 0) answers the record count N; Tasks then makes
// the device-wide file mapping "MorvixTaskManage<its process id>" of N records of 172 bytes and
// sends wParam = its module handle, lParam = the mapping's size, and the bar fills the records.
// Bytes 160-163 of a record hold a window id; nothing else of a record is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace tasks {

inline constexpr char16_t kTaskBarMutex[] = u"MorvixMutex";
inline constexpr char16_t kFullBarClass[] = u"Morvix_FullBar";
inline constexpr char16_t kTaskManageMessage[] = u"MorvixTaskManage";
inline constexpr std::size_t kTaskBarRecordSize = 172;
inline constexpr std::size_t kTaskBarWindowOffset = 160;
// A bar that reports more records than this is taken to report none.
inline constexpr std::uint32_t kMaxTaskBarRecords = 256;
// How long a send to the bar may take before the bar counts as not answering.
inline constexpr UINT kTaskBarTimeoutMs = 2000;

// Whether the mutex existed already (it is made and closed at once).
bool IsTaskBarProgramRunning();

// The first child of the system task bar window whose class is "Morvix_FullBar" (ignoring case);
// null when there is none.
HWND FindFullBar(HWND systemTaskBar);

// "MorvixTaskManage<process id>".
std::u16string TaskBarMappingName(DWORD processId);

// The windows of the bar's records in record order; none when the bar does not answer in time,
// reports more than kMaxTaskBarRecords or the mapping cannot be made.
std::vector<HWND> ReadTaskBarWindows(HWND bar, HINSTANCE module);

}  // namespace tasks
