// For end-to-end tests that work in author mode as a person does: popup menus found on screen and
// their entries tapped, list dialog rows tapped and their value editors typed into; lengths are
// those of 96 DPI unless a screen's DPI is given.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/e2e/headless_device.h"

namespace author_ui {

using ce::testing::e2e::HeadlessDevice;
using ce::testing::e2e::WaitFor;
using ce::testing::e2e::WindowInfo;

// A menu's layout, top to bottom: 'r' a row, 's' a separator.
inline constexpr const char* kUserMenu = "rsrrsrr";
inline constexpr const char* kAuthorMenu = "rsrrsrsrsrrsr";
inline constexpr const char* kAuthorMenuWithPaste = "rsrrsrsrsrsrrsr";
inline constexpr const char* kAddWidgetMenu = "rrrrrrrrrrrrrr";
inline constexpr const char* kPimMenu = "rr";
inline constexpr const char* kItemMenu = "rsrrsrsrrsr";
inline constexpr const char* kPinnedItemMenu = "rsrrsrsrsr";
inline constexpr std::size_t kPropertiesEntry = 10;  // of kItemMenu

inline constexpr int kSoftKeyBar = 26;
inline constexpr int kTaskBar = 26;

inline std::vector<WindowInfo> Visible(HeadlessDevice& device, const std::string& window_class) {
  std::vector<WindowInfo> found;
  for (const WindowInfo& w : device.WindowList())
    if (w.visible && w.class_name == window_class) found.push_back(w);
  return found;
}

inline bool DialogOpen(HeadlessDevice& device, const std::string& title = {}) {
  for (const WindowInfo& w : Visible(device, "Dialog"))
    if (title.empty() || w.title == title) return true;
  return false;
}

inline int Scaled(int length, int dpi) { return length * dpi / 96; }

// The centre of entry `index` (counting rows and separators) of the open menu laid out as
// `layout`: rows share the height left after the one-pixel border and the separators (7 pixels at
// 96 DPI).
inline POINT Entry(const RECT& menu, const std::string& layout, std::size_t index, int dpi = 96) {
  const int rows = static_cast<int>(std::count(layout.begin(), layout.end(), 'r'));
  const int separators = static_cast<int>(layout.size()) - rows;
  const int separator = Scaled(7, dpi);
  const int rowHeight = (menu.bottom - menu.top - 2 - separator * separators) / rows;
  int y = menu.top + 1;
  for (std::size_t i = 0; i < index; ++i) y += layout[i] == 'r' ? rowHeight : separator;
  return POINT{(menu.left + menu.right) / 2, y + rowHeight / 2};
}

// Taps entry `index` of the popup menu that is not among `open` once it shows, and adds it to them.
inline void TapEntry(HeadlessDevice& device, std::vector<DWORD>& open, const std::string& layout, std::size_t index,
                     int dpi = 96) {
  std::vector<WindowInfo> menus;
  ASSERT_TRUE(WaitFor([&] { return (menus = Visible(device, "ce_MenuPopup")).size() == open.size() + 1; }));
  const auto newest = std::find_if(menus.begin(), menus.end(), [&](const WindowInfo& w) {
    return std::find(open.begin(), open.end(), w.hwnd) == open.end();
  });
  ASSERT_NE(newest, menus.end());
  open.push_back(newest->hwnd);
  ASSERT_TRUE(device.Tap(Entry(newest->rect, layout, index, dpi)));
}

// Holds the pen down at the point until a menu shows, then lifts it, as a person does: a desktop
// busy with something else sees a hold of a fixed length only once it has been let go, as a tap.
inline void HoldForMenu(HeadlessDevice& device, POINT hold) {
  ASSERT_TRUE(device.PenDown(hold.x, hold.y));
  const bool shown = WaitFor([&] { return !Visible(device, "ce_MenuPopup").empty(); });
  ASSERT_TRUE(device.PenUp(hold.x, hold.y));
  ASSERT_TRUE(shown) << "no menu after a hold at " << hold.x << ", " << hold.y;
}

// Holds at the point and walks the menus that open: entry `index` of the menu laid out as
// `layout`, each step's entry opening the next step's menu, the last step's entry chosen.
struct MenuStep {
  std::string layout;
  std::size_t index;
};
inline void ChoosePath(HeadlessDevice& device, POINT hold, const std::vector<MenuStep>& path, int dpi = 96) {
  ASSERT_NO_FATAL_FAILURE(HoldForMenu(device, hold));
  std::vector<DWORD> open;
  for (const MenuStep& step : path) ASSERT_NO_FATAL_FAILURE(TapEntry(device, open, step.layout, step.index, dpi));
  ASSERT_TRUE(WaitFor([&] { return Visible(device, "ce_MenuPopup").empty(); }));
}

// Holds at the point and picks entry `index` of the menu that opens.
inline void Choose(HeadlessDevice& device, POINT hold, const std::string& layout, std::size_t index, int dpi = 96) {
  ChoosePath(device, hold, {{layout, index}}, dpi);
}

inline void TapSoftKey(HeadlessDevice& device, bool left, int width, int height, int dpi = 96) {
  ASSERT_TRUE(device.Tap(left ? width / 4 : width * 3 / 4, height - Scaled(kSoftKeyBar, dpi) / 2));
}

// A list dialog's rows, 30 pixels high from the title band down (at 96 DPI).
inline constexpr int kRowsX = 100;
inline int RowY(int row, int dpi = 96) { return Scaled(52 + 30 * row + 15, dpi); }

// Taps a text row of the dialog in front (`dialogs` dialogs open), types into its value editor and
// confirms with Done.
inline void EditRow(HeadlessDevice& device, int row, const std::vector<std::string>& keys, int width, int height,
                    std::size_t dialogs = 1, int dpi = 96) {
  ASSERT_TRUE(device.Tap(kRowsX, RowY(row, dpi)));
  ASSERT_TRUE(WaitFor([&] { return Visible(device, "Dialog").size() == dialogs + 1; }));
  for (const std::string& key : keys) ASSERT_TRUE(device.Key(key));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(device, true, width, height, dpi));
  ASSERT_TRUE(WaitFor([&] { return Visible(device, "Dialog").size() == dialogs; }));
}

}  // namespace author_ui
