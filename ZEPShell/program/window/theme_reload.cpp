// The theme's reload, at once or, while modal loops are open, after the outermost has returned:
// the code under a dialog or a menu still holds the page and item it opened it for.
#include "engine/events/ui_thread_work.h"
#include "engine/pages/page_manager.h"
#include "engine/tabbar/tab_bar.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/dialogs/framework/modal_loop.h"
#include "program/kernel/kernel.h"
#include "program/kernel/page_host.h"
#include "program/window/window_helpers.h"

using foundation::dialogs::ModalLoop;

void Kernel::RequestReload() {
  if (!DeferReload()) ReloadTheme();
}

bool Kernel::DeferReload() {
  if (ModalLoop::Depth() == 0) return false;
  reloadPending_ = true;
  // The post runs from the loop of whoever is left once the dialog's caller has gone on.
  ModalLoop::CloseAll([] {
    PostToUiThread([] {
      if (Kernel* kernel = GetKernel()) kernel->RunPendingReload();
    });
  });
  return true;
}

void Kernel::RunPendingReload() {
  if (!reloadPending_ || DeferReload()) return;
  ReloadTheme();
}

void Kernel::ReloadTheme() {
  reloadPending_ = false;
  FlushMessages();
  if (mainWindow) {
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
  }
  ResetWallpaper();
  LoadPages();
}

void Kernel::LoadPages() {
  OutputDebugString(u"Reloading the theme");
  if (!pageManager) return;
  pageManager->LoadTheme(0);
  // The page's first paint draws the bar: its pictures must be loaded by then.
  if (PageManager::Instance() && PageManager::Instance()->tabBarShown) LayoutTabBar();
  pageManager->ActivateCurrentPage();
}
