/*
 * Draws the main window and adapts it to a new size or orientation. The first paint also checks
 * the display and lays out the tab bar; later ones go straight to the paint buffer and the page
 * manager. OnSize rebuilds display, wallpaper and pages only when the orientation differs from the
 * stored one, and ends by applying the soft keys again.
 */
#include <aygshell.h>

#include "engine/events/system_event_hub.h"
#include "engine/pages/page_manager.h"
#include "engine/shell/program.h"
#include "engine/tabbar/tab_bar.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/surfaces/paint_buffer.h"
#include "foundation/system/display.h"
#include "program/kernel/display_access.h"
#include "program/kernel/kernel.h"
#include "program/kernel/page_host.h"
#include "program/window/process_end.h"
#include "program/window/window_helpers.h"

namespace {

inline constexpr const char16_t* kNoDisplayText = u"No display";

// Ends the paint without drawing.
void ValidateOnly(HWND window) {
  // The BeginPaint and EndPaint pair clears the update region; without it Windows would keep
  // sending WM_PAINT.
  PAINTSTRUCT paint{};
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
}

}  // namespace

void Kernel::OnPaint() {
  // The "No display" box runs its own message loop; a paint that reaches the window meanwhile
  // must neither draw nor count as a nested paint.
  if (endingWithoutDisplay_) {
    ValidateOnly(mainWindow);
    return;
  }
  // A depth of 1 here means a paint arrived while another was still drawing, which ends the
  // process with its own exit code.
  if (paintDepth_ >= 1) {
    EndProcess(kExitNestedPaint);
    return;
  }
  paintDepth_ = 1;
  if (firstPaintPending) {
    if (!EnsureDisplayPresent()) {
      endingWithoutDisplay_ = true;
      ValidateOnly(mainWindow);
      TheProgram().ShowMessageBox(kNoDisplayText, u"", 0);
      EndProcess(kExitNoDisplay);
      paintDepth_ = 0;
      return;
    }
    if (mainWindow) SHFullScreen(mainWindow, SHFS_SHOWSTARTICON);
    if (PageManager::Instance() && PageManager::Instance()->tabBarShown) LayoutTabBar();
    firstPaintPending = false;
  } else if (layoutOnNextPaint) {
    layoutOnNextPaint = false;
  }
  if (paintBuffer && mainWindow) {
    std::unique_ptr<Surface> surface = paintBuffer->BeginPaint(mainWindow);
    if (surface && pageManager) pageManager->Paint(surface.get());
    // Called even when no surface came back, so each BeginPaint on the buffer has its EndPaint.
    paintBuffer->EndPaint(std::move(surface));
  } else if (mainWindow) {
    ValidateOnly(mainWindow);
  }
  paintDepth_ = 0;
}

void Kernel::OnSize(int, int) {
  const int now = GetDisplayOrientation();
  if (paintBuffer) paintBuffer->Reset();
  if (mainWindow) {
    SHFullScreen(mainWindow, SHFS_HIDESIPBUTTON);
    SHFullScreen(mainWindow, taskBarShown ? SHFS_SHOWTASKBAR : SHFS_HIDETASKBAR);
  }
  if (now == orientation) {
    FireRefreshEvent();
    FireRefreshEvent();
  } else if (mainWindow) {
    // The main timer stays off during the rebuild and is set again with the same id at the end.
    KillTimer(mainWindow, kMainTimerId);
    ReleaseDisplayObject();
    EnsureDisplayPresent();
    SendMessage(mainWindow, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(mainWindow));
    if (menuBar) DestroyWindow(menuBar);
    menuBar = nullptr;
    // A disabled window gets no pen or key input, so none reaches the pages while they are being
    // replaced.
    EnableWindow(mainWindow, FALSE);
    // Stored before the pages load, so a WM_SIZE arriving during the load takes the branch for an
    // unchanged orientation instead of starting a second rebuild.
    orientation = now;
    ResetWallpaper();
    // Pages and items under an open dialog or menu stay until it has returned.
    if (!DeferReload()) LoadPages();
    EnableWindow(mainWindow, TRUE);
    if (taskBarShown) SHFullScreen(mainWindow, SHFS_SHOWSTARTICON);
    timer = SetTimer(mainWindow, kMainTimerId, kMainTimerMs, nullptr);
  }
  // The labels go in as copies because SetSoftKeys takes references and writes these same members.
  // After a rotation menuBar is null, so this call also creates the new bar if the soft keys are
  // shown.
  SetSoftKeys(softKeysShown, std::u16string(leftLabel), std::u16string(rightLabel));
  if (mainWindow) SHFullScreen(mainWindow, SHFS_HIDESIPBUTTON);
}
