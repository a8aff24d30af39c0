/*
 * Builds the two image lists on first use, seeds them with the drawn kinds, and lets them grow as
 * new files are asked about. SystemIconIndex answers folders and shortcuts with fixed indexes and
 * looks up the rest in a map under the lock, programs by path and documents by extension. For an
 * unknown key it has AddPair put the icon into both lists where the file needs one of its own, and
 * it stores the index either way, so the next request is a plain lookup.
 */
#include "shell/fileinfo/system_image_lists.h"

#include <functional>
#include <mutex>
#include <unordered_map>

#include "ce/shell_fileinfo.h"
#include "shell/fileinfo/file_icons.h"
#include "windows.h"

namespace ce::shell {
namespace {

struct Lists {
  // Held by SystemIconIndex over the lookup and the adding together, so two threads cannot add the
  // same key twice.
  std::mutex lock;
  HIMAGELIST large = nullptr;
  HIMAGELIST small = nullptr;
  std::unordered_map<std::u16string, int> entries;  // "doc:.txt", "exe:\Windows\x.exe"
};

// Adds the icon at both sizes; the index, or -1.
int AddPair(Lists& lists, const std::function<HICON(int)>& make) {
  const HICON large = make(GetSystemMetrics(SM_CXICON));
  const HICON small = make(GetSystemMetrics(SM_CXSMICON));
  int index = -1;
  // Nothing is added unless both sizes could be made; one list growing alone would shift its later
  // indexes against the other.
  if (large && small) {
    index = ImageList_AddIcon(lists.large, large);
    ImageList_AddIcon(lists.small, small);
  }
  // The lists keep their own copy of the image, so the icons are destroyed whether or not they
  // were added.
  if (large) DestroyIcon(large);
  if (small) DestroyIcon(small);
  return index;
}

Lists& TheLists() {
  static Lists lists;
  // Initialised once, with other threads waiting until it is done, so the seeding needs no lock.
  static const bool seeded = [] {
    const int large = GetSystemMetrics(SM_CXICON);
    const int small = GetSystemMetrics(SM_CXSMICON);
    lists.large = ImageList_Create(large, large, ILC_COLOR16 | ILC_MASK, 8, 8);
    lists.small = ImageList_Create(small, small, ILC_COLOR16 | ILC_MASK, 8, 8);
    // The order fixes kSystemIconFolder, Document, Program and Shortcut.
    for (const IconKind kind : {IconKind::kFolder, IconKind::kDocument, IconKind::kProgram, IconKind::kShortcut}) {
      AddPair(lists, [kind](int size) { return DrawnIcon(kind, size, DocumentColour(u"")); });
    }
    return true;
  }();
  (void)seeded;
  return lists;
}

}  // namespace

HIMAGELIST SystemImageList(bool small) {
  Lists& lists = TheLists();
  return small ? lists.small : lists.large;
}

int SystemIconIndex(const std::u16string& path, bool folder, const std::u16string& extension) {
  if (folder) return kSystemIconFolder;
  if (extension == u".lnk") return kSystemIconShortcut;
  Lists& lists = TheLists();
  const std::lock_guard guard(lists.lock);
  if (extension == u".exe") {
    const std::u16string key = u"exe:" + path;
    if (const auto found = lists.entries.find(key); found != lists.entries.end()) return found->second;
    // Tells whether the program has an icon of its own; if not, it shares the fixed program entry
    // and the lists do not grow.
    const HICON probe = ProgramIcon(path, GetSystemMetrics(SM_CXSMICON));
    int index = kSystemIconProgram;
    if (probe) {
      DestroyIcon(probe);
      const int added = AddPair(lists, [&path](int size) { return ProgramIcon(path, size); });
      if (added >= 0) index = added;
    }
    lists.entries[key] = index;
    return index;
  }
  const std::u16string key = u"doc:" + extension;
  if (const auto found = lists.entries.find(key); found != lists.entries.end()) return found->second;
  const COLORREF band = DocumentColour(extension);
  int index = kSystemIconDocument;
  // Only a coloured type gets an entry. The key is the extension, so .xls and .pxl get one each
  // although their colour is the same.
  if (band != DocumentColour(u"")) {
    const int added = AddPair(lists, [band](int size) { return DrawnIcon(IconKind::kDocument, size, band); });
    if (added >= 0) index = added;
  }
  lists.entries[key] = index;
  return index;
}

}  // namespace ce::shell
