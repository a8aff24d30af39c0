/*
 * Exposes toolhelp snapshots to programs as C calls over handles. CreateToolhelp32Snapshot takes
 * the snapshot and puts it in the handle table; the First and Next calls find it again through
 * SnapshotFor and forward to the method that moves its cursor. Because the cursors live in the
 * snapshot, two walks of the same kind on one handle share a position.
 */
#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/toolhelp.h"
#include "kernel/toolhelp/snapshot.h"

namespace {

// Records shorter than the platform's are refused: the caller sets dwSize to sizeof.
template <class Record>
std::shared_ptr<ce::Snapshot> SnapshotFor(HANDLE handle, const Record* record) {
  // The record is checked before the handle, so when both are bad the error is
  // ERROR_INVALID_PARAMETER.
  if (!record || record->dwSize < sizeof(Record)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto snapshot = ce::LookupHandleAs<ce::Snapshot>(handle);
  if (!snapshot) SetLastError(ERROR_INVALID_HANDLE);
  return snapshot;
}

}  // namespace

extern "C" HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD process_id) {
  auto snapshot = ce::Snapshot::Take(flags, process_id);
  if (!snapshot) return INVALID_HANDLE_VALUE;
  HANDLE handle = ce::InsertHandle(std::move(snapshot));
  // Failure is INVALID_HANDLE_VALUE here, so a null handle from the table is turned into it.
  return handle ? handle : INVALID_HANDLE_VALUE;
}

extern "C" BOOL CloseToolhelp32Snapshot(HANDLE snapshot) {
  // The kind is checked first, so a handle to some other kernel object is refused and stays open.
  if (!ce::LookupHandleAs<ce::Snapshot>(snapshot)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(snapshot);
}

extern "C" BOOL Process32First(HANDLE handle, LPPROCESSENTRY32 entry) {
  auto snapshot = SnapshotFor(handle, entry);
  // The && keeps *entry from being used unless SnapshotFor accepted the pointer.
  return snapshot && snapshot->FirstProcess(*entry) ? TRUE : FALSE;
}

extern "C" BOOL Process32Next(HANDLE handle, LPPROCESSENTRY32 entry) {
  auto snapshot = SnapshotFor(handle, entry);
  return snapshot && snapshot->NextProcess(*entry) ? TRUE : FALSE;
}

extern "C" BOOL Heap32ListFirst(HANDLE handle, LPHEAPLIST32 list) {
  auto snapshot = SnapshotFor(handle, list);
  return snapshot && snapshot->FirstHeapList(*list) ? TRUE : FALSE;
}

extern "C" BOOL Heap32ListNext(HANDLE handle, LPHEAPLIST32 list) {
  auto snapshot = SnapshotFor(handle, list);
  return snapshot && snapshot->NextHeapList(*list) ? TRUE : FALSE;
}

extern "C" BOOL Heap32First(HANDLE handle, LPHEAPENTRY32 entry, DWORD process_id, DWORD heap_id) {
  auto snapshot = SnapshotFor(handle, entry);
  return snapshot && snapshot->FirstHeapEntry(*entry, process_id, heap_id) ? TRUE : FALSE;
}

extern "C" BOOL Heap32Next(HANDLE handle, LPHEAPENTRY32 entry) {
  auto snapshot = SnapshotFor(handle, entry);
  return snapshot && snapshot->NextHeapEntry(*entry) ? TRUE : FALSE;
}
