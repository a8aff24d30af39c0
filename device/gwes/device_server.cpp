/*
 * Runs the window server's loop: epoll waits on the listening socket, an eventfd and the client
 * connections, and Run hands what is ready to Accept, TakeHostInput, Flush or ReadFrom. Frames
 * from a client go through Handle, and answers leave through Reply, Queue and Flush. Input and
 * stop requests from outside the loop are stored first, then announced by a write to the eventfd.
 * A client that leaves or breaks the protocol ends in Drop, which also clears its windows, sends
 * and hooks. Each round then settles deadlines, composes damage and frees dropped connections.
 */
#include "device_server.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "kernel/device/device_log.h"
#include "ce/window.h"
#include "server_records.h"

namespace ce::gwes::device {

using wire::Kind;

namespace {

constexpr std::size_t kMaxQueuedBytes = 32u << 20;  // a client that stops reading is dropped
constexpr std::size_t kMaxConnections = 512;

}  // namespace

std::unique_ptr<DeviceServer> DeviceServer::Listen(const std::filesystem::path& socket_path, int width, int height) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = socket_path.string();
  // The path must fit with its terminating zero: with the 108 bytes Linux gives sun_path, a name
  // of 107 characters passes and one of 108 fails.
  if (name.size() >= sizeof address.sun_path) return nullptr;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listener) return nullptr;
  ::unlink(name.c_str());
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.get(), 64) != 0)
    return nullptr;
  ::chmod(name.c_str(), 0600);
  UniqueFd epoll(::epoll_create1(EPOLL_CLOEXEC));
  UniqueFd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!epoll || !wake) return nullptr;
  std::unique_ptr<DeviceServer> server(
      new DeviceServer(std::move(listener), std::move(epoll), std::move(wake), width, height));
  epoll_event event{};
  event.events = EPOLLIN;
  // The key tells Run what is ready: 0 is the listener, ~0 the eventfd, and anything else a
  // connection id.
  event.data.u64 = 0;
  ::epoll_ctl(server->epoll_.get(), EPOLL_CTL_ADD, server->listener_.get(), &event);
  event.data.u64 = ~0ull;
  ::epoll_ctl(server->epoll_.get(), EPOLL_CTL_ADD, server->wake_.get(), &event);
  return server;
}

DeviceServer::DeviceServer(UniqueFd listener, UniqueFd epoll, UniqueFd wake, int width, int height)
    : listener_(std::move(listener)), epoll_(std::move(epoll)), wake_(std::move(wake)),
      spare_fd_(::open("/dev/null", O_RDONLY | O_CLOEXEC)),
      screen_(std::make_unique<Surface>(width, height, Surface::Memory::kShared)) {
  // The whole screen starts out damaged, so the first round of the loop composes all of it.
  damage_.Union(screen_->Bounds());
}

DeviceServer::~DeviceServer() = default;

void DeviceServer::Stop() {
  // The flag is set before the write, so the loop finds it once the eventfd wakes it.
  stop_requested_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof one);
}

void DeviceServer::InjectPointer(DWORD flags, POINT point) {
  {
    std::lock_guard lock(input_mutex_);
    host_input_.push_back(HostInput{false, flags, point, 0});
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof one);
}

void DeviceServer::InjectKey(BYTE vk, DWORD flags) {
  {
    std::lock_guard lock(input_mutex_);
    host_input_.push_back(HostInput{true, flags, POINT{}, vk});
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof one);
}

void DeviceServer::WithScreen(const std::function<void(const Surface&)>& read) {
  // The lock is held for as long as the callback runs, so a slow reader holds up whoever else
  // needs screen_mutex_.
  std::lock_guard lock(screen_mutex_);
  read(*screen_);
}

void DeviceServer::TakeHostInput() {
  std::uint64_t count;
  // Reading sets the eventfd's counter back to zero, so several writes fold into one wake. It
  // comes before the swap: input queued after the swap writes again and wakes the loop for another
  // round.
  [[maybe_unused]] const auto got = ::read(wake_.get(), &count, sizeof count);
  std::deque<HostInput> input;
  {
    std::lock_guard lock(input_mutex_);
    // Taking the whole queue at once keeps the routing below outside the lock, so injecting
    // threads do not wait for it.
    input.swap(host_input_);
  }
  for (const HostInput& event : input) {
    if (event.key) RouteKey(event.vk, 0, event.flags);
    else RoutePointer(event.flags, event.point);
  }
  TakeScreenEffect();
  if (stop_requested_) stopping_ = true;
}

void DeviceServer::Run() {
  constexpr int kBatch = 32;
  epoll_event events[kBatch];
  while (!stopping_) {
    const int count = ::epoll_wait(epoll_.get(), events, kBatch, NextTimeoutMs());
    // An interrupted wait gives -1, which skips the event loop below but still lets the deadlines
    // be checked.
    if (count < 0 && errno != EINTR) break;
    for (int i = 0; i < count; ++i) {
      // Events carry ids, not pointers, because an earlier event of the same batch may have
      // dropped the connection; Find then returns null and the event is ignored.
      const std::uint64_t key = events[i].data.u64;
      if (key == 0) {
        Accept();
      } else if (key == ~0ull) {
        TakeHostInput();
      } else if (Connection* connection = Find(key)) {
        if (events[i].events & EPOLLOUT) Flush(*connection);
        if (Find(key) && (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR))) ReadFrom(*connection);
      }
    }
    ExpireSends();
    ExpireHookOffer();
    AnswerPacedPresents();
    ComposeIfDamaged();
    // Freed only here, when no handler of this round can still hold a reference to a dropped
    // connection.
    dropped_.clear();
  }
  // Say goodbye by closing: every client sees its connection end.
  connections_.clear();
}

int DeviceServer::NextTimeoutMs() const {
  // No timer runs unless a sent message with a time limit, or a key hook, is waiting for its answer.
  std::optional<Clock::time_point> next;
  for (const auto& [token, send] : sends_)
    if (send.timed && (!next || send.deadline < *next)) next = send.deadline;
  for (const PacedAnswer& answer : paced_answers_)
    if (!next || answer.due < *next) next = answer.due;
  if (!hook_offers_.empty() && (!next || hook_offers_.back().deadline < *next)) next = hook_offers_.back().deadline;
  // -1 makes epoll_wait sleep until a descriptor is ready.
  if (!next) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*next - Clock::now()).count();
  // The cast cuts off the fraction, so one is added to avoid waking just before the deadline: 2.7
  // ms left becomes 2, then 3. A deadline 5 ms past gives -4, clamped to 0. A wait longer than a
  // minute is cut to a minute and worked out again next round.
  return static_cast<int>(std::clamp<long long>(left + 1, 0, 60'000));
}

void DeviceServer::ExpireSends() {
  const auto now = Clock::now();
  for (auto it = sends_.begin(); it != sends_.end();) {
    if (it->second.timed && it->second.deadline <= now) {
      if (Connection* sender = Find(it->second.sender)) {
        wire::Writer w;
        // Status 2 tells the sender that time ran out; Drop answers 0 when the target has gone.
        w.U32(2).U64(0);
        Reply(*sender, it->second.seq, w);
      }
      it = sends_.erase(it);
    } else {
      ++it;
    }
  }
}

void DeviceServer::AnswerPacedPresents() {
  const auto now = Clock::now();
  for (auto it = paced_answers_.begin(); it != paced_answers_.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    if (Connection* connection = Find(it->connection)) Reply(*connection, it->seq, wire::Writer().U32(1));
    // The entry goes even when its connection no longer exists, or its past deadline would keep
    // the loop's timeout at zero.
    it = paced_answers_.erase(it);
  }
}

void DeviceServer::Accept() {
  // Takes callers until accept4 has none left, so one wake can serve several.
  for (;;) {
    UniqueFd fd(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!fd && (errno == EMFILE || errno == ENFILE) && spare_fd_) {
      // Out of descriptors: turn the caller away rather than leave it waiting (and the loop
      // waking for it again and again).
      spare_fd_.reset();
      UniqueFd refused(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
      // The refused socket is closed first, so that its descriptor is free for the spare to be
      // opened again.
      refused.reset();
      spare_fd_ = UniqueFd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
      continue;
    }
    if (!fd) return;
    // Leaving the iteration destroys fd, so a caller over the limit sees its connection close. The
    // same holds for the refusals below.
    if (connections_.size() >= kMaxConnections) continue;
    ucred peer{};
    socklen_t size = sizeof peer;
    // Only processes of the user that runs the server may connect; the kernel supplies these
    // credentials, not the client.
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) continue;
    auto connection = std::make_unique<Connection>();
    connection->id = ++next_connection_;
    connection->fd = std::move(fd);
    connection->pid = peer.pid;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = connection->id;
    if (::epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, connection->fd.get(), &event) != 0) continue;
    connections_.emplace(connection->id, std::move(connection));
  }
}

DeviceServer::Connection* DeviceServer::Find(ConnectionId id) {
  const auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : it->second.get();
}

void DeviceServer::ReadFrom(Connection& connection) {
  const ConnectionId id = connection.id;
  // The result is kept until the loop ends, so whole frames that arrived before the peer closed
  // are still handled.
  const bool open = connection.in.ReadFrom(connection.fd.get());
  while (auto frame = connection.in.Next()) {
    Handle(connection, *frame);
    // Handling a frame may drop this very connection; its remaining frames are then left alone.
    if (!Find(id)) return;
  }
  if (!open || connection.in.Broken()) Drop(id);
}

void DeviceServer::Drop(ConnectionId id) {
  // The connection leaves the map before anything else is undone, so Find no longer returns it and
  // a second Drop of the same id returns at once.
  const auto it = connections_.find(id);
  if (it == connections_.end()) return;
  const pid_t pid = it->second->pid;
  // Callers up the stack may still hold the connection: it is freed after this loop round.
  dropped_.push_back(std::move(it->second));
  connections_.erase(it);
  // A process that went loses its windows; whoever waits on it gets its answer now.
  std::size_t removed = 0;
  // Only noted during the walk: ActivateNext runs after all of this client's windows have left the
  // z-order.
  bool lost_foreground = false;
  for (auto top = z_order_.begin(); top != z_order_.end();) {
    if (top->owner == id) {
      DamageTop(*top);
      if (foreground_ == top->record.id) lost_foreground = true;
      top = z_order_.erase(top);
      ++removed;
    } else {
      ++top;
    }
  }
  for (auto send = sends_.begin(); send != sends_.end();) {
    // A send waiting on the lost client is answered with 0. One that the client itself made is
    // erased without an answer, as nobody is left to read it.
    if (send->second.target == id) {
      if (Connection* sender = Find(send->second.sender)) {
        wire::Writer w;
        w.U32(0).U64(0);
        Reply(*sender, send->second.seq, w);
      }
      send = sends_.erase(send);
    } else if (send->second.sender == id) {
      send = sends_.erase(send);
    } else {
      ++send;
    }
  }
  DropHooks(id);
  DropTray(id);
  if (pen_owner_ == id) pen_owner_ = 0;
  if (capture_owner_ == id) capture_owner_ = 0;
  if (lost_foreground) ActivateNext();
  if (removed)
    AppendDeviceLog("gwes", "process " + std::to_string(pid) + " gone with " + std::to_string(removed) +
                                " window(s)");
}

void DeviceServer::Queue(Connection& connection, Kind kind, std::uint32_t seq, const wire::Writer& payload,
                         int fd) {
  Connection::Out out;
  out.bytes = wire::EncodeFrame(kind, seq, payload.data());
  if (fd >= 0) {
    // The queue holds its own duplicate, so the caller keeps its descriptor and may close it
    // before the frame is sent.
    out.fd = UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    // The header says a descriptor comes with the frame.
    const std::uint16_t one = 1;
    std::memcpy(out.bytes.data() + 6, &one, sizeof one);
  }
  connection.queued += out.bytes.size();
  connection.out.push_back(std::move(out));
  // Exceeding the limit drops the connection inside this call, so a caller that goes on using it
  // must look it up again with Find.
  if (connection.queued > kMaxQueuedBytes) {
    Drop(connection.id);
    return;
  }
  Flush(connection);
}

void DeviceServer::Reply(Connection& connection, std::uint32_t seq, const wire::Writer& payload, int fd) {
  Queue(connection, Kind::kReply, seq, payload, fd);
}

void DeviceServer::Flush(Connection& connection) {
  while (!connection.out.empty()) {
    Connection::Out& out = connection.out.front();
    iovec part{out.bytes.data() + out.offset, out.bytes.size() - out.offset};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    // The descriptor travels with the frame's first bytes only. If 60 bytes of a 100-byte frame go
    // out, the next call sends the other 40 without it, and the client does not receive it twice.
    if (out.offset == 0 && out.fd) {
      message.msg_control = control;
      message.msg_controllen = sizeof control;
      cmsghdr* c = CMSG_FIRSTHDR(&message);
      c->cmsg_level = SOL_SOCKET;
      c->cmsg_type = SCM_RIGHTS;
      c->cmsg_len = CMSG_LEN(sizeof(int));
      const int fd = out.fd.get();
      std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
    }
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which would
    // by default end the process.
    const ssize_t sent = ::sendmsg(connection.fd.get(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return;  // the read side sees the end
      break;
    }
    out.offset += static_cast<std::size_t>(sent);
    if (out.offset == out.bytes.size()) {
      connection.queued -= out.bytes.size();
      connection.out.pop_front();
    }
  }
  const bool want_out = !connection.out.empty();
  // EPOLLOUT is watched only while output is left over; an idle socket is nearly always writable
  // and would keep waking the loop.
  if (want_out != connection.writable_armed) {
    epoll_event event{};
    event.events = EPOLLIN | (want_out ? EPOLLOUT : 0u);
    event.data.u64 = connection.id;
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_MOD, connection.fd.get(), &event);
    connection.writable_armed = want_out;
  }
}

void DeviceServer::Handle(Connection& connection, wire::Frame& frame) {
  // The first frame must be a hello with a known role; anything else ends the connection.
  if (!connection.hello) {
    wire::Reader reader(frame.payload);
    const auto role = reader.U32();
    if (frame.kind != Kind::kHello || !role ||
        (*role != static_cast<std::uint32_t>(wire::Role::kWindows) &&
         *role != static_cast<std::uint32_t>(wire::Role::kControl))) {
      Drop(connection.id);
      return;
    }
    connection.hello = true;
    connection.role = static_cast<wire::Role>(*role);
    wire::Writer w;
    w.U32(static_cast<std::uint32_t>(screen_->width())).U32(static_cast<std::uint32_t>(screen_->height()));
    w.U64(frames_);
    // Only a window client receives the descriptor of the shared screen memory; a control client
    // gets the size and frame count alone.
    Reply(connection, frame.seq, w, connection.role == wire::Role::kWindows ? screen_->SharedFd() : -1);
    return;
  }
  // The handlers are tried in this order, and the first to return true ends the search.
  if (HandleDirectory(connection, frame) || HandleMessages(connection, frame) || HandleScreen(connection, frame) ||
      HandleHooks(connection, frame) || HandleTray(connection, frame))
    return;
  Drop(connection.id);  // a kind a client may not send, or a malformed payload
}


}  // namespace ce::gwes::device
