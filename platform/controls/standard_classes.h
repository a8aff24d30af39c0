// The system's window classes ("BUTTON", "STATIC", "EDIT", "LISTBOX", "Dialog", ...). Each control's
// source adds its class at static initialisation with AddStandardClass; the window system registers
// them all, once per process, before its first class lookup.
#pragma once

#include "ce/window.h"

namespace ce::controls {

struct StandardClass {
  const char16_t* name;
  WNDPROC proc;
  int window_extra = 0;
  UINT style = CS_DBLCLKS;
  HBRUSH background = nullptr;
};

// Adds a class to the table; returns true so a source can write
// `const bool kRegistered = AddStandardClass({...});`.
bool AddStandardClass(const StandardClass& cls);

// Registers every class in the table that is not registered yet.
void RegisterStandardClasses();

}  // namespace ce::controls
