/*
 * Runs the folder and open dialogs modally over an owner window and returns the chosen path in the
 * caller's buffer. The file, favourite and registry pickers differ in the BrowseRequest they hand
 * to OpenDlg, which must stay alive, with the strings it points to, until DoModal returns.
 * BrowseForFile also keeps the last folder in the registry, read before the dialog and written
 * after OK.
 */
#include "foundation/dialogs/browse/browse_dialogs.h"

#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/dialogs/browse/folder_dlg.h"
#include "foundation/dialogs/browse/open_dlg.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"

namespace {

constexpr WCHAR kBrowseKey[] = u"Software\\Murrelkin\\Morvix Desktop\\Browse";

// Cuts to fit and terminates: in a buffer of 4, "\Docs" becomes "\Do". Without room for a
// terminator nothing is written.
void CopyCut(std::u16string_view text, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return;
  const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
  std::copy_n(text.data(), length, buffer);
  buffer[length] = 0;
}

}  // namespace

bool BrowseForFolder(HWND owner, LPWSTR buffer, DWORD size) {
  const auto dialog = std::make_unique<FolderDlg>();
  if (!dialog->DoModal(owner)) return false;
  CopyCut(dialog->result, buffer, size);
  return true;
}

bool BrowseForFile(const BrowseRequest& request) {
  const std::u16string name = request.rememberedFolder ? request.rememberedFolder : u"";
  CRegistry remembered;
  remembered.Open(kBrowseKey, true);
  std::u16string start;
  remembered.ReadStringDef(name.c_str(), start, u"\\");
  // The remembered folder may be gone by now, in which case the dialog starts at the root.
  if (!DirectoryExists(start)) start = u"\\";
  BrowseRequest copy = request;
  // The field changes meaning: the caller passes the name of a registry value, the dialog gets the
  // folder itself.
  copy.rememberedFolder = start.c_str();
  const auto dialog = std::make_unique<OpenDlg>(&copy, false, nullptr, false);
  if (!dialog->DoModal(request.owner)) return false;
  if (request.result && request.resultSize > 0) {
    remembered.WriteString(name.c_str(), GetParentFolder(request.result));
  }
  return true;
}

bool BrowseForFavorite(HWND owner, LPWSTR buffer, DWORD size) {
  const std::u16string favorites = StripTrailingBackslash(GetSpecialFolder(owner, CSIDL_FAVORITES));
  if (favorites.empty()) return false;
  BrowseRequest request;
  request.owner = owner;
  request.filter = u"Favorites|*.url";
  request.result = buffer;
  request.resultSize = size;
  request.rememberedFolder = favorites.c_str();
  const auto dialog = std::make_unique<OpenDlg>(&request, false, nullptr, false);
  // The favourites folder serves as both the start folder and the root of the dialog.
  dialog->SetRootFolder(favorites);
  return dialog->DoModal(owner);
}

bool BrowseForRegistryValue(HWND owner, LPWSTR buffer, DWORD size) {
  BrowseRequest request;
  request.owner = owner;
  request.filter = u"";
  request.result = buffer;
  request.resultSize = size;
  request.rememberedFolder = u"\\";
  const auto dialog = std::make_unique<OpenDlg>(&request, false, nullptr, true);
  return dialog->DoModal(owner);
}
