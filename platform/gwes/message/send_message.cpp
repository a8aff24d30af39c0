#include <algorithm>
#include <chrono>
#include <vector>

#include "ce/errors.h"
#include "gwes/message/dispatch.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// The cross-thread message this thread is running now (InSendMessage, ReplyMessage).
thread_local SentMessage* t_current_sent = nullptr;

// A window that has not answered a broadcast for this long is taken for hung.
constexpr DWORD kHungAfterMs = 5000;

}  // namespace

DWORD MessageTime() {
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

LRESULT CallWindowProcOf(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  WNDPROC proc = nullptr;
  std::shared_ptr<Window> keep;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return 0;
    proc = window->proc;
    keep = SharedLocked(window);
  }
  return proc ? proc(hwnd, msg, wp, lp) : 0;
}

void ProcessSentMessages(ThreadQueue& queue) {
  while (auto sent = queue.PopSent()) {
    SentMessage* const outer = t_current_sent;
    t_current_sent = sent.get();
    const LRESULT result =
        sent->call ? sent->call() : CallWindowProcOf(sent->hwnd, sent->msg, sent->wp, sent->lp);
    t_current_sent = outer;
    Reply(*sent, result);
  }
}

namespace {

std::shared_ptr<SentMessage> NewSent(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto sent = std::make_shared<SentMessage>();
  sent->hwnd = hwnd;
  sent->msg = msg;
  sent->wp = wp;
  sent->lp = lp;
  CarryParameters(*sent);
  return sent;
}

// Queues the message on the receiver's thread and waits for its reply. While waiting, this thread
// answers what others send to it, so two threads sending to each other do not deadlock.
std::optional<LRESULT> Await(const std::shared_ptr<ThreadQueue>& target, std::shared_ptr<SentMessage> sent,
                             UINT flags, DWORD timeout_ms) {
  const std::shared_ptr<ThreadQueue>& self = CurrentQueue();
  sent->sender = self;
  if (!target->PushSent(sent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
  }
  std::optional<Clock::time_point> deadline;
  if (timeout_ms != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (!(flags & SMTO_BLOCK)) ProcessSentMessages(*self);
    if (sent->done.load(std::memory_order_acquire)) return sent->result;
    if (!self->WaitUntil(deadline) && !sent->done.load(std::memory_order_acquire) &&
        deadline && Clock::now() >= *deadline) {
      SetLastError(ERROR_TIMEOUT);
      return std::nullopt;
    }
  }
}

}  // namespace

std::optional<LRESULT> SendWithin(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT flags,
                                  DWORD timeout_ms) {
  std::shared_ptr<ThreadQueue> target;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd, false);
    if (window) target = window->queue;
  }
  if (!target) return Server().SendToRemote(ToId(hwnd), msg, wp, lp, timeout_ms);
  const std::shared_ptr<ThreadQueue>& self = CurrentQueue();
  if (target == self) return CallWindowProcOf(hwnd, msg, wp, lp);

  return Await(target, NewSent(hwnd, msg, wp, lp), flags, timeout_ms);
}

namespace {

// A message to every top-level window of the device. Each window gets it at once and the caller
// waits for all the answers together, until the one deadline: windows that do not answer (a hung
// program) cannot hold the caller longer than that, nor keep the message from the windows after
// them. With SMTO_ABORTIFHUNG a window that has not answered within the time the system takes a
// program for hung is given up, whatever the timeout.
void Broadcast(UINT msg, WPARAM wp, LPARAM lp, UINT flags, DWORD timeout_ms) {
  if (flags & SMTO_ABORTIFHUNG) timeout_ms = std::min<DWORD>(timeout_ms, kHungAfterMs);
  std::optional<Clock::time_point> deadline;
  if (timeout_ms != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  const auto remaining = [&]() -> DWORD {
    if (!deadline) return INFINITE;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return static_cast<DWORD>(std::max<long long>(left, 0));
  };

  const std::shared_ptr<ThreadQueue>& self = CurrentQueue();
  std::vector<HWND> own;                              // this thread's: called directly
  std::vector<std::shared_ptr<SentMessage>> queued;   // other threads' of this process
  std::vector<DWORD> remote;                          // other processes'
  for (const DWORD id : Server().TopLevelZOrder()) {
    const HWND hwnd = ToHwnd(id);
    std::shared_ptr<ThreadQueue> target;
    {
      std::lock_guard lock(TreeMutex());
      if (Window* window = FindLocked(hwnd, false)) target = window->queue;
    }
    if (!target) {
      remote.push_back(id);
    } else if (target == self) {
      own.push_back(hwnd);
    } else {
      auto sent = NewSent(hwnd, msg, wp, lp);
      sent->sender = self;
      if (target->PushSent(sent)) queued.push_back(std::move(sent));
    }
  }
  for (HWND hwnd : own) CallWindowProcOf(hwnd, msg, wp, lp);
  if (!remote.empty()) Server().SendToRemoteAll(remote, msg, wp, lp, remaining());
  const auto answered = [&] {
    return std::all_of(queued.begin(), queued.end(),
                       [](const auto& sent) { return sent->done.load(std::memory_order_acquire); });
  };
  for (;;) {
    if (!(flags & SMTO_BLOCK)) ProcessSentMessages(*self);
    if (answered()) return;
    if (!self->WaitUntil(deadline) && !answered() && deadline && Clock::now() >= *deadline) return;
  }
}

}  // namespace

std::optional<LRESULT> CallOnThread(const std::shared_ptr<ThreadQueue>& target,
                                    std::function<LRESULT()> call, DWORD timeout_ms) {
  if (target == CurrentQueue()) return call();
  auto sent = std::make_shared<SentMessage>();
  sent->call = std::move(call);
  return Await(target, std::move(sent), SMTO_NORMAL, timeout_ms);
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd == HWND_BROADCAST) {
    Broadcast(msg, wp, lp, SMTO_ABORTIFHUNG, INFINITE);
    return 0;
  }
  return SendWithin(hwnd, msg, wp, lp, SMTO_NORMAL, INFINITE).value_or(0);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT flags, UINT timeout,
                           PDWORD_PTR result) {
  if (hwnd == HWND_BROADCAST) {
    Broadcast(msg, wp, lp, flags, timeout);
    if (result) *result = 0;
    return TRUE;
  }
  const auto answer = SendWithin(hwnd, msg, wp, lp, flags, timeout);
  if (!answer) return 0;
  if (result) *result = static_cast<DWORD_PTR>(*answer);
  return TRUE;
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  std::shared_ptr<ThreadQueue> target;
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(hwnd, false)) target = window->queue;
  }
  if (!target) {
    // Another process's window: sent without waiting for the answer.
    if (!Server().DescribeRemote(ToId(hwnd))) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    Server().SendToRemote(ToId(hwnd), msg, wp, lp, 0);
    return TRUE;
  }
  if (target == CurrentQueue()) {
    CallWindowProcOf(hwnd, msg, wp, lp);
    return TRUE;
  }
  auto sent = std::make_shared<SentMessage>();
  sent->hwnd = hwnd;
  sent->msg = msg;
  sent->wp = wp;
  sent->lp = lp;
  return target->PushSent(std::move(sent)) ? TRUE : FALSE;
}

BOOL InSendMessage() { return t_current_sent != nullptr ? TRUE : FALSE; }

BOOL ReplyMessage(LRESULT result) {
  if (!t_current_sent || t_current_sent->done.load()) return FALSE;
  Reply(*t_current_sent, result);
  return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return proc ? proc(hwnd, msg, wp, lp) : 0;
}

}  // extern "C"
