/*
 * Edits a font's face, size, styles and colours in a modal dialog. A caller loads the values with
 * SetFont, runs DoModal and, after a true result, builds the new font with GetFont. In between,
 * the values live in plain fields: Initialise copies them to the controls, and ReadControls copies
 * them back when the dialog is accepted. Colours take another path, going straight into their
 * fields when the nested colour picker is accepted.
 */
#include "foundation/dialogs/pickers/font_dlg.h"

#include <aygshell.h>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/dialogs/framework/modal_loop.h"
#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/picker_shell.h"
#include "foundation/handles/gdi_handles.h"

namespace {

CFontDlg* g_fontPicker = nullptr;
// Static because WM_SETFONT does not hand over ownership: the labels go on using the handle, so
// the font must outlive the dialog.
Font g_labelFont;

constexpr const char16_t* kSizes[] = {u"6", u"7", u"8", u"9", u"10", u"11", u"12",
                                      u"14", u"16", u"20", u"24", u"28", u"36"};
constexpr int kLabels[] = {1027, 1029, 1033};
constexpr int kStyleCount = 6;
// The order is shared with StyleFlags, with the array in GetFont and with the check box ids
// counted from kFontBoldCheck. A new style has to take the same place in all four.
constexpr int kStyleBits[kStyleCount] = {kFontBold, kFontItalic, kFontUnderline, kFontStrikeOut, kFontDropShadow,
                                         kFontOutline};
constexpr int kFieldCapacity = 50;

// Called once per font family, with the combo box passed through the LPARAM. A return of 0 would
// stop the enumeration, so skipped faces return 1 too.
int CALLBACK AddFamily(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM combo) {
  // Faces for vertical writing start with "@".
  if (font->lfFaceName[0] != u'@') {
    SendMessage(reinterpret_cast<HWND>(combo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
  }
  return 1;
}

}  // namespace

CFontDlg::CFontDlg() {
  g_fontPicker = this;
  g_labelFont.Create(u"Tahoma", 8, kFontBold, 1);
  g_labelFont.textColor = RGB(0, 0, 0);
}

CFontDlg::~CFontDlg() {
  if (g_fontPicker == this) g_fontPicker = nullptr;
}

// Gives the style fields an index so that loops can read and write them. There is no range check:
// index must be 0 to kStyleCount - 1.
bool* CFontDlg::StyleFlags(int index) {
  bool* flags[kStyleCount] = {&bold, &italic, &underline, &strikeout, &shadow, &glow};
  return flags[index];
}

int CFontDlg::SetFont(const Font& font) {
  const int length = font.GetFaceName(face, kFontDialogFaceCapacity);
  size = font.size;
  color = font.textColor;
  shadowColor = font.shadowColor;
  // Each bit is tested alone, so a font with bold and underline sets those two flags and clears
  // the other four. GetFont does the reverse and joins the set flags with OR.
  for (int i = 0; i < kStyleCount; ++i) *StyleFlags(i) = (font.style & kStyleBits[i]) != 0;
  return length;
}

void CFontDlg::GetFont(Font& font) const {
  int style = 0;
  const bool flags[kStyleCount] = {bold, italic, underline, strikeout, shadow, glow};
  for (int i = 0; i < kStyleCount; ++i) {
    if (flags[i]) style |= kStyleBits[i];
  }
  font.Create(face, size, style, 0, nullptr);
  font.textColor = color;
  font.shadowColor = shadowColor;
}

bool CFontDlg::DoModal(HWND parent) {
  if (foundation::dialogs::ModalLoop::Closing()) return false;
  const foundation::dialogs::ModalLoop loop;
  // Must precede DialogBoxParam, which sends messages to FontDlgProc before it returns,
  // WM_INITDIALOG among them.
  g_fontPicker = this;
  return DialogBoxParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(foundation::dialogs::kFontDialogTemplate), parent,
                        FontDlgProc, 0) == IDOK;
}

INT_PTR CFontDlg::Initialise(HWND dialog) {
  if (!foundation::dialogs::InitPickerShell(dialog)) return kDialogInitFailed;
  const HWND faces = GetDlgItem(dialog, kFontFaceCombo);
  {
    // The inner scope releases the screen DC as soon as the families are listed.
    const foundation::ScreenDC screen;
    EnumFontFamilies(screen.get(), nullptr, AddFamily, reinterpret_cast<LPARAM>(faces));
  }
  const HWND sizes = GetDlgItem(dialog, kFontSizeCombo);
  for (const auto* text : kSizes) SendMessage(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // Makes sure the text ends inside the array before it is used as a string.
  face[kFontDialogFaceCapacity - 1] = 0;
  SetWindowText(faces, face);
  // The text is set directly, so a size missing from the list, such as 13, is still shown.
  SetWindowText(sizes, foundation::dialogs::DecimalText(size).c_str());
  for (int i = 0; i < kStyleCount; ++i) {
    CheckDlgButton(dialog, kFontBoldCheck + i, *StyleFlags(i) ? BST_CHECKED : BST_UNCHECKED);
  }
  for (const int label : kLabels) {
    SendDlgItemMessage(dialog, label, WM_SETFONT, reinterpret_cast<WPARAM>(g_labelFont.GetHandle()), FALSE);
  }
  return TRUE;
}

// Must run while the dialog's controls exist. The size comes from the text and not from a list
// index, so a typed number counts as well.
void CFontDlg::ReadControls(HWND dialog) {
  GetDlgItemText(dialog, kFontFaceCombo, face, kFontDialogFaceCapacity);
  WCHAR sizeText[kFieldCapacity] = {};
  GetDlgItemText(dialog, kFontSizeCombo, sizeText, kFieldCapacity);
  size = foundation::dialogs::ParseLeadingInt(sizeText);
  for (int i = 0; i < kStyleCount; ++i) *StyleFlags(i) = IsDlgButtonChecked(dialog, kFontBoldCheck + i) == BST_CHECKED;
}

INT_PTR CFontDlg::Command(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  switch (id) {
    case kFontShadowCheck:
    case kFontGlowCheck:
      // A shadow and a glow exclude each other.
      if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
        // CheckDlgButton sends no click notification, so clearing the other box does not come back
        // here.
        CheckDlgButton(dialog, id == kFontShadowCheck ? kFontGlowCheck : kFontShadowCheck, BST_UNCHECKED);
      }
      break;
    case kFontColorButton:
    case kFontShadowColorButton: {
      // A reference to the field itself, so one piece of code serves both buttons. It is written
      // only if the picker was accepted.
      COLORREF& target = id == kFontColorButton ? color : shadowColor;
      // The nested dialog has its own procedure and its own global pointer, so this picker keeps
      // receiving its messages while the other is open.
      CColorDlg picker;
      picker.color = target;
      if (picker.DoModal(dialog)) target = picker.color;
      break;
    }
    case IDOK:
    case foundation::dialogs::kDoneCommand:
      // Skipped on cancel, which leaves face, size and styles as they were before the dialog.
      ReadControls(dialog);
      EndDialog(dialog, IDOK);
      break;
    case IDCANCEL:
    case foundation::dialogs::kCancelCommand:
      EndDialog(dialog, IDCANCEL);
      break;
    default:
      break;
  }
  return TRUE;
}

INT_PTR FontDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  CFontDlg* picker = g_fontPicker;
  if (!picker) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      return picker->Initialise(dialog);
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) SHSetNavBarText(dialog, u"Font Settings");
      return FALSE;
    case WM_COMMAND:
      return picker->Command(dialog, wParam);
    default:
      return FALSE;
  }
}
