// Point-to-point message queues: a ring of fixed-size records in a file in run/, with its state
// cell in the device's object table, so a queue's name reaches it from every process. Each handle
// is one end: a read end is signalled while a message waits, a write end while there is room.
// An alert message goes to the front of the queue.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ce/types.h"
#include "kernel/sync/named_object.h"
#include "kernel/sync/waitable.h"

namespace ce {

struct QueueCell {
  pthread_mutex_t guard;
  std::uint32_t flags;
  std::uint32_t capacity;
  std::uint32_t max_message;
  std::uint32_t head;
  std::uint32_t count;
};

struct QueueRecordHeader {
  std::uint32_t size;
  std::uint32_t flags;
};

// Queues "without limit" hold this many messages.
inline constexpr std::uint32_t kUnlimitedQueueCapacity = 256;
// The largest ring file a queue may have.
inline constexpr std::uint64_t kMaxQueueBytes = 16 << 20;

class MsgQueueEnd : public Waitable {
 public:
  // Maps the queue's ring; false (last error set) when its file is missing or does not match.
  static std::shared_ptr<MsgQueueEnd> Open(NamedObjectRef reference, bool reader);
  MsgQueueEnd(NamedObjectRef reference, bool reader, void* ring, std::size_t ring_bytes);
  ~MsgQueueEnd() override;

  bool IsSignalled() override;
  Acquire TryAcquire() override {
    return IsSignalled() ? Acquire::kAcquired : Acquire::kNotSignalled;
  }

  bool reader() const { return reader_; }
  // The queue's name, for a process that wants to reach it (a notification source).
  std::u16string Name() const { return reference_.Name(); }
  // An end of the same queue in this process (a source that writes into a reader's queue).
  std::shared_ptr<MsgQueueEnd> OpenEnd(bool reader) const;
  // The platform's results: false with the last error set.
  bool Read(void* buffer, DWORD buffer_size, DWORD* bytes_read, DWORD timeout_ms, DWORD* flags);
  bool Write(const void* data, DWORD size, DWORD timeout_ms, DWORD flags);

 private:
  bool CellIsSound() const;
  unsigned char* Record(std::uint32_t index) const;
  bool PeerMissing();
  // Waits for this end to be signalled within what is left of the timeout.
  bool WaitSignalled(DWORD timeout_ms, std::uint64_t start_ms);

  NamedObjectRef reference_;
  QueueCell* cell_;
  bool reader_;
  unsigned char* ring_;
  std::size_t ring_bytes_;
};

}  // namespace ce
