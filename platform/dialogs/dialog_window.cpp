// The "Dialog" window class: its procedure calls the dialog procedure first and does the default
// handling (DefDlgProc) for what that leaves.
#include "controls/look.h"
#include "controls/standard_classes.h"
#include "dialogs/dialog_state.h"

using namespace ce::dialogs;

namespace {

// Messages whose answer is the dialog procedure's return value rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Until DWLP_DLGPROC is set, messages take the default path alone.
  if (auto* proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWLP_DLGPROC))) {
    // Cleared first, so a procedure that returns TRUE without setting a result answers 0 and not
    // an earlier message's value.
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(hwnd, msg, wp, lp);
    if (AnswersDirectly(msg)) {
      // A zero colour answer means no brush and falls through to the defaults, while FALSE from
      // WM_INITDIALOG is itself an answer and must reach the sender.
      if (handled || msg == WM_INITDIALOG) return handled;
    } else if (handled) {
      return GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
    }
  }
  // The state is removed only after the dialog procedure has seen this message, so its calls can
  // still find the state.
  if (msg == WM_NCDESTROY) {
    RemoveDialogState(hwnd);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  return DefDlgProc(hwnd, msg, wp, lp);
}

// Registered during static initialisation; the extra bytes hold the DWLP_ slots used above.
const bool kRegistered = ce::controls::AddStandardClass(
    {.name = u"Dialog", .proc = &DialogWindowProc, .window_extra = DLGWINDOWEXTRA, .style = 0});

}  // namespace

extern "C" LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  const auto state = FindDialogState(dialog);
  switch (msg) {
    case WM_ERASEBKGND: {
      const auto dc = reinterpret_cast<HDC>(wp);
      // Sent rather than assumed, so the dialog procedure can choose the brush.
      auto brush = reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(dialog)));
      if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
      RECT client{};
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush);
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return 0;  // the control draws with the look's colours
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state ? state->font : nullptr);
    case WM_SETFONT:
      if (state) {
        // Only a font the state owns is deleted, and not when it is the one being set; the new
        // font stays the sender's.
        if (state->owns_font && state->font != reinterpret_cast<HFONT>(wp)) DeleteObject(state->font);
        state->font = reinterpret_cast<HFONT>(wp);
        state->owns_font = false;
        state->units = UnitsOfFont(state->font);
      }
      return 0;
    case WM_ACTIVATE:
      // The focused child is remembered on deactivation, for WM_SETFOCUS to restore.
      if (state && LOWORD(wp) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) state->last_focus = focus;
      }
      return 0;
    case WM_SETFOCUS:
      // The remembered control may have been destroyed or moved to another parent since; then the
      // first tab stop takes the focus.
      if (state && state->last_focus && IsWindow(state->last_focus) && IsChild(dialog, state->last_focus)) {
        SetFocus(state->last_focus);
      } else if (const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) {
        SetFocus(first);
      }
      return 0;
    case DM_GETDEFID:
      return state ? MAKELRESULT(state->default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (state) state->default_id = static_cast<WORD>(wp);
      return TRUE;
    case WM_CLOSE:
      return 0;  // a dialog ends through EndDialog only
    default:
      return DefWindowProc(dialog, msg, wp, lp);
  }
}
