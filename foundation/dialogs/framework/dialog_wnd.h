// CDialogWnd: the base of the system's modal dialogs. It picks the template for the screen's
// shape, runs the modal loop through the one shared dialog procedure, gives the dialog the shell's
// full-screen look, menu bar and input-panel handling, turns buttons, soft keys, Enter and Escape
// into OnOK / OnCancel, and keeps anchored controls glued to the right and bottom edges when the
// dialog's size changes. A derived dialog fills in the virtual operations.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "foundation/dialogs/framework/template_choice.h"

// Anchor flags: follow the right edge (4) or the bottom edge (8); with those, stretch the width
// (1) or the height (2) instead of moving.
inline constexpr int kAnchorStretchWidth = 1;
inline constexpr int kAnchorStretchHeight = 2;
inline constexpr int kAnchorRight = 4;
inline constexpr int kAnchorBottom = 8;
inline constexpr int kAnchorFill = 15;

// No further OK or Cancel command id.
inline constexpr WORD kNoCommandId = 0xFFFF;

// What the dialog procedure answers when the shell could not make the dialog.
inline constexpr INT_PTR kDialogInitFailed = static_cast<INT_PTR>(static_cast<LONG>(0x80004005));

struct DialogAnchor {
  int left = 0;  // where the control was when anchored, in client coordinates
  int top = 0;
  int rightGap = 0;   // initial client width - control's right edge
  int bottomGap = 0;  // initial client height - control's bottom edge
  HWND control = nullptr;
  int flags = 0;
};

class CDialogWnd {
 public:
  CDialogWnd(int defaultTemplate, int squareTemplate, int landscapeTemplate);
  virtual ~CDialogWnd();
  CDialogWnd(const CDialogWnd&) = delete;
  CDialogWnd& operator=(const CDialogWnd&) = delete;

  // Runs the dialog over `parent`; true when it ended with OK (1). False also when the template
  // cannot be loaded.
  bool DoModal(HWND parent);

  void AddAnchor(HWND control, int flags);
  void LayoutAnchors(int width, int height);
  void OnSize(int width, int height);

  // The shell menu bar built from menu resource `menuId` of `module`; null on failure.
  HWND CreateMenuBar(HINSTANCE module, int menuId, int bitmapId, int bitmapCount);
  // Sets or clears the enabled state of the menu bar's button `command`; nothing without a bar.
  void EnableMenuBarButton(int command, bool enable);
  static std::u16string GetItemText(HWND control);
  // The input panel's top while it is up, else the menu bar's top, else the screen's height.
  int GetAvailableBottom() const;

  HWND GetHwnd() const { return hwnd; }
  const std::vector<DialogAnchor>& Anchors() const { return anchors; }
  int CurrentTemplate() const { return currentTemplate; }

 protected:
  virtual void BindControls() {}
  virtual void BeforeOK() {}
  virtual LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
  virtual void OnInitDialog() {}
  virtual void OnCommand(WPARAM, LPARAM) {}
  virtual bool OnOK() { return true; }
  virtual bool OnCancel() { return true; }

  foundation::dialogs::TemplateIds templates;
  int initialWidth = 0;
  int initialHeight = 0;
  std::vector<DialogAnchor> anchors;
  int currentTemplate = 0;
  bool fullScreen = true;
  bool menuBar = true;
  bool enterOrEscape = false;
  HINSTANCE module = nullptr;
  WORD okCommand = kNoCommandId;
  WORD cancelCommand = kNoCommandId;
  HWND hwnd = nullptr;

 private:
  friend INT_PTR CDialogWndProc(HWND, UINT, WPARAM, LPARAM);
  INT_PTR Initialise(HWND window, WPARAM wParam, LPARAM lParam);
  INT_PTR Command(HWND window, WPARAM wParam, LPARAM lParam);
  void KeyUp(WPARAM key);
  void FitAboveInputPanel();
  void ShowActivated();

  HWND focusBefore = nullptr;
};

// The dialog procedure of every CDialogWnd; the object is the creation parameter.
INT_PTR CDialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
