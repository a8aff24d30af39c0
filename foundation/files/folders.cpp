/*
 * Asks the platform for folder paths and ends each with a backslash; where a lookup fails, the
 * result is empty, or a fixed path for the start-up folder.
 */
#include "foundation/files/folders.h"

#include <shlobj.h>
#include <windows.h>

#include "foundation/files/path_text.h"

std::u16string GetAppFolder() {
  WCHAR module[MAX_PATH] = {};
  const DWORD length = GetModuleFileName(nullptr, module, MAX_PATH);
  // A result that fills the buffer was cut short, so the view is limited to the 259 characters
  // before the terminator.
  const std::u16string_view path(module, length < MAX_PATH ? length : MAX_PATH - 1);
  const auto last = path.rfind(u'\\');
  return AddBackslash(last == std::u16string_view::npos ? std::u16string_view() : path.substr(0, last));
}

std::u16string GetStartupFolder() {
  WCHAR folder[MAX_PATH] = {};
  if (!SHGetSpecialFolderPath(nullptr, folder, CSIDL_STARTUP, FALSE)) return u"\\windows\\startup\\";
  return AddBackslash(folder);
}

std::u16string GetSpecialFolder(HWND owner, int folder) {
  WCHAR path[MAX_PATH] = {};
  if (!SHGetSpecialFolderPath(owner, path, folder, FALSE)) return {};
  return AddBackslash(path);
}

std::u16string GetTempFolder() {
  WCHAR folder[MAX_PATH] = {};
  const DWORD length = GetTempPath(MAX_PATH, folder);
  // For a buffer that is too small, GetTempPath returns the size needed, and the buffer is then
  // not used.
  if (length == 0 || length >= MAX_PATH) return {};
  return AddBackslash(std::u16string_view(folder, length));
}

std::u16string MakeTempFileName() {
  const std::u16string folder = GetTempFolder();
  WCHAR name[MAX_PATH] = {};
  // With 0 as the number, GetTempFileName also creates the file, so the caller has to delete it.
  if (folder.empty() || GetTempFileName(folder.c_str(), u"~", 0, name) == 0) return {};
  return name;
}
