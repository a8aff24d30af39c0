// Buttons whose tap scripts run the commands under test: a theme of one page, "Home", with
// unpictured buttons (grey squares on the dark page), and the desktop started over it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace script_buttons {

inline constexpr int kTaskBar = 26;

struct ScriptButton {
  int left;
  int top;
  std::string script;
  std::string picture{};
};

// The page's buttons in file order, numbered from 0; other items of the page take higher numbers.
inline void PutButtons(const std::vector<ScriptButton>& buttons, const std::string& theme = theme_files::kTheme) {
  using namespace theme_files;
  const std::string page = theme + "Page_Home\\";
  PutFile(theme + "defaults.dat", DefaultsFile("Home"));
  PutFile(page + "page.dat", PageFile({}));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    PutFile(page + std::to_string(i) + ".item", ButtonFile(buttons[i].left, buttons[i].top, buttons[i].picture));
    PutScript(page + std::to_string(i) + ".script", buttons[i].script + "\r\n");
  }
}

inline POINT Centre(const ScriptButton& button) { return {button.left + 16, kTaskBar + button.top + 16}; }

inline int Lightness(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }

// The unpictured button's grey square shows at its place on the dark page.
inline bool ShowsButton(ce::testing::e2e::HeadlessDevice& device, const ScriptButton& button) {
  const POINT centre = Centre(button);
  return device.ScreenShows([&](const ce::testing::e2e::Image& shot) { return Lightness(shot.At(centre)) >= 64; });
}

// The desktop's window placed under the task bar, where it stays: it is made full-screen and moved
// down once shown, and until then a tap meant for a button lands a task bar's height below it.
inline bool DesktopUnderTaskBar(ce::testing::e2e::HeadlessDevice& device) {
  for (const ce::testing::e2e::WindowInfo& window : device.WindowList())
    if (window.class_name == "MorvixDesktopWindow") return window.visible && window.rect.top == kTaskBar;
  return false;
}

// The desktop, once started, placed under the task bar with its page's buttons shown. The window's
// place is waited for before its pixels: after a restart the screen can still show the buttons the
// desktop before it drew.
inline void WaitForDesktop(ce::testing::e2e::HeadlessDevice& device, const std::vector<ScriptButton>& buttons) {
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(ce::testing::e2e::WaitFor([&] { return DesktopUnderTaskBar(device); }));
  for (const ScriptButton& button : buttons) ASSERT_TRUE(ShowsButton(device, button)) << button.script;
}

// The desktop up with its page's buttons shown.
inline void StartDesktop(ce::testing::e2e::HeadlessDevice& device, const std::vector<ScriptButton>& buttons) {
  ASSERT_TRUE(device.started()) << device.failure();
  PutButtons(buttons);
  device.Run(theme_files::kShell);
  ASSERT_NO_FATAL_FAILURE(WaitForDesktop(device, buttons));
}

}  // namespace script_buttons
