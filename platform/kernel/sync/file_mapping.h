// Memory shared through the page file: a mapping object owns a host file (a memfd when unnamed,
// a file in run/ when named, so every process of the device maps the same pages). Views keep
// their mapping alive after its handle is closed, as on the platform: a named mapping is gone
// when the last handle and the last view of every process are.
#pragma once

#include <cstdint>
#include <memory>

#include "kernel/core/handle_table.h"
#include "kernel/sync/named_object.h"
#include "kernel/core/unique_fd.h"

namespace ce {

// Views may start only at multiples of this, as on the platform.
inline constexpr std::uint64_t kAllocationGranularity = 0x10000;
// The largest mapping made; the device's memory is far smaller.
inline constexpr std::uint64_t kMaxMappingSize = std::uint64_t{1} << 30;

class FileMapping : public KernelObject {
 public:
  FileMapping(UniqueFd file, std::uint64_t size, bool writable, NamedObjectRef reference = {})
      : file_(std::move(file)),
        size_(size),
        writable_(writable),
        reference_(std::move(reference)) {}

  int fd() const { return file_.get(); }
  std::uint64_t size() const { return size_; }
  bool writable() const { return writable_; }

 private:
  UniqueFd file_;
  std::uint64_t size_;
  bool writable_;
  NamedObjectRef reference_;
};

// Maps [offset, offset + bytes) of the mapping (bytes 0: to its end); null with the last error set.
void* MapView(std::shared_ptr<FileMapping> mapping, std::uint64_t offset, std::uint64_t bytes,
              bool write);

// False when no view starts at the address.
bool UnmapView(const void* address);

}  // namespace ce
