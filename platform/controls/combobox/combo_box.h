// The combo box control (class "ComboBox"): a drop-down list (CBS_DROPDOWNLIST) or a drop-down
// with an edit field (CBS_DROPDOWN), sorted or not. The entries live in a list box in drop mode
// inside a pop-up window that opens below the combo box; the edit field is a child of the
// system's "Edit" class.
#pragma once

#include "windows.h"

namespace ce::controls {

class ComboBox {
 public:
  ComboBox(HWND hwnd, const CREATESTRUCT& create);
  ~ComboBox();
  ComboBox(const ComboBox&) = delete;
  ComboBox& operator=(const ComboBox&) = delete;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

 private:
  bool HasEdit() const { return edit_ != nullptr; }
  LRESULT OnCreate(const CREATESTRUCT& create);
  void OnPaint();
  void OnPenDown(POINT point);
  void OnKeyDown(WPARAM key);
  void OnCommand(WPARAM wp, LPARAM lp);
  LRESULT ToList(UINT msg, WPARAM wp, LPARAM lp) const { return SendMessage(list_, msg, wp, lp); }
  LRESULT SetSelection(int index);
  LRESULT GetText(WPARAM count, LPWSTR buffer) const;

  void Drop();
  void CloseUp(bool picked);
  void SelectionChanged(bool notify);
  RECT ButtonRect() const;
  int ClosedHeight() const;

  HWND hwnd_;
  DWORD style_;
  HWND list_ = nullptr;
  HWND edit_ = nullptr;
  HFONT font_ = nullptr;
  int drop_height_ = 0;
  bool dropped_ = false;
  bool setting_edit_text_ = false;
  int selection_before_drop_ = -1;
};


}  // namespace ce::controls
