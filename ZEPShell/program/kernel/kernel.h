// Kernel: the program's one application object. It owns the main window and its chrome (task bar,
// soft keys, key lock, title), the paint buffer and the pages, runs the message loop that keeps
// the desktop window alive (creating it again when another program closed it), and ends on a quit
// request. Start-up and shutdown around it are in program/kernel/startup.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <windows.h>

#include "engine/shell/system_event_kind.h"
#include "foundation/handles/unique_handle.h"

class PageHost;
class PaintBuffer;

inline constexpr UINT_PTR kMainTimerId = 1000;
inline constexpr UINT kMainTimerMs = 30000;
inline constexpr UINT kSoftKeyMenuId = 143;
inline constexpr int kLeftSoftKeyCommand = 40003;
inline constexpr int kRightSoftKeyCommand = 40004;

struct EventHandleTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE event) { CloseHandle(event); }
};
using UniqueEvent = foundation::UniqueHandle<EventHandleTraits>;

class Kernel {
 public:
  Kernel(HINSTANCE instance, std::u16string_view commandLine);
  virtual ~Kernel();
  Kernel(const Kernel&) = delete;
  Kernel& operator=(const Kernel&) = delete;

  // The message loop; returns once a quit was requested and the window is gone.
  void Run();

  // Registers the class once, creates the full-screen window and starts its timer.
  void CreateMainWindow(bool openingPaint);
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnSize(int width, int height);
  void OnStylusDown(int x, int y);
  LRESULT OnCopyData(const COPYDATASTRUCT* record);

  // The chrome, called by the page's activation and dialogs.
  void SetSoftKeys(bool show, const std::u16string& left, const std::u16string& right);
  void SetTaskbarShown(bool show);
  void SetKeyLock(bool lock);
  void UpdateTitle();

  // Listeners of the event hub; they run on the UI thread.
  void OnOperatorName();
  void OnPhoneStatus();
  void OnNotification();
  void OnActiveApplication();

  PageHost* pages() const { return pageManager.get(); }

  // Reloads the theme ("ZEP_ReloadConfig"). The pages and items go, so while a dialog, message
  // box or menu of the program is open the loops are closed as if cancelled and the reload runs
  // once, after the outermost has returned to its caller.
  void RequestReload();

  int orientation = 0;
  const char16_t* className;
  std::unique_ptr<PageHost> pageManager;
  HWND mainWindow = nullptr;
  HWND menuBar = nullptr;
  // Creating the bar resizes the main window, whose size handler sets the soft keys again.
  bool creatingMenuBar = false;
  HINSTANCE instance;
  UniqueEvent quitEvent;
  std::unique_ptr<PaintBuffer> paintBuffer;
  bool taskBarShown = false;
  bool softKeysShown = false;
  bool keyLock = false;
  bool firstPaintPending = true;
  bool layoutOnNextPaint = false;
  bool quitRequested = false;
  bool firstCreation = true;
  UINT_PTR timer = 0;
  std::u16string leftLabel;
  std::u16string rightLabel;
  SystemEventHandle activeApplicationSubscription = 0;
  bool pageTookPen = false;

 private:
  void OnLeftSoftKey();
  void OnKeyDown(WPARAM key, LPARAM lParam);
  void ReloadTheme();
  // Loads the theme's pages again and shows the current one.
  void LoadPages();
  // False when no modal loop is open; otherwise closes them and leaves the reload pending.
  bool DeferReload();
  void RunPendingReload();
  void OnActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnRegisteredMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  void SubscribeListeners();
  void UnsubscribeListeners();

  SystemEventHandle listeners_[4] = {};
  int paintDepth_ = 0;
  bool endingWithoutDisplay_ = false;
  bool reloadPending_ = false;
  bool notificationStateKnown_ = false;
  bool notificationActive_ = false;
};

// The program-wide kernel; null before CreateKernel and after DestroyKernel.
Kernel* GetKernel();

// Builds the kernel, its paint buffer and pages and activates the current page; nothing when one
// exists.
void CreateKernel(HINSTANCE instance, std::u16string_view commandLine);
// Deletes the pages, the paint buffer and the kernel.
void DestroyKernel();
// Marks the quit and sets the quit event; the caller then closes the main window.
void RequestQuit();
// Stops the volume service and starts it again when "Use New Volume" is on.
void RestartAudioService();
