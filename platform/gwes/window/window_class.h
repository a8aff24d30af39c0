// Registered window classes of the process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ce/window.h"

namespace ce::gwes {

struct WindowClass {
  ATOM atom = 0;
  std::u16string name;
  WNDCLASS info{};  // lpszClassName and lpszMenuName are not kept
  std::vector<BYTE> extra;
  int window_count = 0;  // under the tree lock
};

// The class by name or atom (MAKEINTATOM); null when none is registered.
std::shared_ptr<WindowClass> FindClass(LPCWSTR name);
ATOM AddClass(const WNDCLASS& wc);  // 0 and the error when it fails
bool RemoveClass(LPCWSTR name);

bool IsAtomName(LPCWSTR name);

// The system's classes (the controls, "Dialog") are registered by this function, run once before
// the first class lookup of the process.
void SetSystemClassRegistrar(void (*registrar)());

}  // namespace ce::gwes
