/*
 * Locates a module's resource block, in memory through a symbol or on disk through an ELF section,
 * and parses it into a ResourceFile. For loaded modules the result is cached under a mutex, and
 * lookups by type and name go through that cache. Parsed entries refer to the original bytes, so
 * those bytes must outlive them.
 */
#include "resources/module_resources.h"

#include <cstring>
#include <map>
#include <mutex>

#include "ce/errors.h"
#include "ce/resources.h"
#include "kernel/module/module_registry.h"
#include "resources/elf_section.h"

namespace ce::resources {
namespace {

constexpr char kSymbol[] = "ce_module_resources";
constexpr char kSection[] = ".ce_resources";

struct Cache {
  std::mutex mutex;
  // A module record lives until its library is freed; a later library may reuse the address, so
  // the entry remembers the data it was parsed from.
  std::map<const ModuleRecord*, std::pair<const void*, std::unique_ptr<ResourceFile>>> files;
};

// Allocated once and not destroyed, so parsed files stay reachable during process exit.
Cache& Modules() {
  static auto* cache = new Cache;
  return *cache;
}

}  // namespace

std::span<const std::uint8_t> UnwrapBlock(std::span<const std::uint8_t> block) {
  if (block.size() < 4) return {};
  std::uint32_t length = 0;
  std::memcpy(&length, block.data(), 4);
  // A 10-byte block can hold a length of up to 6. The subtraction cannot wrap after the size check
  // above.
  if (length > block.size() - 4) return {};
  return block.subspan(4, length);
}

const ResourceFile* ModuleResources(HMODULE module) {
  const ModuleRecord* record = FindModule(module);
  if (!record) return nullptr;
  const auto* data = static_cast<const std::uint8_t*>(FindModuleSymbol(*record, kSymbol));
  if (!data) return nullptr;
  auto& cache = Modules();
  std::lock_guard lock(cache.mutex);
  auto& slot = cache.files[record];
  // A failed parse is stored as null and is therefore tried again on the next call.
  if (slot.first != data || !slot.second) {
    std::uint32_t length = 0;
    std::memcpy(&length, data, 4);
    auto parsed = ResourceFile::Parse({data + 4, length});
    slot = {data, parsed ? std::make_unique<ResourceFile>(std::move(*parsed)) : nullptr};
  }
  return slot.second.get();
}

std::span<const std::uint8_t> FindResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const ResourceFile* file = ModuleResources(module);
  if (!file) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return {};
  }
  const ResourceEntry* entry = file->Find(type, name);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return {};
  }
  return entry->data;
}

std::unique_ptr<FileResources> ReadFileResources(const std::filesystem::path& host_path) {
  auto result = std::make_unique<FileResources>();
  if (!ReadElfSection(host_path, kSection, result->bytes)) return nullptr;
  // A block whose length does not fit unwraps to an empty span, which parses as a file with no
  // entries.
  auto parsed = ResourceFile::Parse(UnwrapBlock(result->bytes));
  if (!parsed) return nullptr;
  result->file = std::move(*parsed);
  return result;
}

}  // namespace ce::resources
