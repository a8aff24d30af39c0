/*
 * Fills the rows once in the constructor, then copies the clock's settings into members when the
 * dialog opens. The Layout row opens a page that matches the type chosen at that moment, even if
 * the clock itself still has another, and takes the page's values back if it ends with OK. OnOK
 * checks the face picture, writes everything and rebuilds last.
 */
#include "info/clock/clock_dlg.h"

#include <vector>

#include "engine/items/item.h"
#include "engine/items/item_host.h"
#include "foundation/files/path_text.h"
#include "info/cities/city_db.h"
#include "info/clock/clock.h"
#include "info/clock/clock_layout_pages.h"

ClockDlg::ClockDlg() : ItemLDialog(u"Clock") {
  AddRow(100, u"Type", kRowChoice);
  AddOption(100, u"Analog", kClockAnalog);
  AddOption(100, u"Digital", kClockDigital);
  AddOption(100, u"HTC Home", kClockDigitImages);
  AddRow(200, u"Timezone", kRowChoice);
  std::vector<TimeZoneEntry> zones;
  GlobalCityDb().GetTimeZoneList(zones);
  for (const TimeZoneEntry& zone : zones) AddOption(200, zone.name, zone.index);
  AddOption(200, u"System Timezone", kSystemTimeZone);
  AddRow(300, u"Layout", kRowButton);
  AddRow(400, u"Script", kRowButton);
}

Clock* ClockDlg::EditedClock() const { return dynamic_cast<Clock*>(item); }

void ClockDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const Clock* clock = EditedClock();
  if (!clock) return;
  // The kind serves as the option's position, here and in OnCommand and OnOK, so the three types
  // must be added in the order of their constants.
  SetChoiceIndex(100, clock->kind);
  // Zones are listed by name, so this one is selected by its stored value, not its position.
  SelectChoiceValue(200, clock->timeZoneIndex);
  analog = AnalogClockLayout::Of(*clock);
  digital = DigitalClockLayout::Of(*clock);
  digitImageFolder = clock->digitImageFolder;
  script = clock->script;
}

void ClockDlg::OnCommand(WPARAM wParam, LPARAM) {
  // A nonzero high word is a control's notification code, not a plain row command.
  if (HIWORD(wParam) != 0) return;
  if (LOWORD(wParam) == 400) {
    if (item) item->Host().EditScript(hwnd, item, script, u"");
    return;
  }
  if (LOWORD(wParam) != 300) return;
  switch (GetChoiceIndex(100)) {
    case kClockAnalog: {
      AnalogDlg page(analog);
      if (page.DoModal(hwnd)) analog = page.layout;
      break;
    }
    case kClockDigital: {
      DigitalDlg page(digital);
      if (page.DoModal(hwnd)) digital = page.layout;
      break;
    }
    case kClockDigitImages: {
      HTCClockDlg page(digitImageFolder);
      if (page.DoModal(hwnd)) digitImageFolder = page.folder;
      break;
    }
    default: break;
  }
}

bool ClockDlg::OnOK() {
  const int kind = GetChoiceIndex(100);
  if (kind == kClockAnalog && analog.faceImagePath.empty()) {
    ShowClockError(hwnd, kNoFaceMessage);
    return false;
  }
  Clock* clock = EditedClock();
  if (!clock) return true;
  clock->kind = kind < 0 ? kClockAnalog : kind;
  // A list without a selection (the zone the clock had is gone) keeps the device's time.
  clock->timeZoneIndex = GetChoiceIndex(200) < 0 ? kSystemTimeZone : GetChoiceValue(200);
  // Both layouts are written whatever the type, so edits to the one not in use are kept too.
  analog.ApplyTo(*clock);
  digital.ApplyTo(*clock);
  // The clock appends file names directly to this folder.
  clock->digitImageFolder = AddBackslash(digitImageFolder);
  clock->script = script;
  clock->Rebuild();
  return true;
}
