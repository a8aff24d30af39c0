/*
 * Gathers the files below the Start Menu by a depth-first walk and sorts them once the walk is
 * over. Walk calls itself for subfolders and appends to the one vector, so the order before
 * sorting is that of the folder searches, and equal names keep it.
 */
#include "foundation/dialogs/browse/sources/installed_programs.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "foundation/dialogs/browse/shell_items.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/handles/unique_handle.h"

namespace {

void Walk(const std::u16string& folder, int depth, std::vector<InstalledProgram>& programs) {
  const std::u16string prefix = AddBackslash(folder);
  WIN32_FIND_DATA found{};
  const foundation::UniqueFind find(FindFirstFile((prefix + u"*.*").c_str(), &found));
  if (!find) return;
  do {
    found.cFileName[MAX_PATH - 1] = 0;
    const DWORD attributes = found.dwFileAttributes;
    // `continue` still runs FindNextFile in the loop's condition; a hidden folder is skipped with
    // all it holds.
    if (attributes & FILE_ATTRIBUTE_HIDDEN) continue;
    const std::u16string path = prefix + found.cFileName;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      // The Start Menu is depth 0, so a folder at depth 16 is still read but its subfolders are
      // not.
      if (depth < kProgramFolderDepth) Walk(path, depth + 1, programs);
    } else {
      programs.push_back({path, ShellDisplayName(path), attributes});
    }
  } while (FindNextFile(find.get(), &found));
}

}  // namespace

std::vector<InstalledProgram> CollectInstalledPrograms() {
  std::vector<InstalledProgram> programs;
  const std::u16string startMenu = GetSpecialFolder(nullptr, CSIDL_STARTMENU);
  if (startMenu.empty()) return programs;
  Walk(StripTrailingBackslash(startMenu), 0, programs);
  std::stable_sort(programs.begin(), programs.end(), [](const InstalledProgram& a, const InstalledProgram& b) {
    return lstrcmpi(a.name.c_str(), b.name.c_str()) < 0;
  });
  return programs;
}
