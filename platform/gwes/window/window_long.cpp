// Get/SetWindowLong(Ptr): the window's fields by index and its extra bytes by offset.
#include <cstring>

#include "ce/errors.h"
#include "gwes/message/dispatch.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// The whole value must fit in the extra bytes. With 8 of them, index 4 is accepted for a 4-byte
// value, since 4 + 4 is 8, but refused for an 8-byte one. Negative indexes that name no field end
// here as errors too.
template <class T>
bool ExtraSlot(Window* window, int index, T** slot) {
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > window->extra.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *slot = reinterpret_cast<T*>(window->extra.data() + index);
  return true;
}

// Named fields come first; any other index is an offset into the extra bytes, where size picks the
// width to read. An empty result means that ExtraSlot has already set the error.
std::optional<LONG_PTR> ReadField(Window* window, int index, std::size_t size) {
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    // A child reports its parent and a top-level window its owner, which may belong to another
    // process.
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(window->parent ? window->parent->hwnd()
                                        : ToHwnd(window->OwnerId()));
    case GWLP_ID: return window->control_id;
    // The cast to LONG makes a style with the top bit set negative, also where LONG_PTR is wider.
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->ex_style);
    case GWLP_USERDATA: return window->user_data;
    default: break;
  }
  if (size == sizeof(LONG)) {
    LONG* slot = nullptr;
    if (!ExtraSlot(window, index, &slot)) return std::nullopt;
    LONG value;
    // The offset need not be aligned for the type, so the bytes are copied instead of read through
    // the pointer.
    std::memcpy(&value, slot, sizeof value);
    return value;
  }
  LONG_PTR* slot = nullptr;
  if (!ExtraSlot(window, index, &slot)) return std::nullopt;
  LONG_PTR value;
  std::memcpy(&value, slot, sizeof value);
  return value;
}

// Local windows are answered under the lock, which is released before the server is asked. Zero
// can be a real value or a failure, so callers need the last error to tell them apart.
LONG_PTR Read(HWND hwnd, int index, std::size_t size) {
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(hwnd, false)) return ReadField(window, index, size).value_or(0);
  }
  // Of another process's window only the styles can be read.
  const auto remote = Server().DescribeRemote(ToId(hwnd));
  if (!remote) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (index == GWL_STYLE) return static_cast<LONG>(remote->style);
  if (index == GWL_EXSTYLE) return static_cast<LONG>(remote->ex_style);
  SetLastError(ERROR_ACCESS_DENIED);
  return 0;
}

LONG_PTR Write(HWND hwnd, int index, LONG_PTR value, std::size_t size) {
  DWORD old_style = 0;
  DWORD new_style = 0;
  bool style_changed = false;
  LONG_PTR previous = 0;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return 0;
    // Reading the old value also checks the index. A bad one returns here before anything is
    // written, so the ExtraSlot calls in the default branch cannot fail.
    const auto old = ReadField(window, index, size);
    if (!old) return 0;
    previous = *old;
    switch (index) {
      case GWLP_WNDPROC: window->proc = reinterpret_cast<WNDPROC>(value); break;
      case GWLP_HINSTANCE: window->instance = reinterpret_cast<HINSTANCE>(value); break;
      case GWLP_ID: window->control_id = value; break;
      case GWLP_USERDATA: window->user_data = value; break;
      case GWL_STYLE:
      case GWL_EXSTYLE: {
        DWORD& field = index == GWL_STYLE ? window->style : window->ex_style;
        old_style = field;
        // Visibility changes go through ShowWindow; this keeps the bit as it is.
        new_style = index == GWL_STYLE ? ((static_cast<DWORD>(value) & ~WS_VISIBLE) | (field & WS_VISIBLE))
                                       : static_cast<DWORD>(value);
        field = new_style;
        style_changed = old_style != new_style;
        if (index == GWL_EXSTYLE) PublishTopLevelLocked(window);
        break;
      }
      case GWLP_HWNDPARENT:
        if (window->IsTopLevel()) {
          Window* owner = FindLocked(reinterpret_cast<HWND>(value), false);
          // A child given as the new owner is replaced by its top-level window.
          window->owner = owner ? TopLevelOfLocked(owner) : nullptr;
          PublishTopLevelLocked(window);
        }
        break;
      default:
        if (size == sizeof(LONG)) {
          LONG* slot = nullptr;
          ExtraSlot(window, index, &slot);
          const LONG v = static_cast<LONG>(value);
          std::memcpy(slot, &v, sizeof v);
        } else {
          LONG_PTR* slot = nullptr;
          ExtraSlot(window, index, &slot);
          std::memcpy(slot, &value, sizeof value);
        }
    }
  }
  // The message waits until the lock is released, since window procedures are called without it.
  // It is sent only for a real difference, and wParam tells which of the two styles changed.
  if (style_changed) {
    struct { DWORD old_style; DWORD new_style; } change{old_style, new_style};
    CallWindowProcOf(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  }
  // The previous value may be zero, so the error is cleared to let callers tell that from a
  // failure.
  SetLastError(ERROR_SUCCESS);
  return previous;
}

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

// The result is cut to a LONG. Where pointers are wider, the procedure, instance and user data
// need the Ptr form.
LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(Read(hwnd, index, sizeof(LONG))); }
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(Write(hwnd, index, value, sizeof(LONG)));
}
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) { return Read(hwnd, index, sizeof(LONG_PTR)); }
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  return Write(hwnd, index, value, sizeof(LONG_PTR));
}

// Apart from the style index, an index is a byte offset into the class's extra bytes, which start
// as zeros. With 8 such bytes, 4 is the last offset that still holds a DWORD.
DWORD GetClassLong(HWND hwnd, int index) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return 0;
  constexpr int kGclStyle = -26;
  if (index == kGclStyle) return window->cls->info.style;
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(DWORD) > window->cls->extra.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD value;
  std::memcpy(&value, window->cls->extra.data() + index, sizeof value);
  return value;
}

}  // extern "C"
