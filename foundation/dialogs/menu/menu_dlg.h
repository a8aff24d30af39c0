// Menu::MenuDlg: the full-screen dialog that shows a MenuList as tall white-on-dark rows, scrolls
// them when they do not fit, and picks one by stylus or by the up and down keys.
#pragma once

#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/dialogs/menu/menu_list.h"
#include "foundation/fonts/font.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"

namespace Menu {

class MenuDlg : public CDialogWnd {
 public:
  explicit MenuDlg(MenuList* menu);
  ~MenuDlg() override;

  // The command id picked; 0 until a pick.
  int Result() const { return result; }
  int Highlighted() const { return highlighted; }
  int FirstVisible() const { return firstVisible; }
  int RowHeight() const { return rowHeight; }

 protected:
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  int Count() const;
  RECT RowRect(int index) const;
  void Paint();
  void PaintRow(HDC dc, MenuEntry& entry, int index, const RECT& row);
  void Scroll(WORD code);
  void Highlight(int index);
  int EntryAt(int y) const;
  bool ScrollBarShown() const;
  void KeyUp(WPARAM key);

  DibImage background;
  int result = 0;
  MenuList* menu;
  MenuList* currentList;
  foundation::UniqueMemoryDC memoryDC;
  foundation::UniqueBitmap backBuffer;
  HGDIOBJ initialBitmap = nullptr;
  int firstVisible = 0;
  int screenWidth = 0;
  int visibleHeight = 0;
  int highlighted = -1;
  int rowHeight = 0;
  int rowIndent = 0;
  Font font;
};

}  // namespace Menu
