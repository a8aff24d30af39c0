/*
 * Lets the user pick one row of a list that is drawn through an off-screen buffer. Taps, keys and
 * scroll messages change two numbers, the first visible row and the highlighted row (-1 for none),
 * and invalidate what changed; the next WM_PAINT draws the rows from them. A tap that ends on the
 * row where it began posts IDOK, and OnOK turns the highlighted row into the command id that
 * Result returns.
 */
#include "foundation/dialogs/menu/menu_dlg.h"

#include <algorithm>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"
#include "foundation/drawing/gradients.h"
#include "foundation/system/vertical_scroll.h"

namespace Menu {
namespace {

using foundation::dialogs::ScaleX;
using foundation::dialogs::ScaleY;

constexpr COLORREF kTopColor = RGB(0x60, 0x60, 0x60);
constexpr COLORREF kBottomColor = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kRuleColor = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// LineTo leaves out its end point, so x2 is one past the last pixel drawn. The pen is declared
// before its selection and is therefore destroyed after it.
void Line(HDC dc, int x1, int y, int x2, COLORREF color) {
  const foundation::UniquePen pen(CreatePen(PS_SOLID, 1, color));
  const foundation::SelectedObject selected(dc, pen.get());
  MoveToEx(dc, x1, y, nullptr);
  LineTo(dc, x2, y);
}

void Frame(HDC dc, const RECT& rect, int width, COLORREF color) {
  const foundation::UniquePen pen(CreatePen(PS_SOLID, width, color));
  const foundation::SelectedObject selectedPen(dc, pen.get());
  // The null brush keeps Rectangle from filling the inside, so the gradient behind the row stays
  // visible.
  const foundation::SelectedObject selectedBrush(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

MenuDlg::MenuDlg(MenuList* list)
    : CDialogWnd(foundation::dialogs::kMenuDialogTemplate, 0, 0), menu(list), currentList(list) {
  menuBar = false;
  cancelCommand = foundation::dialogs::kCancelCommand;
  screenWidth = GetSystemMetrics(SM_CXSCREEN);
  visibleHeight = std::max(1, GetSystemMetrics(SM_CYSCREEN) - ScaleY(52));
  // At least 1, because EntryAt and the page size divide by it.
  rowHeight = std::max(1, ScaleY(45));
  rowIndent = ScaleY(40);
  font.Create(u"Tahoma", 9, 0, 1);
  font.textColor = kWhite;

  const foundation::ScreenDC screen;
  memoryDC.reset(CreateCompatibleDC(screen.get()));
  if (!memoryDC) return;
  if (background.Create(screenWidth, visibleHeight, 24, true)) {
    // The gradient is drawn once, while the background is selected here. The back buffer then
    // takes its place in the DC and becomes the target that Paint copies the background into.
    initialBitmap = SelectObject(memoryDC.get(), background.bitmap);
    DrawGradient(memoryDC.get(), RECT{0, 0, screenWidth, visibleHeight}, kTopColor, kBottomColor, true);
  }
  backBuffer.reset(CreateCompatibleBitmap(screen.get(), screenWidth, visibleHeight));
  if (backBuffer) {
    const HGDIOBJ previous = SelectObject(memoryDC.get(), backBuffer.get());
    // If the background was selected first, initialBitmap already holds the DC's own bitmap and
    // previous is the background, so it must not be overwritten.
    if (!initialBitmap) initialBitmap = previous;
  }
}

MenuDlg::~MenuDlg() {
  // GDI does not delete a bitmap that is still selected into a DC, so the DC gets its own bitmap
  // back before the members free theirs.
  if (memoryDC && initialBitmap) SelectObject(memoryDC.get(), initialBitmap);
}

int MenuDlg::Count() const { return currentList ? static_cast<int>(currentList->entries.size()) : 0; }

void MenuDlg::OnInitDialog() {
  CreateMenuBar(module, foundation::dialogs::kCancelMenu, 0, 0);
  firstVisible = 0;
  currentList = menu;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // The range 0 to Count() has one position more than there are rows, and the page below is one
  // larger too, so the two cancel out. With 30 rows and 10 that fit, the page is 11 and the last
  // position is 30 - 11 + 1 = 20, which shows rows 20 to 29.
  info.nMax = Count();
  info.nPage = static_cast<UINT>(visibleHeight / rowHeight + 1);
  info.nPos = 0;
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

bool MenuDlg::OnOK() {
  // With no highlight, or an empty list, the result stays 0 and the dialog still ends.
  if (highlighted >= 0 && highlighted < Count()) result = currentList->entries[highlighted]->commandId;
  return true;
}

RECT MenuDlg::RowRect(int index) const {
  RECT client{};
  GetClientRect(hwnd, &client);
  // Rows are placed relative to the first visible one: with 45-pixel rows and firstVisible 1, row
  // 3 spans 90 to 135. A row scrolled off the top gets a negative top.
  const int top = (index - firstVisible) * rowHeight;
  return RECT{0, top, client.right, top + rowHeight};
}

void MenuDlg::PaintRow(HDC dc, MenuEntry& entry, int index, const RECT& row) {
  Line(dc, 0, row.top, row.right, kRuleColor);
  Line(dc, 0, row.bottom - 1, row.right, RGB(0, 0, 0));
  if (index == highlighted) {
    const int pen = ScaleX(2);
    Frame(dc, RECT{0, row.top + 1, row.right, row.bottom - 2}, pen, kWhite);
    Frame(dc, RECT{2, row.top + 3, row.right - 2, row.bottom - 4}, pen, kRuleColor);
  }
  RECT text = entry.rect;
  font.DrawText(dc, entry.text.c_str(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true);
}

void MenuDlg::Paint() {
  PAINTSTRUCT paint{};
  const HDC screen = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(hwnd, &client);
  const HDC dc = memoryDC.get();
  if (dc && backBuffer) {
    background.DrawPart(dc, 0, 0, client.right, client.bottom, 0, 0, false);
    // The loop runs until y passes the client area, so a row cut off at the bottom is drawn too.
    // The text rectangle is stored for each row on screen, but rows outside the update area are
    // not drawn.
    for (int index = firstVisible, y = 0; y < client.bottom && index < Count(); ++index, y += rowHeight) {
      MenuEntry& entry = *currentList->entries[index];
      entry.rect = RECT{rowIndent, y, client.right, y + rowHeight};
      const RECT row{0, y, client.right, y + rowHeight};
      if (foundation::dialogs::RectsMeet(row, paint.rcPaint)) PaintRow(dc, entry, index, row);
    }
    const RECT& update = paint.rcPaint;
    BitBlt(screen, update.left, update.top, update.right - update.left, update.bottom - update.top, dc, update.left,
           update.top, SRCCOPY);
  }
  // Reached even without a buffer: BeginPaint and EndPaint must pair, and they validate the
  // window, which would otherwise keep getting WM_PAINT.
  EndPaint(hwnd, &paint);
}

void MenuDlg::Scroll(WORD code) {
  const auto move = ApplyVerticalScroll(hwnd, code, 1);
  if (move && move->after != firstVisible) {
    // The clamp keeps the first row a valid index, or 0 for an empty list. All rows shift, so the
    // whole client area is invalidated, while the highlight keeps its index.
    firstVisible = std::clamp(move->after, 0, std::max(0, Count() - 1));
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

// Repaints just the row that loses the highlight and the one that gains it. An index of -1 stands
// for no row and is skipped.
void MenuDlg::Highlight(int index) {
  if (index == highlighted) return;
  const int old = highlighted;
  highlighted = index;
  for (const int changed : {old, index}) {
    if (changed < 0) continue;
    const RECT row = RowRect(changed);
    InvalidateRect(hwnd, &row, FALSE);
  }
}

int MenuDlg::EntryAt(int y) const {
  // Integer division rounds towards zero, so without this check y = -10 would land on the first
  // visible row. For valid input, firstVisible 3 and y = 100 with 45-pixel rows give 3 + 2 = 5.
  if (y < 0) return -1;
  const int index = firstVisible + y / rowHeight;
  return index < Count() ? index : -1;
}

bool MenuDlg::ScrollBarShown() const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (!GetScrollInfo(hwnd, SB_VERT, &info)) return false;
  // The same rule by which Windows shows the bar: with a page of 11, ten rows give 11 positions
  // and no bar, eleven rows give 12 and a bar.
  return info.nMax - info.nMin + 1 > static_cast<int>(info.nPage);
}

// The keys walk a ring in which "no highlight" sits between the last row and the first. With three
// rows, repeated Down gives 0, 1, 2, -1, 0. Entering from -1 jumps to an end of the list, so the
// view is scrolled to that end as well.
void MenuDlg::KeyUp(WPARAM key) {
  const int count = Count();
  if (count == 0) return;
  if (key == VK_UP) {
    if (highlighted < 0) {
      Highlight(count - 1);
      if (ScrollBarShown()) Scroll(SB_BOTTOM);
    } else if (highlighted == 0) {
      Highlight(-1);
    } else {
      Highlight(highlighted - 1);
      if (highlighted < firstVisible) Scroll(SB_LINEUP);
    }
  } else if (key == VK_DOWN) {
    if (highlighted < 0) {
      Highlight(0);
      if (ScrollBarShown()) Scroll(SB_TOP);
    } else if (highlighted == count - 1) {
      Highlight(-1);
    } else {
      Highlight(highlighted + 1);
      if (visibleHeight / rowHeight + firstVisible < highlighted) Scroll(SB_LINEDOWN);
    }
  }
}

LRESULT MenuDlg::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return TRUE;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_VSCROLL:
      Scroll(LOWORD(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      // The coordinate is signed; the cast keeps a negative y negative so that EntryAt can reject
      // it.
      Highlight(EntryAt(static_cast<short>(HIWORD(lParam))));
      return 0;
    case WM_LBUTTONUP: {
      const int index = EntryAt(static_cast<short>(HIWORD(lParam)));
      // A pick needs the stylus to lift on the highlighted row. Dragging to another row first is a
      // way to back out, and leaves the highlight where it was.
      if (index >= 0 && index == highlighted) PostMessage(hwnd, WM_COMMAND, IDOK, 0);
      return 0;
    }
    case WM_KEYUP:
      KeyUp(wParam);
      return 0;
    default:
      return 0;
  }
}

}  // namespace Menu
