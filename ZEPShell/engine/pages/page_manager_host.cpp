/*
 * Connects the kernel to the page manager in both directions: the kernel's page requests go to the
 * manager, and the pages' chrome requests go to the kernel.
 */
#include "engine/pages/page_manager_host.h"

#include <memory>

#include "engine/kernel/kernel.h"
#include "engine/pages/page_hooks.h"

void PageManagerHost::ActivateCurrentPage() {
  if (Page* page = manager_.GetCurrentPage()) page->Activate(false, false, true, true);
}

// An empty name, or no current page, makes the manager take the following page in the list.
void PageManagerHost::GoToNextPage() {
  const Page* page = manager_.GetCurrentPage();
  manager_.GoToPageOrNext(page ? page->record.nextPageName : std::u16string());
}

void PageManagerHost::GoToPreviousPage() {
  const Page* page = manager_.GetCurrentPage();
  manager_.GoToPageOrPrevious(page ? page->record.previousPageName : std::u16string());
}

// The hooks look the kernel up at each call, so a request made without one is dropped.
void UsePageManager() {
  PageHooks& hooks = GetPageHooks();
  hooks.setTaskbarShown = [](bool shown) {
    if (Kernel* kernel = GetKernel()) kernel->SetTaskbarShown(shown);
  };
  hooks.setSoftKeys = [](bool shown, const std::u16string& left, const std::u16string& right) {
    if (Kernel* kernel = GetKernel()) kernel->SetSoftKeys(shown, left, right);
  };
  hooks.setKeyLock = [](bool locked) {
    if (Kernel* kernel = GetKernel()) kernel->SetKeyLock(locked);
  };
  SetPageHostFactory([] { return std::make_unique<PageManagerHost>(); });
}
