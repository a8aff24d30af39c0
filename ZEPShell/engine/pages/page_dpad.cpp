// The keys on the page shown: the d-pad moves the selected item in move mode, switches pages or
// moves the selection among the items by the page's d-pad mode; Enter taps the selected item; the
// soft keys run the page's soft-key scripts.
#include <vector>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_geometry.h"
#include "engine/pages/page_input_state.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/scripts/execution/script_runner.h"
#include "engine/scripts/script_file.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/path_text.h"

namespace {

enum Direction { kUp = 0, kDown = 1, kRight = 2, kLeft = 3 };
enum DpadMode { kNavigateItems = 0, kNavigatePages = 1 };

void InvalidateScreenRect(Item* item) {
  const HWND window = GetMainWindow();
  if (!item || !window) return;
  RECT area;
  item->GetScreenRect(area);
  InvalidateRect(window, &area, FALSE);
}

bool OverlapsVertically(const RECT& a, const RECT& b) { return a.top <= b.bottom && b.top <= a.bottom; }
bool OverlapsHorizontally(const RECT& a, const RECT& b) { return a.left <= b.right && b.left <= a.right; }

// Whether `r` lies further in the direction than the bound `c` and nearer than the best edge
// `f`, overlapping `reference` across the direction; moves `f` to its edge when it does.
bool BetterCandidate(int direction, const RECT& r, const RECT& reference, int c, int& f) {
  switch (direction) {
    case kLeft:
      if (r.right < c && r.right > f && OverlapsVertically(r, reference)) return f = r.right, true;
      return false;
    case kRight:
      if (r.left > c && r.left < f && OverlapsVertically(r, reference)) return f = r.left, true;
      return false;
    case kUp:
      if (r.bottom < c && r.bottom > f && OverlapsHorizontally(r, reference)) return f = r.bottom, true;
      return false;
    default:
      if (r.top > c && r.top < f && OverlapsHorizontally(r, reference)) return f = r.top, true;
      return false;
  }
}

void RunSoftKeyScript(const std::u16string& folder, const char16_t* name, int x, int y) {
  Script script;
  ReadScriptFile(AddBackslash(folder) + name, script);
  if (!script.empty()) RunScript(x, y, std::move(script), nullptr, std::u16string());
}

}  // namespace

void Page::OnDpad(int direction) {
  if (itemMoveMode) {
    if (!group_.selected) return;
    RECT before;
    group_.selected->GetScreenRect(before);
    const RECT r = *group_.selected->GetRect();
    const int dx = direction == kRight ? 1 : direction == kLeft ? -1 : 0;
    const int dy = direction == kDown ? 1 : direction == kUp ? -1 : 0;
    group_.selected->MoveTo(r.left + dx, r.top + dy);
    RECT after;
    group_.selected->GetScreenRect(after);
    if (const HWND window = GetMainWindow()) {
      InvalidateRect(window, &before, FALSE);
      InvalidateRect(window, &after, FALSE);
    }
    return;
  }
  PageManager* manager = PageManager::Instance();
  if (record.dpadMode == kNavigatePages) {
    if (!manager) return;
    if (direction == kLeft) manager->GoToPageOrPrevious(record.previousPageName);
    if (direction == kRight) manager->GoToPageOrNext(record.nextPageName);
    return;
  }
  if (record.dpadMode != kNavigateItems) return;
  std::vector<Item*> candidates;
  GetAllItems(candidates);
  RECT reference;
  int c = 0;
  int f = 0;
  const int margin = ScaleX(kNavigationMargin96);
  const bool forward = direction == kRight || direction == kDown;
  f = forward ? kNavigationSentinel : -kNavigationSentinel;
  if (group_.selected) {
    reference = *group_.selected->GetRect();
    c = direction == kLeft ? reference.left : direction == kRight ? reference.right
        : direction == kUp ? reference.top : reference.bottom;
  } else {
    reference = MainClientArea();
    c = direction == kLeft ? reference.right + margin : direction == kRight ? reference.left - margin
        : direction == kUp ? reference.bottom + margin : reference.top - margin;
  }
  Item* const before = group_.selected;
  group_.selected = nullptr;
  for (Item* candidate : candidates) {
    if (!group_.IsShown(*candidate)) continue;
    const RECT r = *candidate->GetRect();
    const RECT overlapWith = group_.selected ? *group_.selected->GetRect() : reference;
    if (BetterCandidate(direction, r, overlapWith, c, f)) group_.selected = candidate;
  }
  if (group_.selected != before) {
    InvalidateScreenRect(before);
    InvalidateScreenRect(group_.selected);
  }
}

void Page::ActivateSelected() {
  if (!group_.selected || itemMoveMode) return;
  Item* const item = group_.selected;
  const RECT r = *item->GetRect();
  OnStylusUp(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
  item->Activate();
  group_.selected = nullptr;
  InvalidateScreenRect(item);
}

void Page::RunLeftSoftKeyScript() {
  const RECT client = MainClientArea();
  RunSoftKeyScript(GetFolder(), u"left.script", 0, client.bottom);
}

void Page::RunRightSoftKeyScript() {
  const RECT client = MainClientArea();
  RunSoftKeyScript(GetFolder(), u"right.script", client.right, client.bottom);
}
