// Reading, writing and positioning through file handles.
#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/file_object.h"
#include "kernel/files/io_object.h"

namespace {

// Callers pick the type they need: IoObject for plain reads and writes, so that handles other than
// files can serve them, and FileObject where a position, size or file time is involved. A null
// result has already set ERROR_INVALID_HANDLE, so callers just return their failure value.
template <class T>
std::shared_ptr<T> Lookup(HANDLE handle) {
  auto object = ce::LookupHandleAs<T>(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

}  // namespace

extern "C" BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes_to_read, LPDWORD bytes_read,
                         LPOVERLAPPED overlapped) {
  // Cleared before any check, so the caller reads zero on every early failure.
  if (bytes_read) *bytes_read = 0;
  // Overlapped requests are refused. A null buffer is accepted only for a request of zero bytes.
  if (overlapped || (!buffer && bytes_to_read)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto object = Lookup<ce::IoObject>(file);
  if (!object) return FALSE;
  DWORD done = 0;
  const bool ok = object->Read(buffer, bytes_to_read, done);
  // Stored on failure too: an object that fails midway can still report what it had transferred.
  if (bytes_read) *bytes_read = done;
  return ok ? TRUE : FALSE;
}

extern "C" BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes_to_write,
                          LPDWORD bytes_written, LPOVERLAPPED overlapped) {
  if (bytes_written) *bytes_written = 0;
  if (overlapped || (!buffer && bytes_to_write)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto object = Lookup<ce::IoObject>(file);
  if (!object) return FALSE;
  DWORD done = 0;
  // As in ReadFile, the count goes through a local because the caller's pointer may be null.
  const bool ok = object->Write(buffer, bytes_to_write, done);
  if (bytes_written) *bytes_written = done;
  return ok ? TRUE : FALSE;
}

// Without a high part the distance is a signed 32-bit value; with one, the two make a signed
// 64-bit distance and the high part receives the new position's upper half.
extern "C" DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high,
                                DWORD move_method) {
  auto object = Lookup<ce::FileObject>(file);
  if (!object) return INVALID_SET_FILE_POINTER;
  std::int64_t move = distance;
  // The low half is converted as unsigned so that its sign does not spread into the high half.
  // High 0 with distance -1 means 4294967295 forward, while high -1 with distance -16 means 16
  // back.
  if (distance_high) {
    move = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<ULONG>(*distance_high))
                                      << 32) |
                                     static_cast<ULONG>(distance));
  }
  const auto position = object->Seek(move, move_method);
  if (!position) return INVALID_SET_FILE_POINTER;
  if (distance_high) {
    *distance_high = static_cast<LONG>(*position >> 32);
  } else if (*position > 0xFFFFFFFEull) {
    // The position cannot be told without the high part; the platform refuses such a move.
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // A low half of 0xFFFFFFFF looks the same as INVALID_SET_FILE_POINTER when a high part is in
  // use, so the cleared last error is what tells the caller the move succeeded.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(*position);
}

extern "C" DWORD GetFileSize(HANDLE file, LPDWORD size_high) {
  auto object = Lookup<ce::FileObject>(file);
  if (!object) return INVALID_FILE_SIZE;
  const auto size = object->Size();
  if (!size) return INVALID_FILE_SIZE;
  if (size_high) *size_high = static_cast<DWORD>(*size >> 32);
  // A file of 4294967295 bytes returns the same value as INVALID_FILE_SIZE; the cleared last error
  // marks it as a real size.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(*size);
}

extern "C" BOOL SetEndOfFile(HANDLE file) {
  // A failed lookup short-circuits the call, so the object is not touched and the invalid-handle
  // error stands. The three functions below work the same way.
  auto object = Lookup<ce::FileObject>(file);
  return object && object->TruncateHere() ? TRUE : FALSE;
}

extern "C" BOOL FlushFileBuffers(HANDLE file) {
  auto object = Lookup<ce::FileObject>(file);
  return object && object->Flush() ? TRUE : FALSE;
}

extern "C" BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME last_access,
                            LPFILETIME last_write) {
  auto object = Lookup<ce::FileObject>(file);
  return object && object->GetTimes(creation, last_access, last_write) ? TRUE : FALSE;
}

extern "C" BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* last_access,
                            const FILETIME* last_write) {
  auto object = Lookup<ce::FileObject>(file);
  return object && object->SetTimes(creation, last_access, last_write) ? TRUE : FALSE;
}
