/*
 * Creates mapping objects over page-file memory and passes view requests on to MapView and
 * UnmapView. CreateFileMapping checks the request, then makes an unnamed memory file or goes
 * through OpenNamed, where the object table finds or creates the name and the backing file is
 * opened by path. Either way the descriptor ends up owned by a FileMapping behind a handle.
 * Failures return null or FALSE with the last error set.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "ce/errors.h"
#include "ce/sync.h"
#include "kernel/sync/file_mapping.h"
#include "kernel/sync/named_handle.h"

namespace {

struct MappingCell {
  std::uint64_t size;
};

bool CreateBackingFile(void* cell, const std::filesystem::path& backing, const void* context) {
  const auto size = *static_cast<const std::uint64_t*>(context);
  // O_TRUNC drops what an earlier file at this path held, and ftruncate extends with zeros, so a
  // new mapping starts zeroed.
  ce::UniqueFd file(::open(backing.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  // On failure the file is removed, so that no half-made one stays at the path.
  if (!file || ::ftruncate(file.get(), static_cast<off_t>(size)) != 0) {
    ::unlink(backing.c_str());
    SetLastError(ERROR_DISK_FULL);
    return false;
  }
  static_cast<MappingCell*>(cell)->size = size;
  return true;
}

// The size is the file's own: the cell only says what the creator asked for, and a file in run/
// could have been changed from outside.
std::optional<std::uint64_t> SizeOf(const ce::UniqueFd& file) {
  struct stat info {};
  // An empty file is refused too, as it has no bytes to map.
  if (!file || ::fstat(file.get(), &info) != 0 || info.st_size <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

HANDLE OpenNamed(LPCWSTR name, std::uint64_t size, bool writable) {
  auto opened = ce::OpenNamedObject(ce::NamedKind::kMapping, name, ce::HolderRole::kHandle,
                                    CreateBackingFile, &size);
  if (!opened) return nullptr;
  const auto backing = opened->reference.BackingFile(ce::NamedKind::kMapping);
  ce::UniqueFd file(::open(backing.c_str(), O_RDWR | O_CLOEXEC));
  const auto actual = SizeOf(file);
  if (!actual) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const bool existed = opened->existed;
  // The requested `size` served only creation; the mapping takes the file's actual size.
  // `writable` belongs to this handle, and MapView enforces it although the descriptor is open for
  // both reading and writing.
  HANDLE handle = ce::InsertHandle(std::make_shared<ce::FileMapping>(
      std::move(file), *actual, writable, std::move(opened->reference)));
  // Set after InsertHandle, so that the caller's last error tells whether the name already
  // existed.
  if (handle) SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

}  // namespace

// Only page-file backed mappings: the system shares memory, it does not map its files.
extern "C" HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect,
                                    DWORD maximum_size_high, DWORD maximum_size_low, LPCWSTR name) {
  // High 1 and low 0 give 4 GiB, which the limit below refuses.
  const std::uint64_t size = (std::uint64_t{maximum_size_high} << 32) | maximum_size_low;
  if (file != INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if ((protect != PAGE_READWRITE && protect != PAGE_READONLY) || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (size > ce::kMaxMappingSize) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const bool writable = protect == PAGE_READWRITE;
  if (name && *name) return OpenNamed(name, size, writable);
  ce::UniqueFd memory(::memfd_create("ce-mapping", MFD_CLOEXEC));
  if (!memory || ::ftruncate(memory.get(), static_cast<off_t>(size)) != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return ce::InsertHandle(std::make_shared<ce::FileMapping>(std::move(memory), size, writable));
}

extern "C" LPVOID MapViewOfFile(HANDLE handle, DWORD access, DWORD offset_high, DWORD offset_low,
                                SIZE_T bytes) {
  auto mapping = ce::LookupHandleAs<ce::FileMapping>(handle);
  if (!mapping) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const std::uint64_t offset = (std::uint64_t{offset_high} << 32) | offset_low;
  // The shared pointer moves on into the view's record, which keeps the mapping alive after its
  // handle is closed. Without FILE_MAP_WRITE the view is read-only, whatever the other bits say.
  return ce::MapView(std::move(mapping), offset, bytes, (access & FILE_MAP_WRITE) != 0);
}

extern "C" BOOL UnmapViewOfFile(LPCVOID address) {
  if (!ce::UnmapView(address)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
