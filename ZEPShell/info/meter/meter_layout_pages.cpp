/*
 * Each page keeps its own copy of the layout and moves values between that copy and its dialog
 * rows. The constructor creates the rows, OnInitDialog fills them from `layout`, and OnOK reads
 * them back; its return value decides whether the page may close. The row ids are the only link
 * between these three steps, so an id changed in one must be changed in the others too. The caller
 * reads `layout` after the page has ended with OK.
 */
#include "info/meter/meter_layout_pages.h"

#include <utility>

#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/file_system.h"
#include "foundation/text/decimal_text.h"
#include "foundation/text/string_helpers.h"

namespace {

constexpr char16_t kErrorCaption[] = u"Error";

PathRowSpec PictureSpec() {
  return PathRowSpec{.filter = u"Image Files|*.bmp;*.gif;*.jpg;*.png;*.tga|All Files|*.*", .browseName = u"Graphics"};
}

void AddPictureRow(LDialog& page, int id, std::u16string label) {
  page.AddRow(id, std::move(label), kRowPath);
  page.SetPathSpec(id, PictureSpec());
}

void ShowError(HWND owner, const char16_t* message) {
  foundation::dialogs::ModalMessageBox(owner, message, kErrorCaption, MB_OK | MB_ICONERROR);
}

std::u16string Decimal(std::int32_t value) {
  std::u16string text;
  FormatText(text, u"%d", value);
  return text;
}

// The path of a row when it names an existing file; else the message over the page.
bool TakeImage(LDialog& page, HWND window, int row, std::u16string& path, const char16_t* message) {
  // The row's text goes into a local first and is moved to `path` only once the file is found, so
  // a refused entry leaves the caller's path as it was.
  std::u16string chosen = page.GetText(row);
  if (!FileExists(chosen)) {
    ShowError(window, message);
    return false;
  }
  path = std::move(chosen);
  return true;
}

}  // namespace

// The text position is stored as the index of the choice, so the order of the four options is part
// of the data: 0 is left, 1 top, 2 right and 3 bottom. A layout with its default of 2 opens on
// "Right".
ZEP1Dlg::ZEP1Dlg(MeterLayout record) : LDialog(u"ZEP 1.x"), layout(std::move(record)) {
  AddPictureRow(*this, 100, u"Image File");
  AddRow(200, u"Text Position", kRowChoice);
  AddOption(200, u"Left", 0);
  AddOption(200, u"Top", 1);
  AddOption(200, u"Right", 2);
  AddOption(200, u"Bottom", 3);
}

void ZEP1Dlg::OnInitDialog() {
  LDialog::OnInitDialog();
  SetText(100, layout.imagePath1);
  SetChoiceIndex(200, layout.textPosition);
}

bool ZEP1Dlg::OnOK() {
  if (!TakeImage(*this, hwnd, 100, layout.imagePath1, kMeterNoImageMessage)) return false;
  layout.textPosition = GetChoiceIndex(200);
  return true;
}

ZEP2Dlg::ZEP2Dlg(MeterLayout record) : LDialog(u"Enhanced"), layout(std::move(record)) {
  AddPictureRow(*this, 100, u"Background");
  AddPictureRow(*this, 200, u"Overlay");
  AddPictureRow(*this, 300, u"Charging (Battery Only)");
  // As with the text position, the choice's index is the stored direction: 0 for horizontal, 1 for
  // vertical.
  AddRow(400, u"Meter Style", kRowChoice);
  AddOption(400, u"Horizontal", 0);
  AddOption(400, u"Vertical", 1);
  AddRow(500, u"Text Rectangle Left", kRowText);
  AddRow(600, u"Text Rectangle Top", kRowText);
  AddRow(700, u"Text Rectangle Right", kRowText);
  AddRow(800, u"Text Rectangle Bottom", kRowText);
  AddRow(900, u"Display in the opposite direction", kRowCheck);
}

void ZEP2Dlg::OnInitDialog() {
  LDialog::OnInitDialog();
  SetText(100, layout.imagePath1);
  SetText(200, layout.imagePath2);
  SetText(300, layout.imagePath3);
  SetChoiceIndex(400, layout.direction);
  // The rectangle is edited as four separate decimal texts, so {5, 6, 7, 8} fills rows 500 to 800
  // with "5", "6", "7" and "8".
  SetText(500, Decimal(layout.textRect.left));
  SetText(600, Decimal(layout.textRect.top));
  SetText(700, Decimal(layout.textRect.right));
  SetText(800, Decimal(layout.textRect.bottom));
  SetCheck(900, layout.opposite);
}

bool ZEP2Dlg::OnOK() {
  layout.imagePath1 = GetText(100);
  layout.imagePath2 = GetText(200);
  layout.imagePath3 = GetText(300);
  // Only the background must name an existing file. The overlay is merely required to be non-empty
  // further down, and the charging picture may be left empty.
  if (!FileExists(layout.imagePath1)) {
    ShowError(hwnd, kMeterNoBackgroundMessage);
    return false;
  }
  layout.direction = GetChoiceIndex(400);
  // Negative numbers are kept, and text that is no number counts as 0: "left" gives 0 and "-3"
  // gives -3.
  layout.textRect = RECT{ParseDecimal(GetText(500)), ParseDecimal(GetText(600)), ParseDecimal(GetText(700)),
                         ParseDecimal(GetText(800))};
  layout.opposite = GetCheck(900);
  // Both pictures are needed; the page says nothing and stays until they are given.
  return !layout.imagePath1.empty() && !layout.imagePath2.empty();
}

PPlusDlg::PPlusDlg(MeterLayout record) : LDialog(u"PocketPlus"), layout(std::move(record)) {
  AddPictureRow(*this, 100, u"Image File");
}

void PPlusDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  SetText(100, layout.imagePath1);
}

bool PPlusDlg::OnOK() { return TakeImage(*this, hwnd, 100, layout.imagePath1, kMeterNoImageMessage); }
