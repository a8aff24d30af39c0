/*
 * Accepts local socket connections and turns their requests into calls on the service table and on
 * opened services. Listen must succeed first; the boot services, if wanted, start next, and Run
 * then accepts until the host is idle, giving each connection a thread. A connection carries one
 * request, except that a successful open turns it into a session of control requests that lasts
 * until a close, a disconnect or a malformed message. The mutex guards the connection count and
 * the closing flag, and shutting down the listener is what makes Run return.
 */
#include "host_server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "boot_order.h"
#include "kernel/device/device_log.h"
#include "kernel/device/device_root.h"
#include "kernel/text/convert.h"
#include "services/service_protocol.h"

namespace services_host {
namespace {

using ce::services::MessageReader;
using ce::services::MessageWriter;
using ce::services::Request;

constexpr char16_t kReadyEvent[] = u"CeServicesHostReady";

bool Refuse(int fd, DWORD error) { return ce::services::SendReply(fd, 0, error, {}); }

}  // namespace

bool HostServer::Listen() {
  const auto run = ce::DeviceRunDir();
  lock_ = ce::UniqueFd(::open((run / "services.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  // Blocks until a previous host has let go of the lock, so the unlink below removes a leftover
  // path and not the socket of a host still serving. The lock lasts as long as lock_ holds the
  // descriptor.
  if (!lock_ || ::flock(lock_.get(), LOCK_EX) != 0) return false;
  socket_path_ = ce::services::SocketPath();
  const std::string path = socket_path_.string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminator must fit too: with the 108 bytes Linux gives sun_path, a path of 107 bytes is
  // the longest accepted.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ::unlink(path.c_str());
  listener_ = ce::UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener_) return false;
  // bind creates the socket file under the umask, so group and others have no access from the
  // first moment. The mask belongs to the whole process and is put back at once.
  const mode_t old_mask = ::umask(0077);
  const int bound = ::bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::umask(old_mask);
  if (bound != 0 || ::listen(listener_.get(), 16) != 0) return false;
  const HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, kReadyEvent);
  if (ready) {
    SetEvent(ready);
    CloseHandle(ready);
  }
  return true;
}

void HostServer::Run() {
  for (;;) {
    const int accepted = ::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      std::lock_guard lock(mutex_);
      if (closing_) return;
      continue;
    }
    ce::UniqueFd connection(accepted);
    {
      // CloseIfIdle may have run since accept returned. Counting the connection here, before its
      // thread exists, keeps another connection that ends meanwhile from closing the host under
      // it.
      std::lock_guard lock(mutex_);
      if (closing_) return;
      ++connections_;
    }
    census_.StartHostThread([this, fd = std::make_shared<ce::UniqueFd>(std::move(connection))]() mutable {
      Serve(std::move(*fd));
      ConnectionEnded();
    });
  }
}

void HostServer::StartBootServices() {
  for (const BootService& boot : ReadBootOrder()) {
    const std::string name = ce::WideToUtf8(boot.key_name);
    DWORD error = ERROR_SUCCESS;
    const std::uint32_t id = table_.Activate(boot.key_name, error);
    if (!id) {
      ce::AppendDeviceLog("services", name + " did not start (error " + std::to_string(error) + ")");
      continue;
    }
    if (!boot.keep) {
      table_.Deregister(id, error);
      ce::AppendDeviceLog("services", name + " initialised and unloaded");
      continue;
    }
    ce::AppendDeviceLog("services", name + " started");
  }
  // Without clients no ending connection would make this check, so a boot that leaves nothing
  // running needs it here.
  std::lock_guard lock(mutex_);
  CloseIfIdle();
}

void HostServer::ConnectionEnded() {
  std::lock_guard lock(mutex_);
  --connections_;
  CloseIfIdle();
}

// Takes the table's mutex inside this one; the table does not call back into the server, so the
// order stays one way. A deregistration that empties the table does not close the host yet,
// because its own connection counts until the reply has been sent.
void HostServer::CloseIfIdle() {
  if (connections_ > 0 || !table_.Empty()) return;
  // Idle: stop listening first, so a client that comes now starts a new host.
  closing_ = true;
  ::unlink(socket_path_.c_str());
  ::shutdown(listener_.get(), SHUT_RDWR);
}

void HostServer::Serve(ce::UniqueFd connection) {
  const int fd = connection.get();
  if (!ce::services::PeerIsSameUser(fd)) return;
  const auto request = ce::services::ReceiveRequest(fd);
  if (!request) return;
  MessageReader reader(request->payload);
  switch (request->kind) {
    case Request::kActivate: {
      const auto name = reader.Text();
      const auto client_info = reader.U32();
      if (!name || !client_info || !reader.AtEnd()) {
        Refuse(fd, ERROR_INVALID_PARAMETER);
        return;
      }
      DWORD error = ERROR_SUCCESS;
      const std::uint32_t id = table_.Activate(*name, error);
      ce::services::SendReply(fd, id, id ? ERROR_SUCCESS : error, {});
      return;
    }
    case Request::kDeregister: {
      const auto id = reader.U32();
      if (!id || !reader.AtEnd()) {
        Refuse(fd, ERROR_INVALID_PARAMETER);
        return;
      }
      DWORD error = ERROR_SUCCESS;
      const bool done = table_.Deregister(*id, error);
      ce::services::SendReply(fd, done ? TRUE : FALSE, done ? ERROR_SUCCESS : error, {});
      return;
    }
    case Request::kLookup: {
      const auto name = reader.Text();
      if (!name || !reader.AtEnd()) {
        Refuse(fd, ERROR_INVALID_PARAMETER);
        return;
      }
      const auto found = table_.FindDevice(*name);
      if (!found) {
        Refuse(fd, ERROR_FILE_NOT_FOUND);
        return;
      }
      MessageWriter reply;
      reply.Text(found->library);
      ce::services::SendReply(fd, found->id, ERROR_SUCCESS, reply.data());
      return;
    }
    case Request::kOpen: {
      const auto name = reader.Text();
      const auto access = reader.U32();
      const auto share = reader.U32();
      if (!name || !access || !share || !reader.AtEnd()) {
        Refuse(fd, ERROR_INVALID_PARAMETER);
        return;
      }
      // The shared pointer in found keeps the service object alive for the whole session, even if
      // the service is deregistered meanwhile; its calls then fail.
      const auto found = table_.FindDevice(*name);
      if (!found) {
        Refuse(fd, ERROR_FILE_NOT_FOUND);
        return;
      }
      DWORD error = ERROR_SUCCESS;
      const auto token = found->service->Open(*access, *share, error);
      if (!token) {
        Refuse(fd, error);
        return;
      }
      if (ce::services::SendReply(fd, TRUE, ERROR_SUCCESS, {})) ServeOpen(fd, found->service, *token);
      // Covers a client that left without closing and a reply that could not be sent. After a
      // kClose request the token is already gone and this does nothing.
      found->service->Close(*token);
      return;
    }
    case Request::kIoControl:
    case Request::kClose:
      Refuse(fd, ERROR_INVALID_HANDLE);
      return;
  }
}

void HostServer::ServeOpen(int fd, const std::shared_ptr<LoadedService>& service, std::uint64_t token) {
  std::vector<std::uint8_t> output;
  for (;;) {
    const auto request = ce::services::ReceiveRequest(fd);
    if (!request) return;
    MessageReader reader(request->payload);
    if (request->kind == Request::kClose) {
      service->Close(token);
      ce::services::SendReply(fd, TRUE, ERROR_SUCCESS, {});
      return;
    }
    if (request->kind != Request::kIoControl) {
      Refuse(fd, ERROR_INVALID_PARAMETER);
      return;
    }
    const auto code = reader.U32();
    const auto input = reader.Bytes(kCeMaxServiceIoBuffer);
    const auto output_size = reader.U32();
    if (!code || !input || !output_size || *output_size > kCeMaxServiceIoBuffer || !reader.AtEnd()) {
      Refuse(fd, ERROR_INVALID_PARAMETER);
      return;
    }
    // Filled with zeros again for each request, so a service that reports more bytes than it wrote
    // does not send back data of the previous one.
    output.assign(*output_size, 0);
    DWORD returned = 0;
    DWORD error = ERROR_SUCCESS;
    const bool ok = service->IoControl(token, *code, *input, output, returned, error);
    MessageWriter reply;
    reply.U32(returned);
    reply.Bytes({output.data(), returned});
    if (!ce::services::SendReply(fd, ok ? TRUE : FALSE, ok ? ERROR_SUCCESS : error, reply.data())) return;
  }
}

}  // namespace services_host
