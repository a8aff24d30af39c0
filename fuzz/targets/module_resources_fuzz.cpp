// Resources read from a module: the length-prefixed .res block a module carries, its entries,
// and what the resource calls decode from them (bitmaps and icons as packed DIBs, the version
// tree); or, when the first byte is odd, a module file on disk with its ".ce_resources" section.
#include <cstdint>
#include <fstream>

#include "ce/gdi.h"
#include "ce/resources.h"
#include "fuzz_device.h"
#include "resources/dib_decode.h"
#include "resources/module_resources.h"
#include "resources/version_block.h"

namespace {

void Decode(const ce::resources::ResourceFile& file) {
  for (const auto& entry : file.entries()) {
    if (!entry.type.IsOrdinal()) continue;
    const LPCWSTR type = MAKEINTRESOURCE(entry.type.ordinal);
    if (type == RT_BITMAP || type == RT_ICON || type == RT_CURSOR) {
      HBITMAP mask = nullptr;
      const HBITMAP bitmap = ce::resources::DecodePackedDib(entry.data, type == RT_BITMAP ? 1 : 2, &mask);
      if (bitmap) DeleteObject(bitmap);
      if (mask) DeleteObject(mask);
    } else if (type == RT_VERSION) {
      for (const auto* path : {u"\\", u"\\StringFileInfo\\040904B0\\FileVersion", u"\\VarFileInfo\\Translation"}) {
        ce::resources::FindVersionValue(entry.data, path);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1) {
    const auto path = fuzz::DeviceFolder() / "module.dll";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(rest.data()),
                                                                  static_cast<std::streamsize>(rest.size()));
    if (const auto resources = ce::resources::ReadFileResources(path)) Decode(resources->file);
    return 0;
  }
  if (const auto file = ce::resources::ResourceFile::Parse(ce::resources::UnwrapBlock(rest))) Decode(*file);
  return 0;
}
