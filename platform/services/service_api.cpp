/*
 * Implements the public service calls as requests to the services host. Each call checks its
 * arguments, packs them with a MessageWriter, sends them on a new connection and turns the reply
 * into a handle or a last error. Activation may start the host, while deregistration and lookup
 * need one already running. The handles returned wrap the host's service id.
 */
#include <memory>
#include <string_view>

#include "ce/errors.h"
#include "ce/services.h"
#include "services/host_connection.h"
#include "services/service_handle.h"

namespace {

using ce::services::MessageWriter;
using ce::services::Reply;
using ce::services::Request;

// A request that needs the host running; retried once when the host ended as it was reached.
std::optional<Reply> AskStartedHost(Request kind, const MessageWriter& message) {
  // Each attempt makes a new connection, so the second can start a new host if the first one ended
  // before replying.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto fd = ce::services::ConnectOrStartHost();
    if (!fd) return std::nullopt;
    if (auto reply = ce::services::Transact(fd.get(), kind, message.data())) return reply;
  }
  SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
  return std::nullopt;
}

// A request that means nothing without a running host.
std::optional<Reply> AskRunningHost(Request kind, const MessageWriter& message) {
  // Sets no last error here: DeregisterService and GetServiceHandle each choose their own code for
  // a missing reply.
  const auto fd = ce::services::ConnectToHost();
  if (!fd) return std::nullopt;
  return ce::services::Transact(fd.get(), kind, message.data());
}

HANDLE NewServiceHandle(std::uint32_t id) {
  return ce::InsertHandle(std::make_shared<ce::services::ServiceHandle>(id));
}

}  // namespace

extern "C" HANDLE ActivateService(LPCWSTR device_key, DWORD client_info) {
  if (!device_key || !*device_key) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::u16string_view name(device_key);
  // MessageReader::Text refuses anything longer than kMaxText, so a longer name is turned down
  // before the host is contacted or started.
  if (name.size() > ce::services::kMaxText) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MessageWriter message;
  message.Text(name);
  message.U32(client_info);
  const auto reply = AskStartedHost(Request::kActivate, message);
  if (!reply) return nullptr;
  // A result of 0 means failure, so a service id is never 0.
  if (reply->result == 0) {
    SetLastError(reply->error);
    return nullptr;
  }
  return NewServiceHandle(reply->result);
}

extern "C" BOOL DeregisterService(HANDLE service) {
  const auto object = ce::LookupHandleAs<ce::services::ServiceHandle>(service);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The handle is given up before the host is asked, so it is gone even if the request then fails.
  // The object still supplies the id.
  ce::CloseHandleEntry(service);
  MessageWriter message;
  message.U32(object->id());
  const auto reply = AskRunningHost(Request::kDeregister, message);
  if (!reply) {
    SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
    return FALSE;
  }
  if (!reply->result) SetLastError(reply->error);
  return reply->result ? TRUE : FALSE;
}

extern "C" HANDLE GetServiceHandle(LPWSTR device_name, LPWSTR dll_name, DWORD* dll_name_size) {
  if (!device_name || std::u16string_view(device_name).size() > ce::services::kMaxText) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  MessageWriter message;
  message.Text(device_name);
  const auto reply = AskRunningHost(Request::kLookup, message);
  if (!reply || reply->result == 0) {
    SetLastError(reply ? reply->error : ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (dll_name && dll_name_size) {
    ce::services::MessageReader reader(reply->payload);
    const auto library = reader.Text();
    // A payload without a readable name counts as an empty name; the lookup still succeeds.
    const std::u16string_view text = library ? std::u16string_view(*library) : std::u16string_view();
    // The terminator needs room: a 7-unit name fits a size of 8, while a size of 7 yields an empty
    // string. Both report 8 back, and neither fails the call.
    if (*dll_name_size > text.size()) {
      text.copy(dll_name, text.size());
      dll_name[text.size()] = u'\0';
    } else if (*dll_name_size > 0) {
      dll_name[0] = u'\0';
    }
    *dll_name_size = static_cast<DWORD>(text.size() + 1);
  }
  const HANDLE handle = NewServiceHandle(reply->result);
  // This call reports failure as INVALID_HANDLE_VALUE, where ActivateService returns null.
  return handle ? handle : INVALID_HANDLE_VALUE;
}
