/*
 * Finds the module's file and reads it twice, for the version resource and for the last-write
 * time; either can fail without the other. A failed step leaves its fields at their initial zero
 * or empty values. Later calls to GetString work on the kept resource alone: they get the list of
 * translations, build one path for each and return a pointer into the data.
 */
#include "foundation/version/version_reader.h"

#include <algorithm>
#include <cstring>

#include "foundation/handles/unique_handle.h"

namespace {

using foundation::UniqueFile;

// A version block's length is 16 bits: nothing past that belongs to it.
inline constexpr DWORD kMaxVersionBlock = 0xFFFF;
// "\StringFileInfo\" (16), language and code page (8), "\" and the name, and the terminator.
inline constexpr int kSubBlockLength = 16 + 8 + 1 + kMaxVersionStringName + 1;

// Copies through memcpy because a position in a byte array need not be aligned for a WORD.
WORD ReadWord(const BYTE* at) {
  WORD value = 0;
  std::memcpy(&value, at, sizeof(value));
  return value;
}

}  // namespace

CVersionReader::CVersionReader(HMODULE module) {
  WCHAR path[MAX_PATH] = {};
  if (GetModuleFileName(module, path, MAX_PATH) == 0) return;
  ReadVersion(path);
  ReadFileTime(path);
}

void CVersionReader::ReadVersion(LPCWSTR path) {
  DWORD handle = 0;
  const DWORD size = std::min(GetFileVersionInfoSize(path, &handle), kMaxVersionBlock);
  // The length check below reads the first WORD, so two bytes must be there.
  if (size < sizeof(WORD)) return;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfo(path, handle, size, data.data())) return;
  // Queries trust the block's own length: a block that claims more than there is is broken.
  if (ReadWord(data.data()) > size) return;
  // Has to come before Query, which answers null while versionData is empty.
  versionData = std::move(data);

  UINT length = 0;
  const void* fixed = Query(u"\\", length);
  if (!fixed || length < sizeof(VS_FIXEDFILEINFO)) return;
  VS_FIXEDFILEINFO info{};
  std::memcpy(&info, fixed, sizeof(info));
  major = HIWORD(info.dwFileVersionMS);
  minor = LOWORD(info.dwFileVersionMS);
  build = HIWORD(info.dwFileVersionLS);
  revision = LOWORD(info.dwFileVersionLS);
}

void CVersionReader::ReadFileTime(LPCWSTR path) {
  const UniqueFile file(CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return;
  FILETIME written{};
  FILETIME local{};
  if (GetFileTime(file.get(), nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local))
    fileTime = local;
}

const void* CVersionReader::Query(LPCWSTR subBlock, UINT& length) const {
  length = 0;
  if (versionData.empty()) return nullptr;
  void* value = nullptr;
  if (!VerQueryValue(versionData.data(), subBlock, &value, &length)) return nullptr;
  return value;
}

LPCWSTR CVersionReader::GetString(LPCWSTR name) const {
  // The limit keeps the path inside subBlock: 16 + 8 + 1 + 230 characters and the terminator fill
  // its 256.
  if (!name || versionData.empty() || lstrlen(name) > kMaxVersionStringName) return nullptr;
  UINT length = 0;
  const auto* pairs = static_cast<const BYTE*>(Query(u"\\VarFileInfo\\Translation", length));
  if (!pairs) return nullptr;
  const BYTE* const end = versionData.data() + versionData.size();
  // Each entry is two WORDs, language then code page; a remainder under 4 bytes is skipped.
  for (UINT at = 0; at + 4 <= length; at += 4) {
    WCHAR subBlock[kSubBlockLength];
    // Language 0x0409 with code page 0x04B0 gives "\StringFileInfo\040904b0\" and the name.
    wsprintf(subBlock, u"\\StringFileInfo\\%04x%04x\\%s", ReadWord(pairs + at), ReadWord(pairs + at + 2), name);
    UINT textLength = 0;
    const auto* text = static_cast<const BYTE*>(Query(subBlock, textLength));
    if (!text) continue;
    // The caller reads up to the terminator: it must lie inside the data.
    for (const BYTE* unit = text; unit + 1 < end; unit += 2)
      if (unit[0] == 0 && unit[1] == 0) return reinterpret_cast<LPCWSTR>(text);
  }
  return nullptr;
}
