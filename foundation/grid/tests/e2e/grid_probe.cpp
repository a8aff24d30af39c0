// A device program holding two "QZTGRIDEX" grids for the end-to-end tests
// ("\Windows\gridprobe.exe"): on the left twelve held rows in hold mode (icons red, red, blue,
// blue, ...), on the right 1,000 owner-data rows answered as they are asked (icons red and blue
// in turn). It says in the device log:
//   grid: window ID L T R B ROWHEIGHT    where each grid is on the screen
//   grid: paint ID ASKED LOWEST HIGHEST  the rows one paint asked for (only when it asked)
//   grid: sel ID ROW / activate ID ROW / menu ID ROW   the notifications, with GEM_GETSEL
//   grid: metrics CXVSCROLL CYVSCROLL
//   grid: ready
#include <algorithm>
#include <string>

#include "ce/winmain.h"
#include "commctrl.h"
#include "foundation/grid/grid_control.h"
#include "foundation/handles/gdi_handles.h"
#include "kernel/device/device_log.h"
#include "testing/e2e/probe_support.h"
#include "windows.h"

namespace {

constexpr int kHeldId = 1;
constexpr int kDataId = 2;
constexpr int kHeldRows = 12;
constexpr int kDataRows = 1000;
constexpr int kIconSize = 40;
constexpr int kVisibleRows = 5;
constexpr int kTop = 100;  // below the task bar at any density

using ce::testing::e2e::NumberList;
using ce::testing::e2e::PaintAsk;

// What one paint of the owner-data grid asked of the parent.
PaintAsk g_asked;
WNDPROC g_grid_proc = nullptr;

void Say(const std::string& text) { ce::AppendDeviceLog("grid", text); }

LRESULT CALLBACK DataGridProc(HWND grid, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return CallWindowProc(g_grid_proc, grid, msg, wp, lp);
  g_asked = PaintAsk{};
  const LRESULT result = CallWindowProc(g_grid_proc, grid, msg, wp, lp);
  if (g_asked.asked > 0) Say("paint" + NumberList({kDataId}) + g_asked.Numbers());
  return result;
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case GEM_GETITEMDATA: {
      auto* request = reinterpret_cast<GridExRequest*>(lp);
      const int row = static_cast<int>(wp);
      g_asked.Add(row);
      const std::string text = "Item " + std::to_string(row);
      std::copy(text.begin(), text.end(), request->text);
      request->text[text.size()] = u'\0';
      request->image = row % 2;
      return 0;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wp);
      const long row = static_cast<long>(SendMessage(reinterpret_cast<HWND>(lp), GEM_GETSEL, 0, 0));
      const char* what = HIWORD(wp) == GEN_SELCHANGE     ? "sel"
                         : HIWORD(wp) == GEN_ACTIVATE    ? "activate"
                         : HIWORD(wp) == GEN_CONTEXTMENU ? "menu"
                                                         : nullptr;
      if (what) Say(what + NumberList({id, row}));
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// Red and blue squares: the rows' icons alternate.
HIMAGELIST MakeIcons() {
  HIMAGELIST icons = ImageList_Create(kIconSize, kIconSize, ILC_MASK, 0, 2);
  for (const COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
    foundation::UniqueBitmap icon(CreateBitmap(kIconSize, kIconSize, 1, 16, nullptr));
    {
      foundation::BitmapContext dc(icon.get());
      foundation::UniqueBrush brush(CreateSolidBrush(colour));
      const RECT all{0, 0, kIconSize, kIconSize};
      FillRect(dc.get(), &all, brush.get());
    }
    ImageList_Add(icons, icon.get(), nullptr);
  }
  return icons;
}

HWND MakeGrid(HWND parent, int id, int left, int width, int height, HIMAGELIST icons, bool owner_data) {
  HWND grid = CreateWindowEx(0, kGridExClass, u"", WS_CHILD | WS_VISIBLE, left, 0, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (!grid) return nullptr;
  // A change of the data mode leaves the view as it was: the second call sets the small icons.
  SendMessage(grid, GEM_SETVIEW, 1, owner_data);
  SendMessage(grid, GEM_SETVIEW, 1, owner_data);
  SendMessage(grid, GEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(icons));
  SendMessage(grid, GEM_SETCOLORS, RGB(0, 0, 0), RGB(255, 255, 255));
  return grid;
}

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  if (!RegisterGridExClass(nullptr)) return 2;
  WNDCLASS wc{};
  wc.lpfnWndProc = ParentProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = u"GridProbe";
  if (!RegisterClass(&wc)) return 2;
  const int dpi = GetDeviceCaps(foundation::ScreenDC().get(), LOGPIXELSY);
  const int row_height = kIconSize + foundation::ScalePixels(2, dpi);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = kVisibleRows * row_height;
  HWND parent =
      CreateWindowEx(0, u"GridProbe", u"Grids", WS_POPUP, 0, kTop, width, height, nullptr, nullptr, nullptr, nullptr);
  if (!parent) return 3;
  const HIMAGELIST icons = MakeIcons();
  const int half = width / 2;
  HWND held = MakeGrid(parent, kHeldId, 0, half - 4, height, icons, false);
  HWND data = MakeGrid(parent, kDataId, half + 4, width - half - 4, height, icons, true);
  if (!held || !data) return 4;
  SendMessage(held, GEM_SETHOLDMODE, 1, 0);
  for (int i = 0; i < kHeldRows; ++i) {
    GridExRequest record{};
    const std::u16string text = u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    std::copy(text.begin(), text.end(), record.text);
    record.image = (i / 2) % 2;
    SendMessage(held, GEM_ADDITEM, 0, reinterpret_cast<LPARAM>(&record));
  }
  g_grid_proc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtr(data, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DataGridProc)));
  SendMessage(data, GEM_SETCOUNT, kDataRows, 0);
  for (const auto& [id, grid] : {std::pair{kHeldId, held}, std::pair{kDataId, data}}) {
    RECT r{};
    GetWindowRect(grid, &r);
    Say("window" + NumberList({id, r.left, r.top, r.right, r.bottom, row_height}));
  }
  Say("metrics" + NumberList({GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL)}));
  ShowWindow(parent, SW_SHOW);
  UpdateWindow(parent);
  SetForegroundWindow(parent);
  SetFocus(held);
  Say("ready");
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  ImageList_Destroy(icons);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
