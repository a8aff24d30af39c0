// About: the about box of the program: its icon, its name and the version line of its own file's
// version resource.
#pragma once

#include "foundation/dialogs/framework/dialog_wnd.h"

inline constexpr int kAboutDialogTemplate = 138;
inline constexpr int kAboutIcon = 139;
inline constexpr int kAboutMenu = 140;
inline constexpr int kAboutVersionText = 1101;
inline constexpr WORD kAboutDoneCommand = 40008;
inline constexpr WORD kAboutCancelCommand = 40009;

class About final : public CDialogWnd {
 public:
  About();

 protected:
  void OnInitDialog() override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
};
