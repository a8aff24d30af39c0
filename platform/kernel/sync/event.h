// Events: manual-reset (stays signalled until reset, releases every waiter) and auto-reset (one
// satisfied wait resets it). The state is one word, in the object or, for a named event, in the
// device's object table, so every process sees the same event.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/sync/named_object.h"
#include "kernel/sync/waitable.h"

namespace ce {

struct EventCell {
  std::atomic<std::uint32_t> signalled;
  std::uint32_t manual_reset;
};

class Event : public Waitable {
 public:
  Event(bool manual_reset, bool initial_state);
  // A named event: its cell lives in the device's object table.
  explicit Event(NamedObjectRef reference);

  bool IsSignalled() override;
  Acquire TryAcquire() override;
  void Undo() override;

  void Set();
  void Reset();

 private:
  EventCell local_{};
  NamedObjectRef reference_;
  EventCell* cell_;
};

}  // namespace ce
