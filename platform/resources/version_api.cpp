// Version resources read from a program or library file on the device.
#include <algorithm>
#include <cstring>

#include "ce/errors.h"
#include "ce/resources.h"
#include "kernel/files/path_map.h"
#include "resources/module_resources.h"
#include "resources/version_block.h"

using namespace ce::resources;

namespace {

// The error is set here for a null name or for resources that cannot be read; for a path that does
// not map, it stays as MapDevicePath left it.
std::unique_ptr<FileResources> ReadDeviceFile(LPCWSTR file) {
  if (!file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto host = ce::MapDevicePath(file, ce::PathMapMode::kMustExist);
  if (!host) return nullptr;
  auto resources = ReadFileResources(*host);
  if (!resources) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return resources;
}

// Takes the first version entry whatever its name. The pointer leads into resources, so callers
// keep that object alive while they use it.
const ResourceEntry* VersionEntry(const FileResources& resources) {
  const auto it = std::find_if(resources.file.entries().begin(), resources.file.entries().end(),
                               [](const ResourceEntry& entry) { return entry.type.Matches(RT_VERSION); });
  if (it == resources.file.entries().end()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  return &*it;
}

}  // namespace

extern "C" {

DWORD GetFileVersionInfoSize(LPCWSTR file, LPDWORD handle) {
  // Cleared first, so it is zero on failure too.
  if (handle) *handle = 0;
  const auto resources = ReadDeviceFile(file);
  if (!resources) return 0;
  const ResourceEntry* entry = VersionEntry(*resources);
  return entry ? static_cast<DWORD>(entry->data.size()) : 0;
}

BOOL GetFileVersionInfo(LPCWSTR file, DWORD, DWORD size, LPVOID data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The file is read afresh; nothing is carried over from GetFileVersionInfoSize.
  const auto resources = ReadDeviceFile(file);
  if (!resources) return FALSE;
  const ResourceEntry* entry = VersionEntry(*resources);
  if (!entry) return FALSE;
  // A smaller buffer gets a shortened copy and the call still returns TRUE: with size 500 and 700
  // bytes of data, 500 are copied and the first word becomes 500.
  const std::size_t copied = std::min<std::size_t>(size, entry->data.size());
  std::memcpy(data, entry->data.data(), copied);
  // The block's own length bounds VerQueryValue: a shortened copy says so.
  if (copied >= 2 && copied < entry->data.size()) {
    const auto length = static_cast<std::uint16_t>(copied);
    std::memcpy(data, &length, 2);
  }
  return TRUE;
}

BOOL VerQueryValue(const void* block, LPCWSTR sub_block, LPVOID* value, UINT* length) {
  if (!block || !sub_block || !value) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::uint16_t total = 0;
  // The first word of the block is taken as its total length, so block must point to at least two
  // readable bytes, as filled in by GetFileVersionInfo.
  std::memcpy(&total, block, 2);
  const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(block), total);
  const auto found = FindVersionValue(bytes, sub_block);
  // An empty value is reported as not found, except for the root query, which succeeds even with
  // length 0.
  if (!found || (found->length == 0 && std::u16string_view(sub_block) != u"\\")) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  *value = const_cast<std::uint8_t*>(found->data);
  if (length) *length = found->length;
  return TRUE;
}

}  // extern "C"
