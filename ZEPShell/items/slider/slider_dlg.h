// SliderDlg: the slider's properties dialog. It edits a copy of the script and writes every row
// back on OK, which needs both pictures to be files that exist.
#pragma once

#include <string>

#include <windows.h>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"

class Slider;

enum SliderDlgRow : int {
  kSliderTrack = 100,
  kSliderKnob = 200,
  kSliderDirection = 300,
  kSliderCompleteScript = 400,
  kSliderNearBorder = 500,
  kSliderFarBorder = 600,
  kSliderIncompleteScript = 700,
};

class SliderDlg final : public ItemLDialog {
 public:
  SliderDlg();

  // The rows take the edited slider's values; DoModal does it when the dialog starts.
  void FillFromItem();
  // The border rows name the ends of the direction chosen.
  void LabelBorders();
  // The message OK shows, or empty when the rows are stored into the slider.
  std::u16string StoreIntoItem();
  using LDialog::Rows;

  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Slider* Edited() const;

  bool filled_ = false;
};
