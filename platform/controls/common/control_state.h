// Ties a control's C++ state to its window: made on WM_NCCREATE, kept in the window's first
// extra slot, freed on WM_NCDESTROY. The class must reserve sizeof(void*) extra bytes.
#pragma once

#include <memory>

#include "controls/standard_classes.h"
#include "windows.h"

namespace ce::controls {

template <class State>
State* StateOf(HWND hwnd) {
  return reinterpret_cast<State*>(GetWindowLongPtr(hwnd, 0));
}

// A window procedure for `State`, which has a constructor (HWND, const CREATESTRUCT&) and
// `LRESULT OnMessage(UINT, WPARAM, LPARAM)`.
template <class State>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto state = std::make_unique<State>(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lp));
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state.release()));
    return TRUE;
  }
  State* state = StateOf<State>(hwnd);
  if (!state) return DefWindowProc(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtr(hwnd, 0, 0);
    std::unique_ptr<State> owned(state);
    return 0;
  }
  return state->OnMessage(msg, wp, lp);
}

// Adds the system class served by `State` to the standard classes; true, for a static
// initialiser.
template <class State>
bool AddControlClass(LPCWSTR name, UINT class_style = 0) {
  return AddStandardClass(StandardClass{name, &ControlProc<State>, sizeof(void*), class_style, nullptr});
}

}  // namespace ce::controls
