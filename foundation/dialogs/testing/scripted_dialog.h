// What the dialog tests share (header only: it is no part of the library): run a modal dialog
// while a script drives it from inside its own message loop, and end a dialog that outlives its
// script, so that a fault cannot hang a test.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

namespace foundation::dialogs::testing {

inline constexpr INT_PTR kAbandoned = 99;

namespace detail {
inline std::deque<std::function<void(HWND)>> steps;
inline bool abandoned = false;
inline UINT_PTR stepTimer = 0;
inline UINT_PTR giveUpTimer = 0;

// One step a tick, on whichever dialog is in front then; a step that opens a nested dialog waits
// inside it while the next tick drives the nested one.
inline void CALLBACK NextStep(HWND, UINT, UINT_PTR, DWORD) {
  if (steps.empty()) {
    KillTimer(nullptr, stepTimer);
    return;
  }
  auto step = std::move(steps.front());
  steps.pop_front();
  step(GetActiveWindow());
}

inline void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
  abandoned = true;
  if (HWND active = GetActiveWindow()) EndDialog(active, kAbandoned);
}
}  // namespace detail

// Calls `run` (which shows a modal dialog); once the dialog is up, each step in turn gets the
// window in front. Dialogs still up `patience` ms later are ended with kAbandoned, and Abandoned()
// answers true.
inline void RunSteps(const std::function<void()>& run, std::vector<std::function<void(HWND)>> steps,
                     UINT patience = 5000) {
  detail::steps.assign(steps.begin(), steps.end());
  detail::abandoned = false;
  detail::stepTimer = SetTimer(nullptr, 0, 30, detail::NextStep);
  detail::giveUpTimer = SetTimer(nullptr, 0, patience, detail::GiveUp);
  run();
  KillTimer(nullptr, detail::stepTimer);
  KillTimer(nullptr, detail::giveUpTimer);
  detail::steps.clear();
}

inline void RunScripted(const std::function<void()>& run, const std::function<void(HWND)>& script,
                        UINT patience = 5000) {
  RunSteps(run, {script}, patience);
}

inline bool Abandoned() { return detail::abandoned; }

// A stylus press and release at a client point of `window`.
inline void PostTap(HWND window, POINT at) {
  const LPARAM point = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
  PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessage(window, WM_LBUTTONUP, 0, point);
}

inline void PostKey(HWND window, WPARAM key) {
  PostMessage(window, WM_KEYDOWN, key, 0);
  PostMessage(window, WM_KEYUP, key, 0);
}

inline std::u16string TextOf(HWND window) {
  WCHAR text[256] = {};
  GetWindowText(window, text, 256);
  return text;
}

// A message box seen on screen: its caption and every text in it.
struct SeenBox {
  std::u16string caption;
  std::vector<std::u16string> texts;
  bool Says(std::u16string_view message) const {
    for (const auto& text : texts)
      if (text == message) return true;
    return false;
  }
};

// Reads the message box in front and closes it as a person taps its OK.
inline std::function<void(HWND)> ReadBox(std::vector<SeenBox>& seen) {
  return [&seen](HWND box) {
    SeenBox read{TextOf(box), {}};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      read.texts.push_back(TextOf(child));
    seen.push_back(read);
    PostMessage(box, WM_COMMAND, IDOK, 0);
  };
}

}  // namespace foundation::dialogs::testing
