/*
 * Picks one of three runs: a reclaim without a window, a hand-over to a copy already running, or
 * the dialog over a tiny owner window. The owner's class is the mark by which a later start finds
 * this one, so the owner is created before the modal dialog and destroyed after it. Each run
 * returns the same exit code.
 */
#include "processes_main.h"

#include <string_view>

#include "foundation/handles/gdi_handles.h"
#include "memory_reclaim.h"
#include "process_dlg.h"

namespace processes {
namespace {

constexpr int kExitDone = 0;

struct RunningCopy {
  HWND owner = nullptr;
  DWORD processId = 0;
  HWND front = nullptr;  // its dialog, when it shows one
};

// Stops the enumeration at the first visible window of the copy's process that bears the program's
// title. The owner has that title too, so it is ruled out by its handle.
BOOL CALLBACK FindDialogOf(HWND window, LPARAM context) {
  auto* copy = reinterpret_cast<RunningCopy*>(context);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  char16_t title[64] = {};
  GetWindowText(window, title, 64);
  if (window != copy->owner && processId == copy->processId && IsWindowVisible(window) &&
      std::u16string_view(title) == kTitle) {
    copy->front = window;
    return FALSE;
  }
  return TRUE;
}

// The running copy's dialog comes to the front (its owner when it shows none).
void BringToFront(HWND owner) {
  RunningCopy copy{owner};
  GetWindowThreadProcessId(owner, &copy.processId);
  EnumWindows(FindDialogOf, reinterpret_cast<LPARAM>(&copy));
  SetForegroundWindow(copy.front ? copy.front : owner);
}

}  // namespace

int ProcessesMain(HINSTANCE instance, LPCWSTR commandLine) {
  // Tested before the search for a running copy, so memory is reclaimed even while another copy
  // shows its dialog.
  if (commandLine && wcsstr(commandLine, u"--defrag")) {
    HibernateAllWindows();
    DefragmentMemory();
    return kExitDone;
  }
  if (const HWND running = FindWindow(kOwnerClass, nullptr)) {
    BringToFront(running);
    return kExitDone;
  }

  int dpiX = 96;
  int dpiY = 96;
  if (const foundation::ScreenDC screen; screen.get()) {
    dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
    dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  WNDCLASS windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kOwnerClass;
  RegisterClass(&windowClass);
  const HWND owner = CreateWindowEx(0, kOwnerClass, kTitle, WS_VISIBLE, 0, 0, foundation::ScalePixels(1, dpiX),
                                    foundation::ScalePixels(1, dpiY), nullptr, nullptr, instance, nullptr);
  ProcessDlg dialog(instance);
  dialog.DoModal(owner);
  if (owner) DestroyWindow(owner);
  return kExitDone;
}

}  // namespace processes
