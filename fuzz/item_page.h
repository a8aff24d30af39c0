// A page of the fuzz device read from its folder as the desktop reads it, with the input's bytes as
// one of its files: an item's record ("0.item", and a container's child beside it) or the page's
// own "page.dat".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/pages/page.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "fuzz_device.h"

namespace fuzz {

inline const std::u16string kPageFolder = u"\\Fuzz\\Page_Home";

// Empties the page folder and writes `data` as its file `name`; false when it could not.
inline bool PutPageFile(std::span<const std::uint8_t> data, const std::u16string& name = u"0.item") {
  SetThemeFolder(u"\\Fuzz\\");
  CreateFolderPath(kPageFolder);
  DeleteFilesMatching(kPageFolder + u"\\*.*");
  return PutDeviceFile(kPageFolder + u"\\" + name, data);
}

// Writes `data` as the page's file `name` and as `alsoAt` (a path under the page folder, whose
// folder is emptied first; none when empty), then loads the page.
inline void LoadPageWith(std::span<const std::uint8_t> data, const std::u16string& name = u"0.item",
                         const std::u16string& alsoAt = u"") {
  if (!PutPageFile(data, name)) return;
  if (!alsoAt.empty()) {
    const std::u16string path = kPageFolder + u"\\" + alsoAt;
    const std::u16string folder = path.substr(0, path.rfind(u'\\'));
    CreateFolderPath(folder);
    DeleteFilesMatching(folder + u"\\*.*");
    if (!PutDeviceFile(path, data)) return;
  }
  Page page(kPageFolder);
  page.Load(false);
}

}  // namespace fuzz
