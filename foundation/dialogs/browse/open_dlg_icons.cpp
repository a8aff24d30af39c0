// OpenDlg's lazy icons: only the visible rows get theirs, and only once the list is still. The
// list's window procedure is replaced by a hook that watches the scrolling.
#include <shellapi.h>

#include <algorithm>

#include "foundation/dialogs/browse/open_dlg.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"

namespace {

constexpr WCHAR kOldProcProperty[] = u"WndProc";
// Milliseconds without a scroll message before the list counts as still.
constexpr UINT kScrollPause = 250;

int SystemIconIndex(const std::u16string& path) {
  SHFILEINFO info{};
  // kNoImage differs from kImageNotLoaded, so a failed lookup isn't repeated at each paint.
  if (!SHGetFileInfo(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_LARGEICON)) return kNoImage;
  return info.iIcon;
}

// The caller owns the returned icon and must destroy it; LoadThumbnail hands it to a UniqueIcon.
HICON LargeShellIcon(const std::u16string& path) {
  SHFILEINFO info{};
  if (!SHGetFileInfo(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON)) return nullptr;
  return info.hIcon;
}

// The picture's size in a cell: narrowed to the cell's width (height following, cut below), else
// lowered to its height, else unchanged.
SIZE FitInCell(int width, int height, int cellWidth, int cellHeight) {
  // In a 32x32 cell, 64x48 becomes 32x24, while 40x100 becomes 32x80 and is cut at the bottom. A
  // picture 20x40 passes this test and is lowered to 16x32 by the next. The lower bound of 1 keeps
  // very flat or narrow pictures from vanishing.
  if (width > cellWidth) return {cellWidth, std::max(1, height * cellWidth / std::max(1, width))};
  if (height > cellHeight) return {std::max(1, width * cellHeight / std::max(1, height)), cellHeight};
  return {width, height};
}

}  // namespace

// Returns the new image's index in fileImages, or kNoImage if the file gives neither a picture nor
// an icon. A result of -1 means that the image couldn't be made or added, which LoadVisibleIcons
// handles separately.
int OpenDlg::LoadThumbnail(const std::u16string& path) {
  const int cellWidth = GetSystemMetrics(SM_CXICON);
  const int cellHeight = GetSystemMetrics(SM_CYICON);
  DibImage picture;
  if (!picture.Load(path.c_str(), 1.0)) {
    const foundation::UniqueIcon icon(LargeShellIcon(path));
    return icon ? ImageList_AddIcon(fileImages, icon.get()) : kNoImage;
  }
  const SIZE fitted = FitInCell(picture.Width(), picture.Height(), cellWidth, cellHeight);
  const foundation::ScreenDC screen;
  const foundation::UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = cellWidth;
  format.bmiHeader.biHeight = cellHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 16;
  void* bits = nullptr;
  const foundation::UniqueBitmap image(CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  const foundation::UniqueBitmap mask(CreateBitmap(cellWidth, cellHeight, 1, 1, nullptr));
  if (!dc || !image || !mask) return -1;
  const RECT cell{0, 0, cellWidth, cellHeight};
  // The part of the cell the picture really covers; the mask below makes just this part visible.
  const RECT drawn{0, 0, std::min<LONG>(fitted.cx, cellWidth), std::min<LONG>(fitted.cy, cellHeight)};
  {
    // The inner block puts the old bitmap back before ImageList_Add runs, since a bitmap still
    // selected into a device context can't be added.
    const foundation::SelectedObject selected(dc.get(), image.get());
    FillRect(dc.get(), &cell, GetSysColorBrush(COLOR_WINDOW));
    picture.DrawStretched(dc.get(), 0, 0, fitted.cx, fitted.cy, 0, 0, picture.Width(), picture.Height(), false);
  }
  {
    const foundation::SelectedObject selected(dc.get(), mask.get());
    // White in the mask is transparent and black is drawn. For a 32x24 picture in a 32x32 cell,
    // the lowest 8 lines let the row's own background through, highlight included.
    FillRect(dc.get(), &cell, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(dc.get(), &drawn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  return ImageList_Add(fileImages, image.get(), mask.get());
}

void OpenDlg::ResetThumbnails() {
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  for (Row& row : rows) {
    // Emptying the list makes the old indexes meaningless, so loaded rows go back to unloaded.
    // Rows marked kNoImage keep that mark and aren't tried again.
    if (!row.applet && row.image >= 0) row.image = kImageNotLoaded;
  }
  ImageList_RemoveAll(fileImages);
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  // The repaint also starts the reloading: DrawRow meets unloaded rows and calls LoadVisibleIcons.
  InvalidateRect(list, nullptr, TRUE);
}

void OpenDlg::LoadVisibleIcons() {
  if (!list || rows.empty()) return;
  RECT client{};
  GetClientRect(list, &client);
  const int visibleHeight = client.bottom - client.top;
  const int rowHeight = std::max(1, RowHeight());
  const int count = static_cast<int>(rows.size());
  bool changed = false;
  int summed = 0;
  // Starts at the top row and goes on until the rows fill the client height. With a height of 100
  // and rows of 34, it takes the rows at 0, 34 and 68 and stops at 102, so a partly visible last
  // row is included.
  for (int index = std::max(0, static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0)));
       index < count && summed < visibleHeight; ++index, summed += rowHeight) {
    Row& row = rows[static_cast<std::size_t>(index)];
    if (row.image != kImageNotLoaded) continue;
    if (source == Source::kRegistry) {
      // A key has no path the shell could look up, so it shows the icon of the root folder.
      row.image = (row.data & kFolderRow) ? SystemIconIndex(u"\\") : kNoImage;
    } else if (ownsFileImages) {
      const int added = LoadThumbnail(row.text);
      // Starting over helps only if there are images to drop. With an empty list the row is marked
      // kNoImage instead, or the repaint would try the same file without end.
      if (added == -1 && ImageList_GetImageCount(fileImages) > 0) {
        // The thumbnail list is full: start over from the rows in view.
        ResetThumbnails();
        return;
      }
      row.image = added == -1 ? kNoImage : added;
    } else {
      row.image = SystemIconIndex(row.text);
    }
    changed = true;
  }
  // DrawRow calls this method while painting, so invalidating without a change would make the list
  // repaint forever.
  if (changed) InvalidateRect(list, nullptr, FALSE);
}

void OpenDlg::HookList() {
  const auto old = GetWindowLongPtr(list, GWL_WNDPROC);
  // Stored before the procedure is swapped, because ListProc looks it up for every message it
  // gets.
  SetProp(list, kOldProcProperty, reinterpret_cast<HANDLE>(old));
  SetWindowLongPtr(list, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&OpenDlg::ListProc));
}

LRESULT OpenDlg::ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  OpenDlg* dialog = instance;
  const auto timerId = reinterpret_cast<UINT_PTR>(window);
  if (dialog && dialog->list == window) {
    if (message == WM_VSCROLL) {
      dialog->scrolling = true;
      // Each scroll message restarts the pause, so the timer fires only after the last one. The
      // end of scrolling loads the icons at once, without a timer.
      if (dialog->timerPending) KillTimer(window, timerId);
      dialog->timerPending = false;
      if (LOWORD(wParam) == SB_ENDSCROLL) {
        dialog->LoadVisibleIcons();
        dialog->scrolling = false;
      } else {
        dialog->timerPending = SetTimer(window, timerId, kScrollPause, nullptr) != 0;
      }
    } else if (message == WM_TIMER && wParam == timerId) {
      KillTimer(window, timerId);
      dialog->timerPending = false;
      dialog->scrolling = false;
      dialog->LoadVisibleIcons();
      // The hook's own timer stops here; timers with other ids go on to the list's procedure.
      return 0;
    }
  }
  // Read before WM_DESTROY removes the property, so that this message is still passed on.
  const auto old = reinterpret_cast<WNDPROC>(GetProp(window, kOldProcProperty));
  if (message == WM_DESTROY) {
    // The list's own procedure takes over again, so that it sees its last messages and frees itself.
    RemoveProp(window, kOldProcProperty);
    if (old) SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  }
  return old ? CallWindowProc(old, window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}
