// The objects behind internet handles: a session, a connection beneath it, a request beneath
// that. Each child holds its parent alive; a parent knows its children weakly, so that closing
// it can cancel every call running on a handle beneath it. Closing never frees an object in use:
// a call holds its own reference for as long as it runs.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "ce/types.h"

namespace ce::net {

struct Timeouts {
  DWORD connect_ms = 60000;
  DWORD send_ms = 30000;
  DWORD receive_ms = 30000;
};

class InternetObject {
 public:
  enum class Kind { kSession, kConnection, kRequest };

  virtual ~InternetObject() = default;
  InternetObject(const InternetObject&) = delete;
  InternetObject& operator=(const InternetObject&) = delete;

  Kind kind() const { return kind_; }
  const std::shared_ptr<InternetObject>& parent() const { return parent_; }

  // Links a new child; false when this object was closed meanwhile (the child is then closed).
  bool AdoptChild(const std::shared_ptr<InternetObject>& child);

  // Marks this object and every descendant closed and wakes whatever call waits on them. Safe
  // from any thread, any number of times.
  void Close();
  bool closed() const { return closed_.load(std::memory_order_acquire); }

  Timeouts timeouts() const;
  void set_timeouts(const Timeouts& timeouts);

 protected:
  InternetObject(Kind kind, std::shared_ptr<InternetObject> parent);
  // Called once, by the first Close, from the closing thread.
  virtual void OnClose() {}

 private:
  const Kind kind_;
  const std::shared_ptr<InternetObject> parent_;
  std::atomic<bool> closed_{false};
  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<InternetObject>> children_;
  Timeouts timeouts_;
};

}  // namespace ce::net
