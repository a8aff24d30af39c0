/*
 * Builds the picker's applet list in two passes and sorts the result once at the end. The first
 * pass loads the ".cpl" libraries of the Windows folder and turns their named applets into
 * entries; the second turns what lies in the Start Menu's "Settings" folder into entries. Both
 * append to one vector and one image list, so an entry's icon index stays right after sorting,
 * since it refers to the image list and not to the row.
 */
#include "foundation/dialogs/browse/sources/applet_entries.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "foundation/dialogs/browse/shell_items.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/launch/applet_library.h"
#include "foundation/text/string_helpers.h"

namespace {

constexpr char16_t kAppletFolder[] = u"\\Windows\\";

// Takes over `icon`: the image list keeps its own copy, so the handle is freed on each way out,
// even when there is no list. -1 means no image.
int AddIcon(HIMAGELIST images, HICON icon) {
  const foundation::UniqueIcon owned(icon);
  if (!images || !icon) return -1;
  return ImageList_AddIcon(images, icon);
}

HICON SmallShellIcon(const std::u16string& path) {
  SHFILEINFO info{};
  if (!SHGetFileInfo(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON)) return nullptr;
  return info.hIcon;
}

void AddLibrary(const std::u16string& library, HIMAGELIST images, std::vector<AppletEntry>& entries) {
  const AppletLibrary applets(library);
  if (!applets.loaded()) return;
  // The credential library gives one fixed entry and is asked for neither its count nor its
  // applets.
  if (IsCredentialApplet(library)) {
    entries.push_back({kCredentialApplet, AddIcon(images, SmallShellIcon(kCredentialProgram)), kCredentialAppletName});
    return;
  }
  const int count = applets.Count();
  for (int index = 0; index < count; ++index) {
    const auto info = applets.Inquire(index);
    if (!info) continue;
    // Owned before the name is tested, so that an unnamed applet's icon is freed too; `release`
    // below hands it on to AddIcon.
    foundation::UniqueIcon icon(info->hIcon);
    if (info->szName[0] == 0) continue;
    std::u16string path;
    FormatText(path, u"%s,%d", library.c_str(), index);
    entries.push_back({std::move(path), AddIcon(images, icon.release()), info->szName});
  }
}

// Every entry's file name of `pattern`, folders included when asked.
std::vector<std::u16string> Names(const std::u16string& pattern, bool folders) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATA found{};
  const foundation::UniqueFind find(FindFirstFile(pattern.c_str(), &found));
  if (!find) return names;
  do {
    found.cFileName[MAX_PATH - 1] = 0;
    if (folders || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFile(find.get(), &found));
  return names;
}

}  // namespace

std::vector<AppletEntry> BuildAppletEntries(HIMAGELIST images) {
  std::vector<AppletEntry> entries;
  for (const std::u16string& file : Names(std::u16string(kAppletFolder) + u"*.cpl", false)) {
    AddLibrary(kAppletFolder + file, images, entries);
  }
  const std::u16string startMenu = GetSpecialFolder(nullptr, CSIDL_STARTMENU);
  if (!startMenu.empty()) {
    const std::u16string settings = AddBackslash(startMenu) + u"Settings";
    for (const std::u16string& file : Names(settings + u"\\*.*", true)) {
      const std::u16string path = settings + u"\\" + file;
      entries.push_back({path, AddIcon(images, SmallShellIcon(path)), ShellDisplayName(path)});
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const AppletEntry& a, const AppletEntry& b) {
    return lstrcmpi(a.name.c_str(), b.name.c_str()) < 0;
  });
  return entries;
}
