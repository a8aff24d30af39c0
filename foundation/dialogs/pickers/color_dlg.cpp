/*
 * Runs a modal dialog for choosing a colour, with the three sliders as the working value: the
 * swatch and the final colour are both read from them. A tap on the spectrum writes the number
 * fields, a changed field moves its slider, and a moved slider writes its field. The dialog
 * procedure forwards messages to the picker held in a global pointer, so one picker at a time can
 * receive them.
 */
#include "foundation/dialogs/pickers/color_dlg.h"

#include <aygshell.h>
#include <commctrl.h>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"
#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/dialogs/framework/modal_loop.h"
#include "foundation/dialogs/pickers/picker_shell.h"
#include "foundation/handles/gdi_handles.h"

namespace {

// The picker that the dialog procedure talks to. The constructor and DoModal set it, and the
// destructor clears it if it still points to that object.
CColorDlg* g_colorPicker = nullptr;

struct Channel {
  int slider;
  int field;
};
// The order red, green, blue must match the `values` arrays in Initialise and Pick, which are
// paired with it by index.
constexpr Channel kChannels[] = {{kRedSlider, kRedField}, {kGreenSlider, kGreenField}, {kBlueSlider, kBlueField}};
constexpr int kFieldCapacity = 5;  // four characters and the terminator
constexpr int kLargeIconWidth = 64;

int SliderPosition(HWND dialog, int slider) {
  return static_cast<int>(SendDlgItemMessage(dialog, slider, TBM_GETPOS, 0, 0));
}

}  // namespace

CColorDlg::CColorDlg() {
  g_colorPicker = this;
  using foundation::dialogs::ScaleX;
  using foundation::dialogs::ScaleY;
  swatch = RECT{ScaleX(3), ScaleY(94), ScaleX(78), ScaleY(117)};
}

CColorDlg::~CColorDlg() {
  // A picker made later may have taken the pointer over, and it must not be cut off when this one
  // goes away.
  if (g_colorPicker == this) g_colorPicker = nullptr;
}

// False for a cancel, for a dialog that could not be created and when the modal loops are closing.
// `loop` lives until the dialog has ended.
bool CColorDlg::DoModal(HWND parent) {
  if (foundation::dialogs::ModalLoop::Closing()) return false;
  const foundation::dialogs::ModalLoop loop;
  // Set again here, because another picker may have been constructed since this one.
  g_colorPicker = this;
  return DialogBoxParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(foundation::dialogs::kColorDialogTemplate), parent,
                        ColorDlgProc, 0) == IDOK;
}

INT_PTR CColorDlg::Initialise(HWND dialog) {
  if (!foundation::dialogs::InitPickerShell(dialog)) return kDialogInitFailed;
  const int values[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
  for (int i = 0; i < 3; ++i) {
    // The range comes before the position, because a trackbar clips the position to its current
    // range. The default range ends at 100, so a value of 200 would be cut to 100.
    SendDlgItemMessage(dialog, kChannels[i].slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
    SendDlgItemMessage(dialog, kChannels[i].slider, TBM_SETPOS, TRUE, values[i]);
    SetDlgItemText(dialog, kChannels[i].field, foundation::dialogs::DecimalText(values[i]).c_str());
  }
  const bool large = GetSystemMetrics(SM_CXICON) == kLargeIconWidth;
  spectrum.LoadResource(large ? foundation::dialogs::kSpectrumBitmapLarge : foundation::dialogs::kSpectrumBitmap, false,
                        GetModuleHandle(nullptr), true);
  return TRUE;
}

COLORREF CColorDlg::SliderColor(HWND dialog) const {
  return RGB(SliderPosition(dialog, kRedSlider), SliderPosition(dialog, kGreenSlider),
             SliderPosition(dialog, kBlueSlider));
}

// Composes the dialog's picture in memory and copies just the update area to the screen. The
// swatch takes its colour from the sliders at this moment, so invalidating it is enough to show a
// new value.
void CColorDlg::Paint(HWND dialog) {
  PAINTSTRUCT paint{};
  const HDC screen = BeginPaint(dialog, &paint);
  RECT client{};
  GetClientRect(dialog, &client);
  const foundation::UniqueMemoryDC memory(CreateCompatibleDC(screen));
  const foundation::UniqueBitmap bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
  if (memory && bitmap) {
    const foundation::SelectedObject selected(memory.get(), bitmap.get());
    FillRect(memory.get(), &client, GetSysColorBrush(COLOR_STATIC));
    const int top = swatch.bottom + foundation::dialogs::ScaleY(3);
    const int left = (client.right - spectrum.Width()) / 2;
    // Kept for Pick, which tests taps against it. Until the first paint it is empty and no tap can
    // hit it. The picture is centred: a client width of 240 and a picture 200 wide give left = 20.
    spectrumArea = RECT{left, top, left + spectrum.Width(), top + spectrum.Height()};
    const RECT& update = paint.rcPaint;
    if (foundation::dialogs::RectsMeet(update, swatch)) {
      const foundation::UniqueBrush brush(CreateSolidBrush(SliderColor(dialog)));
      const foundation::SelectedObject pen(memory.get(), GetStockObject(BLACK_PEN));
      // The brush is declared before this selection, so it outlives it.
      const foundation::SelectedObject fill(memory.get(), brush.get());
      Rectangle(memory.get(), swatch.left, swatch.top, swatch.right, swatch.bottom);
    }
    if (spectrum.IsLoaded() && foundation::dialogs::RectsMeet(update, spectrumArea)) {
      spectrum.Draw(memory.get(), spectrumArea.left, spectrumArea.top, false);
    }
    BitBlt(screen, update.left, update.top, update.right - update.left, update.bottom - update.top, memory.get(),
           update.left, update.top, SRCCOPY);
  }
  EndPaint(dialog, &paint);
}

void CColorDlg::Pick(HWND dialog, POINT at) {
  // Right and bottom are exclusive, as in any RECT, so the offsets passed to GetPixel stay within
  // 0 to width - 1 and 0 to height - 1.
  if (at.x < spectrumArea.left || at.x >= spectrumArea.right || at.y < spectrumArea.top ||
      at.y >= spectrumArea.bottom) {
    return;
  }
  // The picture's own pixel: the screen holds only a rounded copy of its colours.
  const foundation::UniqueMemoryDC memory(CreateCompatibleDC(nullptr));
  if (!memory) return;
  const foundation::SelectedObject selected(memory.get(), spectrum.bitmap);
  const COLORREF picked = GetPixel(memory.get(), at.x - spectrumArea.left, at.y - spectrumArea.top);
  if (picked == CLR_INVALID) return;
  const int values[] = {GetRValue(picked), GetGValue(picked), GetBValue(picked)};
  for (int i = 0; i < 3; ++i) {
    // Writing the field is enough: the edit control reports EN_CHANGE, and FieldChanged then moves
    // the slider and repaints the swatch.
    SetDlgItemText(dialog, kChannels[i].field, foundation::dialogs::DecimalText(values[i]).c_str());
  }
}

// Called for EN_CHANGE from any control; an id that is not one of the three fields matches
// nothing.
void CColorDlg::FieldChanged(HWND dialog, int field) {
  for (const auto& channel : kChannels) {
    if (channel.field != field) continue;
    WCHAR text[kFieldCapacity] = {};
    GetDlgItemText(dialog, field, text, kFieldCapacity);
    // The trackbar clips to its range, so typing 999 puts the slider at 255 while the field still
    // shows 999. TBM_SETPOS sends no WM_HSCROLL, which is why field and slider do not trigger each
    // other without end.
    SendDlgItemMessage(dialog, channel.slider, TBM_SETPOS, TRUE, foundation::dialogs::ParseLeadingInt(text));
    InvalidateRect(dialog, &swatch, FALSE);
  }
}

// WM_HSCROLL carries the slider's window handle and not its id, so the channel is found by
// comparing handles. Writing the field brings a call to FieldChanged, which sets the same position
// again and stops there.
void CColorDlg::SliderMoved(HWND dialog, HWND slider) {
  for (const auto& channel : kChannels) {
    if (GetDlgItem(dialog, channel.slider) != slider) continue;
    const int position = static_cast<int>(SendMessage(slider, TBM_GETPOS, 0, 0));
    SetDlgItemText(dialog, channel.field, foundation::dialogs::DecimalText(position).c_str());
    InvalidateRect(dialog, &swatch, FALSE);
  }
}

INT_PTR ColorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CColorDlg* picker = g_colorPicker;
  if (!picker) return FALSE;
  // The words are read as signed, so a point left of or above the client area stays negative. The
  // value has meaning for the mouse messages alone.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_INITDIALOG:
      return picker->Initialise(dialog);
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) SHSetNavBarText(dialog, u"Color Picker");
      return FALSE;
    case WM_PAINT:
      picker->Paint(dialog);
      // A dialog procedure returns a message's result through DWL_MSGRESULT, while its own TRUE
      // says that the message was handled.
      SetWindowLongPtr(dialog, DWL_MSGRESULT, 0);
      return TRUE;
    case WM_HSCROLL:
      picker->SliderMoved(dialog, reinterpret_cast<HWND>(lParam));
      return FALSE;
    case WM_LBUTTONDOWN:
      picker->Pick(dialog, at);
      // Set even when the press misses the picture, so a drag that starts outside begins to pick
      // once it enters.
      picker->tracking = true;
      return FALSE;
    case WM_MOUSEMOVE:
      if (picker->tracking) picker->Pick(dialog, at);
      return FALSE;
    case WM_LBUTTONUP:
      picker->tracking = false;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case foundation::dialogs::kDoneCommand:
          // The colour is stored on this path alone, so after a cancel it still has the value the
          // caller set.
          picker->color = picker->SliderColor(dialog);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
        case foundation::dialogs::kCancelCommand:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          if (HIWORD(wParam) == EN_CHANGE) picker->FieldChanged(dialog, LOWORD(wParam));
          return FALSE;
      }
    default:
      return FALSE;
  }
}
