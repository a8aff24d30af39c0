/*
 * Relays the window operations of one process to gwes over a single socket, and turns what gwes
 * sends back into messages on this process's thread queues. Requests that need an answer get a
 * sequence number and an entry in pending_, which the receive thread fills; one-way frames and the
 * hello go out with sequence 0. Frames that are neither replies nor screen changes pass through
 * deliveries_ to a second thread, so handling them cannot hold up replies. mutex_ guards the reply
 * and delivery tables, send_mutex_ keeps whole frames apart on the socket, and screen_mutex_
 * guards the mapped screen. Where two are held together, send_mutex_ is taken before mutex_. When
 * the socket fails, connected_ turns false, waiting calls end without a reply and later ones fail
 * at once.
 */
#include "gwes/remote/remote_window_server.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ce/errors.h"
#include "gwes/input/input_delivery.h"
#include "gwes/message/dispatch.h"
#include "gwes/message/sent_message.h"
#include "gwes/remote/socket_path.h"
#include "gwes/screen/follow_screen.h"
#include "gwes/window/window_tree.h"
#include "kernel/sync/platform_thread.h"

namespace ce::gwes {

using wire::Kind;

namespace {

// The values are positional, so their order has to match WindowInfo. The record's topmost flag is
// not carried over.
WindowInfo ToInfo(const wire::TopRecord& r) {
  return WindowInfo{r.id, r.pid, r.thread_id, RECT{r.left, r.top, r.right, r.bottom}, r.visible != 0,
                    r.style, r.ex_style, r.class_name, r.title};
}

// Gives 0 for a missing reply, a payload too short to hold a number and a real 0 alike, so it fits
// only requests whose 0 means failure or none.
std::uint32_t FirstU32(const std::optional<wire::Frame>& reply) {
  if (!reply) return 0;
  wire::Reader reader(reply->payload);
  return reader.U32().value_or(0);
}

}  // namespace

// The hello and its reply are exchanged directly on the socket before the receive thread exists;
// started earlier, that thread would compete for the reply. The reply has to bring the screen's
// size and its descriptor, or there is no server.
std::unique_ptr<RemoteWindowServer> RemoteWindowServer::Connect(const std::filesystem::path& socket_path) {
  UniqueFd fd = ConnectUnixSocket(socket_path);
  if (!fd) return nullptr;
  wire::Writer hello;
  hello.U32(static_cast<std::uint32_t>(wire::Role::kWindows)).U32(static_cast<std::uint32_t>(::getpid()));
  if (!wire::SendFrame(fd.get(), Kind::kHello, 0, hello.data())) return nullptr;
  auto reply = wire::ReceiveFrame(fd.get());
  if (!reply || reply->kind != Kind::kReply || !reply->fd) return nullptr;
  wire::Reader reader(reply->payload);
  const auto width = reader.U32();
  const auto height = reader.U32();
  if (!width || !height) return nullptr;
  std::unique_ptr<RemoteWindowServer> server(new RemoteWindowServer(std::move(fd)));
  server->AdoptScreen(std::move(reply->fd), static_cast<int>(*width), static_cast<int>(*height));
  // Checked before the threads start, because returning here destroys the server and they would be
  // left with a dangling pointer.
  if (!server->screen_) return nullptr;
  // Both threads are detached and hold a bare pointer, so once they run the server must not be
  // destroyed before the process ends.
  std::thread([s = server.get()] {
    NamePlatformThread("gwes-receive");
    s->ReceiveLoop();
  }).detach();
  std::thread([s = server.get()] {
    NamePlatformThread("gwes-deliver");
    s->DeliveryLoop();
  }).detach();
  return server;
}

RemoteWindowServer::RemoteWindowServer(UniqueFd socket) : socket_(std::move(socket)) {}

// The process's server lives until the process ends (its threads use it to the last moment).
RemoteWindowServer::~RemoteWindowServer() = default;

// Maps the screen image at two bytes a pixel, each row rounded up to a multiple of four: width 5
// gives 10 bytes, then 13 & ~3 = 12, while width 480 gives 960 unchanged. If mapping fails, the
// previous image stays in use. Both the receive thread and a thread in ResizeScreen can come here,
// hence the lock.
void RemoteWindowServer::AdoptScreen(UniqueFd fd, int width, int height) {
  auto screen = Surface::Map(fd.release(), width, height, ((width * 2) + 3) & ~3, true);
  if (!screen) return;
  std::lock_guard lock(screen_mutex_);
  if (screen_) old_screens_.push_back(std::move(screen_));
  screen_ = std::move(screen);
}

// One-way: true means the frame was written to the socket, not that gwes acted on it.
bool RemoteWindowServer::Send(Kind kind, const wire::Writer& payload, int fd) {
  if (!connected_) return false;
  std::lock_guard lock(send_mutex_);
  return wire::SendFrame(socket_.get(), kind, 0, payload.data(), fd);
}

// Blocks the calling thread without running messages sent to it; CallAnswering is the variant that
// does. It must not be used on the receive thread, which is the one that supplies the reply.
std::optional<wire::Frame> RemoteWindowServer::Call(Kind kind, const wire::Writer& payload, DWORD timeout_ms,
                                                    int fd) {
  if (!connected_) return std::nullopt;
  const std::uint32_t seq = next_seq_.fetch_add(1);
  {
    // The entry has to exist before the frame is sent: a quick reply could otherwise arrive first,
    // find no entry and be dropped, leaving the caller waiting.
    std::lock_guard lock(mutex_);
    pending_.emplace(seq, std::nullopt);
  }
  {
    std::lock_guard lock(send_mutex_);
    if (!wire::SendFrame(socket_.get(), kind, seq, payload.data(), fd)) {
      std::lock_guard pending_lock(mutex_);
      pending_.erase(seq);
      return std::nullopt;
    }
  }
  std::unique_lock lock(mutex_);
  // Tests connected_ again under mutex_, which covers a connection lost after the check at the
  // top.
  const auto arrived = [&] { return !connected_ || pending_[seq].has_value(); };
  if (timeout_ms == INFINITE) {
    replies_changed_.wait(lock, arrived);
  } else {
    replies_changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), arrived);
  }
  // After a timeout or a lost connection the entry is still empty, so this yields nullopt. Erasing
  // it makes the receive thread discard a reply that comes later.
  auto reply = std::move(pending_[seq]);
  pending_.erase(seq);
  return reply;
}

std::optional<wire::Frame> RemoteWindowServer::CallAnswering(Kind kind, const wire::Writer& payload,
                                                             DWORD timeout_ms) {
  // front() exists even when the connection is gone, since the result has one slot for each
  // payload from the start.
  return std::move(CallAnsweringAll(kind, {&payload}, timeout_ms).front());
}

// Sends the requests together, then alternates between running messages sent to this thread and
// checking for replies. Without that, two threads in different processes sending to each other
// would each wait for the other. Requests unanswered at the end keep nullopt in their slot.
std::vector<std::optional<wire::Frame>> RemoteWindowServer::CallAnsweringAll(
    Kind kind, const std::vector<const wire::Writer*>& payloads, DWORD timeout_ms) {
  std::vector<std::optional<wire::Frame>> replies(payloads.size());
  if (!connected_) return replies;
  const std::shared_ptr<ThreadQueue>& self = CurrentQueue();
  std::vector<std::uint32_t> seqs;
  {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < payloads.size(); ++i) {
      const std::uint32_t seq = next_seq_.fetch_add(1);
      pending_.emplace(seq, std::nullopt);
      // Lets the receive thread wake this thread's queue, where it sleeps, instead of the
      // condition variable that Call uses.
      waiting_queues_.emplace(seq, self);
      seqs.push_back(seq);
    }
  }
  // Collects what has arrived and withdraws all the entries, including those never sent. It can
  // run once only, as it moves replies out.
  const auto finish = [&] {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < seqs.size(); ++i) {
      replies[i] = std::move(pending_[seqs[i]]);
      pending_.erase(seqs[i]);
      waiting_queues_.erase(seqs[i]);
    }
    return std::move(replies);
  };
  {
    std::lock_guard lock(send_mutex_);
    for (std::size_t i = 0; i < payloads.size(); ++i)
      if (!wire::SendFrame(socket_.get(), kind, seqs[i], payloads[i]->data())) return finish();
  }
  std::optional<Clock::time_point> deadline;
  // One deadline covers all the requests: with 500 ms and three windows the wait is about 500 ms
  // in total, not 1500. A window procedure run meanwhile can still make it longer.
  if (timeout_ms != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Runs with neither mutex held, because the window procedures called here may make requests of
    // their own.
    ProcessSentMessages(*self);
    {
      std::lock_guard lock(mutex_);
      if (!connected_ ||
          std::all_of(seqs.begin(), seqs.end(), [&](std::uint32_t seq) { return pending_[seq].has_value(); }))
        break;
    }
    // Waking is no proof of a reply, so the loop goes round and checks again. With INFINITE there
    // is no deadline, and only the replies or a lost connection end it.
    if (!self->WaitUntil(deadline) && deadline && Clock::now() >= *deadline) break;
  }
  return finish();
}

void RemoteWindowServer::ReceiveLoop() {
  for (;;) {
    auto frame = wire::ReceiveFrame(socket_.get());
    if (!frame) break;
    if (frame->kind == Kind::kReply) {
      std::lock_guard lock(mutex_);
      // A reply whose caller has timed out finds no entry here and is dropped.
      const auto it = pending_.find(frame->seq);
      if (it != pending_.end()) it->second = std::move(frame);
      // Sequence numbers start at 1, so looking up 0 stands for no waiter. Plain calls have no
      // entry here either and are woken by the condition variable below.
      if (const auto waiter = waiting_queues_.find(it == pending_.end() ? 0 : it->first);
          waiter != waiting_queues_.end())
        waiter->second->Wake(0);
      replies_changed_.notify_all();
    } else if (frame->kind == Kind::kScreenChanged) {
      wire::Reader reader(frame->payload);
      const auto width = reader.U32(), height = reader.U32();
      // Done on this thread rather than queued, so a slow delivery cannot delay the switch to the
      // new image.
      if (width && height && frame->fd)
        AdoptScreen(std::move(frame->fd), static_cast<int>(*width), static_cast<int>(*height));
    } else {
      std::lock_guard lock(mutex_);
      deliveries_.push_back(std::move(*frame));
      deliveries_changed_.notify_one();
    }
  }
  // gwes is gone: calls fail from now on; the process keeps running with what it has.
  std::lock_guard lock(mutex_);
  // Set under mutex_ so that a thread between testing its condition and going to sleep cannot miss
  // the change.
  connected_ = false;
  for (const auto& [seq, queue] : waiting_queues_) queue->Wake(0);
  replies_changed_.notify_all();
  deliveries_changed_.notify_all();
}

// A single thread takes the frames in order of arrival. After the connection is lost it still
// works through what is queued, then ends.
void RemoteWindowServer::DeliveryLoop() {
  for (;;) {
    wire::Frame frame;
    {
      std::unique_lock lock(mutex_);
      deliveries_changed_.wait(lock, [&] { return !deliveries_.empty() || !connected_; });
      if (deliveries_.empty()) return;
      frame = std::move(deliveries_.front());
      deliveries_.pop_front();
    }
    // Called without mutex_, so the receive thread can go on storing replies and queueing frames
    // while this one is handled.
    Deliver(frame);
  }
}

// Each case reads all its fields and tests Failed() before using them, so a truncated frame is
// dropped instead of an empty optional being read. Unknown kinds are ignored.
void RemoteWindowServer::Deliver(wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  switch (frame.kind) {
    case Kind::kDeliverPost: {
      const auto id = reader.U32(), msg = reader.U32();
      const auto wp = reader.U64(), lp = reader.U64();
      if (reader.Failed()) return;
      std::shared_ptr<ThreadQueue> target;
      {
        std::lock_guard lock(TreeMutex());
        // The queue is shared out under the tree lock and used after its release: the window may
        // go away in between, but the queue object stays alive.
        if (Window* window = FindLocked(ToHwnd(*id), false)) target = window->queue;
      }
      if (target)
        target->Post(MSG{ToHwnd(*id), *msg, static_cast<WPARAM>(*wp), static_cast<LPARAM>(*lp), MessageTime(), {}},
                     QS_POSTMESSAGE);
      return;
    }
    case Kind::kDeliverSend: DeliverSent(reader); return;
    case Kind::kDeliverHook: DeliverHook(reader); return;
    case Kind::kTrayTapped: DeliverTrayTap(reader); return;
    case Kind::kDeliverKey: {
      const auto vk = reader.U32(), scan = reader.U32(), flags = reader.U32();
      if (!reader.Failed()) DeliverKey(static_cast<BYTE>(*vk), static_cast<BYTE>(*scan), *flags, true);
      return;
    }
    case Kind::kDeliverPointer: {
      const auto flags = reader.U32();
      const auto x = reader.I32(), y = reader.I32();
      if (!reader.Failed()) DeliverPointer(*flags, POINT{*x, *y});
      return;
    }
    case Kind::kDeliverScreenResize: {
      const auto old_w = reader.U32(), old_h = reader.U32(), new_w = reader.U32(), new_h = reader.U32();
      if (reader.Failed()) return;
      FollowScreenResize(SIZE{static_cast<LONG>(*old_w), static_cast<LONG>(*old_h)},
                         SIZE{static_cast<LONG>(*new_w), static_cast<LONG>(*new_h)});
      return;
    }
    default: return;
  }
}

// Hands a message sent by another process to the thread owning the window and returns without
// waiting. The token travels back with the result, so answers may go out in a different order from
// the messages. The fields are not laid out as in SendRequest: here the copy flag comes before the
// tag and the bytes.
void RemoteWindowServer::DeliverSent(wire::Reader& reader) {
  const auto token = reader.U64();
  const auto id = reader.U32(), msg = reader.U32();
  const auto wp = reader.U64(), lp = reader.U64();
  const auto has_copy = reader.U32();
  const auto copy_tag = reader.U64();
  const auto bytes = reader.Bytes(wire::kMaxPayload);
  if (reader.Failed()) return;
  const auto answer = [this, token = *token](bool ok, LRESULT result) {
    wire::Writer w;
    w.U64(token).U32(ok ? 1 : 0).U64(static_cast<std::uint64_t>(result));
    Send(Kind::kSendReply, w);
  };
  std::shared_ptr<ThreadQueue> target;
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(ToHwnd(*id), false)) target = window->queue;
  }
  if (!target) {
    // Answers at once, since no window procedure will run to do it.
    answer(false, 0);
    return;
  }
  // Runs on the window's thread when it next takes its sent messages; nobody here waits for it.
  auto sent = std::make_shared<SentMessage>();
  // The data is copied because the frame holding it is gone by the time the window's thread runs
  // this. For WM_COPYDATA, lp arrives as an address of the sending process, so it is replaced by a
  // record built here, which lasts only for the duration of the call.
  sent->call = [answer, hwnd = ToHwnd(*id), msg = *msg, wp = static_cast<WPARAM>(*wp),
                lp = static_cast<LPARAM>(*lp), copy = *has_copy != 0, tag = *copy_tag,
                data = std::vector<BYTE>(bytes->begin(), bytes->end())]() mutable {
    COPYDATASTRUCT record{};
    if (copy) {
      record.dwData = static_cast<ULONG_PTR>(tag);
      record.cbData = static_cast<DWORD>(data.size());
      record.lpData = data.empty() ? nullptr : data.data();
      lp = reinterpret_cast<LPARAM>(&record);
    }
    const LRESULT result = CallWindowProcOf(hwnd, msg, wp, lp);
    answer(true, result);
    return result;
  };
  // A message the queue did not take will not run its call, so the failure is answered from here.
  if (!target->PushSent(sent)) answer(false, 0);
}

DWORD RemoteWindowServer::AllocateWindowId() {
  if (const DWORD id = FirstU32(Call(Kind::kAllocateId, wire::Writer()))) return id;
  // gwes is gone: the process's windows go on privately, with ids no server hands out.
  static std::atomic<DWORD> next_private{0x40000000};
  // The counter is shared by the whole process and steps by two: 0x40000000, then 0x40000002.
  return next_private.fetch_add(2);
}

void RemoteWindowServer::ReleaseWindowId(DWORD) {}

// Sends the window's state, then its surface if that is shared memory and its storage differs from
// what was last sent for this id. Ordinary updates such as a move or a new title therefore cost
// one frame and pass no descriptor.
void RemoteWindowServer::SendTop(Kind kind, DWORD id, const TopLevelState& state) {
  wire::TopRecord r;
  r.id = id;
  r.pid = static_cast<std::uint32_t>(::getpid());
  r.thread_id = state.thread_id;
  r.left = state.rect.left, r.top = state.rect.top, r.right = state.rect.right, r.bottom = state.rect.bottom;
  r.visible = state.visible, r.topmost = state.topmost;
  r.style = state.style, r.ex_style = state.ex_style;
  r.class_name = state.class_name;
  r.title = state.title;
  wire::Writer w;
  w.Top(r);
  Send(kind, w);
  if (!state.surface || state.surface->SharedFd() < 0) return;
  const PixelStore* store = state.surface->Storage().get();
  {
    std::lock_guard lock(mutex_);
    // The stored pointer serves only as an identity to compare; it is not dereferenced and does
    // not keep the storage alive.
    auto& sent = sent_surfaces_[id];
    if (sent == store) return;
    sent = store;
  }
  wire::Writer s;
  s.U32(id).U32(static_cast<std::uint32_t>(state.surface->width()))
      .U32(static_cast<std::uint32_t>(state.surface->height()))
      .U32(static_cast<std::uint32_t>(state.surface->stride()));
  Send(Kind::kSurface, s, state.surface->SharedFd());
}

void RemoteWindowServer::AddTopLevel(DWORD id, const TopLevelState& state) { SendTop(Kind::kAddTop, id, state); }

void RemoteWindowServer::UpdateTopLevel(DWORD id, const TopLevelState& state) {
  SendTop(Kind::kUpdateTop, id, state);
}

void RemoteWindowServer::RemoveTopLevel(DWORD id) {
  {
    // Forgetting the surface makes a later window with the same id send its own again.
    std::lock_guard lock(mutex_);
    sent_surfaces_.erase(id);
  }
  wire::Writer w;
  w.U32(id);
  Send(Kind::kRemoveTop, w);
}

void RemoteWindowServer::PlaceTopLevel(DWORD id, ZPlace place, DWORD after) {
  wire::Writer w;
  w.U32(id).U32(static_cast<std::uint32_t>(place)).U32(after);
  Send(Kind::kPlaceTop, w);
}

// Empty when gwes is gone. A list shorter than its count gives the ids that could be read.
std::vector<DWORD> RemoteWindowServer::TopLevelZOrder() {
  std::vector<DWORD> ids;
  const auto reply = Call(Kind::kZOrder, wire::Writer());
  if (!reply) return ids;
  wire::Reader reader(reply->payload);
  const auto count = reader.U32().value_or(0);
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto id = reader.U32();
    if (!id) break;
    ids.push_back(*id);
  }
  return ids;
}

DWORD RemoteWindowServer::Foreground() { return FirstU32(Call(Kind::kForeground, wire::Writer())); }

void RemoteWindowServer::SetForeground(DWORD id) {
  wire::Writer w;
  w.U32(id);
  Send(Kind::kSetForeground, w);
}

// The reply starts with a found flag, followed by the record. A window of this process counts as
// not found, because the answer is meant for other processes' windows.
std::optional<WindowInfo> RemoteWindowServer::DescribeRemote(DWORD id) {
  wire::Writer w;
  w.U32(id);
  const auto reply = Call(Kind::kDescribe, w);
  if (!reply) return std::nullopt;
  wire::Reader reader(reply->payload);
  if (reader.U32().value_or(0) == 0) return std::nullopt;
  const auto top = reader.Top();
  if (!top || top->pid == static_cast<std::uint32_t>(::getpid())) return std::nullopt;
  return ToInfo(*top);
}

std::vector<WindowInfo> RemoteWindowServer::ListRemote() {
  std::vector<WindowInfo> windows;
  const auto reply = Call(Kind::kList, wire::Writer());
  if (!reply) return windows;
  wire::Reader reader(reply->payload);
  const auto count = reader.U32().value_or(0);
  const auto self = static_cast<std::uint32_t>(::getpid());
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto top = reader.Top();
    if (!top) break;
    if (top->pid != self) windows.push_back(ToInfo(*top));
  }
  return windows;
}

// Waits for gwes to accept or refuse the post, not for the window to handle it. A lost connection
// is reported as an invalid window too.
bool RemoteWindowServer::PostToRemote(DWORD id, UINT msg, WPARAM wp, LPARAM lp) {
  wire::Writer w;
  w.U32(id).U32(msg).U64(wp).U64(static_cast<std::uint64_t>(lp));
  if (FirstU32(Call(Kind::kPost, w)) == 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

// Every request has the same layout, with a zero tag and empty bytes when nothing is copied. Only
// WM_COPYDATA has its data carried along; for other messages lp crosses as a bare number. A
// WM_COPYDATA with a null lp is sent as an ordinary message.
std::optional<wire::Writer> RemoteWindowServer::SendRequest(DWORD id, UINT msg, WPARAM wp, LPARAM lp,
                                                            DWORD timeout_ms) {
  wire::Writer w;
  w.U32(id).U32(msg).U64(wp).U64(static_cast<std::uint64_t>(lp));
  const auto* copy = msg == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(lp) : nullptr;
  if (copy) {
    // The 4096 bytes held back leave room for the other fields in the frame. An empty record may
    // have a null data pointer, but a non-zero size may not.
    if (copy->cbData > wire::kMaxPayload - 4096 || (copy->cbData && !copy->lpData)) return std::nullopt;
    w.U64(copy->dwData).Bytes({static_cast<const std::uint8_t*>(copy->lpData), copy->cbData});
  } else {
    w.U64(0).Bytes({});
  }
  w.U32(timeout_ms).U32(copy ? 1 : 0);
  return w;
}

// The timeout goes to gwes inside the request and also bounds the wait here. The reply's first
// number is 0 when the window could not be reached, 2 when time ran out, and otherwise means the
// result that follows is valid.
std::optional<LRESULT> RemoteWindowServer::SendToRemote(DWORD id, UINT msg, WPARAM wp, LPARAM lp,
                                                        DWORD timeout_ms) {
  const auto request = SendRequest(id, msg, wp, lp, timeout_ms);
  if (!request) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  const auto reply = CallAnswering(Kind::kSend, *request, timeout_ms);
  if (!reply) {
    SetLastError(connected_ ? ERROR_TIMEOUT : ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
  }
  wire::Reader reader(reply->payload);
  const auto ok = reader.U32();
  const auto result = reader.U64();
  if (!ok || !result) return std::nullopt;
  if (*ok == 2) {
    SetLastError(ERROR_TIMEOUT);
    return std::nullopt;
  }
  if (*ok == 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
  }
  return static_cast<LRESULT>(*result);
}

// Windows whose request cannot be built are skipped, and the results are discarded. Sending the
// rest together keeps one slow window from using up the time of those after it.
void RemoteWindowServer::SendToRemoteAll(const std::vector<DWORD>& ids, UINT msg, WPARAM wp, LPARAM lp,
                                         DWORD timeout_ms) {
  std::vector<wire::Writer> requests;
  for (const DWORD id : ids)
    if (auto request = SendRequest(id, msg, wp, lp, timeout_ms)) requests.push_back(std::move(*request));
  // Pointers are taken only once requests is complete, since growing that vector would move its
  // elements and leave them dangling.
  std::vector<const wire::Writer*> payloads;
  for (const wire::Writer& request : requests) payloads.push_back(&request);
  if (!payloads.empty()) CallAnsweringAll(Kind::kSend, payloads, timeout_ms);
}

// A name that is too long gives 0 without asking gwes, the same value as a failed request.
UINT RemoteWindowServer::RegisterMessageName(std::u16string_view name) {
  if (name.size() > wire::kMaxText) return 0;
  wire::Writer w;
  w.Text(name);
  return FirstU32(Call(Kind::kRegisterName, w));
}

std::shared_ptr<Surface> RemoteWindowServer::CreateSurface(DWORD, int width, int height) {
  // Shared memory is what gives the surface a descriptor; without one SendTop would not pass it to
  // gwes and Present would refuse it.
  return std::make_shared<Surface>(width, height, Surface::Memory::kShared);
}

void RemoteWindowServer::Damage(const RECT& rect) {
  if (IsEmptyRect(rect)) return;
  wire::Writer w;
  w.I32(rect.left).I32(rect.top).I32(rect.right).I32(rect.bottom);
  Send(Kind::kDamage, w);
}

// Sends one frame for each box of the region, so a ragged region costs more than its bounding
// rectangle would.
void RemoteWindowServer::Damage(const Region& region) {
  for (const pixman_box32_t& box : region.Boxes()) Damage(RECT{box.x1, box.y1, box.x2, box.y2});
}

// Waits for the reply, unlike Damage. Damage this thread sent before is ahead of the request on
// the same socket.
void RemoteWindowServer::Compose() { Call(Kind::kSync, wire::Writer()); }

SIZE RemoteWindowServer::ScreenSize() {
  std::lock_guard lock(screen_mutex_);
  // screen_ is not null here: Connect gives out no server without a screen, and AdoptScreen
  // replaces it only with a mapped one.
  return SIZE{screen_->width(), screen_->height()};
}

void RemoteWindowServer::ResizeScreen(int width, int height) {
  wire::Writer w;
  w.U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height));
  auto reply = Call(Kind::kResizeScreen, w);
  // Without a descriptor in the reply the old image and size stay in force.
  if (reply && reply->fd) AdoptScreen(std::move(reply->fd), width, height);
}

void RemoteWindowServer::ReadScreen(const RECT& rect, Surface& target) {
  // Must come before the lock: the receive thread takes screen_mutex_ to adopt a new screen, and
  // if it were blocked there, the reply awaited here would not be read.
  Compose();
  std::lock_guard lock(screen_mutex_);
  target.CopyFrom(*screen_, rect, POINT{0, 0});
}

// The reference is used after the lock is released. It stays valid across a resize because
// replaced images are kept in old_screens_, but it then refers to the old image, so it should be
// fetched again.
Surface& RemoteWindowServer::ScreenImage() {
  std::lock_guard lock(screen_mutex_);
  return *screen_;
}

// A round trip: once SetCapture returns, the pen that follows goes to the new holder.
void RemoteWindowServer::SetPenCapture(DWORD id) {
  wire::Writer w;
  w.U32(id);
  Call(Kind::kCapture, w);
}

void RemoteWindowServer::ScreenDrawn() { Send(Kind::kScreenDrawn, wire::Writer()); }

void RemoteWindowServer::InjectKey(BYTE vk, BYTE scan, DWORD flags) {
  wire::Writer w;
  w.U32(vk).U32(scan).U32(flags);
  Call(Kind::kInjectKey, w);
}

void RemoteWindowServer::InjectPointer(DWORD flags, POINT screen_point) {
  wire::Writer w;
  w.U32(flags).I32(screen_point.x).I32(screen_point.y);
  Call(Kind::kInjectPointer, w);
}

// Needs a frame in shared memory and passes its descriptor on every call. The wait has no limit
// because the delay of the answer is what paces the caller, and messages sent to this thread are
// not run meanwhile. A lost connection gives false, as a refusal does.
bool RemoteWindowServer::Present(DWORD id, const Surface& frame, const RECT& rect) {
  if (frame.SharedFd() < 0) return false;
  wire::Writer w;
  w.U32(id).U32(static_cast<std::uint32_t>(frame.width())).U32(static_cast<std::uint32_t>(frame.height()))
      .U32(static_cast<std::uint32_t>(frame.stride()));
  w.I32(rect.left).I32(rect.top).I32(rect.right).I32(rect.bottom);
  return FirstU32(Call(Kind::kPresent, w, INFINITE, frame.SharedFd())) != 0;
}

}  // namespace ce::gwes
