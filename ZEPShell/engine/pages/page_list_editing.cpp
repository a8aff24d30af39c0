/*
 * Adds and deletes pages and items of the current theme and spreads a wallpaper over its pages.
 * Deleting a page takes two steps: the question posts a message to the main window, and
 * OnDeleteRequest does the work when that message arrives. The page vector owns the pages, so a
 * page is erased only after another has become current and the plain pointers to it are cleared.
 */
#include <algorithm>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/slide_pictures.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/text/string_helpers.h"

namespace {

bool AskYesNo(LPCWSTR text, LPCWSTR caption) {
  return TheProgram().ShowMessageBox(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

Page* PageManager::NewPage() {
  std::u16string folder;
  // Takes the lowest free number: with Page_0 and Page_2 on disk the new folder is Page_1.
  for (int n = 0;; ++n) {
    FormatText(folder, u"%sPage_%d", themeFolder_.c_str(), n);
    if (!DirectoryExists(folder)) break;
  }
  pages_.push_back(std::make_unique<Page>(folder, this));
  Page* page = pages_.back().get();
  if (current_) {
    page->CopyPropertiesFrom(*current_);
  } else {
    CreateFolderPath(folder);
  }
  page->SavePageFile();
  GoToPage(page, kTransitionNone, true, true);
  return page;
}

void PageManager::ConfirmDeletePage() {
  if (!AskYesNo(u"Are you sure you want to delete this page?", u"Confirm Delete")) return;
  if (const HWND window = GetMainWindow()) PostMessage(window, kDeleteRequestMessage, 0, 0);
}

void PageManager::OnDeleteRequest(WPARAM kind, LPARAM item) {
  if (kind == 0) {
    DeleteCurrentPage();
  } else if (kind == 1) {
    DeleteItem(reinterpret_cast<Item*>(item));
  }
}

void PageManager::DeleteCurrentPage() {
  // The switch below needs a second page to move to, so the last one stays.
  if (!current_ || pages_.size() < 2) return;
  Page* const deleted = current_;
  // Read before the switch, which changes the current page that this test looks at.
  const bool wasFirst = IsFirstPageCurrent();
  const std::u16string folder = deleted->GetFolder();
  GoToPageOrNext(u"");
  // The new page takes over the deleted page's way back. If A led to B and B is deleted in favour
  // of C, C now leads back to A; had B been reached from C, C would point to itself, so it gets
  // null.
  current_->shownBefore = deleted->shownBefore == current_ ? nullptr : deleted->shownBefore;
  // RemoveDirectory takes only an empty folder, so the files go first.
  DeleteFilesMatching(AddBackslash(folder) + u"*.*");
  RemoveDirectory(folder.c_str());
  // Nothing may keep pointing at the page that goes.
  for (auto& page : pages_) {
    if (page->shownBefore == deleted) page->shownBefore = nullptr;
  }
  GetSlidePictures().Forget(deleted);
  pages_.erase(std::find_if(pages_.begin(), pages_.end(),
                            [deleted](const std::unique_ptr<Page>& page) { return page.get() == deleted; }));
  if (wasFirst) {
    firstPageName = current_->GetName();
    SaveSettings();
  }
}

void PageManager::ApplyWallpaperToOtherPages(const Page* page, const std::u16string& path, std::int32_t kind,
                                             std::int32_t color1, std::int32_t color2, std::int32_t interval) {
  for (auto& other : pages_) {
    if (other.get() == page) continue;
    if (!other->loaded) other->Load(false);
    other->StoreWallpaper(path, kind, color1, color2, interval);
  }
}

// The request was posted: the item may have gone with a page or a reloaded theme since.
void PageManager::DeleteItem(Item* item) {
  if (!current_ || !item || !current_->Group().ListOf(item)) return;
  if (!AskYesNo(u"Are you sure you want to delete this item?", u"Confirmation")) return;
  current_->RemoveItem(item);
}
