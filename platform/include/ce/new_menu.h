// The shell's New menu: extensions registered under HKEY_LOCAL_MACHINE kNewMenuExtensionsKey, one
// subkey per extension named by its class id, with the menu text as the default value and an
// optional DWORD "Enabled" (0 hides it). Each class offers INewMenuItemServer.
#pragma once

#include "ce/com.h"
#include "ce/types.h"

inline constexpr char16_t kNewMenuExtensionsKey[] = u"Software\\Microsoft\\Shell\\Extensions\\NewMenu";

// {42650BC0-41C1-11D2-88E3-0000F87A49DB}
inline constexpr IID IID_INewMenuItemServer = {0x42650BC0, 0x41C1, 0x11D2, {0x88, 0xE3, 0x00, 0x00, 0xF8, 0x7A, 0x49, 0xDB}};

struct INewMenuItemServer : IUnknown {
  // Creates the extension's new item (a note, a message, ...), with `owner` as the owner of any
  // window it shows.
  virtual HRESULT CreateNewItem(HWND owner) = 0;

 protected:
  ~INewMenuItemServer() = default;
};
