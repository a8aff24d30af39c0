// The process's network state: the socket layer, the connected test and the device-wide download
// lock that serialises every HTTP transfer of the system's programs.
#pragma once

#include <windows.h>

// The named mutex every program takes around an HTTP transfer.
inline constexpr WCHAR kDownloadMutexName[] = u"QZT_Download";

// Starts Winsock 1.1 and makes the network lock and the download mutex; true when the socket
// layer started. Once, before any download.
bool InitNetwork();
// Closes the download mutex, deletes the network lock and stops the socket layer.
void ShutdownNetwork();

// True when the device's host name resolves to an IPv4 address list whose first entry is not
// "127.0.0.1". Lookups from several threads do not overlap.
bool IsNetworkConnected();

// The download mutex made by InitNetwork; null before it or after ShutdownNetwork.
HANDLE DownloadMutex();
