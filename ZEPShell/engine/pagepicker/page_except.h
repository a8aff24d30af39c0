// PageExcept: a checklist of the current theme's pages. The caller gives an instruction and the
// names to show checked; after OK `pages` holds the checked names in list order. Names are plain
// text: one that names no page of the theme is still listed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/pagepicker/page_checklist.h"
#include "engine/serial/serializer.h"
#include "foundation/dialogs/framework/dialog_wnd.h"

inline constexpr int kPageExceptTemplate = 149;
inline constexpr int kPageExceptLabel = 1103;
inline constexpr int kPageExceptList = 1110;
inline constexpr int kPageExceptUp = 1094;
inline constexpr int kPageExceptDown = 1095;
inline constexpr WORD kPageExceptDone = 40001;
inline constexpr WORD kPageExceptCancel = 40002;

// The rows the list starts with: the incoming names checked, in their order, then each theme page
// not among them (ignoring case) unchecked, in the theme's order.
std::vector<PageRow> PageExceptRows(const StringList& checked, const StringList& themePages);

class PageExcept final : public CDialogWnd {
 public:
  // Takes the page names from the page manager, when one runs.
  PageExcept();

  std::u16string instruction;
  StringList pages;
  // The theme's pages in the page manager's order.
  StringList themePages;

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  HWND label_ = nullptr;
  HWND list_ = nullptr;
  HWND up_ = nullptr;
  HWND down_ = nullptr;
};
