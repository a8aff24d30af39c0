/*
 * Captures the device processes and the heap size of one process, then hands them out through
 * First/Next calls. Take copies the data once, so later calls walk stored lists and do not see
 * processes that start or end meanwhile. Each walk keeps its position in the snapshot itself: a
 * First call rewinds it and a Next call advances it, ending with ERROR_NO_MORE_FILES. Heap blocks
 * are not stored but computed from the heap's size.
 */
#include "kernel/toolhelp/snapshot.h"

#include <unistd.h>

#include <algorithm>

#include "ce/errors.h"
#include "kernel/module/program_identity.h"
#include "kernel/process/proc_files.h"
#include "kernel/process/process_table.h"

namespace ce {
namespace {

PROCESSENTRY32 EntryOf(const DeviceProcess& process) {
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  entry.th32ProcessID = static_cast<DWORD>(process.pid);
  entry.th32ParentProcessID = static_cast<DWORD>(process.parent);
  entry.th32DefaultHeapID = kProcessHeapId;
  entry.cntUsage = 1;
  entry.pcPriClassBase = 3;  // THREAD_PRIORITY_NORMAL
  // When the process's memory figures cannot be read, the entry still reports one thread.
  const auto memory = ReadProcessMemory(process.pid);
  entry.cntThreads = memory ? memory->threads : 1;
  const auto name = DeviceFileName(process.program);
  // A longer name is cut to MAX_PATH - 1 characters, leaving room for the terminator.
  const std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
  std::copy_n(name.data(), length, entry.szExeFile);
  entry.szExeFile[length] = 0;
  return entry;
}

bool IsDeviceProcessOrSelf(pid_t pid) { return pid == ::getpid() || FindDeviceProcess(pid).has_value(); }

}  // namespace

// The process list ignores process_id; only the heap part uses it, with 0 meaning the calling
// process. A bad id makes the whole call return null, even if processes were already collected.
std::shared_ptr<Snapshot> Snapshot::Take(DWORD flags, DWORD process_id) {
  auto snapshot = std::make_shared<Snapshot>();
  if (flags & TH32CS_SNAPPROCESS) {
    for (const auto& process : ListDeviceProcesses()) snapshot->processes_.push_back(EntryOf(process));
  }
  if ((flags & TH32CS_SNAPHEAPLIST) && !(flags & TH32CS_SNAPNOHEAPS)) {
    const pid_t pid = process_id == 0 ? ::getpid() : static_cast<pid_t>(process_id);
    // An id above 0x7FFFFFFF does not fit a positive pid_t, and negative pids have special
    // meanings, so it is refused before the lookup.
    if (process_id > 0x7FFFFFFF || !IsDeviceProcessOrSelf(pid)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // A process whose memory cannot be read has no heap list.
    if (const auto memory = ReadProcessMemory(pid))
      snapshot->heaps_.push_back({static_cast<DWORD>(pid), kProcessHeapId, std::min(memory->private_bytes, kMaxHeapBytes)});
  }
  return snapshot;
}

bool Snapshot::FirstProcess(PROCESSENTRY32& entry) {
  next_process_ = 0;
  return NextProcess(entry);
}

bool Snapshot::NextProcess(PROCESSENTRY32& entry) {
  if (next_process_ >= processes_.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  // The entry is written only on success; at the end of the list the caller's structure stays as
  // it was.
  entry = processes_[next_process_++];
  return true;
}

bool Snapshot::FirstHeapList(HEAPLIST32& list) {
  next_heap_list_ = 0;
  return NextHeapList(list);
}

bool Snapshot::NextHeapList(HEAPLIST32& list) {
  if (next_heap_list_ >= heaps_.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  const auto& heap = heaps_[next_heap_list_++];
  list = HEAPLIST32{sizeof(HEAPLIST32), heap.process_id, heap.heap_id, HF32_DEFAULT};
  return true;
}

// Both ids must match a heap recorded by Take, as NextHeapList reports them. A process id of 0 is
// not translated here.
bool Snapshot::FirstHeapEntry(HEAPENTRY32& entry, DWORD process_id, DWORD heap_id) {
  const auto it = std::find_if(heaps_.begin(), heaps_.end(), [&](const SnapshotHeap& heap) {
    return heap.process_id == process_id && heap.heap_id == heap_id;
  });
  if (it == heaps_.end()) {
    // Forgets any earlier walk, so a NextHeapEntry after this failure fails too and does not
    // continue in the old heap.
    walked_heap_.reset();
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  walked_heap_ = static_cast<std::size_t>(it - heaps_.begin());
  next_block_ = 0;
  return FillHeapEntry(entry);
}

bool Snapshot::NextHeapEntry(HEAPENTRY32& entry) { return FillHeapEntry(entry); }

bool Snapshot::FillHeapEntry(HEAPENTRY32& entry) {
  if (!walked_heap_) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  const SnapshotHeap& heap = heaps_[*walked_heap_];
  // Splits the heap into blocks of kHeapBlockSize, the last one possibly shorter. A heap of two
  // and a half blocks gives two full entries and a half one, and the fourth call fails; a heap of
  // 0 bytes fails on the first.
  const std::uint64_t offset = next_block_ * kHeapBlockSize;
  if (offset >= heap.bytes) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  entry = HEAPENTRY32{};
  entry.dwSize = sizeof(HEAPENTRY32);
  entry.dwBlockSize = static_cast<DWORD>(std::min<std::uint64_t>(kHeapBlockSize, heap.bytes - offset));
  entry.dwAddress = static_cast<DWORD>(kFirstBlockAddress + offset);
  entry.hHandle = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(entry.dwAddress));
  entry.dwFlags = LF32_FIXED;
  entry.th32ProcessID = heap.process_id;
  entry.th32HeapID = heap.heap_id;
  // Advances only after a filled entry, so calls past the end keep failing.
  ++next_block_;
  return true;
}

}  // namespace ce
