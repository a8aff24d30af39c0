/*
 * Runs a modal dialog filled by one list view and reports which row was picked. RunChooserDialog
 * keeps the state on its own stack and passes its address through WM_INITDIALOG into DWLP_USER,
 * where later messages find it. Choosing stores the row there before ending the dialog, and the
 * dialog's result code then tells a choice, a cancel and a failure apart.
 */
#include "pim/chooser/chooser_dialog.h"

#include "aygshell.h"
#include "commctrl.h"
#include "dialogs/template_writer.h"
#include "shell/menubar/menu_bar.h"

namespace ce::pim {
namespace {

constexpr int kListId = 100;

struct ChooserState {
  // Borrowed from the caller, who waits in the modal call while the dialog uses it.
  const std::vector<std::u16string>* rows;
  int chosen = -1;
};

ChooserState* StateOf(HWND dialog) { return reinterpret_cast<ChooserState*>(GetWindowLongPtr(dialog, DWLP_USER)); }

HWND ListOf(HWND dialog) { return GetDlgItem(dialog, kListId); }

void FitList(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  const HWND list = ListOf(dialog);
  MoveWindow(list, 0, 0, client.right, client.bottom, TRUE);
  // Leaves room for the vertical scroll bar, so the column never makes the list scroll sideways: a
  // client 240 wide with a bar of 13 gives 227.
  SendMessage(list, LVM_SETCOLUMNWIDTH, 0, client.right - GetSystemMetrics(SM_CXVSCROLL));
}

void SelectRow(HWND list, int row) {
  LVITEM item{};
  // Only bits named in the mask change, so the mask has to list both for the row to be selected
  // and focused.
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  SendMessage(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

bool MakeSoftKeys(HWND dialog) {
  HMENU menu = CreateMenu();
  if (!menu) return false;
  // The soft keys use the standard ids, so they arrive in ChooserProc as the same WM_COMMAND as OK
  // and Cancel.
  AppendMenu(menu, MF_STRING, IDOK, u"Select");
  AppendMenu(menu, MF_STRING, IDCANCEL, u"Cancel");
  return shell::CreateSoftKeyBar(dialog, menu, false) != nullptr;
}

bool OnInitDialog(HWND dialog, ChooserState& state) {
  SetWindowLongPtr(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
  SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
  SHInitDialog(&init);
  // Made with no size; FitList sizes it once the column exists, and again on every WM_SIZE.
  const HWND list = CreateWindowEx(0, WC_LISTVIEW, u"",
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL |
                                       LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                                   0, 0, 0, 0, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                                   nullptr, nullptr);
  if (!list || !MakeSoftKeys(dialog)) return false;
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  // A report list shows its rows through columns, so one must exist before rows go in, even with
  // the header hidden.
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH;
  SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
  int index = 0;
  for (const std::u16string& text : *state.rows) {
    // pszText is not const, so the item gets a writable copy; the list keeps its own text after
    // the insert.
    std::u16string copy = text;
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = index++;
    item.pszText = copy.data();
    SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  FitList(dialog);
  // With the first row selected, Select works at once.
  if (!state.rows->empty()) SelectRow(list, 0);
  SetFocus(list);
  return true;
}

// The selected row becomes the choice; with none selected the dialog stays.
void Choose(HWND dialog, ChooserState& state) {
  // Starting from -1 searches from the first row; the answer is -1 when none is selected.
  const auto row = static_cast<int>(SendMessage(ListOf(dialog), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0) return;
  state.chosen = row;
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    // -1 is neither IDOK nor IDCANCEL, so RunChooserDialog reports a failure.
    if (!OnInitDialog(dialog, *reinterpret_cast<ChooserState*>(lp))) EndDialog(dialog, -1);
    // FALSE keeps the focus on the list; TRUE would let the dialog manager choose.
    return FALSE;
  }
  ChooserState* state = StateOf(dialog);
  // Messages sent before WM_INITDIALOG find no state yet and get the default handling.
  if (!state) return FALSE;
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        Choose(dialog, *state);
        return TRUE;
      }
      if (LOWORD(wp) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_KEYDOWN:
      if (wp == VK_RETURN) {
        Choose(dialog, *state);
        return TRUE;
      }
      if (wp == VK_ESCAPE) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_SIZE:
      FitList(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

ChooserResult RunChooserDialog(HWND owner, std::u16string_view title, const std::vector<std::u16string>& rows) {
  ChooserState state{&rows};
  // The size is only a placeholder, since SHInitDialog makes the dialog full screen.
  const dialogs::TemplateWriter dialog(WS_POPUP | DS_SETFONT, {0, 0, 100, 100}, title);
  const INT_PTR result =
      DialogBoxIndirectParam(nullptr, dialog.get(), owner, &ChooserProc, reinterpret_cast<LPARAM>(&state));
  if (result == IDOK && state.chosen >= 0) return {ChooserOutcome::kChosen, state.chosen};
  if (result == IDCANCEL) return {ChooserOutcome::kCancelled, -1};
  // Also covers a dialog that could not be created at all.
  return {ChooserOutcome::kFailed, -1};
}

}  // namespace ce::pim
