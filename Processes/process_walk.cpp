/*
 * Both walks take a snapshot, hold it for as long as they run and call the visitor directly for
 * each entry. Their result speaks only of the snapshot: true can also mean that nothing was
 * visited.
 */
#include "process_walk.h"

#include "foundation/handles/unique_handle.h"

namespace processes {

bool ForEachProcess(const std::function<void(const PROCESSENTRY32&)>& visit) {
  const foundation::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32 entry{};
  // Toolhelp checks dwSize, and the first call fails if it is not set.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    // Forces an end to the name, so that the comparison and the visitor can't read past the array.
    entry.szExeFile[MAX_PATH - 1] = 0;
    if (_wcsicmp(entry.szExeFile, kKernelProcess) != 0) visit(entry);
  }
  return true;
}

bool ForEachHeapBlock(DWORD processId, const std::function<void(const HEAPENTRY32&)>& visit) {
  const foundation::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPHEAPLIST, processId));
  if (!snapshot) return false;
  HEAPLIST32 list{};
  list.dwSize = sizeof(list);
  for (BOOL lists = Heap32ListFirst(snapshot.get(), &list); lists; lists = Heap32ListNext(snapshot.get(), &list)) {
    HEAPENTRY32 block{};
    block.dwSize = sizeof(block);
    for (BOOL more = Heap32First(snapshot.get(), &block, list.th32ProcessID, list.th32HeapID); more;
         more = Heap32Next(snapshot.get(), &block))
      visit(block);
  }
  return true;
}

}  // namespace processes
