// The keys on the page shown: the d-pad moves the selected item in move mode, switches pages or
// moves the selection among the items by the page's d-pad mode; Enter taps the selected item; the
// soft keys run the page's soft-key scripts.
#include <windows.h>

#include "engine/items/item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_geometry.h"
#include "engine/pages/page_input_state.h"
#include "engine/pages/page_manager.h"
#include "engine/scripts/execution/script_runner.h"
#include "engine/scripts/script_file.h"
#include "foundation/files/path_text.h"

namespace {

enum DpadMode { kNavigateItems = 0, kNavigatePages = 1 };

void RunSoftKeyScript(const std::u16string& folder, const char16_t* name, int x, int y) {
  Script script;
  ReadScriptFile(AddBackslash(folder) + name, script);
  if (!script.empty()) RunScript(x, y, std::move(script), nullptr, std::u16string());
}

}  // namespace

void Page::OnDpad(int direction) {
  const auto step = static_cast<StepDirection>(direction);
  if (itemMoveMode) {
    const int dx = step == StepDirection::kRight ? 1 : step == StepDirection::kLeft ? -1 : 0;
    const int dy = step == StepDirection::kDown ? 1 : step == StepDirection::kUp ? -1 : 0;
    group_.NudgeSelected(dx, dy);
    return;
  }
  if (record.dpadMode == kNavigatePages) {
    if (!manager_) return;
    if (step == StepDirection::kLeft) manager_->GoToPageOrPrevious(record.previousPageName);
    if (step == StepDirection::kRight) manager_->GoToPageOrNext(record.nextPageName);
    return;
  }
  if (record.dpadMode != kNavigateItems) return;
  group_.SelectToward(step, MainClientArea(), ScaleX(kNavigationMargin96));
}

void Page::ActivateSelected() {
  if (!group_.selected || itemMoveMode) return;
  Item* const item = group_.selected;
  const RECT r = *item->GetRect();
  OnStylusUp(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
  item->Activate();
  group_.selected = nullptr;
  item->Invalidate();
}

void Page::RunLeftSoftKeyScript() {
  const RECT client = MainClientArea();
  RunSoftKeyScript(GetFolder(), u"left.script", 0, client.bottom);
}

void Page::RunRightSoftKeyScript() {
  const RECT client = MainClientArea();
  RunSoftKeyScript(GetFolder(), u"right.script", client.right, client.bottom);
}
