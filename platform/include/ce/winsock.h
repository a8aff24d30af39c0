// Winsock 1.1 as the system uses it: start-up, the device's host name and name lookup (IPv4).
// The lookup calls share their names with the C library's, so they live in a namespace of their
// own and are brought to global scope by using-declarations: the layer's definitions never
// replace the C library's for the host libraries (libcurl, the resolver) in the same process.
#pragma once

// The C library's gethostname is declared here, before the name is routed to the device's below.
#include <unistd.h>

#include "ce/types.h"

inline constexpr int WSADESCRIPTION_LEN = 256;
inline constexpr int WSASYS_STATUS_LEN = 128;

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
using LPWSADATA = WSADATA*;

extern "C" {
int WSAStartup(WORD version_requested, LPWSADATA data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);
}

namespace ce::winsock {

struct hostent {
  char* h_name;
  char** h_aliases;
  short h_addrtype;
  short h_length;
  char** h_addr_list;
};

// An IPv4 address in network byte order.
struct in_addr {
  ULONG s_addr;
};

// The device's host name (a device setting), not the host machine's.
int (gethostname)(char* name, int length);
// Per thread: the record stays valid until the thread's next lookup.
hostent* gethostbyname(const char* name);
// Per thread: the text stays valid until the thread's next call.
char* inet_ntoa(in_addr address);
ULONG inet_addr(const char* text);

}  // namespace ce::winsock

using ce::winsock::hostent;
using ce::winsock::in_addr;
using ce::winsock::gethostbyname;
using ce::winsock::inet_ntoa;
using ce::winsock::inet_addr;
using HOSTENT = hostent;
using LPHOSTENT = hostent*;
using PHOSTENT = hostent*;
using IN_ADDR = in_addr;

// Every standard header of the host already declares the C library's gethostname(char*, size_t),
// which a size_t length (sizeof name) would pick over Winsock's (char*, int) and so name the host
// machine. Only a function-like macro routes every such call to the device's.
#define gethostname(name, length) ::ce::winsock::gethostname((name), static_cast<int>(length))

// The first address of a lookup, under the name Winsock programs use for it; a member alias can
// only be written as a macro.
#define h_addr h_addr_list[0]

inline constexpr short AF_INET = 2;
inline constexpr ULONG INADDR_NONE = 0xFFFFFFFF;
inline constexpr int SOCKET_ERROR = -1;

inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSASYSNOTREADY = 10091;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;
