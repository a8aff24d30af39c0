/*
 * Puts the page manager behind the PageManagerHost interface and connects pages and items to the
 * rest of the program. Most calls go straight to the PageManager that each host owns; those meant
 * for the page shown first ask for the current page and do nothing when there is none. In the
 * other direction, WirePageManager installs the callbacks through which pages reach the kernel,
 * the event hub and the script engine. It also registers the factory that creates the hosts.
 */
#include "engine/kernel/page_manager_host.h"

#include "engine/events/system_event_hub.h"
#include "engine/items/item_script_runner.h"
#include "engine/kernel/kernel.h"
#include "engine/pages/page_hooks.h"
#include "engine/pages/page_manager.h"
#include "engine/scripts/execution/script_runner.h"

PageManagerHost::PageManagerHost() : manager_(std::make_unique<PageManager>()) {}

// Destroying manager_ needs the complete PageManager type, which is included here.
PageManagerHost::~PageManagerHost() = default;

void PageManagerHost::Paint(Surface* surface) { manager_->Paint(surface); }

// The reason is reduced to a yes or no: 0 passes false, and 1, 2 or -1 all pass true.
void PageManagerHost::LoadTheme(int reason) { manager_->LoadTheme(reason != 0); }

void PageManagerHost::ActivateCurrentPage() {
  if (Page* page = manager_->GetCurrentPage()) page->Activate(false, false, false, true);
}

std::u16string PageManagerHost::FirstPageName() { return manager_->firstPageName; }

void PageManagerHost::GoToPageByName(const std::u16string& name, int transition, bool applyKeyLock, bool animate) {
  manager_->GoToPageByName(name, transition, applyKeyLock, animate);
}

// The name comes from the current page's record, so without a current page there is no starting
// point and the call is ignored. GoToPreviousPage mirrors it.
void PageManagerHost::GoToNextPage() {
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

// Docks belong to their own items, which the page manager does not offer yet: the requests find
// nothing to act on.
void PageManagerHost::ApplyDockCommand(int, const std::u16string&, int, int) {}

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
// The one stylus call with an answer: the page manager's result goes back to the caller.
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
  PageHooks& hooks = GetPageHooks();
  hooks.setTaskbarShown = [](bool shown) {
    // The kernel is looked up at each call rather than captured, so the hooks can be installed
    // before it exists; a call made without one is dropped.
    if (Kernel* kernel = GetKernel()) kernel->SetTaskbarShown(shown);
  };
  hooks.setSoftKeys = [](bool shown, const std::u16string& left, const std::u16string& right) {
    if (Kernel* kernel = GetKernel()) kernel->SetSoftKeys(shown, left, right);
  };
  hooks.setKeyLock = [](bool locked) {
    if (Kernel* kernel = GetKernel()) kernel->SetKeyLock(locked);
  };
  hooks.publishPageName = [](const std::u16string& name) { PublishPageNameToHub(name); };
  // A page's own script belongs to no item, so it runs at (0, 0) with a null source and an empty
  // event.
  hooks.runScript = [](const Script& script) { RunScript(0, 0, script, nullptr, std::u16string()); };
  // Item scripts keep their position, source and event. The event arrives as a view, and RunScript
  // is given a string of its own made from it.
  SetItemScriptRunner([](int x, int y, const Script& steps, Item* source, std::u16string_view event) {
    RunScript(x, y, steps, source, std::u16string(event));
  });
  // Each call builds a new host with its own PageManager; the caller owns it.
  SetPageHostFactory([] { return std::make_unique<PageManagerHost>(); });
}
