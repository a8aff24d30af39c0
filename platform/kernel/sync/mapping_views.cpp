/*
 * Maps views of a FileMapping and records each by its start address, since unmapping is given the
 * address alone. The record also shares ownership of the mapping, and one mutex guards the table
 * for the whole process.
 */
#include <sys/mman.h>

#include <map>
#include <mutex>

#include "ce/errors.h"
#include "kernel/sync/file_mapping.h"

namespace ce {
namespace {

struct View {
  std::size_t length;
  std::shared_ptr<FileMapping> mapping;
};

struct ViewTable {
  std::mutex mutex;
  std::map<const void*, View> views;
};

ViewTable& Views() {
  static auto* table = new ViewTable;  // views may be unmapped during exit
  return *table;
}

}  // namespace

void* MapView(std::shared_ptr<FileMapping> mapping, std::uint64_t offset, std::uint64_t bytes,
              bool write) {
  // The offset is checked against the size first, so `size - offset` cannot wrap: size 0x18000 at
  // offset 0x10000 leaves up to 0x8000 bytes.
  if (offset % kAllocationGranularity != 0 || offset > mapping->size() ||
      bytes > mapping->size() - offset || (write && !mapping->writable())) {
    SetLastError(write && !mapping->writable() ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (bytes == 0) bytes = mapping->size() - offset;
  // Still 0 when the offset equals the size, and mmap rejects an empty range.
  if (bytes == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const int protection = write ? PROT_READ | PROT_WRITE : PROT_READ;
  void* address =
      ::mmap(nullptr, bytes, protection, MAP_SHARED, mapping->fd(), static_cast<off_t>(offset));
  if (address == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto& table = Views();
  std::lock_guard lock(table.mutex);
  table.views.emplace(address, View{bytes, std::move(mapping)});
  return address;
}

bool UnmapView(const void* address) {
  // Declared outside the lock's block, so a last reference to the mapping is dropped after the
  // lock is released.
  View view;
  {
    auto& table = Views();
    std::lock_guard lock(table.mutex);
    const auto it = table.views.find(address);
    if (it == table.views.end()) return false;
    view = std::move(it->second);
    // Erased before munmap: once unmapped, the address can be given to a new view, whose emplace
    // would fail against the old entry.
    table.views.erase(it);
  }
  ::munmap(const_cast<void*>(address), view.length);
  return true;
}

}  // namespace ce
