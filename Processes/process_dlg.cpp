/*
 * Shows the processes in a two-column list view above a painted strip of totals, and acts on the
 * selected row. OnInitDialog prepares only the menu, list style and font; the rows come with
 * WM_SIZE, which rebuilds the columns and refills them, or with a command that ends in Refresh.
 * Refresh also repaints the dialog, because the strip takes its process count from the rows. Each
 * row carries its process id as item data, which is how End Task gets from a selection to a
 * process.
 */
#include "process_dlg.h"

#include <commctrl.h>

#include <utility>

#include "foundation/handles/unique_handle.h"
#include "memory_reclaim.h"
#include "resource_ids.h"
#include "summary_texts.h"

namespace processes {
namespace {

constexpr int kSizeColumnWidth = 70;
constexpr int kBorderWidths = 6;
constexpr int kFontPoints = 8;
constexpr int kPointsPerInch = 72;
// How long an ended process may take to go before the list is filled again.
constexpr DWORD kEndWaitMs = 5000;

int RowCount(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); }

void InsertColumn(HWND list, int index, const char16_t* title, int width) {
  // The column structure takes a pointer to non-const text, hence a local copy that lives until
  // SendMessage returns.
  std::u16string text(title);
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.cx = width;
  column.pszText = text.data();
  column.iSubItem = index;
  SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void InsertRow(HWND list, int index, const ProcessEntry& entry) {
  std::u16string name = entry.fileName;
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  item.pszText = name.data();
  item.lParam = static_cast<LPARAM>(entry.processId);
  // The control reports the row it really used, or -1 on failure, so the size text goes by that
  // result and not by the index asked for.
  const int row = static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  std::u16string size = SizeText(entry.heapBytes);
  LVITEM sub{};
  sub.iSubItem = 1;
  sub.pszText = size.data();
  SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
}

void DrawLine(HDC dc, const std::u16string& text, RECT rect, UINT side) {
  DrawText(dc, text.c_str(), -1, &rect, side | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

ProcessDlg::ProcessDlg(HINSTANCE instance, HeapBytesSource heapBytes)
    : CDialogWnd(IDD_PROCESSES, IDD_PROCESSES, IDD_PROCESSES), heapBytes_(std::move(heapBytes)) {
  module = instance;
}

void ProcessDlg::OnInitDialog() {
  CreateMenuBar(module, IDM_PROCESSES, 0, 0);
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  list_ = GetDlgItem(hwnd, IDC_PROCESS_LIST);
  SendMessage(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);

  // Without a screen DC both resolutions keep their initial 96.
  const foundation::ScreenDC screen;
  if (screen.get()) {
    dpiX_ = GetDeviceCaps(screen.get(), LOGPIXELSX);
    dpiY_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  LOGFONT face{};
  // A negative height asks for the character height without internal leading. Half the divisor is
  // added to round: at 96 dpi (8 * 96 + 36) / 72 = 11, where plain division would give 10.
  face.lfHeight = -((kFontPoints * dpiY_ + kPointsPerInch / 2) / kPointsPerInch);
  face.lfWeight = FW_BOLD;
  face.lfQuality = CLEARTYPE_QUALITY;
  wcscpy(face.lfFaceName, u"Tahoma");
  font_.reset(CreateFontIndirect(&face));
}

void ProcessDlg::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case ID_END_TASK: EndSelectedTask(); break;
    case ID_REFRESH: Refresh(); break;
    case ID_DEFRAGMENT: DefragmentRam(); break;
    // Exit is turned into the dialog's IDOK command, posted so that this handler returns before it
    // is dealt with.
    case ID_EXIT: PostMessage(hwnd, WM_COMMAND, IDOK, 0); break;
    default: break;
  }
}

LRESULT ProcessDlg::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayoutProcessList(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_ERASEBKGND:
      return TRUE;  // WM_PAINT fills the whole dialog
    case WM_PAINT:
      PaintProcessSummary();
      return TRUE;
    default:
      return 0;
  }
}

void ProcessDlg::LayoutProcessList(int width, int height) {
  // A size message that comes before OnInitDialog has stored the list finds nothing to lay out.
  if (!list_) return;
  // The list leaves free the 26 scaled pixels that PaintProcessSummary fills as its strip, so the
  // two figures must change together.
  MoveWindow(list_, 0, 0, width, height - ScaleY(26), FALSE);
  // Index 0 is deleted twice on purpose: once the first column is gone, the second one moves to 0.
  // At the first layout there are no columns yet and both messages simply fail.
  SendMessage(list_, LVM_DELETECOLUMN, 0, 0);
  SendMessage(list_, LVM_DELETECOLUMN, 0, 0);
  // The name column gets what the size column, the borders and a vertical scroll bar leave, so
  // that a long list needs no sideways scrolling. With a border of 1, a size column of 70 and a
  // scroll bar of 13, a width of 240 leaves 240 - 6 - 70 - 13 = 151.
  const int nameWidth = width - kBorderWidths * GetSystemMetrics(SM_CXBORDER) - ScaleX(kSizeColumnWidth) -
                        GetSystemMetrics(SM_CXVSCROLL);
  InsertColumn(list_, 0, u"Running Programs", nameWidth);
  InsertColumn(list_, 1, u"Mem Usage", ScaleX(kSizeColumnWidth));
  RefreshProcessList();
}

void ProcessDlg::RefreshProcessList() {
  SendMessage(list_, LVM_DELETEALLITEMS, 0, 0);
  const auto entries = ReadProcessList(heapBytes_);
  if (!entries) {
    // Hiding the list uncovers the "Process List Unavailable" text, which PaintProcessSummary
    // draws at the top on every paint and which the visible list otherwise covers.
    ShowWindow(list_, SW_HIDE);
    return;
  }
  for (std::size_t i = 0; i < entries->size(); ++i) InsertRow(list_, static_cast<int>(i), (*entries)[i]);
  SetFocus(list_);
  // Deleting the rows lost the selection, so each refill selects row 0, the largest heap. End Task
  // then acts on that row unless the user moves, whatever was selected before.
  LVITEM state{};
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(list_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  SendMessage(list_, LVM_SETSELECTIONMARK, 0, 0);
}

void ProcessDlg::Refresh() {
  RefreshProcessList();
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ProcessDlg::PaintProcessSummary() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(hwnd, &client);
  const HGDIOBJ oldFont = SelectObject(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_STATICTEXT));
  FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_STATIC));
  RECT top = client;
  DrawText(dc, u"Process List Unavailable", -1, &top, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);

  RECT strip = client;
  strip.top = client.bottom - ScaleY(26);
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT upper = strip;
  upper.left += ScaleX(2);
  upper.right -= ScaleX(2);
  upper.bottom = upper.top + ScaleY(13);
  RECT lower = upper;
  lower.top = upper.bottom;
  lower.bottom = lower.top + ScaleY(13);

  MEMORYSTATUS memory{};
  memory.dwLength = sizeof(memory);
  GlobalMemoryStatus(&memory);
  // The count is that of the rows, so it leaves out the kernel process as the list does, and the
  // list must be filled before the strip is painted. The memory figures are read afresh at each
  // paint.
  const SummaryTexts texts = MakeSummaryTexts(RowCount(list_), memory);
  DrawLine(dc, u"Running Processes:", upper, DT_LEFT);
  DrawLine(dc, texts.processes, upper, DT_RIGHT);
  DrawLine(dc, u"Memory Usage:", lower, DT_LEFT);
  DrawLine(dc, texts.memory, lower, DT_RIGHT);
  // The DC must not keep font_ selected past this paint, since a font can't be deleted while a DC
  // holds it.
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &paint);
}

void ProcessDlg::EndSelectedTask() {
  // Starting from -1 searches from the first row on; a negative result means that nothing is
  // selected, and no question is asked.
  const int selected = static_cast<int>(SendMessage(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (selected < 0) return;
  if (MessageBox(hwnd, u"Are you sure you want to terminate the process?", u"Confirm", MB_YESNO | MB_ICONWARNING) !=
      IDYES)
    return;
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = selected;
  SendMessage(list_, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
  const foundation::UniqueKernel process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(item.lParam)));
  // TerminateProcess can return before the process is gone. The bounded wait on its handle keeps
  // the ended program from turning up in the refilled list; if opening or ending it fails, the
  // list is refilled at once.
  if (process && TerminateProcess(process.get(), 0)) WaitForSingleObject(process.get(), kEndWaitMs);
  Refresh();
}

void ProcessDlg::DefragmentRam() {
  const DWORD before = AvailablePhysicalMemory();
  HibernateAllWindows();
  DefragmentMemory();
  // The list is refilled before the message box opens, so the new figures stand behind it, and
  // "after" is read later still, so the reported gain includes the cost of the refill.
  Refresh();
  const DWORD after = AvailablePhysicalMemory();
  MessageBox(hwnd, ReclaimedText(before, after).c_str(), u"Defrag Complete", MB_OK | MB_ICONINFORMATION);
}

}  // namespace processes
