// AgreementDlg: the licence agreement shown on a first installation; "Accept" ends it with OK,
// "Decline" with Cancel.
#pragma once

#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/fonts/font.h"

inline constexpr int kAgreementDialog = 103;
inline constexpr int kAgreementMenu = 102;
inline constexpr int kAgreementIcon = 109;
inline constexpr int kAgreementText = 106;
inline constexpr int kAgreementTitleText = 1001;
inline constexpr int kAgreementDateText = 1002;
inline constexpr int kAgreementTextBox = 1003;
inline constexpr WORD kAgreementAccept = 40001;
inline constexpr WORD kAgreementDecline = 40002;

class AgreementDlg : public CDialogWnd {
 public:
  // `setupModule` holds the template, the menu bar and the agreement text; `largeIcons` tells a
  // screen whose system icons are 64 pixels wide (the texts are a size smaller there).
  AgreementDlg(HINSTANCE setupModule, bool largeIcons);

 protected:
  void OnInitDialog() override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowAgreementText();
  void Paint(HWND window);

  Font font_;
  bool largeIcons_;
};
