// TabPages: the ordered list of the tab bar's tabs. Each row shows the tab's unselected picture as
// a thumbnail, its page and its notifier; the buttons add, edit, remove and move tabs. The dialog
// works on its own copies; the caller reads them back after OK.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/tabs/tab_setting.h"
#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/fonts/font.h"
#include "foundation/images/dib_image.h"

inline constexpr int kTabPagesTemplate = 187;
inline constexpr int kTabPagesList = 1150;
inline constexpr int kTabPagesUp = 1002;
inline constexpr int kTabPagesDown = 1026;
inline constexpr int kTabPagesAdd = 1100;
inline constexpr int kTabPagesEdit = 1138;
inline constexpr int kTabPagesRemove = 1135;
inline constexpr WORD kTabPagesDone = 40001;
inline constexpr WORD kTabPagesCancel = 40002;

// Which of the move and edit buttons a selection allows; `selected` -1 is none.
struct TabPagesButtons {
  bool up = false;
  bool down = false;
  bool edit = false;
  bool remove = false;

  bool operator==(const TabPagesButtons&) const = default;
};
TabPagesButtons TabPagesButtonsFor(int selected, int count);

class TabPages final : public CDialogWnd {
 public:
  TabPages();

  // Copies of `tabs`, each with its thumbnail loaded from its unselected picture.
  void SetTabs(const TabSettings& tabs);
  // Replaces `tabs` with copies of the dialog's records.
  void GetTabs(TabSettings& tabs) const;

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Row {
    TabSetting tab;
    DibImage thumbnail;  // empty when the picture cannot be loaded
  };

  static std::unique_ptr<Row> MakeRow(const TabSetting& tab);
  int Selected() const;
  void Select(int index);
  void UpdateButtons();
  void Add();
  void Edit();
  void Remove();
  void Move(int step);
  void FitColumn();
  void PaintHeader();
  void MeasureRow(MEASUREITEMSTRUCT& measure) const;
  void DrawRow(const DRAWITEMSTRUCT& draw);

  std::vector<std::unique_ptr<Row>> rows_;
  Font headerFont_;
  Font listFont_;
  HWND list_ = nullptr;
  HWND up_ = nullptr;
  HWND down_ = nullptr;
  HWND add_ = nullptr;
  HWND edit_ = nullptr;
  HWND remove_ = nullptr;
};
