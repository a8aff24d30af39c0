// Reading a window as the task list sees it: its class and title, bounded; its owner; whether it
// is on the screen.
#pragma once

#include <string>

#include <windows.h>

namespace tasks {

// Class names and titles are kept to this many characters.
inline constexpr int kTaskTextLength = 79;

std::u16string WindowClassOf(HWND window);
// The stored title, read without sending the window a message (a hung program holds nothing up).
std::u16string WindowTitleOf(HWND window);
// The title an entry shows: the window's own, else its parent's (an owner for a popup).
std::u16string TaskTitleOf(HWND window);

enum class OnScreen {
  kPlain,   // visible, of a positive size, and not wholly beside the screen to the left or right
  kStrict,  // that, and reaching into the work area from above its top
};
bool IsWindowOnScreen(HWND window, OnScreen test = OnScreen::kPlain);

// The id of the process the window belongs to; 0 for none.
DWORD WindowProcess(HWND window);

// The handle with its lowest bit set: activating it brings the window's owned windows along.
HWND WithOwnedWindows(HWND window);

}  // namespace tasks
