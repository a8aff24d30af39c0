// What a program can send the device server: a connection's stream of frames (hello as a window
// process or a control client, then any kinds with any payloads), handled by a running server on
// the fuzzer's device. The input is a list of {u16 kind, u16 payload size, payload}; the harness
// frames each one and ends the stream with a sync it waits for, so every frame was handled.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "device_server.h"
#include "fuzz_device.h"
#include "gwes/remote/wire.h"

namespace {

using ce::gwes::wire::Kind;

// The kinds left out: a screenshot writes the host path it names, and a stop ends the server.
bool Allowed(Kind kind) { return kind != Kind::kScreenshot && kind != Kind::kStop; }

std::filesystem::path SocketPath() { return fuzz::DeviceFolder() / "run" / "fuzz-gwes.sock"; }

void StartServer() {
  static std::thread* loop = [] {
    std::filesystem::create_directories(SocketPath().parent_path());
    auto server = ce::gwes::device::DeviceServer::Listen(SocketPath(), 240, 320);
    if (!server) ::abort();
    return new std::thread([server = server.release()] { server->Run(); });
  }();
  (void)loop;
}

ce::UniqueFd Connect() {
  ce::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
  if (::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return {};
  return socket;
}

// Reads the server's frames until the reply to `seq` or the end of the connection. The fuzzer's
// own timer interrupts the wait now and then: only ten seconds without an answer are a hang.
void AwaitReply(int socket, std::uint32_t seq) {
  ce::gwes::wire::FrameAssembler frames;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    pollfd wait{socket, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int ready = ::poll(&wait, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) ::abort();  // a hang
    if (!frames.ReadFrom(socket)) return;
    while (auto frame = frames.Next()) {
      if (frame->kind == Kind::kReply && frame->seq == seq) return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartServer();
  ce::UniqueFd socket = Connect();
  if (!socket) ::abort();
  std::vector<std::uint8_t> stream;
  std::uint32_t seq = 1;
  std::span<const std::uint8_t> input(data, size);
  while (input.size() >= 4) {
    std::uint16_t kind = 0, length = 0;
    std::memcpy(&kind, input.data(), 2);
    std::memcpy(&length, input.data() + 2, 2);
    input = input.subspan(4);
    const auto payload = input.first(std::min<std::size_t>(length, input.size()));
    input = input.subspan(payload.size());
    if (!Allowed(static_cast<Kind>(kind))) continue;
    const auto frame = ce::gwes::wire::EncodeFrame(static_cast<Kind>(kind), seq++, payload);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  const auto sync = ce::gwes::wire::EncodeFrame(Kind::kSync, seq, {});
  stream.insert(stream.end(), sync.begin(), sync.end());
  // The server may close the connection on a broken frame: what is left unsent does not matter.
  std::size_t sent = 0;
  while (sent < stream.size()) {
    const ssize_t wrote = ::send(socket.get(), stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  AwaitReply(socket.get(), seq);
  return 0;
}
