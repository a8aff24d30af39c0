// The task bar's tray on a running device: notifications added straight to the tray show no
// bubble; the bar draws their icons, and a tap on one tells the sink (SHNN_SHOW). gwes keeps them,
// so any process can change or remove one and they go with the process that added them.
#pragma once

#include <optional>
#include <vector>

#include "ce/shell_notify.h"
#include "gwes/remote/wire.h"

namespace ce::shell {

// Whether this process has the device's tray (it runs under gwes).
bool HaveTray();

// Each answers nullopt without the tray, else the call's result.
std::optional<LRESULT> AddToTray(const SHNOTIFICATIONDATA& data);
std::optional<LRESULT> UpdateInTray(DWORD mask, const SHNOTIFICATIONDATA& data);
std::optional<LRESULT> RemoveFromTray(const CLSID& clsid, DWORD id);

// The tray's icons, newest first (none without the tray).
std::vector<gwes::wire::TrayRecord> TrayIcons();
// The task bar `bar` saw a tap on the icon of this notification.
void TapTrayIcon(HWND bar, const gwes::wire::TrayRecord& icon);

// The icon as the bar shows it: `side` x `side` RGB565 pixels (rows of side * 2 bytes), the icon
// centred (and made smaller when larger) on the bar's colour. Empty for a null icon.
std::vector<std::uint8_t> RenderTrayIcon(HICON icon, int side);

}  // namespace ce::shell
