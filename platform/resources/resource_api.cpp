// FindResource and friends over the module's embedded .res. An HRSRC is the entry's record and an
// HGLOBAL the address of its bytes: both live as long as the module.
#include <algorithm>

#include "ce/errors.h"
#include "ce/resources.h"
#include "resources/byte_reader.h"
#include "resources/module_resources.h"

using namespace ce::resources;

namespace {

constexpr int kStringsPerBlock = 16;

}  // namespace

extern "C" {

HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const ResourceFile* file = ModuleResources(module);
  if (!file) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const ResourceEntry* entry = file->Find(type, name);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // The handle points into the cached file's entry vector, which is not changed after parsing.
  return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The entry already carries its own bytes, so the module argument is not consulted.
  const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
  return const_cast<std::uint8_t*>(entry->data.data());
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return static_cast<DWORD>(reinterpret_cast<const ResourceEntry*>(resource)->data.size());
}

int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int count) {
  if (!buffer || count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Blocks are numbered from 1: id 35 is in block 35 / 16 + 1 = 3, at position 35 % 16 = 3.
  const auto block = FindResourceBytes(module, MAKEINTRESOURCE(static_cast<WORD>(id / kStringsPerBlock + 1)), RT_STRING);
  ByteReader reader(block);
  // The block has no index, just a length in characters before each string, so the earlier ones
  // must be stepped over.
  for (UINT i = 0; i < id % kStringsPerBlock && reader.ok(); ++i) reader.Skip(std::size_t{reader.U16()} * 2);
  const std::uint16_t length = reader.U16();
  const auto text = reader.Take(std::size_t{length} * 2);
  // A zero length marks an unused position in the block and counts as not found.
  if (!reader.ok() || length == 0) {
    if (count > 0) buffer[0] = 0;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // With count 0 the buffer receives a pointer to the text inside the resource. That text need not
  // be terminated, so the caller has to rely on the returned length.
  if (count == 0) {
    *reinterpret_cast<const WCHAR**>(buffer) = reinterpret_cast<const WCHAR*>(text.data());
    return length;
  }
  // One place is kept for the terminator: length 10 with count 5 copies 4 characters.
  const int copied = std::min<int>(length, count - 1);
  std::copy_n(text.data(), copied * 2, reinterpret_cast<std::uint8_t*>(buffer));
  buffer[copied] = 0;
  return copied;
}

}  // extern "C"
