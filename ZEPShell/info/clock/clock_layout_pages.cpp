/*
 * Runs the modal pages that edit a clock's layout records. A page takes its record by value,
 * declares its rows in the constructor, fills them in OnInitDialog and reads them back in OnOK, so
 * the row numbers must agree across these methods. OnOK returning false leaves the page open after
 * an error message. A caller takes the record back only when DoModal returns true, as AnalogDlg
 * does with its two hand pages.
 */
#include "info/clock/clock_layout_pages.h"

#include <utility>

#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/font_dlg.h"

namespace {

// std::to_string yields only ASCII digits and a minus sign, so widening char by char gives valid
// UTF-16: -3 becomes u"-3".
std::u16string Decimal(std::int32_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// A command carries its row in the low word and its notification code in the high word; the
// handlers below act on code 0 alone.
int RowOf(WPARAM wParam) { return LOWORD(wParam); }
int CodeOf(WPARAM wParam) { return HIWORD(wParam); }

// Runs the colour picker preset with `color`; the picked colour on OK.
void PickColor(HWND owner, std::int32_t& color) {
  CColorDlg picker;
  picker.color = static_cast<COLORREF>(color);
  if (picker.DoModal(owner)) color = static_cast<std::int32_t>(picker.color);
}

}  // namespace

PathRowSpec ClockPictureSpec() {
  PathRowSpec spec;
  spec.filter = u"Images|*.bmp;*.jpg;*.gif;*.png;*.tga|All Files|*.*";
  spec.browseName = u"Graphics";
  return spec;
}

void ShowClockError(HWND owner, std::u16string_view message) {
  // A string_view need not end in a null, which the message box's pointer argument requires, hence
  // the copy.
  const std::u16string text(message);
  foundation::dialogs::ModalMessageBox(owner, text.c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
}

AnalogDlg::AnalogDlg(AnalogClockLayout record) : LDialog(u"Analog Layout"), layout(std::move(record)) {
  AddRow(100, u"Clock Face", kRowPath);
  SetPathSpec(100, ClockPictureSpec());
  AddRow(200, u"Hands to use", kRowChoice);
  AddOption(200, u"Basic", 0);
  AddOption(200, u"Image", 1);
  AddRow(300, u"Hands", kRowButton);
}

void AnalogDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  SetText(100, layout.faceImagePath);
  SelectChoiceValue(200, layout.imageHands ? 1 : 0);
}

void AnalogDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (RowOf(wParam) != 300 || CodeOf(wParam) != 0) return;
  // The choice is read from the row, not from layout.imageHands, which OnOK alone updates.
  // Switching to "Image" and pressing the button therefore opens the picture page at once.
  if (GetChoiceValue(200) == 1) {
    ImageHands page(layout);
    // The hand page started from a copy of the whole record, so its result can replace the whole
    // record. A face path typed meanwhile is not lost, because it is still in row 100 until OnOK
    // reads it.
    if (page.DoModal(hwnd)) layout = page.layout;
  } else {
    BasicHands page(layout);
    if (page.DoModal(hwnd)) layout = page.layout;
  }
}

bool AnalogDlg::OnOK() {
  const std::u16string face = GetText(100);
  // The check comes before the first assignment, so a refused page leaves the record as it was.
  if (face.empty()) {
    ShowClockError(hwnd, kNoBackgroundMessage);
    return false;
  }
  layout.faceImagePath = face;
  layout.imageHands = GetChoiceValue(200) == 1;
  return true;
}

// The colours are read from layout, not from record, which has been moved from. This relies on
// layout being declared before them in the class, since members are initialized in declaration
// order. They are kept apart from the record because no row holds them; OnOK copies them in.
BasicHands::BasicHands(AnalogClockLayout record)
    : LDialog(u"Basic Hands"),
      layout(std::move(record)),
      hourColor_(layout.hourHandColor),
      minuteColor_(layout.minuteHandColor) {
  AddRow(100, u"Hour hand color", kRowButton);
  AddRow(200, u"Hour hand width", kRowText);
  AddRow(300, u"Minute hand color", kRowButton);
  AddRow(400, u"Minute hand width", kRowText);
  AddRow(500, u"Image radius (in pixels)", kRowText);
}

void BasicHands::OnInitDialog() {
  LDialog::OnInitDialog();
  SetText(200, Decimal(layout.hourHandWidth));
  SetText(400, Decimal(layout.minuteHandWidth));
  SetText(500, Decimal(layout.faceRadius));
}

void BasicHands::OnCommand(WPARAM wParam, LPARAM) {
  if (CodeOf(wParam) != 0) return;
  if (RowOf(wParam) == 100) PickColor(hwnd, hourColor_);
  if (RowOf(wParam) == 300) PickColor(hwnd, minuteColor_);
}

bool BasicHands::OnOK() {
  const std::u16string hour = GetText(200);
  const std::u16string minute = GetText(400);
  // Both widths are checked before anything is stored, so one bad width keeps the other from being
  // taken too.
  if (const auto problem = HandWidthsProblem(hour, minute)) {
    ShowClockError(hwnd, *problem);
    return false;
  }
  layout.hourHandWidth = ParseDecimal(hour);
  layout.minuteHandWidth = ParseDecimal(minute);
  // The radius has no check: -3 is stored as -3, and text without a number as 0.
  layout.faceRadius = ParseDecimal(GetText(500));
  layout.hourHandColor = hourColor_;
  layout.minuteHandColor = minuteColor_;
  return true;
}

ImageHands::ImageHands(AnalogClockLayout record) : LDialog(u"Image Hands"), layout(std::move(record)) {
  AddRow(100, u"Hour hand", kRowPath);
  SetPathSpec(100, ClockPictureSpec());
  AddRow(200, u"Hour hand pivot point", kRowText);
  AddRow(300, u"Minute hand", kRowPath);
  SetPathSpec(300, ClockPictureSpec());
  AddRow(400, u"Minute hand pivot point", kRowText);
}

void ImageHands::OnInitDialog() {
  LDialog::OnInitDialog();
  SetText(100, layout.hourHandImagePath);
  SetText(200, Decimal(layout.hourPivotX));
  SetText(300, layout.minuteHandImagePath);
  SetText(400, Decimal(layout.minutePivotX));
}

// Nothing is refused here: an empty picture path is stored as it is, and a pivot without a number
// becomes 0.
bool ImageHands::OnOK() {
  layout.hourHandImagePath = GetText(100);
  layout.hourPivotX = ParseDecimal(GetText(200));
  layout.minuteHandImagePath = GetText(300);
  layout.minutePivotX = ParseDecimal(GetText(400));
  // The page edits one pivot coordinate per hand; the other goes back to the picture's axis.
  layout.hourPivotY = 0;
  layout.minutePivotY = 0;
  return true;
}

DigitalDlg::DigitalDlg(DigitalClockLayout record) : LDialog(u"Digital Layout"), layout(std::move(record)) {
  AddRow(100, u"Display leading zero in hour field", kRowCheck);
  AddRow(200, u"12-hour clock", kRowCheck);
  AddRow(300, u"Show AM/PM", kRowCheck);
  AddRow(400, u"Display faded text in background", kRowCheck);
  AddRow(500, u"Text Alignment", kRowChoice);
  // The option values are stored unchanged as the alignment, so they must stay equal to the
  // ClockAlignment values.
  AddOption(500, u"Left", 0);
  AddOption(500, u"Center", 1);
  AddOption(500, u"Right", 2);
  AddRow(600, u"Font", kRowButton);
  AddRow(700, u"Faded text color", kRowButton);
}

void DigitalDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  SetCheck(100, layout.leadingZero);
  SetCheck(200, layout.twelveHour);
  SetCheck(300, layout.showAmPm);
  SetCheck(400, layout.fadedBackground);
  SelectChoiceValue(500, layout.alignment);
}

void DigitalDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (CodeOf(wParam) != 0) return;
  // No row holds the font or the faded colour for OnOK to read, so a confirmed pick goes into the
  // record here. The font picker starts from the current font and is read back only when it ends
  // with OK.
  if (RowOf(wParam) == 600) {
    CFontDlg picker;
    picker.SetFont(layout.font);
    if (picker.DoModal(hwnd)) picker.GetFont(layout.font);
  }
  if (RowOf(wParam) == 700) PickColor(hwnd, layout.fadedTextColor);
}

bool DigitalDlg::OnOK() {
  layout.leadingZero = GetCheck(100);
  layout.twelveHour = GetCheck(200);
  layout.showAmPm = GetCheck(300);
  layout.fadedBackground = GetCheck(400);
  layout.alignment = GetChoiceValue(500);
  return true;
}

HTCClockDlg::HTCClockDlg(std::u16string record) : LDialog(u"HTC Clock"), folder(std::move(record)) {
  AddRow(100, u"HTC Home clock theme path", kRowPath);
  PathRowSpec spec;
  // The row's path names a directory, unlike the picture rows, which use ClockPictureSpec.
  spec.folderMode = true;
  SetPathSpec(100, spec);
}

void HTCClockDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  SetText(100, folder);
}

bool HTCClockDlg::OnOK() {
  const std::u16string chosen = GetText(100);
  if (const auto problem = DigitFolderProblem(chosen)) {
    ShowClockError(hwnd, *problem);
    return false;
  }
  // The folder is kept as typed, without adding a trailing backslash; a refused one leaves the
  // earlier value in place.
  folder = chosen;
  return true;
}
