// What the kernel and its main window ask of the theme's pages: the page manager's operations
// that start-up, the message dispatch and the command line call. The page manager implements it;
// the program hands the kernel a factory for it (SetPageHostFactory), which loads the theme.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <windows.h>

class Surface;

class PageHost {
 public:
  virtual ~PageHost() = default;

  virtual void Paint(Surface* surface) = 0;
  virtual void LoadTheme(int reason) = 0;
  // The current page's activation as after a load (no transition, first activation).
  virtual void ActivateCurrentPage() = 0;
  virtual std::u16string FirstPageName() = 0;
  // An unknown name changes nothing.
  virtual void GoToPageByName(const std::u16string& name, int transition, bool applyKeyLock, bool animate) = 0;
  // The current page's next (previous) page, or the following (preceding) one, wrapping.
  virtual void GoToNextPage() = 0;
  virtual void GoToPreviousPage() = 0;
  // Shows (1), hides (2) or toggles (3) the named dock of the current page with its effect and
  // step count; nothing when the page has no such dock.
  virtual void ApplyDockCommand(int code, const std::u16string& dock, int effect, int steps) = 0;

  virtual void ShowPageMenu() = 0;
  virtual void ShowAuthorMenu() = 0;
  virtual void OnDeleteRequest(WPARAM kind, LPARAM item) = 0;
  virtual void ActivateSelected() = 0;
  virtual void RunLeftSoftKeyScript() = 0;
  virtual void RunRightSoftKeyScript() = 0;

  // True when the pen was taken (tab bar, slider, agenda).
  virtual bool OnStylusDown(int x, int y) = 0;
  virtual void OnStylusMove(int x, int y) = 0;
  virtual void OnStylusUp(int x, int y) = 0;
  virtual void OnHold(int x, int y) = 0;
  virtual void OnPress(int x, int y) = 0;
  virtual void OnGestureEnd(int x, int y) = 0;
  virtual void OnDpad(int key) = 0;

  virtual void UnloadInactivePages() = 0;
  virtual void ReleaseSurfaces() = 0;
};

using PageHostFactory = std::function<std::unique_ptr<PageHost>()>;

// The factory CreateKernel uses; without one the kernel runs with no pages.
void SetPageHostFactory(PageHostFactory factory);
std::unique_ptr<PageHost> MakePageHost();
