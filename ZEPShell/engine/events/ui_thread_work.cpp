/*
 * Queues work from other threads and runs it in posting order when RunPostedUiWork is called.
 * BindUiThread must first run on the UI thread: until then OnUiThread is false everywhere, and
 * UiThreadFunctor queues its work even there.
 */
#include "engine/events/ui_thread_work.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/shell/shell_context.h"

namespace {

struct UiWork {
  std::mutex lock;
  std::deque<std::function<void()>> queue;
  std::atomic<DWORD> uiThread{0};
};

UiWork& Work() {
  static UiWork work;
  return work;
}

}  // namespace

void BindUiThread() { Work().uiThread = GetCurrentThreadId(); }

bool OnUiThread() { return Work().uiThread == GetCurrentThreadId(); }

void PostToUiThread(std::function<void()> work) {
  {
    const std::lock_guard guard(Work().lock);
    Work().queue.push_back(std::move(work));
  }
  // Without a window the work stays queued until the next RunPostedUiWork.
  if (HWND window = GetMainWindow()) PostMessage(window, kRunUiWorkMessage, 0, 0);
}

void RunPostedUiWork() {
  for (;;) {
    std::function<void()> next;
    {
      const std::lock_guard guard(Work().lock);
      if (Work().queue.empty()) return;
      next = std::move(Work().queue.front());
      Work().queue.pop_front();
    }
    // Runs unlocked, so the work may post more, which this same loop then runs too.
    next();
  }
}

void DiscardPostedUiWork() {
  // Declared before the guard, so the dropped work is destroyed after the lock is released.
  std::deque<std::function<void()>> dropped;
  const std::lock_guard guard(Work().lock);
  dropped.swap(Work().queue);
}

void UiThreadFunctor::Invoke() {
  if (OnUiThread()) {
    inner_->Invoke();
    return;
  }
  // A weak pointer, so queued work does not keep a removed listener alive.
  PostToUiThread([weak = std::weak_ptr<IFunctor>(inner_)] {
    if (const auto inner = weak.lock()) inner->Invoke();
  });
}
