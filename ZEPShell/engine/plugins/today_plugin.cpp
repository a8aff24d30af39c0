/*
 * Hosts a Today item's window inside a host window of its own and keeps both placed on the main
 * window. The constructor runs Load, which creates the host, reads the registry key, finds the
 * library and calls its creation entry, in that order because a later step uses what an earlier
 * one stored. From then on a timer on the host window drives Refresh, and the item's requests
 * arrive at HostWindowProc, which finds the object through the window's user data. Show runs Load
 * again when the item's window is gone.
 */
#include "engine/plugins/today_plugin.h"

#include <algorithm>
#include <exception>

#include "engine/plugins/today_items.h"
#include "engine/shell/shell_context.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"
#include "foundation/system/display.h"
#include "foundation/system/theme_color.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 3000;
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE;
// The dial lookup item keeps its place in the system Today screen.
constexpr std::u16string_view kKeepsEnabled = u"diallookupplugin.dll";

// Runs a call into the plugin library; what it throws ends at this boundary.
template <typename Call, typename Result>
Result Guarded(Call call, Result fallback) {
  try {
    return call();
  } catch (...) {
    OutputDebugString(u"a Today plugin threw; its call is ignored");
    return fallback;
  }
}

void RegisterHostClass(WNDPROC procedure) {
  // The static initialiser runs once per process, so later plugins share the class and the
  // procedure given by the first.
  static const bool registered = [procedure] {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_NOCLOSE;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = kTodayWorkerClass;
    return RegisterClass(&windowClass) != 0;
  }();
  (void)registered;
}

WPARAM KeyOfDirection(int direction) {
  switch (direction) {
    case 0:
      return VK_UP;
    case 1:
      return VK_DOWN;
    case 3:
      return VK_LEFT;
    // 2 is right, and so is a number outside 0 to 3.
    default:
      return VK_RIGHT;
  }
}

// The height a plugin reports, held to the screen.
int ClampHeight(DWORD reported) { return static_cast<int>(std::min<DWORD>(reported, static_cast<DWORD>(GetScreenHeight()))); }

}  // namespace

// Pushes y below a child that holds y or y + h, and stops at the first counted child that holds
// neither. With h 30 and children at 0 to 20, 20 to 60 and 100 to 120, y goes 0, 20, 60 and stays
// there, since neither 60 nor 90 lies in the third. Without a main window or children the result
// is 0.
int FirstFreePosition(HWND mainWindow, int h) {
  int y = 0;
  for (HWND child = mainWindow ? GetWindow(mainWindow, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT)) {
    // A new host window is created hidden, so a plugin being placed for the first time is not its
    // own obstacle.
    if (!IsWindowVisible(child)) continue;
    RECT r;
    GetWindowRect(child, &r);
    // Placements are in the main window's client coordinates, while GetWindowRect gives screen
    // ones.
    MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&r), 2);
    if (r.top < 0) continue;
    const bool inside = (y >= r.top && y < r.bottom) || (y + h >= r.top && y + h < r.bottom);
    if (!inside) break;
    y = r.bottom;
  }
  return y;
}

TodayPlugin::TodayPlugin(std::u16string_view name) {
  RegisterHostClass(HostWindowProc);
  // One unit is left for the terminating zero, which the zeroed item already holds.
  const std::size_t units = std::min<std::size_t>(name.size(), MAX_ITEMNAME - 1);
  std::copy_n(name.data(), units, item.szName);
  Load();
}

TodayPlugin::~TodayPlugin() {
  if (hostWindow && IsWindow(hostWindow)) {
    // Destroying the window sends it more messages; with the user data cleared they go to
    // DefWindowProc and not to an object being destroyed.
    SetWindowLongPtr(hostWindow, GWLP_USERDATA, 0);
    DestroyWindow(hostWindow);
  }
}

bool TodayPlugin::HasWindow() const { return item.hwndCustom && IsWindow(item.hwndCustom); }

// Can be run again: a live host window and a loaded module are kept, and the item's window is made
// anew. Each early return leaves no item window, so HasWindow is false and messages to the item
// are dropped.
void TodayPlugin::Load() {
  if (!hostWindow || !IsWindow(hostWindow)) {
    // The last argument reaches WM_CREATE, which stores it, so the host can already answer
    // requests while the library creates its window.
    hostWindow = CreateWindowEx(0, kTodayWorkerClass, u"", WS_CHILD, 0, 0, 0, 0, GetMainWindow(), nullptr,
                                GetModuleHandle(nullptr), this);
  }
  if (!hostWindow) return;
  item.tlit = tlitCustom;
  item.hwndCustom = nullptr;
  ReadItemKey();
  if (!item.hinstDLL) item.hinstDLL = LoadModule();
  if (!item.hinstDLL) return;
  const auto create = reinterpret_cast<PFNCUSTOMINITIALIZEITEM>(
      GetProcAddress(item.hinstDLL, MAKEINTRESOURCE(kTodayInitializeItemOrdinal)));
  item.fOptions = GetProcAddress(item.hinstDLL, MAKEINTRESOURCE(kTodayOptionsDialogOrdinal)) != nullptr;
  if (!create) return;
  item.hwndCustom = Guarded([&] { return create(&item, hostWindow); }, static_cast<HWND>(nullptr));
  if (!HasWindow()) {
    item.hwndCustom = nullptr;
    return;
  }
  // An item asking for 5000 on a screen 320 high gets 320. The comparison is unsigned, so a huge
  // value is capped too and does not turn negative.
  const int reported = ClampHeight(item.cyp);
  // An item that reports height 0 gets no position here; Refresh finds one when the item reports a
  // change.
  if (reported != 0 && placement.y == kUnplaced) placement.y = FirstFreePosition(GetMainWindow(), reported);
  PlaceWindows(reported);
  // Setting the same timer id on the same window replaces the timer, so a second Load does not
  // double the rate.
  SetTimer(hostWindow, kRefreshTimer, kRefreshMs, nullptr);
  Refresh();
}

// The host never makes a Today item's key: a missing key leaves the path empty and writes nothing.
void TodayPlugin::ReadItemKey() {
  CRegistry key;
  key.root = HKEY_LOCAL_MACHINE;
  if (!key.Open(TodayItemKey(item.szName).c_str())) return;
  // Without a key this stays FALSE from the zeroed item, and Refresh then does nothing.
  item.fEnabled = TRUE;
  std::u16string path;
  key.ReadStringDef(u"DLL", path, u"");
  path = LowerCase(path);
  const std::size_t units = std::min<std::size_t>(path.size(), MAX_PATH - 1);
  // On a second Load a shorter path would otherwise keep the tail of the longer one.
  std::fill(std::begin(item.szDLLPath), std::end(item.szDLLPath), u'\0');
  std::copy_n(path.data(), units, item.szDLLPath);
  bool enabled = true;
  key.ReadBoolDef(u"Enabled", enabled, true);
  if (path.find(kKeepsEnabled) == std::u16string::npos) {
    key.WriteDWORD(u"Enabled", 0);
    // Set but not cleared: the line above has stored 0, so the next Load reads false and must not
    // lose the first answer.
    if (enabled) wasEnabled = true;
  }
  int selectable = 0;
  key.ReadDWORDDef(u"Selectability", selectable, 0);
  selectability = static_cast<DWORD>(selectable);
}

HMODULE TodayPlugin::LoadModule() const {
  if (item.szDLLPath[0] == 0) return nullptr;
  const std::u16string fileName = GetFileName(item.szDLLPath);
  if (HMODULE loaded = GetModuleHandle(fileName.c_str())) return loaded;
  return LoadLibrary(item.szDLLPath);
}

// The item's window sits at 0, 0 inside the host, which is why MoveTo and Place need to move only
// the host.
void TodayPlugin::PlaceWindows(int newHeight) {
  width = GetScreenWidth();
  height = newHeight;
  if (HasWindow()) SetWindowPos(item.hwndCustom, nullptr, 0, 0, width, height, kPlaceFlags);
  SetWindowPos(hostWindow, nullptr, placement.x, placement.y, width, height, kPlaceFlags);
}

void TodayPlugin::Show(bool show) {
  // A host window that went with a main window made anew is made again.
  const bool hostGone = !hostWindow || !IsWindow(hostWindow);
  // A repeated call is dropped, except a show whose host window is gone.
  if (visible == show && !(show && hostGone)) return;
  visible = show;
  if (!HasWindow()) Load();
  if (!hostWindow || !IsWindow(hostWindow)) return;
  RECT r;
  GetWindowRect(hostWindow, &r);
  // The screen may have turned since the windows were sized: they take the new width and keep the
  // host's height.
  if (r.right - r.left != GetScreenWidth()) {
    const int h = r.bottom - r.top;
    width = GetScreenWidth();
    SetWindowPos(hostWindow, nullptr, 0, 0, width, h, kPlaceFlags | SWP_NOMOVE);
    if (HasWindow()) SetWindowPos(item.hwndCustom, nullptr, 0, 0, width, h, kPlaceFlags | SWP_NOMOVE);
  }
  ShowWindow(hostWindow, show ? SW_SHOW : SW_HIDE);
  if (HasWindow()) ShowWindow(item.hwndCustom, show ? SW_SHOW : SW_HIDE);
}

void TodayPlugin::ShowHostWindow(bool show) {
  if (hostWindow && IsWindow(hostWindow)) ShowWindow(hostWindow, show ? SW_SHOW : SW_HIDE);
}

void TodayPlugin::Refresh() {
  if (!HasWindow() || !item.fEnabled) return;
  // The item puts its wanted height in item.cyp during this call. A throw also gives 0, so the old
  // size stays.
  if (SendToItem(WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&item), 0) == 0) return;
  const int reported = ClampHeight(item.cyp);
  if (placement.y == kUnplaced) placement.y = FirstFreePosition(GetMainWindow(), reported);
  PlaceWindows(reported);
  // The page repaints what the move uncovered first, so that it does not paint over the item.
  if (const HWND main = GetMainWindow()) UpdateWindow(main);
  InvalidateRect(item.hwndCustom, nullptr, TRUE);
  UpdateWindow(item.hwndCustom);
}

void TodayPlugin::MoveTo(int, int y) {
  placement.x = 0;
  placement.y = y;
  // SWP_NOREDRAW leaves the moved window and the uncovered area unpainted, so repainting is up to
  // the caller; Place repaints.
  if (hostWindow) SetWindowPos(hostWindow, nullptr, 0, y, 0, 0, kPlaceFlags | SWP_NOSIZE | SWP_NOREDRAW);
}

void TodayPlugin::Place(const PluginPlacement& stored) {
  placement = stored;
  if (hostWindow) SetWindowPos(hostWindow, nullptr, placement.x, placement.y, 0, 0, kPlaceFlags | SWP_NOSIZE);
}

bool TodayPlugin::Navigate(int direction) {
  // A throw counts as 0 here, so a failing item gives up the selection and cannot hold the d-pad.
  if (SendToItem(WM_TODAYCUSTOM_USERNAVIGATION, KeyOfDirection(direction), 0) != 0) return true;
  SendToItem(WM_TODAYCUSTOM_LOSTSELECTION, 0, 0);
  return false;
}

void TodayPlugin::Select(int direction) { SendToItem(WM_TODAYCUSTOM_RECEIVEDSELECTION, KeyOfDirection(direction), 0); }

void TodayPlugin::DoAction() { SendToItem(WM_TODAYCUSTOM_ACTION, VK_RETURN, 0); }

void TodayPlugin::NotifySettingChange() { SendToItem(WM_SETTINGCHANGE, 0xF2, 0); }

LRESULT TodayPlugin::SendToItem(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (!HasWindow()) return 0;
  return Guarded([&] { return SendMessage(item.hwndCustom, message, wParam, lParam); }, LRESULT{0});
}

LRESULT TodayPlugin::OnGetColor(WPARAM which) const {
  switch (which) {
    case TODAYCOLOR_TEXT:
      // The theme colour is asked for at each request, so a plugin without a colour of its own
      // follows a theme change.
      return placement.textColor == kThemeTextColor ? GetTodayThemeColor() : static_cast<COLORREF>(placement.textColor);
    case TODAYCOLOR_HIGHLIGHT:
      return GetSysColor(COLOR_HIGHLIGHT);
    case TODAYCOLOR_HIGHLIGHTEDTEXT:
      return GetSysColor(COLOR_HIGHLIGHTTEXT);
    default:
      return GetTodayThemeColor();
  }
}

// The wallpaper under the rectangle, copied to the rectangle as the plugin gave it.
LRESULT TodayPlugin::OnDrawWatermark(const TODAYDRAWWATERMARKINFO* info) const {
  if (!info) return 0;
  // Mapped only to find the source in the wallpaper: for an item 50 below the main window's top, a
  // rectangle at top 10 is read from 60 and drawn at 10.
  RECT onMain = info->rc;
  MapWindowPoints(info->hwnd, GetMainWindow(), reinterpret_cast<POINT*>(&onMain), 2);
  BlitWallpaper(info->hdc, info->rc.left, info->rc.top, info->rc.right - info->rc.left, info->rc.bottom - info->rc.top,
                onMain.left, onMain.top);
  return 1;
}

LRESULT CALLBACK TodayPlugin::HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  auto* plugin = reinterpret_cast<TodayPlugin*>(GetWindowLongPtr(window, GWLP_USERDATA));
  // Null for messages that come before WM_CREATE and after the destructor has cleared it.
  if (!plugin) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_TIMER:
      plugin->Refresh();
      return 0;
    case TODAYM_GETCOLOR:
      return plugin->OnGetColor(wParam);
    case TODAYM_DRAWWATERMARK:
      return plugin->OnDrawWatermark(reinterpret_cast<const TODAYDRAWWATERMARKINFO*>(lParam));
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
