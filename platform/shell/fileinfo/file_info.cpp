// SHGetFileInfo.
#include <algorithm>

#include "ce/shell_fileinfo.h"
#include "shell/execute/command_line.h"
#include "shell/fileinfo/file_icons.h"
#include "shell/fileinfo/system_image_lists.h"
#include "shell/folders/shortcut_file.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr char16_t kDeviceRootName[] = u"My Device";

// An empty path counts as the root too, and SHGetFileInfo answers for the root without asking the
// file system.
bool IsRoot(std::u16string_view path) { return path.empty() || path == u"\\"; }

// A type the device knows: its class name under HKEY_CLASSES_ROOT.
std::u16string RegisteredType(const std::u16string& extension) {
  // An empty name would open HKEY_CLASSES_ROOT itself and read its default value.
  if (extension.empty()) return {};
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, extension.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  WCHAR type[MAX_PATH] = {};
  // One character is held back, so the zeroed buffer stays terminated even when the stored string
  // has no terminator. A longer value makes the query fail and the type counts as unknown.
  DWORD bytes = sizeof(type) - sizeof(WCHAR);
  DWORD value_type = 0;
  const LONG result = RegQueryValueEx(key, nullptr, nullptr, &value_type, reinterpret_cast<LPBYTE>(type), &bytes);
  RegCloseKey(key);
  return result == ERROR_SUCCESS && value_type == REG_SZ ? std::u16string(type) : std::u16string();
}

// The last name of the path; programs, shortcuts and documents of a known type without their
// extension, as the shell lists them.
std::u16string DisplayName(std::u16string_view path, bool folder) {
  if (IsRoot(path)) return kDeviceRootName;
  while (path.size() > 1 && path.back() == u'\\') path.remove_suffix(1);
  const size_t slash = path.rfind(u'\\');
  std::u16string name(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
  // A folder keeps its whole name, even one that ends like a program.
  if (folder) return name;
  const std::u16string extension = ExtensionOf(name);
  if (extension == u".lnk" || extension == u".exe" || !RegisteredType(extension).empty()) {
    // Cuts by length: "notes.txt" loses 4 of its 9 characters and leaves "notes" if .txt is
    // registered, while "odd.qqq" of an unknown type stays whole.
    name.resize(name.size() - extension.size());
  }
  return name;
}

// Other types are named after their extension: ".txt" gives "TXT File", and no extension or a lone
// dot gives "File". Only the letters a to z are raised.
std::u16string TypeName(bool folder, const std::u16string& extension) {
  if (folder) return u"Folder";
  if (extension == u".exe") return u"Application";
  if (extension == u".lnk") return u"Shortcut";
  std::u16string upper = extension.size() > 1 ? extension.substr(1) : u"";
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper.empty() ? u"File" : upper + u" File";
}

// The path a shortcut leads to, for its icon.
std::u16string ShortcutTargetPath(const std::u16string& shortcut) {
  const auto target = ReadShortcut(shortcut.c_str());
  // The arguments are dropped because the result is looked up as a file; an unreadable shortcut
  // gives an empty path.
  return target ? SplitProgram(*target).program : std::u16string();
}

// The depth lets one shortcut be followed and no more, so shortcuts that lead to each other cannot
// recurse without end. A shortcut reached through another falls to the last line and gets the
// plain document icon.
HICON IconFor(const std::u16string& path, bool folder, const std::u16string& extension, int size, int depth) {
  if (folder) return DrawnIcon(IconKind::kFolder, size, 0);
  if (extension == u".exe") {
    if (HICON own = ProgramIcon(path, size)) return own;
    return DrawnIcon(IconKind::kProgram, size, 0);
  }
  if (extension == u".lnk" && depth == 0) {
    const std::u16string target = ShortcutTargetPath(path);
    const DWORD attributes = target.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      return IconFor(target, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, ExtensionOf(target), size, depth + 1);
    }
    // Reached when the target is unreadable or gone. The band is the plain colour, since .lnk is
    // not in the colour table.
    return DrawnIcon(IconKind::kShortcut, size, DocumentColour(extension));
  }
  return DrawnIcon(IconKind::kDocument, size, DocumentColour(extension));
}

void CopyText(const std::u16string& text, WCHAR* target, size_t capacity) {
  // Longer text is cut to leave room for the terminator, so capacity must be at least 1; a type
  // name keeps at most 79 characters.
  const size_t count = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), count, target);
  target[count] = u'\0';
}

}  // namespace
}  // namespace ce::shell

extern "C" DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFO* info, UINT info_size, UINT flags) {
  using namespace ce::shell;
  // A null info is allowed, as a caller may want only the image list; the size counts only when
  // there is a structure to fill.
  if (!path || (info && info_size < sizeof(SHFILEINFO))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string file(path);
  if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
    // With SHGFI_USEFILEATTRIBUTES this is skipped: the caller's attributes decide between folder
    // and file, and the file need not exist for its names.
    attributes = IsRoot(file) ? FILE_ATTRIBUTE_DIRECTORY : GetFileAttributes(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  }
  if (!info) {
    // Asking for the list alone, as the system does to fill its views.
    return (flags & SHGFI_SYSICONINDEX) ? reinterpret_cast<DWORD_PTR>(SystemImageList((flags & SHGFI_SMALLICON) != 0)) : 1;
  }
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // Left empty for folders so that a dot in a folder's name does not select a type.
  const std::u16string extension = folder ? std::u16string() : ExtensionOf(file);
  if (flags & SHGFI_DISPLAYNAME) CopyText(DisplayName(file, folder), info->szDisplayName, MAX_PATH);
  if (flags & SHGFI_TYPENAME) CopyText(TypeName(folder, extension), info->szTypeName, 80);
  if (flags & SHGFI_ATTRIBUTES) info->dwAttributes = attributes;
  if (flags & SHGFI_ICON) {
    const int size = GetSystemMetrics((flags & SHGFI_SMALLICON) ? SM_CXSMICON : SM_CXICON);
    info->hIcon = IconFor(file, folder, extension, size, 0);
    if (!info->hIcon) return 0;
  }
  if (flags & SHGFI_SYSICONINDEX) {
    info->iIcon = SystemIconIndex(file, folder, extension);
    // The return value is then the list's handle and not 1. The size flag chooses only the list,
    // as the index is the same for both.
    return reinterpret_cast<DWORD_PTR>(SystemImageList((flags & SHGFI_SMALLICON) != 0));
  }
  return 1;
}
