/*
 * Opens services by device name and carries control requests to them. OpenServiceDevice is
 * installed as the device name handler during static initialisation; once the host accepts the
 * open, it moves the connection into a ServiceDevice behind a new handle. DeviceIoControl finds
 * that object and calls IoControl, which does one exchange on the same connection, and the
 * destructor sends the close request.
 */
#include "services/service_device.h"

#include <algorithm>
#include <cstring>

#include "ce/errors.h"
#include "kernel/files/device_names.h"
#include "services/host_connection.h"

namespace ce::services {
namespace {

HANDLE OpenServiceDevice(const DeviceOpenRequest& request) {
  if (request.name.empty() || request.name.size() > kMaxText) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Opening a name does not start the host; with none running, the caller sees a device that does
  // not exist.
  auto connection = ConnectToHost();
  if (!connection) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  MessageWriter message;
  message.Text(request.name);
  message.U32(request.access);
  message.U32(request.share_mode);
  const auto reply = Transact(connection.get(), Request::kOpen, message.data());
  if (!reply || !reply->result) {
    SetLastError(reply ? reply->error : ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const HANDLE handle = InsertHandle(std::make_shared<ServiceDevice>(std::move(connection)));
  if (!handle) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// Every process that links the layer can open services by device name.
const bool g_handler_installed = [] {
  SetDeviceNameHandler(OpenServiceDevice);
  return true;
}();

}  // namespace

ServiceDevice::~ServiceDevice() {
  // The host closes the open context itself when the connection ends; asking first lets the
  // service's Close run before CloseHandle returns.
  if (connection_) Transact(connection_.get(), Request::kClose, {});
}

// Data moves only through IoControl. Both Read and Write zero the count so that a caller ignoring
// the result sees nothing transferred.
bool ServiceDevice::Read(void*, DWORD, DWORD& done) {
  done = 0;
  SetLastError(ERROR_NOT_SUPPORTED);
  return false;
}

bool ServiceDevice::Write(const void*, DWORD, DWORD& done) {
  done = 0;
  SetLastError(ERROR_NOT_SUPPORTED);
  return false;
}

bool ServiceDevice::IoControl(DWORD code, const void* in, DWORD in_size, void* out, DWORD out_size,
                              DWORD& returned) {
  returned = 0;
  // The size limits keep the message within kMaxPayload, which leaves 4096 bytes beyond the
  // largest buffer for the other fields. Null pointers are accepted when their size is 0.
  if (in_size > kCeMaxServiceIoBuffer || out_size > kCeMaxServiceIoBuffer || (in_size && !in) ||
      (out_size && !out)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  MessageWriter message;
  message.U32(code);
  message.Bytes({static_cast<const std::uint8_t*>(in), in_size});
  message.U32(out_size);
  // Replies carry nothing that names their request, so another thread's exchange must not
  // interleave with this one.
  std::lock_guard lock(mutex_);
  const auto reply = Transact(connection_.get(), Request::kIoControl, message.data());
  if (!reply) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  MessageReader reader(reply->payload);
  const auto count = reader.U32();
  const auto bytes = reader.Bytes(out_size);
  // The reported count and the returned bytes are separate fields, so each is checked against the
  // caller's buffer.
  if (!count || !bytes || *count > out_size || bytes->size() > out_size) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  // With an out_size of 0 the pointer may be null, which memcpy must not be given.
  if (!bytes->empty()) std::memcpy(out, bytes->data(), bytes->size());
  // Output and count are handed over before the result is tested, so a failing service can still
  // return data.
  returned = *count;
  if (!reply->result) {
    SetLastError(reply->error);
    return false;
  }
  return true;
}

}  // namespace ce::services

extern "C" BOOL DeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD in_size, LPVOID out, DWORD out_size,
                                LPDWORD returned, LPOVERLAPPED) {
  const auto object = ce::LookupHandleAs<ce::services::ServiceDevice>(device);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD done = 0;
  const bool ok = object->IoControl(code, in, in_size, out, out_size, done);
  // Written on failure too, since done starts at 0. The overlapped argument is ignored: the call
  // blocks until the exchange is over.
  if (returned) *returned = done;
  return ok ? TRUE : FALSE;
}
