/*
 * Answers the control's own messages: adding, deleting, counting and reading rows, switching view
 * or data mode, and managing the image list. Changes to the number of rows go through RowsChanged
 * or UpdateScrollRange, so that the scroll bar follows. In owner-data mode rows start out blank
 * and FillRow fetches them from the parent when painting needs them. The ownsImageList flag
 * decides whether the control may destroy, empty or recolour the list.
 */
#include <algorithm>

#include "foundation/grid/grid_state.h"
#include "foundation/handles/gdi_handles.h"

namespace foundation::grid {
namespace {

void RowsChanged(HWND hwnd, GridExState& state, BOOL erase = FALSE) {
  UpdateScrollRange(hwnd, state);
  InvalidateRect(hwnd, nullptr, erase);
}

// The search stops after 256 units, so a record without a terminator gives 256 characters rather
// than reading on into the image index.
std::u16string TextOf(const WCHAR* text) {
  const WCHAR* end = std::find(text, text + kGridExTextCapacity, u'\0');
  return std::u16string(text, end);
}

void ReplaceOwnedImageList(GridExState& state, int view) {
  ImageList_Destroy(state.imageList);
  state.imageList = MakeImageList(view, state.backgroundColor);
}

LRESULT SetView(HWND hwnd, GridExState& state, int view, bool owner_data) {
  MakeFont(state);
  if (owner_data == state.ownerData) {
    // A new list starts without images, which would break the indexes held by existing rows, so
    // the icon size changes only while there are no rows.
    if (view != state.view && state.items.empty() && state.ownsImageList) ReplaceOwnedImageList(state, view);
    state.view = view;
  } else {
    // Rows from one data source mean nothing in the other mode, so rows, owned images, focus and
    // top row all start afresh.
    state.ownerData = owner_data;
    state.items.clear();
    if (state.ownsImageList) ImageList_Remove(state.imageList, -1);
    state.focusRow = -1;
    state.topRow = 0;
    UpdateScrollRange(hwnd, state);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

LRESULT DeleteItem(HWND hwnd, GridExState& state, WPARAM position) {
  if (state.ownerData) return 0;
  // The message counts rows from 1: position 1 deletes row 0, and position 0 becomes -1 and is
  // ignored.
  const int row = static_cast<int>(position) - 1;
  if (row < 0 || row >= state.rows()) return 0;
  state.items.erase(state.items.begin() + row);
  // Keeps both indexes inside the shorter list. Deleting one of 3 rows with the focus on row 2
  // moves it to 1, and deleting the only row gives focus -1 and top row 0.
  state.focusRow = std::min(state.focusRow, state.rows() - 1);
  state.topRow = std::max(0, std::min(state.topRow, state.rows() - 1));
  RowsChanged(hwnd, state);
  return 0;
}

// Fits a bitmap into one icon cell and adds it, returning its index or -1 on failure. The caller's
// bitmap is only read.
LRESULT AddBitmap(GridExState& state, HBITMAP bitmap) {
  if (!state.imageList) return 0;
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return -1;
  int w = 0, h = 0;
  ImageList_GetIconSize(state.imageList, &w, &h);
  int dw = info.bmWidth, dh = info.bmHeight;
  // A picture that fits keeps its size; a larger one is scaled by its longer side. In a 16 by 16
  // cell a 64 by 48 picture becomes 16 by 48 * 16 / 64 = 12, and centring puts it 2 pixels down.
  if (dw > w || dh > h) {
    if (info.bmWidth < info.bmHeight) {
      dw = info.bmWidth * h / info.bmHeight;
      dh = h;
    } else {
      dh = info.bmHeight * w / info.bmWidth;
      dw = w;
    }
  }
  const int x = (w - dw) / 2, y = (h - dh) / 2;
  const COLORREF background = ImageList_GetBkColor(state.imageList);
  UniqueBitmap picture(CreateBitmap(w, h, 1, 16, nullptr));
  UniqueBitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
  if (!picture || !mask) return -1;
  {
    BitmapContext target(picture.get());
    BitmapContext source(bitmap);
    BitmapContext holes(mask.get());
    const RECT all{0, 0, w, h};
    UniqueBrush brush(CreateSolidBrush(background));
    FillRect(target.get(), &all, brush.get());
    // The background as the picture stores it, to find the pixels the stretch left uncovered.
    const COLORREF stored = GetPixel(target.get(), 0, 0);
    StretchBlt(target.get(), x, y, dw, dh, source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // White in the mask marks transparent pixels. Comparing colours also makes a pixel inside the
    // picture transparent when it equals the stored background.
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px)
        if (GetPixel(target.get(), px, py) == stored) SetPixel(holes.get(), px, py, 0xFFFFFF);
  }
  // The contexts above have ended by now, which matters because a bitmap can be selected into only
  // one device context at a time and ImageList_Add selects both again.
  return ImageList_Add(state.imageList, picture.get(), mask.get());
}

}  // namespace

void FillRow(HWND hwnd, GridExState& state, int row) {
  GridExRequest request{};
  // If the parent does not answer, the row ends up with no text and no icon, yet still counts as
  // filled.
  request.image = -1;
  SendMessage(GetParent(hwnd), GEM_GETITEMDATA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&request));
  // The parent may have changed the rows while it answered.
  if (row < 0 || row >= state.rows()) return;
  GridExItem& item = state.items[row];
  item.text = TextOf(request.text);
  item.image = request.image;
  item.filled = true;
}

LRESULT OnRowMessage(HWND hwnd, GridExState& state, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case GEM_SETVIEW:
      return SetView(hwnd, state, wp ? kSmallIcons : kLargeIcons, lp != 0);
    case GEM_SETCOLORS:
      state.textColor = static_cast<COLORREF>(wp);
      state.backgroundColor = static_cast<COLORREF>(lp);
      if (state.ownsImageList) ImageList_SetBkColor(state.imageList, state.backgroundColor);
      return 0;
    case GEM_SETCOUNT:
      if (state.ownerData) {
        // Replaces every row with a blank one, even when the count stays the same, so the parent
        // is asked for the data again.
        state.items.assign(wp, GridExItem{});
        RowsChanged(hwnd, state);
      }
      return state.rows();
    case GEM_ADDITEM:
      // In owner-data mode nothing is added, and the result is just the index of the last existing
      // row, or -1 without rows.
      if (!state.ownerData && lp) {
        const auto* record = reinterpret_cast<const GridExRequest*>(lp);
        state.items.push_back(GridExItem{TextOf(record->text), record->image, false, true, {}});
        RowsChanged(hwnd, state);
      }
      return state.rows() - 1;
    case GEM_DELETEITEM:
      return DeleteItem(hwnd, state, wp);
    case GEM_CLEAR:
      if (!state.items.empty()) {
        state.items.clear();
        if (state.ownsImageList) ImageList_Remove(state.imageList, -1);
        state.topRow = 0;
        state.focusRow = -1;
        RowsChanged(hwnd, state, TRUE);
      }
      return 0;
    case GEM_SETSEL:
      // An index that matches no row, such as -1, clears the selection.
      for (int row = 0; row < state.rows(); ++row) state.items[row].selected = row == static_cast<int>(wp);
      return 0;
    case GEM_GETSEL: {
      const auto it = std::ranges::find_if(state.items, &GridExItem::selected);
      return it == state.items.end() ? -1 : it - state.items.begin();
    }
    case GEM_GETTEXTLEN:
      // The length includes the terminator, so an empty text gives 1 and 0 is left to mean a bad
      // index.
      return wp < state.items.size() ? static_cast<LRESULT>(state.items[wp].text.size() + 1) : 0;
    case GEM_GETTEXT:
      if (wp >= state.items.size() || !lp) return 0;
      // The buffer's size is not passed, so the caller must provide the number of units
      // GEM_GETTEXTLEN reports.
      std::copy_n(state.items[wp].text.c_str(), state.items[wp].text.size() + 1, reinterpret_cast<WCHAR*>(lp));
      return static_cast<LRESULT>(state.items[wp].text.size() + 1);
    case GEM_SETIMAGELIST:
      if (state.ownsImageList) ImageList_Destroy(state.imageList);
      state.imageList = reinterpret_cast<HIMAGELIST>(lp);
      // From here on the list belongs to the caller, and the control will not destroy it.
      state.ownsImageList = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case GEM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(state.imageList);
    case GEM_ADDBITMAP:
      return AddBitmap(state, reinterpret_cast<HBITMAP>(lp));
    case GEM_SETCOLUMNS:
      state.columns = static_cast<int>(wp);
      UpdateScrollRange(hwnd, state);
      return 0;
    case GEM_SETHOLDMODE:
      state.holdMode = wp == 1;
      return 0;
    default:
      return 0;
  }
}

}  // namespace foundation::grid
