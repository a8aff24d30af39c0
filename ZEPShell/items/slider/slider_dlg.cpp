/*
 * Keeps the dialog's rows and a Slider in step, in one direction at a time. FillFromItem copies
 * the slider into the rows once, the user then edits only the rows and the dialog's script, and
 * StoreIntoItem writes them back when OnOK runs. Until then the slider is untouched, so a
 * cancelled dialog has nothing to undo.
 */
#include "items/slider/slider_dlg.h"

#include <algorithm>

#include "engine/items/image_browse.h"
#include "engine/items/item_host.h"
#include "engine/serial/record_limits.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/pickers/picker_shell.h"
#include "foundation/files/file_system.h"
#include "foundation/text/decimal_text.h"
#include "items/slider/slider.h"

using foundation::dialogs::DecimalText;

SliderDlg::SliderDlg() : ItemLDialog(u"Slider") {
  const PathRowSpec images{.filter = std::u16string(kImageFilter), .browseName = std::u16string(kImageBrowseName)};
  AddRow(kSliderTrack, u"Background Image", kRowPath);
  SetPathSpec(kSliderTrack, images);
  AddRow(kSliderKnob, u"Slider Image", kRowPath);
  SetPathSpec(kSliderKnob, images);
  AddRow(kSliderDirection, u"Slide Direction", kRowChoice);
  int value = 0;
  // The options are added in the order of SliderDirection, 0 to 3, because filling and storing use
  // the choice index as the direction without converting it.
  for (const char16_t* option : {u"Left", u"Right", u"Up", u"Down"}) AddOption(kSliderDirection, option, value++);
  AddRow(kSliderNearBorder, u"Left Border", kRowText);
  AddRow(kSliderFarBorder, u"Right Border", kRowText);
  AddRow(kSliderCompleteScript, u"Script (Slide Complete)", kRowButton);
  AddRow(kSliderIncompleteScript, u"Script (Slide Incomplete)", kRowButton);
}

Slider* SliderDlg::Edited() const { return dynamic_cast<Slider*>(item); }

void SliderDlg::FillFromItem() {
  Slider* slider = Edited();
  // OnInitDialog calls this again after an earlier direct call, and without the flag it would
  // overwrite rows changed in between.
  if (!slider || filled_) return;
  filled_ = true;
  script = slider->script;
  SetText(kSliderTrack, slider->trackPath);
  SetText(kSliderKnob, slider->knobPath);
  SetChoiceIndex(kSliderDirection, slider->direction);
  SetText(kSliderNearBorder, DecimalText(slider->nearBorder));
  SetText(kSliderFarBorder, DecimalText(slider->farBorder));
}

void SliderDlg::LabelBorders() {
  // Reads the row, not the slider, whose direction stays old until OK. No choice counts as
  // horizontal.
  const int chosen = GetChoiceIndex(kSliderDirection);
  const bool vertical = chosen == kSlideUp || chosen == kSlideDown;
  SetRowLabel(kSliderNearBorder, vertical ? u"Top Border" : u"Left Border");
  SetRowLabel(kSliderFarBorder, vertical ? u"Bottom Border" : u"Right Border");
}

void SliderDlg::OnInitDialog() {
  FillFromItem();
  LDialog::OnInitDialog();
}

void SliderDlg::OnCommand(WPARAM wParam, LPARAM) {
  Slider* slider = Edited();
  switch (LOWORD(wParam)) {
    case kSliderCompleteScript:
      // Both buttons edit the same script copy; the event name picks the section, and an empty one
      // means the tap section.
      if (slider) slider->Host().EditScript(hwnd, slider, script, u"");
      break;
    case kSliderIncompleteScript:
      if (slider) slider->Host().EditScript(hwnd, slider, script, kEventIncomplete);
      break;
    case kSliderDirection:
      LabelBorders();
      if (list) InvalidateRect(list, nullptr, FALSE);
      break;
    default:
      break;
  }
}

std::u16string SliderDlg::StoreIntoItem() {
  const std::u16string track = GetText(kSliderTrack);
  const std::u16string knob = GetText(kSliderKnob);
  // Both paths are checked before the first write, so a refused OK leaves no half-stored slider.
  if (track.empty() || !FileExists(track)) return u"You must specify a valid background image";
  if (knob.empty() || !FileExists(knob)) return u"You must specify a valid slider image";
  Slider* slider = Edited();
  if (!slider) return u"";
  slider->trackPath = track;
  slider->knobPath = knob;
  const int chosen = GetChoiceIndex(kSliderDirection);
  if (chosen >= 0) slider->direction = chosen;
  const auto border = [this](int row) {
    // Typing 99999999 stores the coordinate limit, and a large negative number its negative.
    return std::clamp(ParseDecimal(GetText(row)), -record_limits::kMaxCoordinate, record_limits::kMaxCoordinate);
  };
  slider->nearBorder = border(kSliderNearBorder);
  slider->farBorder = border(kSliderFarBorder);
  slider->script = script;
  // Comes last, since the layout is worked out from the paths, direction and borders just stored.
  slider->Layout();
  return u"";
}

bool SliderDlg::OnOK() {
  const std::u16string message = StoreIntoItem();
  if (message.empty()) return true;
  foundation::dialogs::ModalMessageBox(hwnd, message.c_str(), u"Error", MB_OK | MB_ICONERROR);
  // Returning false keeps the dialog open, so the user can correct the path.
  return false;
}
