// The theme's page manager as the kernel's page host.
#pragma once

#include <memory>

#include "program/kernel/page_host.h"

// A forward declaration is enough for the pointer member and keeps the engine's page headers out
// of the files that include this one.
class PageManager;

// Owns the page manager for as long as the kernel holds this host, and is the kernel's one way to
// reach it. Apart from the choice of the current page, it keeps no state and makes no decisions of
// its own.
class PageManagerHost : public PageHost {
 public:
  // Makes the page manager, which loads the theme.
  PageManagerHost();
  ~PageManagerHost() override;

  void Paint(Surface* surface) override;
  void LoadTheme(int reason) override;
  void ActivateCurrentPage() override;
  std::u16string FirstPageName() override;
  void GoToPageByName(const std::u16string& name, int transition, bool applyKeyLock, bool animate) override;
  void GoToNextPage() override;
  void GoToPreviousPage() override;
  void ApplyDockCommand(int code, const std::u16string& dock, int effect, int steps) override;
  void ShowPageMenu() override;
  void ShowAuthorMenu() override;
  void OnDeleteRequest(WPARAM kind, LPARAM item) override;
  void ActivateSelected() override;
  void RunLeftSoftKeyScript() override;
  void RunRightSoftKeyScript() override;
  bool OnStylusDown(int x, int y) override;
  void OnStylusMove(int x, int y) override;
  void OnStylusUp(int x, int y) override;
  void OnHold(int x, int y) override;
  void OnPress(int x, int y) override;
  void OnGestureEnd(int x, int y) override;
  void OnDpad(int key) override;
  void UnloadInactivePages() override;
  void ReleaseSurfaces() override;

 private:
  // Set in the constructor and never replaced, so the methods use it without a null check.
  std::unique_ptr<PageManager> manager_;
};

// Hands the page manager to the kernel.
void WirePageManager();
