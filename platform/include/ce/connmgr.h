// The connection manager: which network a URL needs, and a connection to it. The device is
// online or offline (a device setting); a connection can be had exactly when it is online.
#pragma once

#include "ce/types.h"

// The layer's own layout: the device knew this record as 64 bytes. cbSize is checked only to be
// large enough for the fields up to the destination network, which is what the system fills.
struct CONNMGR_CONNECTIONINFO {
  DWORD cbSize;
  DWORD dwParams;
  DWORD dwFlags;
  DWORD dwPriority;
  BOOL bExclusive;
  BOOL bDisabled;
  GUID guidDestNet;
  HWND hWnd;
  UINT uMsg;
  LPARAM lParam;
  ULONG ulMaxCost;
  ULONG ulMinRcvBw;
  ULONG ulMaxConnLatency;
};

extern "C" {
HRESULT ConnMgrMapURL(LPCWSTR url, GUID* network, DWORD* index);
HRESULT ConnMgrEstablishConnection(CONNMGR_CONNECTIONINFO* info, HANDLE* connection);
HRESULT ConnMgrEstablishConnectionSync(CONNMGR_CONNECTIONINFO* info, HANDLE* connection,
                                       DWORD timeout, DWORD* status);
HRESULT ConnMgrConnectionStatus(HANDLE connection, DWORD* status);
HRESULT ConnMgrReleaseConnection(HANDLE connection, LONG cache);
}

// The two destination networks of the device: the Internet and the work network (names without
// a dot).
inline constexpr GUID IID_DestNetInternet = {
    0x436EF144, 0xB4FB, 0x4863, {0xA0, 0x41, 0x8F, 0x90, 0x5A, 0x62, 0xC5, 0x72}};
inline constexpr GUID IID_DestNetCorp = {
    0xA1182988, 0x0D73, 0x439E, {0x87, 0xAD, 0x2A, 0x5B, 0x36, 0x9F, 0x80, 0x8B}};

inline constexpr DWORD CONNMGR_PARAM_GUIDDESTNET = 0x1;
inline constexpr DWORD CONNMGR_PARAM_MAXCOST = 0x2;
inline constexpr DWORD CONNMGR_PARAM_MINRCVBW = 0x4;
inline constexpr DWORD CONNMGR_PARAM_MAXCONNLATENCY = 0x8;

inline constexpr DWORD CONNMGR_FLAG_PROXY_HTTP = 0x1;
inline constexpr DWORD CONNMGR_FLAG_PROXY_WAP = 0x2;
inline constexpr DWORD CONNMGR_FLAG_PROXY_SOCKS4 = 0x4;
inline constexpr DWORD CONNMGR_FLAG_PROXY_SOCKS5 = 0x8;

inline constexpr DWORD CONNMGR_PRIORITY_VOICE = 0x20000;
inline constexpr DWORD CONNMGR_PRIORITY_USERINTERACTIVE = 0x08000;
inline constexpr DWORD CONNMGR_PRIORITY_USERBACKGROUND = 0x02000;
inline constexpr DWORD CONNMGR_PRIORITY_USERIDLE = 0x00800;
inline constexpr DWORD CONNMGR_PRIORITY_HIPRIBKGND = 0x00200;
inline constexpr DWORD CONNMGR_PRIORITY_LOWBKGND = 0x00008;

inline constexpr DWORD CONNMGR_STATUS_UNKNOWN = 0x00;
inline constexpr DWORD CONNMGR_STATUS_CONNECTED = 0x10;
inline constexpr DWORD CONNMGR_STATUS_DISCONNECTED = 0x20;
inline constexpr DWORD CONNMGR_STATUS_CONNECTIONFAILED = 0x21;
inline constexpr DWORD CONNMGR_STATUS_CONNECTIONCANCELED = 0x22;
inline constexpr DWORD CONNMGR_STATUS_NOPATHTODESTINATION = 0x24;
inline constexpr DWORD CONNMGR_STATUS_WAITINGCONNECTION = 0x40;

inline constexpr HRESULT CONNMGR_E_TIMEOUT = static_cast<HRESULT>(0x800705B4);
