/*
 * Shows the themes in an owner-drawn list and carries out the menu commands. The list control
 * holds no rows, only their number: each row is drawn from the catalogue entry with the same
 * index, so ReloadList must follow any change to the number or order of entries. Marking a theme
 * stays in memory until Apply writes the settings and tells the shell; leaving by the exit command
 * drops it. Create builds the window, list, menu bar and fonts in that order, then RunThemeList
 * pumps messages until a quit message arrives.
 */
#include "themes/theme_list_window.h"

#include <string>

#include <aygshell.h>
#include <commctrl.h>

#include "foundation/system/display.h"
#include "import/wait_cursor.h"
#include "resource_ids.h"
#include "themes/screen_scale.h"
#include "themes/theme_folders.h"
#include "themes/theme_name_dlg.h"

namespace zepskins {
namespace {

constexpr int kListId = 1;
constexpr int kCaptionBand = 26;  // the task bar above and the menu bar below, at 96 DPI
constexpr int kRowHeight = 34;
constexpr int kTextIndent = 8;

ThemeListWindow* WindowOf(HWND window) {
  return reinterpret_cast<ThemeListWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
}

}  // namespace

ThemeListWindow::~ThemeListWindow() {
  // WM_DESTROY clears window_, so a window that is already gone is not destroyed twice.
  if (window_) DestroyWindow(window_);
}

bool ThemeListWindow::Create() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance_;
  wc.hbrBackground = GetSysColorBrush(COLOR_STATIC);
  wc.lpszClassName = kThemeListClass;
  if (!RegisterClass(&wc)) return false;

  // Takes off both bands, 2 × 26 = 52 pixels at 96 DPI.
  const int height = GetScreenHeight() - ScaleY(2 * kCaptionBand);
  // `this` travels to WM_CREATE, which is handled before the call returns, so the catalogue exists
  // by the time ReloadList needs it.
  window_ = CreateWindowEx(WS_EX_CAPTIONOKBTN, kThemeListClass, u"ZEPSkins", WS_VISIBLE, 0, ScaleY(kCaptionBand),
                           GetScreenWidth(), height, nullptr, nullptr, instance_, this);
  if (!window_) return false;

  RECT client{};
  GetClientRect(window_, &client);
  // LVS_OWNERDATA leaves the rows to the catalogue, and LVS_OWNERDRAWFIXED sends their measuring
  // and drawing to this window.
  list_ = CreateWindowEx(0, WC_LISTVIEW, u"",
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDATA |
                             LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_SHAREIMAGELISTS,
                         0, 0, client.right, client.bottom, window_, reinterpret_cast<HMENU>(kListId), instance_,
                         nullptr);

  SHMENUBARINFO bar{};
  bar.cbSize = sizeof(bar);
  bar.hwndParent = window_;
  bar.nToolBarId = IDM_THEME_LIST;
  bar.hInstRes = instance_;
  SHCreateMenuBar(&bar);

  name_font_.Create(u"Tahoma", 9, kFontBold, 1);
  label_font_.Create(u"Tahoma", 8, 0, 1);
  SIZE extent{};
  if (name_font_.GetTextExtent(u"W", extent)) name_height_ = extent.cy;
  if (label_font_.GetTextExtent(u"W", extent)) label_height_ = extent.cy;

  ReloadList();
  // The WM_SIZE sent during creation came before there was a list and did nothing, so the column
  // and pictures are made here. It follows ReloadList because the number of rows decides whether a
  // scroll bar takes width.
  OnSize(client.right);
  SetForegroundWindow(window_);
  SetFocus(list_);
  return true;
}

LRESULT CALLBACK ThemeListWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* self = static_cast<ThemeListWindow*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
    self->catalogue_ = std::make_unique<ThemeCatalogue>(InstalledThemesFolder(), ReadCurrentThemes());
    return 0;
  }
  ThemeListWindow* self = WindowOf(window);
  // Some messages arrive before WM_CREATE and after WM_DESTROY, when no object is attached.
  if (!self) return DefWindowProc(window, message, wParam, lParam);
  if (message == WM_DESTROY) {
    SetWindowLongPtr(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    // A window closed from outside (a task manager's WM_CLOSE) ends the program too.
    PostQuitMessage(0);
    return 0;
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT ThemeListWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      OnSize(LOWORD(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && list_) SetFocus(list_);
      return 0;
    case WM_MEASUREITEM:
      OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    default:
      return DefWindowProc(window_, message, wParam, lParam);
  }
}

int ThemeListWindow::RowHeight() const { return ScaleY(kRowHeight); }

int ThemeListWindow::ScrollBarAllowance() const {
  // The control sets and clears this style itself as its scroll bar comes and goes.
  const bool has_scroll_bar = list_ && (GetWindowLong(list_, GWL_STYLE) & WS_VSCROLL);
  return has_scroll_bar ? GetSystemMetrics(SM_CXHSCROLL) : 0;
}

void ThemeListWindow::OnSize(int width) {
  if (!list_) return;
  const int column_width = width - ScrollBarAllowance();
  // On the first call there is no column yet and nothing is deleted.
  SendMessage(list_, LVM_DELETECOLUMN, 0, 0);
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH;
  column.cx = column_width;
  SendMessage(list_, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
  // Rows are drawn without stretching, so the pictures must have the exact column size.
  pictures_.Build(column_width, RowHeight());
}

void ThemeListWindow::OnMeasureItem(MEASUREITEMSTRUCT& measure) const {
  measure.itemHeight = static_cast<UINT>(RowHeight());
  // The list can ask for its row height while it is still being created, before list_ is set.
  if (list_) {
    RECT rect{};
    GetWindowRect(list_, &rect);
    measure.itemWidth = static_cast<UINT>(rect.right - rect.left - ScrollBarAllowance());
  }
}

void ThemeListWindow::OnDrawItem(const DRAWITEMSTRUCT& draw) {
  // An item number of -1 arrives unsigned as the largest value, so the one comparison covers it
  // too.
  if (!catalogue_ || draw.itemID >= catalogue_->entries().size()) return;
  const ThemeEntry& entry = catalogue_->entries()[draw.itemID];
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  const RECT& row = draw.rcItem;
  // Selection wins over the mark; a selected current theme is still known by its label.
  const DibImage& picture = selected ? pictures_.selected() : entry.marked ? pictures_.marked() : pictures_.plain();
  picture.Draw(draw.hDC, row.left, row.top, false);

  const COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_STATICTEXT);
  name_font_.textColor = text;
  label_font_.textColor = text;
  // Centres both lines together: a row of 34 with lines of 14 and 12 leaves 8, so the text starts
  // 4 down. The label's space is kept in unmarked rows too, which puts all names at the same
  // height.
  const int top = row.top + (row.bottom - row.top - name_height_ - label_height_) / 2;
  RECT name_rect{row.left + ScaleX(kTextIndent), top, row.right, top + name_height_};
  name_font_.DrawText(draw.hDC, entry.name.c_str(), name_rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT, true);
  if (entry.marked) {
    RECT label_rect{row.left, top + name_height_, row.right, top + name_height_ + label_height_};
    const char16_t* label = catalogue_->IsPortrait(entry) ? u"(Portrait Theme)" : u"(Landscape Theme)";
    label_font_.DrawText(draw.hDC, label, label_rect, DT_SINGLELINE | DT_CENTER, true);
  }
}

void ThemeListWindow::OnCommand(int command) {
  switch (command) {
    // The OK button in the caption sends IDOK, so it applies like the menu command.
    case IDOK:
    case ID_APPLY:
      Apply();
      break;
    case ID_SET_PORTRAIT:
      MarkSelected(true);
      break;
    case ID_SET_LANDSCAPE:
      MarkSelected(false);
      break;
    case ID_NEW_THEME:
      NewTheme();
      break;
    case ID_DELETE_THEME:
      DeleteTheme();
      break;
    case ID_SCAN:
      ScanForThemes();
      break;
    case ID_EXIT:
      PostQuitMessage(0);
      break;
    default:
      break;
  }
}

int ThemeListWindow::SelectedRow() const {
  // Gives -1 when no row was chosen; the callers or SetActive check the range.
  return static_cast<int>(SendMessage(list_, LVM_GETSELECTIONMARK, 0, 0));
}

void ThemeListWindow::Apply() {
  // The settings are written first, so that the shell finds the new ones when it reloads.
  WriteCurrentThemes(catalogue_->current());
  TellShellToReload();
  PostQuitMessage(0);
}

void ThemeListWindow::MarkSelected(bool portrait) {
  catalogue_->SetActive(SelectedRow(), portrait);
  InvalidateRect(list_, nullptr, FALSE);
}

void ThemeListWindow::NewTheme() {
  if (const auto name = AskThemeName(instance_, window_)) {
    // The name is joined on directly, so the installed themes folder has to end in a backslash.
    CreateEmptyTheme(InstalledThemesFolder() + *name);
  }
  ReloadList();
}

void ThemeListWindow::DeleteTheme() {
  const int row = SelectedRow();
  if (row < 0 || static_cast<std::size_t>(row) >= catalogue_->entries().size()) return;
  // The desktop would be left without its pages: the theme it shows, or is about to show, stays.
  const ThemeEntry& entry = catalogue_->entries()[static_cast<std::size_t>(row)];
  // Read afresh, because the catalogue's themes may have been changed without being applied. The
  // mark covers what is about to be shown, these settings what is shown now.
  const CurrentThemes shown = ReadCurrentThemes();
  if (entry.marked || SameFolder(entry.folder, shown.portrait) || SameFolder(entry.folder, shown.landscape)) {
    MessageBox(window_,
               u"This theme is in use. Choose another portrait or landscape theme and apply it before "
               u"deleting this one.",
               u"Theme In Use", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (MessageBox(window_, u"Are you sure you want to delete this theme?", u"Confirm Delete",
                 MB_YESNO | MB_ICONWARNING) == IDNO) {
    return;
  }
  const WaitCursor wait;
  DeleteThemeFolder(catalogue_->entries()[static_cast<std::size_t>(row)].folder);
  // Ends the life of `entry`, since loading clears the entries it refers to.
  ReloadList();
}

void ThemeListWindow::ScanForThemes() {
  if (MessageBox(window_,
                 u"This will scan your entire device for themes.\nThis may take a few minutes.\n\n"
                 u"Do you want to continue?",
                 u"Scan for Themes", MB_YESNO | MB_ICONQUESTION) == IDNO) {
    return;
  }
  int found = 0;
  {
    // The inner scope takes the wait cursor away before the result is shown.
    const WaitCursor wait;
    found = catalogue_->ScanDevice();
  }
  const std::string count = std::to_string(found);
  // Digits are ASCII, so widening them one by one is enough.
  const std::u16string message = std::u16string(count.begin(), count.end()) + u" new themes found";
  MessageBox(window_, message.c_str(), u"Scan Complete", MB_OK | MB_ICONINFORMATION);
  // Puts the appended themes in order and gives the control the new count.
  ReloadList();
}

void ThemeListWindow::ReloadList() {
  catalogue_->Load();
  SendMessage(list_, LVM_SETITEMCOUNT, catalogue_->entries().size(), 0);
  InvalidateRect(list_, nullptr, FALSE);
}

bool RunThemeList(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  ThemeListWindow window(instance);
  if (!window.Create()) return false;
  MSG message{};
  // Stops on WM_QUIT, which gives 0, and on an error, which gives -1.
  while (GetMessage(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return true;
}

}  // namespace zepskins
