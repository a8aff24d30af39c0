// Building a dialog from its template: the window, its font, its controls in template order, then
// WM_INITDIALOG.
#include <algorithm>

#include "ce/controls.h"
#include "ce/errors.h"
#include "controls/look.h"
#include "dialogs/dialog_create.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_template.h"
#include "gdi/stock_objects.h"
#include "gwes/screen/display_config.h"
#include "resources/module_resources.h"

namespace ce::dialogs {
namespace {

// A template's bytes cannot be longer than a resource's largest size.
constexpr std::size_t kMaxTemplateBytes = 0x10000;

// The template's font; the shared dialog font for Tahoma 8 and templates without a font.
std::pair<HFONT, bool> TemplateFont(const DialogTemplate& dialog) {
  // The flag in the result says whether the caller must delete the font; the shared dialog font
  // must never be deleted.
  if (!(dialog.style & DS_SETFONT) || dialog.point_size == 0 ||
      (dialog.point_size == 8 && (dialog.face == u"Tahoma" || dialog.face == u"MS Shell Dlg")))
    return {controls::DialogFont(), false};
  LOGFONT font{};
  // Points to pixels, rounded to nearest by the added 36: 11 points at 96 DPI give (1056 + 36) /
  // 72 = 15. The minus sign asks for character height rather than cell height.
  font.lfHeight = -((dialog.point_size * gdi::ScreenDpi() + 36) / 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  const std::size_t n = std::min<std::size_t>(dialog.face.size(), LF_FACESIZE - 1);
  std::copy_n(dialog.face.data(), n, font.lfFaceName);
  const HFONT made = CreateFontIndirect(&font);
  return made ? std::pair{made, true} : std::pair{controls::DialogFont(), false};
}

// DS_CENTER comes first and drops the template's position: a width of 200 in a 480-wide work area
// starting at 0 gives x = 140. Otherwise a popup's position is taken from the parent's client
// area, while that of a child or a DS_ABSALIGN dialog stays as the template has it.
RECT DialogRect(const DialogTemplate& dialog, const BaseUnits& units, HWND parent) {
  RECT rect = UnitsToPixels(units, dialog.units);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  POINT origin{rect.left, rect.top};
  if (dialog.style & DS_CENTER) {
    const RECT work = gwes::WorkArea();
    origin = {work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2};
  } else if (parent && !(dialog.style & DS_ABSALIGN) && !(dialog.style & WS_CHILD)) {
    ClientToScreen(parent, &origin);
  }
  return {origin.x, origin.y, origin.x + width, origin.y + height};
}

bool CreateItem(HWND dialog, HINSTANCE module, const DialogItem& item, const BaseUnits& units, HFONT font) {
  const LPCWSTR cls = item.cls.IsOrdinal() ? TemplateClassName(item.cls.ordinal) : item.cls.name.c_str();
  if (!cls) return false;
  const RECT rect = UnitsToPixels(units, item.units);
  const LPCWSTR title = item.title.IsOrdinal() ? u"" : item.title.name.c_str();
  const void* data = item.creation_data.empty() ? nullptr : item.creation_data.data();
  const HWND control =
      CreateWindowEx(item.ex_style, cls, title, item.style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                     module, const_cast<void*>(data));
  if (!control) return false;
  // Template order is z-order from the top and tab order: each new control goes below the others.
  SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The control only borrows the font, which is either shared or freed with the dialog's state.
  // FALSE asks for no redraw, as the dialog is still hidden.
  SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A static's ordinal title names its icon or bitmap in the module.
  if (item.title.IsOrdinal() && std::u16string_view(cls) == u"STATIC") {
    const DWORD type = item.style & SS_TYPEMASK;
    if (type == SS_ICON) {
      if (const HICON icon = LoadIcon(module, MAKEINTRESOURCE(item.title.ordinal)))
        SendMessage(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    } else if (type == SS_BITMAP) {
      if (const HBITMAP bitmap = LoadBitmap(module, MAKEINTRESOURCE(item.title.ordinal)))
        SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    }
  }
  return true;
}

}  // namespace

// Parses, creates the hidden window, records its state, adds the controls and then sends
// WM_INITDIALOG, so the procedure finds the template's controls in place when that message comes.
// A null return can also mean that the window was destroyed during WM_INITDIALOG.
HWND CreateDialogFromTemplate(HINSTANCE module, std::span<const std::uint8_t> bytes, HWND parent, DLGPROC proc,
                              LPARAM param, bool modal) {
  const auto dialog = ParseDialogTemplate(bytes);
  if (!dialog) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const auto [font, owns_font] = TemplateFont(*dialog);
  const BaseUnits units = UnitsOfFont(font);
  const RECT rect = DialogRect(*dialog, units, parent);
  const LPCWSTR cls = dialog->cls.empty() ? u"Dialog" : dialog->cls.AsArgument();
  // Visibility is held back until the end so that the dialog is not seen half built.
  const HWND hwnd = CreateWindowEx(dialog->ex_style, cls, dialog->title.c_str(), dialog->style & ~WS_VISIBLE,
                                   rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                   nullptr, module, nullptr);
  if (!hwnd) {
    // No state exists yet to free the font, so it is done by hand; once owns_font is stored below,
    // ~DialogState does it.
    if (owns_font) DeleteObject(font);
    return nullptr;
  }
  const auto state = AddDialogState(hwnd);
  state->font = font;
  state->owns_font = owns_font;
  state->units = units;
  state->modal = modal;
  // Set before the controls exist, so messages they send the dialog while being created can reach
  // the procedure ahead of WM_INITDIALOG.
  SetWindowLongPtr(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  for (const DialogItem& item : dialog->items) {
    if (!CreateItem(hwnd, module, item, units, font)) {
      DestroyWindow(hwnd);
      return nullptr;
    }
  }
  // This works while the dialog is still hidden because GetNextDlgTabItem looks at a control's own
  // WS_VISIBLE style, not at whether it shows on the screen.
  const HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  // Non-zero asks for the focus on the first tab stop; zero means the procedure set it.
  if (SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first && IsWindow(hwnd))
    SetFocus(first);
  // The procedure may have destroyed or ended the dialog during WM_INITDIALOG, and then it must
  // not appear.
  if (IsWindow(hwnd) && (dialog->style & WS_VISIBLE) && !state->ended) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

std::span<const std::uint8_t> TemplateBytes(LPCDLGTEMPLATE dialog) {
  // The caller's template has no stated size: the parser stops at its last item.
  return {reinterpret_cast<const std::uint8_t*>(dialog), kMaxTemplateBytes};
}

}  // namespace ce::dialogs

using namespace ce::dialogs;

extern "C" {

HWND CreateDialogIndirectParam(HINSTANCE module, LPCDLGTEMPLATE dialog, HWND parent, DLGPROC proc, LPARAM param) {
  if (!dialog) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateDialogFromTemplate(module, TemplateBytes(dialog), parent, proc, param, false);
}

HWND CreateDialogParam(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  const auto bytes = ce::resources::FindResourceBytes(module, name, RT_DIALOG);
  if (bytes.empty()) return nullptr;
  return CreateDialogFromTemplate(module, bytes, parent, proc, param, false);
}

// Uses the units stored at creation, which come from the dialog's own font, so a window without
// dialog state cannot be mapped.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  const auto state = FindDialogState(dialog);
  if (!state || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = UnitsToPixels(state->units, *rect);
  return TRUE;
}

// The units of the shared dialog font, not of any one dialog: horizontal in the low word, vertical
// in the high word.
LONG GetDialogBaseUnits() {
  const BaseUnits units = UnitsOfFont(ce::controls::DialogFont());
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

}  // extern "C"
