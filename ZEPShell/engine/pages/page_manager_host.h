// The page manager as the kernel's page host: what start-up, the main window's dispatch and the
// command line ask of the pages.
#pragma once

#include "engine/kernel/page_host.h"
#include "engine/pages/page_manager.h"

class PageManagerHost final : public PageHost {
 public:
  // Loads the theme.
  PageManagerHost() = default;

  PageManager& manager() { return manager_; }

  void Paint(Surface* surface) override { manager_.Paint(surface); }
  void LoadTheme(int) override { manager_.LoadTheme(false); }
  void ActivateCurrentPage() override;
  std::u16string FirstPageName() override { return manager_.firstPageName; }
  void GoToPageByName(const std::u16string& name, int transition, bool applyKeyLock, bool animate) override {
    manager_.GoToPageByName(name, transition, applyKeyLock, animate);
  }
  void GoToNextPage() override;
  void GoToPreviousPage() override;
  // Docks, the page menus, the selected item and the soft-key scripts belong to the items and
  // the page's editing; the pages themselves do nothing for them.
  void ApplyDockCommand(int, const std::u16string&, int, int) override {}
  void ShowPageMenu() override {}
  void ShowAuthorMenu() override {}
  void ActivateSelected() override {}
  void RunLeftSoftKeyScript() override {}
  void RunRightSoftKeyScript() override {}
  void OnDeleteRequest(WPARAM kind, LPARAM item) override { manager_.OnDeleteRequest(kind, item); }

  bool OnStylusDown(int x, int y) override { return manager_.OnStylusDown(x, y); }
  void OnStylusMove(int x, int y) override { manager_.OnStylusMove(x, y); }
  void OnStylusUp(int x, int y) override { manager_.OnStylusUp(x, y); }
  void OnHold(int x, int y) override { manager_.OnHold(x, y); }
  void OnPress(int x, int y) override { manager_.OnPress(x, y); }
  void OnGestureEnd(int x, int y) override { manager_.OnGestureEnd(x, y); }
  void OnDpad(int key) override { manager_.OnDpad(key); }

  void UnloadInactivePages() override { manager_.UnloadInactivePages(); }
  void ReleaseSurfaces() override { manager_.ReleaseSurfaces(); }

 private:
  PageManager manager_;
};

// Makes the kernel build its pages with the page manager, and ties the pages' task bar, soft-key
// and key-lock requests to the kernel's chrome.
void UsePageManager();
