// What every stand-in applet library answers through "CPlApplet": its applets' names,
// descriptions and icons, and a message box naming the applet when one is opened.
#pragma once

#include <span>

#include <cpl.h>
#include <windows.h>

struct StandInApplet {
  LPCWSTR name;
  LPCWSTR info;
  WORD icon;
};

// Copies at most the field's size less one, always terminated.
template <std::size_t N>
void CopyField(WCHAR (&field)[N], LPCWSTR text) {
  std::size_t i = 0;
  for (; text[i] && i + 1 < N; ++i) field[i] = text[i];
  field[i] = 0;
}

inline LONG AnswerApplet(std::span<const StandInApplet> applets, HINSTANCE module, HWND window,
                         UINT message, LPARAM lParam1, LPARAM lParam2) {
  const auto applet = [&]() -> const StandInApplet* {
    if (lParam1 < 0 || static_cast<std::size_t>(lParam1) >= applets.size()) return nullptr;
    return &applets[static_cast<std::size_t>(lParam1)];
  };
  switch (message) {
    case CPL_INIT:
      return 1;
    case CPL_GETCOUNT:
      return static_cast<LONG>(applets.size());
    case CPL_NEWINQUIRE: {
      auto* info = reinterpret_cast<NEWCPLINFO*>(lParam2);
      const StandInApplet* entry = applet();
      if (!info || !entry || info->dwSize != sizeof(NEWCPLINFO)) return 1;
      info->dwFlags = 0;
      info->dwHelpContext = 0;
      info->lData = static_cast<LONG>(lParam1);
      info->hIcon = LoadIcon(module, MAKEINTRESOURCE(entry->icon));
      CopyField(info->szName, entry->name);
      CopyField(info->szInfo, entry->info);
      CopyField(info->szHelpFile, u"");
      return 0;
    }
    case CPL_DBLCLK: {
      const StandInApplet* entry = applet();
      if (!entry) return 1;
      MessageBox(window, entry->info, entry->name, MB_OK | MB_ICONINFORMATION);
      return 0;
    }
    case CPL_STOP:
    case CPL_EXIT:
      return 0;
    default:
      return 0;
  }
}
