// The form mode: a dialog of statics, edits, a check box, radio buttons and push buttons; a
// nested modal dialog; a message box. The procedure logs what reaches it:
//   key down|up VK, command ID CODE, text ID TEXT, check ID STATE, nested RESULT, box RESULT,
//   end RESULT, and "ready form|inner|box" once the dialog's rectangles are logged.
#include <string>

#include "probe_ids.h"
#include "probe_log.h"
#include "probe_modes.h"

namespace probe {
namespace {

struct Item {
  int id;
  RECT units;
};

constexpr Item kFormItems[] = {
    {IDC_LABEL, Units(R_LABEL)},   {IDC_NAME, Units(R_NAME)},     {IDC_AGREE, Units(R_AGREE)},
    {IDC_SMALL, Units(R_SMALL)},   {IDC_LARGE, Units(R_LARGE)},   {IDC_NESTED, Units(R_NESTED)},
    {IDC_ASK, Units(R_ASK)},       {IDOK, Units(R_FORM_OK)},      {IDCANCEL, Units(R_FORM_CANCEL)},
};

constexpr UINT_PTR kFindBoxTimer = 1;

std::string Narrow(const WCHAR* text) {
  std::string out;
  for (; *text; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

INT_PTR CALLBACK InnerProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    ReportItem(dialog, IDC_INNER_DONE, Units(R_INNER_DONE));
    Log("ready inner");
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDC_INNER_DONE && HIWORD(wp) == BN_CLICKED) {
    EndDialog(dialog, 42);
    return TRUE;
  }
  return FALSE;
}

// The message box runs its own loop; the form's timer still fires there and finds its buttons.
void CALLBACK FindBox(HWND form, UINT, UINT_PTR id, DWORD) {
  const HWND box = FindWindow(u"Dialog", u"Question");
  if (!box || !IsWindowVisible(box)) return;
  KillTimer(form, id);
  for (const int button : {IDYES, IDNO}) ReportWindow(button, GetDlgItem(box, button));
  Log("ready box");
}

void OnCommand(HWND dialog, WORD id, WORD code) {
  Log("command " + std::to_string(id) + " " + std::to_string(code));
  if (id == IDC_NAME && code == EN_CHANGE) {
    WCHAR text[64] = {};
    GetDlgItemText(dialog, IDC_NAME, text, 64);
    Log("text " + std::to_string(id) + " " + Narrow(text));
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_AGREE:
    case IDC_SMALL:
    case IDC_LARGE:
      for (const int button : {IDC_AGREE, IDC_SMALL, IDC_LARGE})
        Log("check " + std::to_string(button) + " " + std::to_string(IsDlgButtonChecked(dialog, button)));
      break;
    case IDC_NESTED:
      Log("nested " + std::to_string(DialogBox(nullptr, MAKEINTRESOURCE(IDD_INNER), dialog, &InnerProc)));
      break;
    case IDC_ASK:
      SetTimer(dialog, kFindBoxTimer, 10, &FindBox);
      Log("box " + std::to_string(MessageBox(dialog, u"Keep the changes?", u"Question", MB_YESNO | MB_ICONQUESTION)));
      break;
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, id);
      break;
    default:
      break;
  }
}

INT_PTR CALLBACK FormProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      for (const Item& item : kFormItems) ReportItem(dialog, item.id, item.units);
      Log("ready form");
      return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP:
      Log(std::string(msg == WM_KEYDOWN ? "key down " : "key up ") + std::to_string(wp));
      return TRUE;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wp), HIWORD(wp));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RunForm() {
  const INT_PTR result = DialogBox(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, &FormProc);
  Log("end " + std::to_string(result));
  return 0;
}

}  // namespace probe
