/*
 * Edits a meter through a list of rows. The constructor adds the options in the order of the enum
 * values, so a row's choice index can be stored in the meter as it is. OnInitDialog copies the
 * meter's settings into the dialog and selects the matching options, OnCommand opens the page or
 * picker of a row, and OnOK writes everything back and rebuilds the meter. The storage rows are
 * enabled only while the storage type is chosen.
 */
#include "info/meter/meter_dlg.h"

#include <string>

#include "engine/items/item_host.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "foundation/handles/unique_handle.h"
#include "info/meter/meter.h"

namespace {

constexpr char16_t kMyDevice[] = u"My Device";
constexpr DWORD kCardAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;

// "My Device", then every storage card: a folder of the root marked temporary, in search order.
int AddDevices(LDialog& dialog, int row) {
  int count = 0;
  dialog.AddOption(row, kMyDevice, count++);
  WIN32_FIND_DATA found{};
  const foundation::UniqueFind search(FindFirstFile(u"\\*", &found));
  // Without a search result the list still has one entry, so index 0 is valid in every case.
  if (!search) return count;
  do {
    // Comparing with the whole mask demands both bits: 0x10 for a folder and 0x100 for temporary
    // make 0x110, which a plain folder or a temporary file does not reach.
    if ((found.dwFileAttributes & kCardAttributes) == kCardAttributes) dialog.AddOption(row, found.cFileName, count++);
  } while (FindNextFile(search.get(), &found));
  return count;
}

}  // namespace

MeterDlg::MeterDlg() : ItemLDialog(u"Meter") {
  AddRow(kMeterStyleRow, u"Meter Style", kRowChoice);
  int value = 0;
  for (const char16_t* style : {u"ZEP 1.x", u"Enhanced", u"PocketPlus"}) AddOption(kMeterStyleRow, style, value++);
  AddRow(kMeterTypeRow, u"Meter Type", kRowChoice);
  value = 0;
  for (int kind = 0; kind < kMeterKindCount; ++kind)
    AddOption(kMeterTypeRow, std::u16string(MeterKindDescription(kind)), value++);
  AddRow(kMeterDeviceRow, u"Device to Monitor", kRowChoice);
  deviceCount = AddDevices(*this, kMeterDeviceRow);
  AddRow(kMeterDisplayRow, u"What to Display", kRowChoice);
  value = 0;
  // These stand in the order of StorageDisplay, 0 to 3; another order here would save a different
  // display than the one picked.
  for (const char16_t* display : {u"Used Space", u"Free Space", u"Total Space", u"Percent Free Space"})
    AddOption(kMeterDisplayRow, display, value++);
  AddRow(kMeterLayoutRow, u"Layout", kRowButton);
  AddRow(kMeterFontRow, u"Font", kRowButton);
  AddRow(kMeterTapScriptRow, u"Script (OnTap)", kRowButton);
  AddRow(kMeterHoldScriptRow, u"Script (OnHold)", kRowButton);
}

// Null when there is no item or it is not a Meter; the callers then leave the dialog and the item
// as they are.
Meter* MeterDlg::Edited() const { return dynamic_cast<Meter*>(item); }

void MeterDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const Meter* meter = Edited();
  if (!meter) return;
  font = meter->font;
  script = meter->script;
  layout = MeterLayout{meter->imagePath1, meter->imagePath2, meter->imagePath3, meter->textPosition,
                       meter->direction,  meter->textRect,   meter->opposite};
  SetChoiceIndex(kMeterStyleRow, meter->style);
  SetChoiceIndex(kMeterTypeRow, meter->kind);
  // Index 0 is "My Device". An empty device, the root, and a card that is not in the list all end
  // there, and OnOK then stores that text.
  int device = 0;
  if (!meter->device.empty() && meter->device != u"\\") {
    for (int i = 0; i < deviceCount; ++i) {
      if (_wcsicmp(GetOptionText(kMeterDeviceRow, i).c_str(), meter->device.c_str()) == 0) {
        device = i;
        break;
      }
    }
  }
  SetChoiceIndex(kMeterDeviceRow, device);
  SetChoiceIndex(kMeterDisplayRow, meter->storageDisplay);
  // Comes after the type has been selected, since it reads that row's choice.
  EnableStorageRows();
}

void MeterDlg::EnableStorageRows() {
  const bool storage = GetChoiceIndex(kMeterTypeRow) == kMeterStorage;
  EnableRow(kMeterDeviceRow, storage);
  EnableRow(kMeterDisplayRow, storage);
}

void MeterDlg::OnCommand(WPARAM wParam, LPARAM) {
  const int row = LOWORD(wParam);
  // Code 0 is a button click. Every other notification goes on to refresh the storage rows, as the
  // type may have changed.
  if (HIWORD(wParam) == 0) {
    switch (row) {
      case kMeterLayoutRow: OpenLayoutPage(); return;
      case kMeterFontRow: {
        CFontDlg picker;
        picker.SetFont(font);
        if (picker.DoModal(hwnd)) picker.GetFont(font);
        return;
      }
      case kMeterTapScriptRow:
        if (item) item->Host().EditScript(hwnd, item, script, u"");
        return;
      case kMeterHoldScriptRow:
        if (item) item->Host().EditScript(hwnd, item, script, u"OnHold");
        return;
      default: break;
    }
  }
  EnableStorageRows();
}

void MeterDlg::OpenLayoutPage() {
  // The style currently chosen in the dialog decides the page, not the one stored in the meter.
  switch (GetChoiceIndex(kMeterStyleRow)) {
    case kMeterZep1: {
      ZEP1Dlg page(layout);
      if (page.DoModal(hwnd)) {
        // Each page works on a copy of the whole layout, but only what this style uses is taken
        // back, so the bar settings survive a visit here. The Enhanced page replaces the layout as
        // a whole.
        layout.imagePath1 = page.layout.imagePath1;
        layout.textPosition = page.layout.textPosition;
      }
      break;
    }
    case kMeterEnhanced: {
      ZEP2Dlg page(layout);
      if (page.DoModal(hwnd)) layout = page.layout;
      break;
    }
    case kMeterPocketPlus: {
      PPlusDlg page(layout);
      if (page.DoModal(hwnd)) layout.imagePath1 = page.layout.imagePath1;
      break;
    }
    default: break;
  }
}

bool MeterDlg::OnOK() {
  Meter* meter = Edited();
  if (!meter) return true;
  meter->device = GetOptionText(kMeterDeviceRow, GetChoiceIndex(kMeterDeviceRow));
  meter->style = GetChoiceIndex(kMeterStyleRow);
  meter->kind = GetChoiceIndex(kMeterTypeRow);
  meter->storageDisplay = GetChoiceIndex(kMeterDisplayRow);
  meter->imagePath1 = layout.imagePath1;
  meter->imagePath2 = layout.imagePath2;
  meter->imagePath3 = layout.imagePath3;
  meter->font = font;
  meter->textPosition = layout.textPosition;
  meter->direction = layout.direction;
  meter->textRect = layout.textRect;
  meter->opposite = layout.opposite;
  meter->script = script;
  // Last, because it loads the pictures by the new style and subscribes to the event of the new
  // kind.
  meter->Rebuild();
  return true;
}
