// LDialog: the list-style dialog. A derived dialog describes its content as rows (buttons,
// choices, text and path fields, check boxes, radio buttons, custom rows, notes); LDialog shows
// them as one owner-drawn list under a painted title band, handles the taps and tells the derived
// dialog of each change with a WM_COMMAND posted to itself: the row id in the low word, the code
// in the high word (0, kRowChoicePicked or kRowTextEdited).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/dialogs/list/list_rows.h"
#include "foundation/fonts/font.h"
#include "foundation/images/dib_image.h"

inline constexpr int kListDialogList = 1005;

class LDialog : public CDialogWnd {
 public:
  explicit LDialog(std::u16string title);
  ~LDialog() override;

  // Rows are found by the first row with the id; an unknown id does nothing and getters answer
  // 0, false or "".
  void AddRow(int id, std::u16string label, LDialogRowKind kind, std::u16string header = {});
  void RemoveRow(int id);
  bool HasRow(int id) const;
  void SetRowLabel(int id, std::u16string label);
  void EnableRow(int id, bool enabled);
  bool IsRowEnabled(int id) const;
  void SetCheck(int id, bool value);
  bool GetCheck(int id) const;
  int GetCheckedRadio(std::u16string_view group) const;
  void SetText(int id, std::u16string text);
  std::u16string GetText(int id) const;
  void SetPathSpec(int id, const PathRowSpec& spec);
  void AddOption(int id, std::u16string text, int value);
  void SetChoiceIndex(int id, int index);
  void SelectChoiceValue(int id, int value);
  void SelectChoiceText(int id, std::u16string_view text);
  int GetChoiceIndex(int id) const;
  // The value of the selected option; 0 while no option is selected.
  int GetChoiceValue(int id) const;
  std::u16string GetOptionText(int id, int index) const;
  // Only before the dialog is shown.
  void SortRows(bool ascending);
  void SortOptions(int id, bool ascending);

  // A tap on a check box or radio row also ends the dialog with OK.
  bool closeOnPick = false;

 protected:
  void BindControls() override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Derived dialogs call this first in their own.
  void OnInitDialog() override;
  virtual void DrawCustomRow(int id, const DRAWITEMSTRUCT& draw);
  virtual void EditCustomRow(int id, std::u16string& value);

  const LDialogRows& Rows() const { return rows; }
  HWND list = nullptr;
  bool listShown = false;

 private:
  enum Picture { kRadioUnchecked, kRadioChecked, kChecked, kUnchecked, kSubItem, kPictureCount };

  void Changed();
  void PostRowCommand(int id, int code);
  void Tap();
  void PickOption(LDialogRow& row);
  void EditRow(LDialogRow& row);
  void FitColumn();
  void PaintTitle();
  void MeasureRow(MEASUREITEMSTRUCT& measure) const;
  void DrawRow(const DRAWITEMSTRUCT& draw);
  void DrawRowText(HDC dc, const LDialogRow& row, const RECT& rowRect, const RECT& content);
  const DibImage* RowPicture(const LDialogRow& row) const;

  Font titleFont;
  Font labelFont;
  Font valueFont;
  Font headerFont;
  std::u16string title;
  std::array<DibImage, kPictureCount> pictures;
  int imageColumnWidth = 0;
  LDialogRows rows;
};
