// The clock dialog's layout pages: the analog face with its two hand pages, the digital text and
// the "HTC Home" digit pictures. Each works on a record handed in and gives it back changed only
// when it ends with OK.
#pragma once

#include <string>

#include "foundation/dialogs/list/list_dialog.h"
#include "info/clock/clock_layout.h"

class AnalogDlg : public LDialog {
 public:
  explicit AnalogDlg(AnalogClockLayout layout);
  AnalogClockLayout layout;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
};

class BasicHands : public LDialog {
 public:
  explicit BasicHands(AnalogClockLayout layout);
  AnalogClockLayout layout;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  std::int32_t hourColor_;
  std::int32_t minuteColor_;
};

class ImageHands : public LDialog {
 public:
  explicit ImageHands(AnalogClockLayout layout);
  AnalogClockLayout layout;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;
};

class DigitalDlg : public LDialog {
 public:
  explicit DigitalDlg(DigitalClockLayout layout);
  DigitalClockLayout layout;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
};

class HTCClockDlg : public LDialog {
 public:
  explicit HTCClockDlg(std::u16string folder);
  std::u16string folder;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;
};

// The browse options of the picture rows.
PathRowSpec ClockPictureSpec();
// Shows a validation message over `owner` (caption "Error", error icon).
void ShowClockError(HWND owner, std::u16string_view message);
