// A window of this process. Every field is read and written under the tree lock (TreeMutex);
// the window procedure is called without it, on the thread that owns the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ce/window.h"
#include "gwes/paint/region.h"
#include "gwes/screen/surface.h"
#include "gwes/window/window_class.h"

namespace ce::gwes {

class ThreadQueue;

struct WindowProp {
  std::u16string name;  // empty for an atom key
  ATOM atom = 0;
  HANDLE data = nullptr;
};

struct Window {
  DWORD id = 0;
  HWND hwnd() const { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(id)); }

  std::shared_ptr<WindowClass> cls;
  std::shared_ptr<ThreadQueue> queue;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  LONG_PTR control_id = 0;
  LONG_PTR user_data = 0;
  HINSTANCE instance = nullptr;
  std::u16string text;
  std::vector<BYTE> extra;
  std::vector<WindowProp> props;

  // Position in the parent's client area; screen coordinates for a top-level window. There is no
  // non-client frame, so the client area is the whole window.
  RECT rect{};
  Window* parent = nullptr;        // null for a top-level window
  Window* owner = nullptr;
  // A top-level window may be owned by another program's window (a message box over the program
  // in front): only its id is known here.
  DWORD foreign_owner = 0;
  std::vector<Window*> children;   // z-order, top first

  // Painting, in client coordinates.
  Region update;
  bool erase_pending = false;
  bool internal_paint = false;
  bool redraw = true;
  bool counted_for_paint = false;  // counted in the thread queue's paint_count

  std::shared_ptr<Surface> surface;  // top-level windows only
  bool destroying = false;
  bool destroyed = false;

  bool IsTopLevel() const { return parent == nullptr; }
  DWORD OwnerId() const { return owner ? owner->id : foreign_owner; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
};

}  // namespace ce::gwes
