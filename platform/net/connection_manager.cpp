/*
 * Answers the Connection Manager calls and InternetGetConnectedState from the device's own online
 * setting. Establishing a connection puts a ConnectionRequest, which remembers its destination
 * network, into the kernel handle table; status and release find it again through the handle. The
 * setting is read afresh for each answer, so the status of an open connection follows it. The
 * synchronous call checks the setting first and then goes through the asynchronous one.
 */
#include <cstring>
#include <memory>
#include <string>

#include "ce/connmgr.h"
#include "ce/errors.h"
#include "ce/wininet.h"
#include "kernel/core/handle_table.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "net/device_network.h"
#include "net/url_crack.h"

namespace {

// Fields up to and including the destination network: all that the layer reads.
constexpr DWORD kMinInfoSize = offsetof(CONNMGR_CONNECTIONINFO, guidDestNet) + sizeof(GUID);

// A GUID has no padding, so equal bytes mean equal fields.
bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Words for the log: any network but the work one is called "Internet", unknown GUIDs included.
const char* NetworkName(const GUID& network) {
  return SameGuid(network, IID_DestNetCorp) ? "work network" : "Internet";
}

// A connection the manager handed out: a kernel handle that ConnMgrReleaseConnection closes.
class ConnectionRequest final : public ce::KernelObject {
 public:
  explicit ConnectionRequest(const GUID& network) : network_(network) {}
  const GUID& network() const { return network_; }

 private:
  const GUID network_;
};

}  // namespace

extern "C" HRESULT ConnMgrMapURL(LPCWSTR url, GUID* network, DWORD* index) {
  if (!url || !network) return E_INVALIDARG;
  DWORD error = ERROR_SUCCESS;
  const auto parts = ce::net::SplitUrl(url, error);
  if (!parts) return E_INVALIDARG;
  // A name without a dot is the work network's, as the device maps intranet names.
  const bool intranet = !parts->host.empty() && parts->host.find(u'.') == std::u16string_view::npos;
  *network = intranet ? IID_DestNetCorp : IID_DestNetInternet;
  if (index) *index = 0;
  return S_OK;
}

// Succeeds offline too; the caller learns of that from ConnMgrConnectionStatus.
extern "C" HRESULT ConnMgrEstablishConnection(CONNMGR_CONNECTIONINFO* info, HANDLE* connection) {
  // The size is checked before other fields are read, as a shorter structure need not contain
  // them.
  if (!info || !connection || info->cbSize < kMinInfoSize) return E_INVALIDARG;
  *connection = nullptr;
  const GUID network = (info->dwParams & CONNMGR_PARAM_GUIDDESTNET) ? info->guidDestNet : IID_DestNetInternet;
  HANDLE handle = ce::InsertHandle(std::make_shared<ConnectionRequest>(network));
  if (!handle) return E_OUTOFMEMORY;
  *connection = handle;
  return S_OK;
}

extern "C" HRESULT ConnMgrEstablishConnectionSync(CONNMGR_CONNECTIONINFO* info, HANDLE* connection,
                                                  DWORD, DWORD* status) {
  // Set before the arguments are checked, so an early failure still leaves a defined status.
  if (status) *status = CONNMGR_STATUS_UNKNOWN;
  if (!info || !connection || !status || info->cbSize < kMinInfoSize) return E_INVALIDARG;
  *connection = nullptr;
  const GUID network = (info->dwParams & CONNMGR_PARAM_GUIDDESTNET) ? info->guidDestNet : IID_DestNetInternet;
  // Offline fails at once with a null handle; the unnamed DWORD plays no part, as nothing is
  // waited for.
  if (!ce::net::DeviceOnline()) {
    *status = CONNMGR_STATUS_NOPATHTODESTINATION;
    ce::AppendDeviceLog("net", std::string("connection to the ") + NetworkName(network) + " failed: offline");
    return E_FAIL;
  }
  const HRESULT result = ConnMgrEstablishConnection(info, connection);
  if (FAILED(result)) return result;
  *status = CONNMGR_STATUS_CONNECTED;
  ce::AppendDeviceLog("net", std::string("connection to the ") + NetworkName(network) + " established");
  return S_OK;
}

extern "C" HRESULT ConnMgrConnectionStatus(HANDLE connection, DWORD* status) {
  if (!status) return E_INVALIDARG;
  // The lookup is by type, so a handle to another kind of kernel object is refused as well.
  if (!ce::LookupHandleAs<ConnectionRequest>(connection)) return E_HANDLE;
  *status = ce::net::DeviceOnline() ? CONNMGR_STATUS_CONNECTED : CONNMGR_STATUS_DISCONNECTED;
  return S_OK;
}

extern "C" HRESULT ConnMgrReleaseConnection(HANDLE connection, LONG) {
  // Held across the close, because the log line still reads the network from it.
  auto request = ce::LookupHandleAs<ConnectionRequest>(connection);
  if (!request || !ce::CloseHandleEntry(connection)) return E_HANDLE;
  ce::AppendDeviceLog("net", std::string("connection to the ") + NetworkName(request->network()) + " released");
  return S_OK;
}

// Online the device counts as on a LAN; offline as a device with no connection at all.
extern "C" BOOL InternetGetConnectedState(LPDWORD flags, DWORD) {
  const bool online = ce::net::DeviceOnline();
  if (flags) *flags = online ? INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_CONFIGURED : INTERNET_CONNECTION_OFFLINE;
  return online ? TRUE : FALSE;
}
