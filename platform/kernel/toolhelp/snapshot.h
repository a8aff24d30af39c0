// A toolhelp snapshot: the device's processes and one process's heap, as they were when it was
// taken, with the cursors of the First/Next walks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ce/toolhelp.h"
#include "kernel/core/handle_table.h"

namespace ce {

// A process's private memory is shown as blocks of at most this size.
inline constexpr std::uint32_t kHeapBlockSize = 256 * 1024;
inline constexpr DWORD kProcessHeapId = 0x00010000;
inline constexpr DWORD kFirstBlockAddress = 0x00100000;
// Block addresses are 32-bit, as on the device: a larger process shows this much.
inline constexpr std::uint64_t kMaxHeapBytes = 0xEFF00000;

struct SnapshotHeap {
  DWORD process_id = 0;
  DWORD heap_id = kProcessHeapId;
  std::uint64_t bytes = 0;
};

class Snapshot : public KernelObject {
 public:
  // Returns null with the last error set when the process of a heap snapshot is not a device
  // process (nor the caller).
  static std::shared_ptr<Snapshot> Take(DWORD flags, DWORD process_id);

  bool FirstProcess(PROCESSENTRY32& entry);
  bool NextProcess(PROCESSENTRY32& entry);
  bool FirstHeapList(HEAPLIST32& list);
  bool NextHeapList(HEAPLIST32& list);
  bool FirstHeapEntry(HEAPENTRY32& entry, DWORD process_id, DWORD heap_id);
  bool NextHeapEntry(HEAPENTRY32& entry);

 private:
  bool FillHeapEntry(HEAPENTRY32& entry);

  std::vector<PROCESSENTRY32> processes_;
  std::vector<SnapshotHeap> heaps_;
  std::size_t next_process_ = 0;
  std::size_t next_heap_list_ = 0;
  std::optional<std::size_t> walked_heap_;
  std::uint64_t next_block_ = 0;
};

}  // namespace ce
