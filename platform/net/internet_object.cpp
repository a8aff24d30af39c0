/*
 * Keeps the tree of internet objects, in which closing a parent closes its children; parents hold
 * them weakly, so the tree does not keep them alive.
 */
#include "net/internet_object.h"

#include <algorithm>

namespace ce::net {

InternetObject::InternetObject(Kind kind, std::shared_ptr<InternetObject> parent)
    : kind_(kind), parent_(std::move(parent)) {
  // Copied once; later changes to the parent's timeouts do not reach this object.
  if (parent_) timeouts_ = parent_->timeouts();
}

bool InternetObject::AdoptChild(const std::shared_ptr<InternetObject>& child) {
  {
    std::lock_guard lock(mutex_);
    if (!closed()) {
      std::erase_if(children_, [](const auto& weak) { return weak.expired(); });
      children_.push_back(child);
      return true;
    }
  }
  // The parent closed first, so the child is closed too, outside the lock.
  child->Close();
  return false;
}

void InternetObject::Close() {
  std::vector<std::weak_ptr<InternetObject>> children;
  {
    std::lock_guard lock(mutex_);
    // Only the first call goes on.
    if (closed_.exchange(true, std::memory_order_acq_rel)) return;
    children.swap(children_);
  }
  OnClose();
  for (const auto& weak : children) {
    if (auto child = weak.lock()) child->Close();
  }
}

Timeouts InternetObject::timeouts() const {
  std::lock_guard lock(mutex_);
  return timeouts_;
}

void InternetObject::set_timeouts(const Timeouts& timeouts) {
  std::lock_guard lock(mutex_);
  timeouts_ = timeouts;
}

}  // namespace ce::net
