/*
 * Moves between pages and acts on the page or desktop now shown. The handlers fetch the page
 * manager or main window anew on each call and do nothing while it is absent. Going to a named
 * page and stepping through a list both end in GoToPageByName, while going back is left to the
 * manager's GoBackPage.
 */
#include <windows.h>

#include "engine/pages/page_manager.h"
#include "engine/scripts/commands/command_arguments.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/shell_context.h"
#include "foundation/text/decimal_text.h"

std::u16string GetCurrentPageName() {
  const PageManager* manager = PageManager::Instance();
  const Page* page = manager ? manager->GetCurrentPage() : nullptr;
  return page ? page->GetName() : std::u16string();
}

void PageCommand(int, int, std::u16string& argument, std::int32_t) {
  PageManager* manager = PageManager::Instance();
  if (!manager) return;
  // One argument carries both the page name and the transition to show it with.
  const PageSwitch target = ParsePageArgument(argument);
  manager->GoToPageByName(target.name, target.transition, true, true);
}

namespace {

// The list comes from the script's argument, and the step starts from the current page's name,
// which is empty when no page is shown. Forward slides left and backward slides right, so the
// movement matches the direction.
void GoToNeighbourInList(const std::u16string& list, bool forward) {
  PageManager* manager = PageManager::Instance();
  if (!manager) return;
  const std::u16string target = NeighbourInPageList(list, GetCurrentPageName(), forward);
  manager->GoToPageByName(target, forward ? kTransitionSlideLeft : kTransitionSlideRight, true, true);
}

}  // namespace

void PrevCommand(int, int, std::u16string& argument, std::int32_t) { GoToNeighbourInList(argument, false); }

void NextCommand(int, int, std::u16string& argument, std::int32_t) { GoToNeighbourInList(argument, true); }

void PageBackCommand(int, int, std::u16string& argument, std::int32_t) {
  if (PageManager* manager = PageManager::Instance()) {
    manager->GoBackPage(TransitionOfAnimationNumber(ParseDecimal(argument)));
  }
}

void AuthorOnCommand(int, int, std::u16string&, std::int32_t) {
  if (PageManager* manager = PageManager::Instance()) manager->SetAuthorMode(true);
}

void AuthorOffCommand(int, int, std::u16string&, std::int32_t) {
  if (PageManager* manager = PageManager::Instance()) manager->SetAuthorMode(false);
}

void RefreshCommand(int, int, std::u16string&, std::int32_t) {
  // Marks the whole client area for repainting without erasing the background; the drawing itself
  // follows with a later paint message.
  if (const HWND window = GetMainWindow()) InvalidateRect(window, nullptr, FALSE);
}

void WallpaperCommand(int, int, std::u16string&, std::int32_t) {
  const PageManager* manager = PageManager::Instance();
  if (Page* page = manager ? manager->GetCurrentPage() : nullptr) page->EditWallpaper();
}
