/*
 * Provides WinSock 1.1 startup, host name lookup and address conversion on top of the device's
 * network layer. One counter for the process gates the host name calls: WSAStartup raises it,
 * WSACleanup lowers it, and at zero they fail with WSANOTINITIALISED. The address conversions work
 * without startup. Errors share the thread's ordinary last-error value, except in WSAStartup,
 * which returns its code.
 */
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "ce/errors.h"
#include "ce/winsock.h"
#include "net/device_network.h"

namespace {

constexpr WORD kVersion11 = MAKEWORD(1, 1);
constexpr std::size_t kMaxAddresses = 16;

std::atomic<int> g_startups{0};

bool Started() {
  if (g_startups.load(std::memory_order_acquire) > 0) return true;
  SetLastError(WSANOTINITIALISED);
  return false;
}

// What gethostbyname hands out: owned per thread, replaced by the thread's next lookup.
struct LookupRecord {
  std::string name;
  std::vector<ce::net::Ipv4Address> addresses;
  std::vector<char*> address_list;
  char* no_aliases[1] = {nullptr};
  hostent entry{};
};

thread_local LookupRecord t_lookup;
thread_local char t_dotted[16];

}  // namespace

extern "C" int WSAStartup(WORD version_requested, LPWSADATA data) {
  if (!data) return WSAEFAULT;
  // Version 1.1 and later requests get 1.1, the version this layer speaks.
  if (LOBYTE(version_requested) < 1 || (LOBYTE(version_requested) == 1 && HIBYTE(version_requested) < 1))
    return WSAVERNOTSUPPORTED;
  std::memset(data, 0, sizeof *data);
  data->wVersion = kVersion11;
  data->wHighVersion = kVersion11;
  std::strncpy(data->szDescription, "WinSock 1.1", WSADESCRIPTION_LEN);
  std::strncpy(data->szSystemStatus, "Running", WSASYS_STATUS_LEN);
  data->iMaxSockets = 100;
  data->iMaxUdpDg = 1472;
  g_startups.fetch_add(1, std::memory_order_acq_rel);
  return 0;
}

extern "C" int WSACleanup() {
  int count = g_startups.load(std::memory_order_acquire);
  // A failed exchange reloads the count, so the test for zero is repeated and the counter cannot
  // go negative. On success count still holds the old value, so the last valid cleanup sees 1 and
  // returns 0.
  while (count > 0 && !g_startups.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel)) {}
  if (count <= 0) {
    SetLastError(WSANOTINITIALISED);
    return SOCKET_ERROR;
  }
  return 0;
}

extern "C" int WSAGetLastError() { return static_cast<int>(GetLastError()); }
extern "C" void WSASetLastError(int error) { SetLastError(static_cast<DWORD>(error)); }

namespace ce::winsock {

int (gethostname)(char* name, int length) {
  if (!Started()) return SOCKET_ERROR;
  const std::string own = ce::net::DeviceHostName();
  // The terminator must fit too: a three-letter name needs a length of 4.
  if (!name || length <= 0 || static_cast<std::size_t>(length) <= own.size()) {
    SetLastError(WSAEFAULT);
    return SOCKET_ERROR;
  }
  std::memcpy(name, own.c_str(), own.size() + 1);
  return 0;
}

hostent* gethostbyname(const char* name) {
  if (!Started()) return nullptr;
  if (!name) {
    SetLastError(WSAEFAULT);
    return nullptr;
  }
  auto addresses = ce::net::ResolveHost(name);
  if (!addresses) {
    SetLastError(WSAHOST_NOT_FOUND);
    return nullptr;
  }
  if (addresses->size() > kMaxAddresses) addresses->resize(kMaxAddresses);
  LookupRecord& record = t_lookup;
  record.name = name;
  record.addresses = std::move(*addresses);
  record.address_list.clear();
  // The pointers lead into the record's own vector, so they are taken after the move. The list
  // must be complete before data() is read below, since growing it may move it.
  for (auto& address : record.addresses) record.address_list.push_back(reinterpret_cast<char*>(address.data()));
  record.address_list.push_back(nullptr);
  record.entry.h_name = record.name.data();
  record.entry.h_aliases = record.no_aliases;
  record.entry.h_addrtype = AF_INET;
  record.entry.h_length = 4;
  record.entry.h_addr_list = record.address_list.data();
  return &record.entry;
}

char* inet_ntoa(in_addr address) {
  ce::net::Ipv4Address bytes;
  std::memcpy(bytes.data(), &address.s_addr, bytes.size());
  const std::string text = ce::net::FormatIpv4(bytes);
  std::memcpy(t_dotted, text.c_str(), text.size() + 1);
  return t_dotted;
}

ULONG inet_addr(const char* text) {
  if (!text) return INADDR_NONE;
  const auto address = ce::net::ParseIpv4(text);
  if (!address) return INADDR_NONE;
  ULONG value = 0;
  // Copied byte for byte, which keeps network order on any processor.
  std::memcpy(&value, address->data(), sizeof value);
  return value;
}

}  // namespace ce::winsock
