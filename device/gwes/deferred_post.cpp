/*
 * Folds requests into one flag that a worker thread turns into a posted message. The worker
 * unlocks before PostMessage, so a slow post does not hold up Request, and a request made
 * meanwhile gets a post of its own.
 */
#include "deferred_post.h"

DeferredPost::DeferredPost(HWND target, UINT msg) : target_(target), msg_(msg), thread_([this] { Run(); }) {}

DeferredPost::~DeferredPost() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void DeferredPost::Request() {
  {
    std::lock_guard lock(mutex_);
    pending_ = true;
  }
  wake_.notify_one();
}

void DeferredPost::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    // Stopping wins over a pending request, which then goes unposted.
    if (stopping_) return;
    pending_ = false;
    lock.unlock();
    PostMessage(target_, msg_, 0, 0);
    lock.lock();
  }
}
