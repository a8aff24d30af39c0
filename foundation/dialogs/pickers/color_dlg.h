// CColorDlg: the "Color Picker": three sliders and number fields for red, green and blue, a swatch
// of the colour they make and a spectrum picture whose pixels a tap picks. Its dialog procedure
// finds the picker through the one open instance.
#pragma once

#include <windows.h>

#include "foundation/images/dib_image.h"

inline constexpr int kRedSlider = 1014;
inline constexpr int kRedField = 1015;
inline constexpr int kGreenSlider = 1017;
inline constexpr int kGreenField = 1018;
inline constexpr int kBlueSlider = 1020;
inline constexpr int kBlueField = 1021;

class CColorDlg {
 public:
  CColorDlg();
  virtual ~CColorDlg();
  CColorDlg(const CColorDlg&) = delete;
  CColorDlg& operator=(const CColorDlg&) = delete;

  bool DoModal(HWND parent);

  // Set before DoModal; after a true result, the colour picked.
  COLORREF color = 0;
  RECT swatch{};
  RECT spectrumArea{};
  DibImage spectrum;
  bool tracking = false;

 private:
  friend INT_PTR ColorDlgProc(HWND, UINT, WPARAM, LPARAM);
  INT_PTR Initialise(HWND dialog);
  void Paint(HWND dialog);
  void Pick(HWND dialog, POINT at);
  COLORREF SliderColor(HWND dialog) const;
  void FieldChanged(HWND dialog, int field);
  void SliderMoved(HWND dialog, HWND slider);
};

INT_PTR ColorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
