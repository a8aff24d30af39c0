// CFontDlg: the "Font Settings" picker: face, size, text and shadow colours and the style bits of
// a Font. Its dialog procedure finds the picker through the one open instance.
#pragma once

#include <windows.h>

#include "foundation/fonts/font.h"

inline constexpr int kFontFaceCombo = 1026;
inline constexpr int kFontSizeCombo = 1030;
inline constexpr int kFontColorButton = 1031;
inline constexpr int kFontShadowColorButton = 1032;
inline constexpr int kFontBoldCheck = 1034;  // then italic, underline, strikeout, shadow, glow
inline constexpr int kFontShadowCheck = 1038;
inline constexpr int kFontGlowCheck = 1039;
inline constexpr int kFontDialogFaceCapacity = 50;

class CFontDlg {
 public:
  CFontDlg();
  virtual ~CFontDlg();
  CFontDlg(const CFontDlg&) = delete;
  CFontDlg& operator=(const CFontDlg&) = delete;

  // Takes face (at most 49 characters), size, colours and style bits; the face length copied.
  int SetFont(const Font& font);
  // Makes `font` from the picker's fields, without ClearType, on the screen's context.
  void GetFont(Font& font) const;
  bool DoModal(HWND parent);

  WCHAR face[kFontDialogFaceCapacity] = {};
  int size = 0;
  COLORREF color = 0;
  COLORREF shadowColor = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool shadow = false;
  bool glow = false;

 private:
  friend INT_PTR FontDlgProc(HWND, UINT, WPARAM, LPARAM);
  INT_PTR Initialise(HWND dialog);
  INT_PTR Command(HWND dialog, WPARAM wParam);
  void ReadControls(HWND dialog);
  bool* StyleFlags(int index);
};

INT_PTR FontDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
