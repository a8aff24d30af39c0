// TodayPlugin: one Today item library hosted on the desktop. The host makes a child window of the
// main window (class "TodayWorker") into which the library makes the item's own window; the host
// answers the item's colour and background requests, asks it every 3 seconds whether it changed,
// passes it the d-pad and the action key, and keeps its vertical place. Every call into the
// library is guarded: an exception leaving it is caught here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <todaycmn.h>
#include <windows.h>

#include "engine/plugins/plugin_placement.h"
#include "engine/serial/serializer.h"

inline constexpr char16_t kTodayWorkerClass[] = u"TodayWorker";

class TodayPlugin {
 public:
  // Loads the plugin of the Today item `name`.
  explicit TodayPlugin(std::u16string_view name);
  ~TodayPlugin();
  TodayPlugin(const TodayPlugin&) = delete;
  TodayPlugin& operator=(const TodayPlugin&) = delete;

  // Makes the host window when it has none, reads the item's key (switching the item off in the
  // system Today screen), loads the library and lets it make its window; places and sizes both.
  void Load();
  // Shows or hides host and item window; an item whose window went is loaded again first.
  void Show(bool show);
  // Asks the item whether it changed and takes its new height.
  void Refresh();
  // x stays 0; the host window moves to y keeping its size.
  void MoveTo(int x, int y);
  // Takes a stored placement; the host window moves there keeping its size.
  void Place(const PluginPlacement& stored);

  // The d-pad, direction 0 up, 1 down, 2 right, 3 left: true when the item keeps the selection;
  // otherwise it is told it lost it.
  bool Navigate(int direction);
  void Select(int direction);
  void DoAction();
  void NotifySettingChange();

  std::u16string Name() const { return item.szName; }
  bool HasWindow() const;
  // Shown with a window of its own: what the d-pad may select.
  bool Selectable() const { return visible && HasWindow(); }
  RECT Rect() const { return RECT{placement.x, placement.y, placement.x + width, placement.y + height}; }
  // Shows or hides the host window alone (plugin move mode).
  void ShowHostWindow(bool show);

  TODAYLISTITEM item{};
  HWND hostWindow = nullptr;
  DWORD selectability = 0;
  PluginPlacement placement;
  std::int32_t height = 0;
  std::int32_t width = 0;
  bool wasEnabled = false;
  bool visible = false;

 private:
  static LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnGetColor(WPARAM which) const;
  LRESULT OnDrawWatermark(const TODAYDRAWWATERMARKINFO* info) const;
  void ReadItemKey();
  HMODULE LoadModule() const;
  void PlaceWindows(int newHeight);
  // Sends to the item's window; 0 when it has none or the call threw.
  LRESULT SendToItem(UINT message, WPARAM wParam, LPARAM lParam) const;
};

// The first y at or below 0 where a window of height h overlaps none of the main window's visible
// children that start on screen, walking them in z-order.
int FirstFreePosition(HWND mainWindow, int h);
