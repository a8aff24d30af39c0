// The meter dialog's layout pages, one per style: ZEP1Dlg ("ZEP 1.x": the picture and where the
// text goes), ZEP2Dlg ("Enhanced": the three pictures, the direction, the text rectangle and the
// opposite direction) and PPlusDlg ("PocketPlus": the skin file). Each works on the layout handed
// in and gives it back changed only when it ends with OK.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "foundation/dialogs/list/list_dialog.h"

// What the layout pages edit of a meter.
struct MeterLayout {
  std::u16string imagePath1{};
  std::u16string imagePath2{};
  std::u16string imagePath3{};
  std::int32_t textPosition = 2;
  std::int32_t direction = 0;
  RECT textRect{0, 0, 0, 0};
  bool opposite = false;
};

inline constexpr char16_t kMeterNoImageMessage[] = u"You must specify a valid image";
inline constexpr char16_t kMeterNoBackgroundMessage[] = u"You must specify a valid background image";

class ZEP1Dlg final : public LDialog {
 public:
  explicit ZEP1Dlg(MeterLayout layout);
  MeterLayout layout;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;
};

class ZEP2Dlg final : public LDialog {
 public:
  explicit ZEP2Dlg(MeterLayout layout);
  MeterLayout layout;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;
};

class PPlusDlg final : public LDialog {
 public:
  explicit PPlusDlg(MeterLayout layout);
  MeterLayout layout;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;
};
