// What a dialog test reads off a window: its title, and a message box's message.
#pragma once

#include <string>

#include <windows.h>

inline std::u16string WindowText(HWND window) {
  WCHAR text[128] = {};
  GetWindowText(window, text, 127);
  return text;
}

// The longest text among the box's controls: its message.
inline std::u16string BoxMessage(HWND box) {
  std::u16string found;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::u16string text = WindowText(child);
    if (text.size() > found.size()) found = text;
  }
  return found;
}

// A dialog step that reads the message box in front and closes it with OK.
inline auto AnswerBox(std::u16string& caption, std::u16string& message) {
  return [&caption, &message](HWND box) {
    caption = WindowText(box);
    message = BoxMessage(box);
    PostMessage(box, WM_COMMAND, IDOK, 0);
  };
}
