// The small layout engine of CDialogWnd: anchored controls keep their gaps to the right and bottom
// edges measured when the dialog started, and a new screen shape may bring another template.
#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/dialogs/framework/relayout_dialog.h"
#include "foundation/system/display.h"

namespace {

// GetWindowRect answers in screen coordinates; mapping the rectangle as two points from the screen
// (null) makes them client coordinates.
RECT ClientRectOf(HWND control, HWND dialog) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

// Call it while the control still stands where the initial size put it, since the gaps are taken
// against that size. With an initial width of 240 and a right edge at 230, the gap is 10.
// Anchoring a control again replaces its record.
void CDialogWnd::AddAnchor(HWND control, int flags) {
  const RECT rect = ClientRectOf(control, hwnd);
  const DialogAnchor anchor{rect.left, rect.top, initialWidth - rect.right, initialHeight - rect.bottom,
                            control,   flags};
  for (auto& existing : anchors) {
    if (existing.control == control) {
      existing = anchor;
      return;
    }
  }
  anchors.push_back(anchor);
}

// Starts from the present rectangle, so an axis without its edge flag stays put. At width 320, a
// gap of 10 moves a control 50 wide to x = 260.
void CDialogWnd::LayoutAnchors(int width, int height) {
  for (const auto& anchor : anchors) {
    const RECT rect = ClientRectOf(anchor.control, hwnd);
    int x = rect.left;
    int y = rect.top;
    int w = rect.right - rect.left;
    int h = rect.bottom - rect.top;
    if (anchor.flags & kAnchorRight) {
      if (anchor.flags & kAnchorStretchWidth) {
        w = width - anchor.rightGap - x;
      } else {
        x = width - anchor.rightGap - w;
      }
    }
    if (anchor.flags & kAnchorBottom) {
      if (anchor.flags & kAnchorStretchHeight) {
        h = height - anchor.bottomGap - y;
      } else {
        y = height - anchor.bottomGap - h;
      }
    }
    MoveWindow(anchor.control, x, y, w, h, TRUE);
  }
}

void CDialogWnd::OnSize(int width, int height) {
  const int chosen = foundation::dialogs::ChooseTemplate(templates, GetScreenWidth(), GetScreenHeight());
  if (chosen == currentTemplate) {
    LayoutAnchors(width, height);
    return;
  }
  // The new template brings its own positions, so the anchors are not applied here; BindControls
  // follows the move and sees the controls in their new places.
  currentTemplate = chosen;
  RelayoutDialog(module, hwnd, chosen);
  BindControls();
}
