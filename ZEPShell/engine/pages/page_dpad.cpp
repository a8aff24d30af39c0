// The keys on the page shown: the d-pad moves the selected item in move mode, switches pages or
// moves the selection among the items by the page's d-pad mode; Enter taps the selected item; the
// soft keys run the page's soft-key scripts.
#include <windows.h>

#include "engine/items/item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_geometry.h"
#include "engine/pages/page_input_state.h"
#include "engine/pages/page_manager.h"
#include "engine/plugins/plugin_host.h"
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

// Whether the plugin's rectangle lies beyond the bound and nearer than the best edge; plugins
// need no overlap with the selection. Moves the best edge when it does.
bool BetterPlugin(StepDirection direction, const RECT& p, StepBounds& b) {
  switch (direction) {
    case StepDirection::kLeft:
      if (p.right <= b.bound && p.right > b.best) return b.best = p.right, true;
      return false;
    case StepDirection::kRight:
      if (p.left >= b.bound && p.left < b.best) return b.best = p.left, true;
      return false;
    case StepDirection::kUp:
      if (p.bottom <= b.bound && p.bottom > b.best) return b.best = p.bottom, true;
      return false;
    case StepDirection::kDown:
      if (p.top >= b.bound && p.top < b.best) return b.best = p.top, true;
      return false;
  }
  return false;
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
  // A selected plugin takes the key first; when it gives the selection up, the step leaves from it.
  RECT pluginRect;
  const RECT* from = nullptr;
  if (TodayPlugin* plugin = SelectedPlugin()) {
    if (plugin->Navigate(direction)) return;
    pluginRect = plugin->Rect();
    from = &pluginRect;
  }
  SetSelectedPlugin(nullptr);
  StepBounds bounds = group_.SelectToward(step, MainClientArea(), ScaleX(kNavigationMargin96), from);
  TodayPlugin* chosen = nullptr;
  for (const auto& plugin : HostedPlugins()) {
    if (plugin->Selectable() && BetterPlugin(step, plugin->Rect(), bounds)) chosen = plugin.get();
  }
  if (!chosen) return;
  group_.Select(nullptr);
  SetSelectedPlugin(chosen);
  chosen->Select(direction);
}

void Page::ActivateSelected() {
  if (TodayPlugin* plugin = SelectedPlugin()) {
    plugin->DoAction();
    return;
  }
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
