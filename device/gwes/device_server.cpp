#include "device_server.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/stat.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ce/window.h"
#include "gwes/screen/compositor.h"
#include "gwes/screen/display_config.h"
#include "gwes/screen/screenshot.h"
#include "kernel/device/device_log.h"

namespace ce::gwes::device {

using wire::Kind;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kMaxQueuedBytes = 32u << 20;  // a client that stops reading is dropped
constexpr std::uint16_t kScreenBackground = 0x0000;
constexpr DWORD kBroadcast = 0xFFFF;
constexpr int kMaxScreenSide = 4096;

std::u16string FoldCase(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return folded;
}

RECT RectOf(const wire::TopRecord& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace

struct DeviceServer::Connection {
  ConnectionId id = 0;
  UniqueFd fd;
  wire::FrameAssembler in;
  struct Out {
    std::vector<std::uint8_t> bytes;
    UniqueFd fd;
    std::size_t offset = 0;
  };
  std::deque<Out> out;
  std::size_t queued = 0;
  bool hello = false;
  wire::Role role = wire::Role::kWindows;
  pid_t pid = 0;
  bool writable_armed = false;
};

struct DeviceServer::TopWindow {
  wire::TopRecord record;
  ConnectionId owner = 0;
  std::shared_ptr<Surface> surface;
};

struct DeviceServer::PendingSend {
  ConnectionId sender = 0;
  std::uint32_t seq = 0;
  ConnectionId target = 0;
  Clock::time_point deadline;
  bool timed = false;
};

std::unique_ptr<DeviceServer> DeviceServer::Listen(const std::filesystem::path& socket_path, int width, int height) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = socket_path.string();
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
  event.data.u64 = 0;
  ::epoll_ctl(server->epoll_.get(), EPOLL_CTL_ADD, server->listener_.get(), &event);
  event.data.u64 = ~0ull;
  ::epoll_ctl(server->epoll_.get(), EPOLL_CTL_ADD, server->wake_.get(), &event);
  return server;
}

DeviceServer::DeviceServer(UniqueFd listener, UniqueFd epoll, UniqueFd wake, int width, int height)
    : listener_(std::move(listener)), epoll_(std::move(epoll)), wake_(std::move(wake)),
      screen_(std::make_unique<Surface>(width, height, Surface::Memory::kShared)) {
  damage_.Union(screen_->Bounds());
}

DeviceServer::~DeviceServer() = default;

void DeviceServer::Stop() {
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
  std::lock_guard lock(screen_mutex_);
  read(*screen_);
}

void DeviceServer::TakeHostInput() {
  std::uint64_t count;
  [[maybe_unused]] const auto got = ::read(wake_.get(), &count, sizeof count);
  std::deque<HostInput> input;
  {
    std::lock_guard lock(input_mutex_);
    input.swap(host_input_);
  }
  for (const HostInput& event : input) {
    if (event.key) RouteKey(event.vk, 0, event.flags);
    else RoutePointer(event.flags, event.point);
  }
  if (stop_requested_) stopping_ = true;
}

void DeviceServer::Run() {
  constexpr int kBatch = 32;
  epoll_event events[kBatch];
  while (!stopping_) {
    const int count = ::epoll_wait(epoll_.get(), events, kBatch, NextTimeoutMs());
    if (count < 0 && errno != EINTR) break;
    for (int i = 0; i < count; ++i) {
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
    ComposeIfDamaged();
  }
  // Say goodbye by closing: every client sees its connection end.
  connections_.clear();
}

int DeviceServer::NextTimeoutMs() const {
  // No timer runs unless a sent message with a time limit is waiting for its answer.
  std::optional<Clock::time_point> next;
  for (const auto& [token, send] : sends_)
    if (send.timed && (!next || send.deadline < *next)) next = send.deadline;
  if (!next) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*next - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left + 1, 0, 60'000));
}

void DeviceServer::ExpireSends() {
  const auto now = Clock::now();
  for (auto it = sends_.begin(); it != sends_.end();) {
    if (it->second.timed && it->second.deadline <= now) {
      if (Connection* sender = Find(it->second.sender)) {
        wire::Writer w;
        w.U32(2).U64(0);
        Reply(*sender, it->second.seq, w);
      }
      it = sends_.erase(it);
    } else {
      ++it;
    }
  }
}

void DeviceServer::Accept() {
  for (;;) {
    UniqueFd fd(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!fd) return;
    ucred peer{};
    socklen_t size = sizeof peer;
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
  const bool open = connection.in.ReadFrom(connection.fd.get());
  while (auto frame = connection.in.Next()) {
    Handle(connection, *frame);
    if (!Find(id)) return;
  }
  if (!open || connection.in.Broken()) Drop(id);
}

void DeviceServer::Drop(ConnectionId id) {
  const auto it = connections_.find(id);
  if (it == connections_.end()) return;
  const pid_t pid = it->second->pid;
  connections_.erase(it);
  // A process that went loses its windows; whoever waits on it gets its answer now.
  std::size_t removed = 0;
  for (auto top = z_order_.begin(); top != z_order_.end();) {
    if (top->owner == id) {
      DamageTop(*top);
      if (foreground_ == top->record.id) foreground_ = 0;
      top = z_order_.erase(top);
      ++removed;
    } else {
      ++top;
    }
  }
  for (auto send = sends_.begin(); send != sends_.end();) {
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
  if (pen_owner_ == id) pen_owner_ = 0;
  if (removed)
    AppendDeviceLog("gwes", "process " + std::to_string(pid) + " gone with " + std::to_string(removed) +
                                " window(s)");
}

void DeviceServer::Queue(Connection& connection, Kind kind, std::uint32_t seq, const wire::Writer& payload,
                         int fd) {
  Connection::Out out;
  out.bytes = wire::EncodeFrame(kind, seq, payload.data());
  if (fd >= 0) {
    out.fd = UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    // The header says a descriptor comes with the frame.
    const std::uint16_t one = 1;
    std::memcpy(out.bytes.data() + 6, &one, sizeof one);
  }
  connection.queued += out.bytes.size();
  connection.out.push_back(std::move(out));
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
  if (want_out != connection.writable_armed) {
    epoll_event event{};
    event.events = EPOLLIN | (want_out ? EPOLLOUT : 0u);
    event.data.u64 = connection.id;
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_MOD, connection.fd.get(), &event);
    connection.writable_armed = want_out;
  }
}

void DeviceServer::Handle(Connection& connection, wire::Frame& frame) {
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
    Reply(connection, frame.seq, w, connection.role == wire::Role::kWindows ? screen_->SharedFd() : -1);
    return;
  }
  if (HandleDirectory(connection, frame) || HandleMessages(connection, frame) || HandleScreen(connection, frame))
    return;
  Drop(connection.id);  // a kind a client may not send, or a malformed payload
}

std::vector<DeviceServer::TopWindow>::iterator DeviceServer::FindTop(DWORD id) {
  return std::find_if(z_order_.begin(), z_order_.end(), [id](const TopWindow& w) { return w.record.id == id; });
}

DeviceServer::Connection* DeviceServer::OwnerOf(DWORD window) {
  const auto it = FindTop(window);
  return it == z_order_.end() ? nullptr : Find(it->owner);
}

void DeviceServer::InsertTop(TopWindow window) {
  auto position = z_order_.begin();
  if (!window.record.topmost)
    position = std::find_if(z_order_.begin(), z_order_.end(), [](const TopWindow& w) { return !w.record.topmost; });
  DamageTop(*z_order_.insert(position, std::move(window)));
}

void DeviceServer::DamageTop(const TopWindow& window) {
  if (window.record.visible) damage_.Union(RectOf(window.record));
}

bool DeviceServer::HandleDirectory(Connection& connection, wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  switch (frame.kind) {
    case Kind::kAllocateId: {
      next_window_id_ += 2;  // even, never reused while the device runs
      wire::Writer w;
      w.U32(next_window_id_);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kAddTop:
    case Kind::kUpdateTop: {
      auto record = reader.Top();
      if (!record) return false;
      record->pid = static_cast<std::uint32_t>(connection.pid);
      const auto it = FindTop(record->id);
      if (it == z_order_.end()) {
        if (frame.kind == Kind::kUpdateTop) return true;
        InsertTop(TopWindow{std::move(*record), connection.id, nullptr});
        return true;
      }
      if (it->owner != connection.id) return true;  // not its window: ignored
      DamageTop(*it);
      const bool band_changed = (it->record.topmost != 0) != (record->topmost != 0);
      it->record = std::move(*record);
      DamageTop(*it);
      if (band_changed) {
        TopWindow moved = std::move(*it);
        z_order_.erase(it);
        InsertTop(std::move(moved));
      }
      return true;
    }
    case Kind::kRemoveTop: {
      const auto id = reader.U32();
      if (!id) return false;
      const auto it = FindTop(*id);
      if (it != z_order_.end() && it->owner == connection.id) {
        DamageTop(*it);
        if (foreground_ == *id) foreground_ = 0;
        z_order_.erase(it);
      }
      return true;
    }
    case Kind::kPlaceTop: {
      const auto id = reader.U32(), place = reader.U32(), after = reader.U32();
      if (reader.Failed()) return false;
      const auto it = FindTop(*id);
      if (it == z_order_.end()) return true;
      TopWindow window = std::move(*it);
      z_order_.erase(it);
      const bool topmost = window.record.topmost != 0;
      const auto not_topmost = [](const TopWindow& w) { return !w.record.topmost; };
      const auto band_begin = topmost ? z_order_.begin() : std::find_if(z_order_.begin(), z_order_.end(), not_topmost);
      const auto band_end = topmost ? std::find_if(z_order_.begin(), z_order_.end(), not_topmost) : z_order_.end();
      auto position = band_begin;
      if (*place == 1) {
        position = band_end;
      } else if (*place == 2) {
        const auto anchor = FindTop(*after);
        if (anchor != z_order_.end()) position = std::clamp(anchor + 1, band_begin, band_end);
      }
      DamageTop(*z_order_.insert(position, std::move(window)));
      return true;
    }
    case Kind::kSetForeground: {
      const auto id = reader.U32();
      if (!id) return false;
      if (*id == 0 || FindTop(*id) != z_order_.end()) foreground_ = *id;
      return true;
    }
    case Kind::kZOrder: {
      wire::Writer w;
      w.U32(static_cast<std::uint32_t>(z_order_.size()));
      for (const TopWindow& window : z_order_) w.U32(window.record.id);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kForeground: {
      wire::Writer w;
      w.U32(foreground_);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kDescribe: {
      const auto id = reader.U32();
      if (!id) return false;
      const auto it = FindTop(*id);
      wire::Writer w;
      w.U32(it != z_order_.end());
      if (it != z_order_.end()) w.Top(it->record);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kList: {
      wire::Writer w;
      w.U32(static_cast<std::uint32_t>(z_order_.size()));
      for (const TopWindow& window : z_order_) w.Top(window.record);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kRegisterName: {
      const auto name = reader.Text();
      if (!name) return false;
      UINT id = 0;
      if (!name->empty()) {
        auto [it, added] = message_names_.try_emplace(FoldCase(*name), next_message_);
        if (added && next_message_ > 0xFFFF) {
          message_names_.erase(it);
        } else {
          if (added) ++next_message_;
          id = it->second;
        }
      }
      wire::Writer w;
      w.U32(id);
      Reply(connection, frame.seq, w);
      return true;
    }
    default: return false;
  }
}

bool DeviceServer::HandleMessages(Connection& connection, wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  switch (frame.kind) {
    case Kind::kPost: {
      const auto id = reader.U32(), msg = reader.U32();
      const auto wp = reader.U64(), lp = reader.U64();
      if (reader.Failed()) return false;
      wire::Writer deliver;
      bool delivered = false;
      for (const TopWindow& window : z_order_) {
        if (*id != kBroadcast && window.record.id != *id) continue;
        if (Connection* owner = Find(window.owner)) {
          deliver.Clear();
          deliver.U32(window.record.id).U32(*msg).U64(*wp).U64(*lp);
          Queue(*owner, Kind::kDeliverPost, 0, deliver);
          delivered = true;
        }
        if (!Find(connection.id)) return true;
      }
      wire::Writer w;
      w.U32(delivered || *id == kBroadcast);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kSend: {
      const auto id = reader.U32(), msg = reader.U32();
      const auto wp = reader.U64(), lp = reader.U64();
      const auto tag = reader.U64();
      const auto bytes = reader.Bytes(wire::kMaxPayload);
      const auto timeout = reader.U32();
      const auto has_copy = reader.U32();
      if (reader.Failed()) return false;
      Connection* owner = OwnerOf(*id);
      if (!owner || owner->role != wire::Role::kWindows) {
        wire::Writer w;
        w.U32(0).U64(0);
        Reply(connection, frame.seq, w);
        return true;
      }
      const std::uint64_t token = next_token_++;
      PendingSend pending{connection.id, frame.seq, owner->id, {}, *timeout != INFINITE};
      if (pending.timed) pending.deadline = Clock::now() + std::chrono::milliseconds(*timeout);
      sends_.emplace(token, pending);
      wire::Writer deliver;
      deliver.U64(token).U32(*id).U32(*msg).U64(*wp).U64(*lp).U32(*has_copy).U64(*tag).Bytes(*bytes);
      Queue(*owner, Kind::kDeliverSend, 0, deliver);
      return true;
    }
    case Kind::kSendReply: {
      const auto token = reader.U64();
      const auto ok = reader.U32();
      const auto result = reader.U64();
      if (reader.Failed()) return false;
      const auto it = sends_.find(*token);
      if (it == sends_.end() || it->second.target != connection.id) return true;  // late: dropped
      const PendingSend pending = it->second;
      sends_.erase(it);
      if (Connection* sender = Find(pending.sender)) {
        wire::Writer w;
        w.U32(*ok ? 1 : 0).U64(*result);
        Reply(*sender, pending.seq, w);
      }
      return true;
    }
    case Kind::kInjectKey: {
      const auto vk = reader.U32(), scan = reader.U32(), flags = reader.U32();
      if (reader.Failed()) return false;
      RouteKey(static_cast<BYTE>(*vk), static_cast<BYTE>(*scan), *flags);
      if (frame.seq) Reply(connection, frame.seq, wire::Writer().U32(1));
      return true;
    }
    case Kind::kInjectPointer: {
      const auto flags = reader.U32();
      const auto x = reader.I32(), y = reader.I32();
      if (reader.Failed()) return false;
      RoutePointer(*flags, POINT{*x, *y});
      if (frame.seq) Reply(connection, frame.seq, wire::Writer().U32(1));
      return true;
    }
    case Kind::kStop: {
      Reply(connection, frame.seq, wire::Writer().U32(1));
      AppendDeviceLog("gwes", "stopping on request");
      stopping_ = true;
      return true;
    }
    default: return false;
  }
}

void DeviceServer::RouteKey(BYTE vk, BYTE scan, DWORD flags) {
  Connection* owner = OwnerOf(foreground_);
  if (!owner) {
    // Without a foreground window the topmost visible window of a process takes keys.
    for (const TopWindow& window : z_order_)
      if (window.record.visible && (owner = Find(window.owner))) break;
  }
  if (!owner) return;
  wire::Writer w;
  w.U32(vk).U32(scan).U32(flags);
  Queue(*owner, Kind::kDeliverKey, 0, w);
}

void DeviceServer::RoutePointer(DWORD flags, POINT point) {
  ConnectionId target = 0;
  if (pen_owner_ && Find(pen_owner_)) {
    target = pen_owner_;  // the pen stays with the process it went down on until it lifts
  } else {
    for (const TopWindow& window : z_order_) {
      const RECT r = RectOf(window.record);
      if (window.record.visible && point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
        target = window.owner;
        break;
      }
    }
  }
  if (flags & MOUSEEVENTF_LEFTDOWN) pen_owner_ = target;
  if (flags & MOUSEEVENTF_LEFTUP) pen_owner_ = 0;
  Connection* owner = Find(target);
  if (!owner) return;
  wire::Writer w;
  w.U32(flags & ~MOUSEEVENTF_ABSOLUTE).I32(point.x).I32(point.y);
  Queue(*owner, Kind::kDeliverPointer, 0, w);
}

bool DeviceServer::HandleScreen(Connection& connection, wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  switch (frame.kind) {
    case Kind::kSurface: {
      const auto id = reader.U32(), width = reader.U32(), height = reader.U32(), stride = reader.U32();
      if (reader.Failed() || !frame.fd || *width > 8192 || *height > 8192 || *stride > 16384) return false;
      const auto it = FindTop(*id);
      if (it == z_order_.end() || it->owner != connection.id) return true;
      auto surface = Surface::Map(frame.fd.Release(), static_cast<int>(*width), static_cast<int>(*height),
                                  static_cast<int>(*stride), false);
      if (!surface) return false;
      it->surface = std::move(surface);
      DamageTop(*it);
      return true;
    }
    case Kind::kDamage: {
      const auto l = reader.I32(), t = reader.I32(), r = reader.I32(), b = reader.I32();
      if (reader.Failed()) return false;
      damage_.Union(IntersectRects(RECT{*l, *t, *r, *b}, screen_->Bounds()));
      return true;
    }
    case Kind::kSync: {
      ComposeIfDamaged();
      Reply(connection, frame.seq, wire::Writer().U32(0));
      return true;
    }
    case Kind::kFrameCount: {
      ComposeIfDamaged();
      Reply(connection, frame.seq, wire::Writer().U64(frames_));
      return true;
    }
    case Kind::kScreenshot: {
      const auto path = reader.Text();
      if (!path) return false;
      ComposeIfDamaged();
      bool ok;
      {
        std::lock_guard lock(screen_mutex_);
        ok = WritePng(*screen_, std::filesystem::path(std::string(path->begin(), path->end())));
      }
      Reply(connection, frame.seq, wire::Writer().U32(ok));
      return true;
    }
    case Kind::kResizeScreen: {
      const auto width = reader.U32(), height = reader.U32();
      if (reader.Failed()) return false;
      const bool ok = *width > 0 && *height > 0 && *width <= kMaxScreenSide && *height <= kMaxScreenSide;
      if (ok) ResizeScreen(static_cast<int>(*width), static_cast<int>(*height));
      Reply(connection, frame.seq, wire::Writer().U32(ok), ok ? screen_->SharedFd() : -1);
      return true;
    }
    case Kind::kRotate: {
      const auto orientation = reader.U32();
      if (!orientation) return false;
      const bool ok = *orientation <= DMDO_270 && WriteOrientation(*orientation);
      if (ok) {
        const DisplayConfig config = ReadDisplayConfig();
        ResizeScreen(config.Width(), config.Height());
      }
      Reply(connection, frame.seq, wire::Writer().U32(ok));
      return true;
    }
    case Kind::kPresent: {
      const auto id = reader.U32(), width = reader.U32(), height = reader.U32(), stride = reader.U32();
      if (reader.Failed() || !frame.fd) return false;
      bool ok = false;
      const auto it = FindTop(*id);
      if (it != z_order_.end() && it->owner == connection.id && foreground_ == *id &&
          *width == static_cast<std::uint32_t>(screen_->width()) &&
          *height == static_cast<std::uint32_t>(screen_->height())) {
        const auto frame_surface = Surface::Map(frame.fd.Release(), static_cast<int>(*width),
                                                static_cast<int>(*height), static_cast<int>(*stride), false);
        if (frame_surface) {
          ComposeIfDamaged();
          {
            std::lock_guard lock(screen_mutex_);
            screen_->CopyFrom(*frame_surface, frame_surface->Bounds(), POINT{0, 0});
          }
          ++frames_;
          ok = true;
          if (on_frame_) on_frame_();
        }
      }
      Reply(connection, frame.seq, wire::Writer().U32(ok));
      return true;
    }
    default: return false;
  }
}

void DeviceServer::ResizeScreen(int width, int height) {
  if (width == screen_->width() && height == screen_->height()) return;
  {
    std::lock_guard lock(screen_mutex_);
    screen_ = std::make_unique<Surface>(width, height, Surface::Memory::kShared);
  }
  damage_.Clear();
  damage_.Union(screen_->Bounds());
  wire::Writer w;
  w.U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height));
  std::vector<ConnectionId> ids;
  for (const auto& [id, connection] : connections_)
    if (connection->hello && connection->role == wire::Role::kWindows) ids.push_back(id);
  for (ConnectionId id : ids)
    if (Connection* connection = Find(id)) Queue(*connection, Kind::kScreenChanged, 0, w, screen_->SharedFd());
}

void DeviceServer::ComposeIfDamaged() {
  if (damage_.Empty()) return;
  std::vector<Layer> layers;
  layers.reserve(z_order_.size());
  for (const TopWindow& window : z_order_)
    if (window.record.visible && window.surface) layers.push_back(Layer{RectOf(window.record), window.surface.get()});
  {
    std::lock_guard lock(screen_mutex_);
    ComposeScreen(*screen_, std::move(damage_), layers, kScreenBackground);
  }
  damage_.Clear();
  ++frames_;
  if (on_frame_) on_frame_();
}

}  // namespace ce::gwes::device
