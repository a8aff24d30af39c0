/*
 * Adapts the page manager to the interface the kernel calls. Requests about the theme as a whole
 * go straight to the manager, while those about the page on show first ask it for the current page
 * and do nothing when there is none. WirePageManager has to run before the kernel asks for its
 * pages, since the factory is empty until then.
 */
#include "program/kernel/page_manager_host.h"

#include "engine/pages/page_manager.h"

PageManagerHost::PageManagerHost() : manager_(std::make_unique<PageManager>()) {}

// Defaulted here rather than in the header, because unique_ptr needs the complete PageManager type
// to delete it.
PageManagerHost::~PageManagerHost() = default;

void PageManagerHost::Paint(Surface* surface) { manager_->Paint(surface); }

// The manager takes only a yes or no, so reasons 1 and 2 load alike and 0 is the one different
// case.
void PageManagerHost::LoadTheme(int reason) { manager_->LoadTheme(reason != 0); }

void PageManagerHost::ActivateCurrentPage() {
  if (Page* page = manager_->GetCurrentPage()) page->Activate(false, false, false, true);
}

std::u16string PageManagerHost::FirstPageName() { return manager_->firstPageName; }

void PageManagerHost::GoToPageByName(const std::u16string& name, int transition, bool applyKeyLock, bool animate) {
  manager_->GoToPageByName(name, transition, applyKeyLock, animate);
}

void PageManagerHost::GoToNextPage() {
  // The name comes from the current page's own record, so without a current page there is nothing
  // to step from.
  if (Page* page = manager_->GetCurrentPage()) manager_->GoToPageOrNext(page->record.nextPageName);
}

void PageManagerHost::GoToPreviousPage() {
  if (Page* page = manager_->GetCurrentPage()) manager_->GoToPageOrPrevious(page->record.previousPageName);
}

void PageManagerHost::ShowPageMenu() {
  if (Page* page = manager_->GetCurrentPage()) page->ShowPageMenu();
}

void PageManagerHost::ShowAuthorMenu() {
  if (Page* page = manager_->GetCurrentPage()) page->ShowAuthorMenu();
}

void PageManagerHost::ApplyDockCommand(int code, const std::u16string& dock, int effect, int steps) {
  // The cast checks no range, so the code must already be a DockRequest value.
  manager_->ApplyDockCommand(static_cast<DockRequest>(code), dock, effect, steps);
}

void PageManagerHost::ActivateSelected() {
  if (Page* page = manager_->GetCurrentPage()) page->ActivateSelected();
}

void PageManagerHost::RunLeftSoftKeyScript() {
  if (Page* page = manager_->GetCurrentPage()) page->RunLeftSoftKeyScript();
}

void PageManagerHost::RunRightSoftKeyScript() {
  if (Page* page = manager_->GetCurrentPage()) page->RunRightSoftKeyScript();
}

void PageManagerHost::OnDeleteRequest(WPARAM kind, LPARAM item) { manager_->OnDeleteRequest(kind, item); }
bool PageManagerHost::OnStylusDown(int x, int y) { return manager_->OnStylusDown(x, y); }
void PageManagerHost::OnStylusMove(int x, int y) { manager_->OnStylusMove(x, y); }
void PageManagerHost::OnStylusUp(int x, int y) { manager_->OnStylusUp(x, y); }
void PageManagerHost::OnHold(int x, int y) { manager_->OnHold(x, y); }
void PageManagerHost::OnPress(int x, int y) { manager_->OnPress(x, y); }
void PageManagerHost::OnGestureEnd(int x, int y) { manager_->OnGestureEnd(x, y); }
void PageManagerHost::OnDpad(int key) { manager_->OnDpad(key); }
void PageManagerHost::UnloadInactivePages() { manager_->UnloadInactivePages(); }
void PageManagerHost::ReleaseSurfaces() { manager_->ReleaseSurfaces(); }

void WirePageManager() {
  // Only the factory is stored here; the manager is made, and the theme loaded, when MakePageHost
  // calls it.
  SetPageHostFactory([] { return std::make_unique<PageManagerHost>(); });
}
