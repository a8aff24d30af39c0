/*
 * Deletes a folder tree once its path has passed checks made on the text alone. DeleteFolderTree
 * does all the checking before the first deletion; DeleteTree checks nothing itself, so call it
 * only from there.
 */
#include "setup/folder_tree.h"

#include <algorithm>
#include <vector>

#include <windows.h>

#include "foundation/files/path_text.h"

namespace {

std::u16string Folded(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) {
    // Only a to z are folded; other letters have to match exactly.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
  }
  return folded;
}

bool HasParentStep(std::u16string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(u'\\', start), path.size());
    // Only a whole step counts: "\a\..\b" is caught, "\a..b" is not.
    if (path.substr(start, end - start) == u"..") return true;
    start = end + 1;
  }
  return false;
}

bool IsInside(const std::u16string& folder, const std::u16string& root) {
  // The added backslash ends the root's last name: "\App" becomes "\APP\", so "\Apple" is not
  // inside it. The root itself fails too, as the candidate must be longer.
  const std::u16string base = Folded(AddBackslash(root));
  if (base.size() < 2 || HasParentStep(root)) return false;  // an empty root or the device's root owns nothing
  const std::u16string candidate = Folded(folder);
  return candidate.size() > base.size() && candidate.starts_with(base);
}

// Lists the folder once, then deletes: the walk never sees its own deletions.
void DeleteTree(const std::u16string& folder) {
  const std::u16string base = AddBackslash(folder);
  std::vector<std::u16string> files;
  std::vector<std::u16string> folders;
  WIN32_FIND_DATA found{};
  const HANDLE find = FindFirstFile((base + u"*.*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::u16string name = found.cFileName;
      if (name == u"." || name == u"..") continue;
      ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? folders : files).push_back(base + name);
    } while (FindNextFile(find, &found));
    FindClose(find);
  }
  // Files and subfolders go first, because RemoveDirectory takes only an empty folder.
  for (const auto& file : files) DeleteFile(file.c_str());
  for (const auto& sub : folders) DeleteTree(sub);
  RemoveDirectory(StripTrailingBackslash(folder).c_str());
}

}  // namespace

bool DeleteFolderTree(const std::u16string& folder, const std::vector<std::u16string>& roots) {
  const std::u16string target = StripTrailingBackslash(folder);
  if (target.empty() || HasParentStep(target)) return false;
  bool allowed = false;
  for (const auto& root : roots) allowed = allowed || IsInside(target, root);
  if (!allowed) return false;
  DeleteTree(target);
  return true;
}
