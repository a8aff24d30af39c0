/*
 * Checks the arguments of the platform's message queue calls and passes them to MsgQueueEnd.
 * CreateMsgQueue turns the options into a QueueSetup, has the object table open the queue with
 * CreateQueue as its maker, and wraps the caller's end in a handle. That end is fixed there as
 * reader or writer, and WithEnd holds later reads and writes to it. One setup both sizes the ring
 * file and fills the cell, which is why the two agree when MsgQueueEnd checks them.
 */
#include <fcntl.h>

#include <algorithm>
#include <optional>

#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/sync.h"
#include "kernel/sync/msg_queue.h"
#include "kernel/sync/shared_lock.h"
#include "kernel/core/unique_fd.h"

namespace {

struct QueueSetup {
  std::uint32_t flags;
  std::uint32_t capacity;
  std::uint32_t max_message;
};

bool CreateQueue(void* cell, const std::filesystem::path& backing, const void* context) {
  const auto& setup = *static_cast<const QueueSetup*>(context);
  // Ten messages of 100 bytes take 10 * (8 + 100) = 1080 bytes. SetupOf has already kept the
  // product within kMaxQueueBytes.
  const auto bytes =
      setup.capacity * (sizeof(ce::QueueRecordHeader) + std::uint64_t{setup.max_message});
  ce::UniqueFd file(::open(backing.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!file || ::ftruncate(file.get(), static_cast<off_t>(bytes)) != 0) {
    ::unlink(backing.c_str());
    SetLastError(ERROR_OUTOFMEMORY);
    return false;
  }
  auto& queue = *static_cast<ce::QueueCell*>(cell);
  ce::InitSharedLock(queue.guard);
  queue.flags = setup.flags;
  queue.capacity = setup.capacity;
  queue.max_message = setup.max_message;
  return true;
}

std::optional<QueueSetup> SetupOf(const MSGQUEUEOPTIONS& options) {
  if (options.dwSize < sizeof(MSGQUEUEOPTIONS) || options.cbMaxMessage == 0) return std::nullopt;
  const std::uint64_t record = sizeof(ce::QueueRecordHeader) + std::uint64_t{options.cbMaxMessage};
  std::uint64_t capacity = options.dwMaxMessages;
  // Without a limit, 1024-byte messages get 256 slots but 1 MiB ones only 15, as 16 MiB / 1048584
  // rounds down. A record larger than the whole ring gives 0, raised to 1 here and refused by the
  // next test.
  if (capacity == 0)
    capacity = std::max<std::uint64_t>(
        1, std::min<std::uint64_t>(ce::kUnlimitedQueueCapacity, ce::kMaxQueueBytes / record));
  // This also bounds `capacity` far below the 32-bit limit, so the cast loses nothing.
  if (record > ce::kMaxQueueBytes || capacity > ce::kMaxQueueBytes / record) return std::nullopt;
  return QueueSetup{options.dwFlags, static_cast<std::uint32_t>(capacity), options.cbMaxMessage};
}

template <class Operation>
BOOL WithEnd(HANDLE handle, bool reader, Operation operation) {
  // `end` shares ownership, so the ring stays mapped while the operation waits, even if the handle
  // is closed meanwhile.
  const auto end = ce::LookupHandleAs<ce::MsgQueueEnd>(handle);
  if (!end) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (end->reader() != reader) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return operation(*end) ? TRUE : FALSE;
}

}  // namespace

// Without a name the queue is still kept in the device's table, where nobody can find it.
extern "C" HANDLE CreateMsgQueue(LPCWSTR name, LPMSGQUEUEOPTIONS options) {
  if (!options) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto setup = SetupOf(*options);
  if (!setup) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool reader = options->bReadAccess != FALSE;
  auto opened = ce::OpenNamedObject(ce::NamedKind::kQueue, name ? name : u"",
                                    reader ? ce::HolderRole::kReader : ce::HolderRole::kWriter,
                                    CreateQueue, &*setup);
  if (!opened) return nullptr;
  const bool existed = opened->existed;
  auto end = ce::MsgQueueEnd::Open(std::move(opened->reference), reader);
  if (!end) return nullptr;
  HANDLE handle = ce::InsertHandle(std::move(end));
  // ERROR_ALREADY_EXISTS comes with a usable handle: it tells the caller that the queue was there
  // before.
  if (handle) SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

extern "C" BOOL ReadMsgQueue(HANDLE queue, LPVOID buffer, DWORD buffer_size, LPDWORD bytes_read,
                             DWORD timeout_ms, DWORD* flags) {
  // `flags` may be null, since Read then leaves it out.
  if (!buffer || !bytes_read) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return WithEnd(queue, true, [&](ce::MsgQueueEnd& end) {
    return end.Read(buffer, buffer_size, bytes_read, timeout_ms, flags);
  });
}

extern "C" BOOL WriteMsgQueue(HANDLE queue, LPVOID data, DWORD size, DWORD timeout_ms,
                              DWORD flags) {
  // Null data is accepted with size 0: Write then stores a message that is only a header.
  if (!data && size > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return WithEnd(queue, false,
                 [&](ce::MsgQueueEnd& end) { return end.Write(data, size, timeout_ms, flags); });
}

extern "C" BOOL CloseMsgQueue(HANDLE queue) {
  // CloseHandle is not limited to queues, so the handle's type is checked first.
  if (!ce::LookupHandleAs<ce::MsgQueueEnd>(queue)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(queue);
}
