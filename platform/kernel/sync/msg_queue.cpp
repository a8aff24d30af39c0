/*
 * Moves messages through a ring of records mapped from a shared file, under a mutex in the queue's
 * shared cell. Read and Write follow one pattern: wait for this end to be signalled, take the
 * lock, check the cell, and look again, because another process may have used the message or the
 * room in between. After a change they release the lock and wake waiters, as the other end may now
 * go on. `head` is the next record to read and `count` the number queued from there, so the tail
 * is worked out, not stored.
 */
#include "kernel/sync/msg_queue.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>

#include "ce/errors.h"
#include "ce/sync.h"
#include "kernel/sync/shared_lock.h"
#include "kernel/core/unique_fd.h"

namespace ce {
namespace {

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// Widened to 64 bits, so a `max_message` near the 32-bit limit cannot wrap to a small record.
std::uint64_t RecordBytes(std::uint32_t max_message) {
  return sizeof(QueueRecordHeader) + std::uint64_t{max_message};
}

}  // namespace

std::shared_ptr<MsgQueueEnd> MsgQueueEnd::Open(NamedObjectRef reference, bool reader) {
  const auto backing = reference.BackingFile(NamedKind::kQueue);
  UniqueFd file(::open(backing.c_str(), O_RDWR | O_CLOEXEC));
  struct stat info {};
  if (!file || ::fstat(file.get(), &info) != 0 || info.st_size <= 0 ||
      static_cast<std::uint64_t>(info.st_size) > kMaxQueueBytes) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const auto bytes = static_cast<std::size_t>(info.st_size);
  // The mapping outlasts `file`, which closes on return; the new end's destructor unmaps it.
  void* ring = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
  if (ring == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return std::make_shared<MsgQueueEnd>(std::move(reference), reader, ring, bytes);
}

std::shared_ptr<MsgQueueEnd> MsgQueueEnd::OpenEnd(bool reader) const {
  auto reference = reference_.Duplicate(reader ? HolderRole::kReader : HolderRole::kWriter);
  return reference ? Open(std::move(*reference), reader) : nullptr;
}

// The base reads the wake key before `reference` is moved from, and `cell_` comes from
// `reference_`, which is declared first and thus already set.
MsgQueueEnd::MsgQueueEnd(NamedObjectRef reference, bool reader, void* ring, std::size_t ring_bytes)
    : Waitable(reference.wake_key()),
      reference_(std::move(reference)),
      cell_(&reference_.cell<QueueCell>()),
      reader_(reader),
      ring_(static_cast<unsigned char*>(ring)),
      ring_bytes_(ring_bytes) {}

MsgQueueEnd::~MsgQueueEnd() {
  ::munmap(ring_, ring_bytes_);
  // The other end may be waiting for a peer that has just gone.
  WakeWaiters();
}

// The cell is shared with every process of the device: check it against the ring before use.
bool MsgQueueEnd::CellIsSound() const {
  // Dividing avoids an overflowing product, and the header keeps `record` above zero. With
  // 100-byte messages a record is 108 bytes, so a 1080-byte ring admits a capacity of at most 10.
  const std::uint64_t record = RecordBytes(cell_->max_message);
  return cell_->capacity > 0 && cell_->head < cell_->capacity && cell_->count <= cell_->capacity &&
         record <= ring_bytes_ && cell_->capacity <= ring_bytes_ / record;
}

unsigned char* MsgQueueEnd::Record(std::uint32_t index) const {
  return ring_ + index * RecordBytes(cell_->max_message);
}

// Reserves nothing, so Read and Write must look at `count` again under the lock.
bool MsgQueueEnd::IsSignalled() {
  SharedLockGuard lock(cell_->guard);
  if (!CellIsSound()) return false;
  return reader_ ? cell_->count > 0 : cell_->count < cell_->capacity;
}

// A reader needs a live writer and a writer a live reader, unless MSGQUEUE_ALLOW_BROKEN is set.
bool MsgQueueEnd::PeerMissing() {
  return !(cell_->flags & MSGQUEUE_ALLOW_BROKEN) &&
         reference_.LiveHolders(reader_ ? HolderRole::kWriter : HolderRole::kReader) == 0;
}

bool MsgQueueEnd::WaitSignalled(DWORD timeout_ms, std::uint64_t start_ms) {
  DWORD left = timeout_ms;
  if (timeout_ms != INFINITE) {
    // Measured from the start of the call, so repeated waits share one timeout: of 500 ms with 120
    // gone, 380 are left, and after 600 the wait is 0.
    const std::uint64_t elapsed = NowMs() - start_ms;
    left = elapsed >= timeout_ms ? 0 : timeout_ms - static_cast<DWORD>(elapsed);
  }
  Waitable* self = this;
  return WaitForWaitables(std::span(&self, 1), false, left) == WAIT_OBJECT_0;
}

bool MsgQueueEnd::Read(void* buffer, DWORD buffer_size, DWORD* bytes_read, DWORD timeout_ms,
                       DWORD* flags) {
  const std::uint64_t start = NowMs();
  for (;;) {
    if (!WaitSignalled(timeout_ms, start)) {
      // Asked only once the wait has failed, so messages left by a departed writer can still be
      // read.
      SetLastError(PeerMissing() ? ERROR_PIPE_NOT_CONNECTED : ERROR_TIMEOUT);
      return false;
    }
    {
      SharedLockGuard lock(cell_->guard);
      if (!CellIsSound()) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
      }
      // Another reader took the message; `continue` also releases the lock before the next wait.
      if (cell_->count == 0) continue;
      const unsigned char* record = Record(cell_->head);
      // A copy, so that the size checked is the size used even if another process writes to the
      // ring.
      QueueRecordHeader header;
      std::memcpy(&header, record, sizeof header);
      const bool sound = header.size <= cell_->max_message;
      // The message stays queued, and its reported size lets the caller retry with a larger
      // buffer.
      if (sound && header.size > buffer_size) {
        if (bytes_read) *bytes_read = header.size;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
      }
      if (sound) std::memcpy(buffer, record + sizeof header, header.size);
      // A record with an impossible size is dropped as well, or it would block the queue for good.
      cell_->head = (cell_->head + 1) % cell_->capacity;
      --cell_->count;
      if (!sound) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
      }
      if (bytes_read) *bytes_read = header.size;
      if (flags) *flags = header.flags & MSGQUEUE_MSGALERT;
    }
    WakeWaiters();
    return true;
  }
}

bool MsgQueueEnd::Write(const void* data, DWORD size, DWORD timeout_ms, DWORD flags) {
  if (size > cell_->max_message) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  if (PeerMissing()) {
    SetLastError(ERROR_PIPE_NOT_CONNECTED);
    return false;
  }
  const std::uint64_t start = NowMs();
  for (;;) {
    if (!WaitSignalled(timeout_ms, start)) {
      SetLastError(ERROR_TIMEOUT);
      return false;
    }
    {
      SharedLockGuard lock(cell_->guard);
      if (!CellIsSound() || size > cell_->max_message) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
      }
      if (cell_->count == cell_->capacity) continue;
      std::uint32_t index;
      if (flags & MSGQUEUE_MSGALERT) {
        // Steps back one slot, wrapping: with capacity 4, head 0 becomes 3. Waiting alerts thus
        // come out newest first.
        cell_->head = (cell_->head + cell_->capacity - 1) % cell_->capacity;
        index = cell_->head;
      } else {
        // The first free slot: head 3 and count 2 with capacity 4 give 1.
        index = (cell_->head + cell_->count) % cell_->capacity;
      }
      const QueueRecordHeader header{size, flags & MSGQUEUE_MSGALERT};
      unsigned char* record = Record(index);
      std::memcpy(record, &header, sizeof header);
      if (size > 0) std::memcpy(record + sizeof header, data, size);
      ++cell_->count;
    }
    WakeWaiters();
    return true;
  }
}

}  // namespace ce
