// The controls mode: a list box, a scrolled list, a drop-down list, a drop-down combo box, a
// trackbar and a button that opens a popup menu with a cascade. The procedure logs what reaches
// it:
//   command ID CODE, sel ID INDEX (after LBN_SELCHANGE / CBN_SELCHANGE),
//   hscroll CODE POS (the trackbar), vscroll CODE (the scrolled list's own bar), menu COMMAND,
//   thumb ID L T R B (the trackbar's thumb, at the start and after each track), top INDEX (the
//   scrolled list's first row after a scroll), rowheight ID PIXELS, metrics CXVSCROLL CYVSCROLL,
//   "ready controls".
#include <string>

#include "commctrl.h"
#include "probe_ids.h"
#include "probe_log.h"
#include "probe_modes.h"

namespace probe {
namespace {

struct Item {
  int id;
  RECT units;
};

constexpr Item kItems[] = {
    {IDC_LIST, Units(R_LIST)},     {IDC_LONGLIST, Units(R_LONGLIST)}, {IDC_PICK, Units(R_PICK)},
    {IDC_FONT, Units(R_FONT)},     {IDC_SLIDER, Units(R_SLIDER)},     {IDC_MENU, Units(R_MENU)},
    {IDOK, Units(R_CONTROLS_OK)},
};

constexpr const WCHAR* kColours[] = {u"Red", u"Green", u"Blue", u"Gray"};
constexpr const WCHAR* kSizes[] = {u"Small", u"Medium", u"Large"};
constexpr const WCHAR* kFonts[] = {u"Tahoma", u"Arial", u"Courier"};
constexpr int kLongListRows = 30;

WNDPROC g_list_proc = nullptr;

// The scrolled list handles its own bar; the probe listens in on what the bar sends it.
LRESULT CALLBACK LongListProc(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_VSCROLL) return CallWindowProc(g_list_proc, list, msg, wp, lp);
  Log("vscroll " + std::to_string(LOWORD(wp)));
  const LRESULT result = CallWindowProc(g_list_proc, list, msg, wp, lp);
  if (LOWORD(wp) == SB_ENDSCROLL) Log("top " + std::to_string(SendMessage(list, LB_GETTOPINDEX, 0, 0)));
  return result;
}

void Fill(HWND dialog) {
  for (const WCHAR* c : kColours) SendDlgItemMessage(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
  for (int i = 0; i < kLongListRows; ++i) {
    const std::u16string row = u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                               std::u16string(1, static_cast<char16_t>(u'0' + i / 26));
    SendDlgItemMessage(dialog, IDC_LONGLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  for (const WCHAR* s : kSizes) SendDlgItemMessage(dialog, IDC_PICK, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  for (const WCHAR* f : kFonts) SendDlgItemMessage(dialog, IDC_FONT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
  SendDlgItemMessage(dialog, IDC_SLIDER, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
  const HWND list = GetDlgItem(dialog, IDC_LONGLIST);
  g_list_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LongListProc)));
}

void ReportThumb(HWND dialog) {
  const HWND slider = GetDlgItem(dialog, IDC_SLIDER);
  RECT thumb{};
  SendMessage(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  MapWindowPoints(slider, nullptr, reinterpret_cast<POINT*>(&thumb), 2);
  Log("thumb " + std::to_string(IDC_SLIDER) + " " + std::to_string(thumb.left) + " " + std::to_string(thumb.top) +
      " " + std::to_string(thumb.right) + " " + std::to_string(thumb.bottom));
}

void ShowMenu(HWND dialog) {
  const HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_POPUP));
  RECT button{};
  GetWindowRect(GetDlgItem(dialog, IDC_MENU), &button);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(GetSubMenu(bar, 0), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, 8, button.bottom, dialog, nullptr));
  DestroyMenu(bar);
  Log("menu " + std::to_string(chosen));
}

void OnCommand(HWND dialog, WORD id, WORD code) {
  Log("command " + std::to_string(id) + " " + std::to_string(code));
  if ((id == IDC_LIST || id == IDC_LONGLIST) && code == LBN_SELCHANGE)
    Log("sel " + std::to_string(id) + " " + std::to_string(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0)));
  if ((id == IDC_PICK || id == IDC_FONT) && code == CBN_SELCHANGE)
    Log("sel " + std::to_string(id) + " " + std::to_string(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0)));
  if (id == IDC_MENU && code == BN_CLICKED) ShowMenu(dialog);
  if (id == IDOK && code == BN_CLICKED) EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK ControlsProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      Fill(dialog);
      for (const Item& item : kItems) ReportItem(dialog, item.id, item.units);
      ReportThumb(dialog);
      for (const int list : {IDC_LIST, IDC_LONGLIST})
        Log("rowheight " + std::to_string(list) + " " + std::to_string(SendDlgItemMessage(dialog, list, LB_GETITEMHEIGHT, 0, 0)));
      for (const int combo : {IDC_PICK, IDC_FONT})
        Log("rowheight " + std::to_string(combo) + " " + std::to_string(SendDlgItemMessage(dialog, combo, CB_GETITEMHEIGHT, 0, 0)));
      Log("metrics " + std::to_string(GetSystemMetrics(SM_CXVSCROLL)) + " " +
          std::to_string(GetSystemMetrics(SM_CYVSCROLL)));
      Log("ready controls");
      return TRUE;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lp) != GetDlgItem(dialog, IDC_SLIDER)) return FALSE;
      Log("hscroll " + std::to_string(LOWORD(wp)) + " " +
          std::to_string(SendDlgItemMessage(dialog, IDC_SLIDER, TBM_GETPOS, 0, 0)));
      if (LOWORD(wp) == TB_ENDTRACK) ReportThumb(dialog);
      return TRUE;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wp), HIWORD(wp));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RunControls() {
  const INT_PTR result = DialogBox(nullptr, MAKEINTRESOURCE(IDD_CONTROLS), nullptr, &ControlsProc);
  Log("end " + std::to_string(result));
  return 0;
}

}  // namespace probe
