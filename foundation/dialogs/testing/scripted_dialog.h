// What the dialog tests share (header only: it is no part of the library): run a modal dialog
// while a script drives it from inside its own message loop, and end a dialog that outlives its
// script, so that a fault cannot hang a test.
#pragma once

#include <functional>
#include <utility>

#include <windows.h>

namespace foundation::dialogs::testing {

inline constexpr INT_PTR kAbandoned = 99;

namespace detail {
inline std::function<void(HWND)> script;
inline bool abandoned = false;
inline UINT_PTR startTimer = 0;
inline UINT_PTR giveUpTimer = 0;

inline void CALLBACK Start(HWND, UINT, UINT_PTR, DWORD) {
  KillTimer(nullptr, startTimer);
  auto run = std::move(script);
  script = nullptr;
  if (run) run(GetActiveWindow());
}

inline void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
  KillTimer(nullptr, giveUpTimer);
  abandoned = true;
  if (HWND active = GetActiveWindow()) EndDialog(active, kAbandoned);
}
}  // namespace detail

// Calls `run` (which shows a modal dialog); once the dialog is up, `script` gets its window. A
// dialog still up `patience` ms later is ended with kAbandoned and Abandoned() answers true.
inline void RunScripted(const std::function<void()>& run, const std::function<void(HWND)>& script,
                        UINT patience = 5000) {
  detail::script = script;
  detail::abandoned = false;
  detail::startTimer = SetTimer(nullptr, 0, 20, detail::Start);
  detail::giveUpTimer = SetTimer(nullptr, 0, patience, detail::GiveUp);
  run();
  KillTimer(nullptr, detail::startTimer);
  KillTimer(nullptr, detail::giveUpTimer);
  detail::script = nullptr;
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

}  // namespace foundation::dialogs::testing
