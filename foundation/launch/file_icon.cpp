/*
 * Picks the source of an icon: the shell for ordinary paths, the applet library itself for applet
 * targets. An applet target is split at its last comma into library and index, and the library
 * stays loaded only for the length of the call.
 */
#include "foundation/launch/file_icon.h"

#include <shellapi.h>

#include <string>

#include "foundation/files/path_text.h"
#include "foundation/launch/applet_library.h"

HICON GetShellIcon(std::u16string_view path, bool small) {
  const std::u16string text(path);
  SHFILEINFO info{};
  const UINT flags = SHGFI_ICON | (small ? SHGFI_SMALLICON : SHGFI_LARGEICON);
  if (!SHGetFileInfo(text.c_str(), 0, &info, sizeof info, flags)) return nullptr;
  return info.hIcon;
}

namespace {

// The decimal number at the start of `text`; 0 when there is none. Overlong numbers stop growing.
int LeadingNumber(std::u16string_view text) {
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    if (value < 1000000000L) value = value * 10 + (text[i] - u'0');
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

HICON GetFileIcon(std::u16string_view target, bool small) {
  if (!IsControlPanelApplet(target)) return GetShellIcon(target, small);
  std::u16string_view library = target;
  int index = 0;
  if (const std::size_t comma = target.rfind(u','); comma != std::u16string_view::npos) {
    library = target.substr(0, comma);
    index = LeadingNumber(target.substr(comma + 1));
  }
  const AppletLibrary applets(library);
  if (!applets.loaded()) return nullptr;
  // The credential library must load, or there is no icon, but it is not asked for one; its
  // program's shell icon is used instead.
  if (IsCredentialApplet(library)) return GetShellIcon(kCredentialProgram, small);
  const auto info = applets.Inquire(index);
  // Ownership of the icon passes through the record to the caller, so it outlives the library.
  return info ? info->hIcon : nullptr;
}
