// The theme list: one full-screen window listing the themes, where the user marks the portrait
// and landscape themes, makes, deletes and finds themes, and applies the choice to ZEPShell.
#pragma once

#include <memory>

#include <windows.h>

#include "foundation/fonts/font.h"
#include "themes/row_pictures.h"
#include "themes/theme_catalogue.h"

namespace zepskins {

inline constexpr const char16_t* kThemeListClass = u"ZEPSkins";

class ThemeListWindow {
 public:
  explicit ThemeListWindow(HINSTANCE instance) : instance_(instance) {}
  ThemeListWindow(const ThemeListWindow&) = delete;
  ThemeListWindow& operator=(const ThemeListWindow&) = delete;
  ~ThemeListWindow();

  // Registers the class and makes the window with its list, menu bar and themes; false when the
  // window cannot be made.
  bool Create();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnSize(int width);
  void OnMeasureItem(MEASUREITEMSTRUCT& measure) const;
  void OnDrawItem(const DRAWITEMSTRUCT& draw);
  void OnCommand(int command);

  void Apply();
  void MarkSelected(bool portrait);
  void NewTheme();
  void DeleteTheme();
  void ScanForThemes();
  void ReloadList();

  int RowHeight() const;
  int ScrollBarAllowance() const;
  int SelectedRow() const;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  std::unique_ptr<ThemeCatalogue> catalogue_;
  RowPictures pictures_;
  Font name_font_;
  Font label_font_;
  int name_height_ = 0;
  int label_height_ = 0;
};

// The program without import switches: runs the window until it ends. False when it could not
// be made.
bool RunThemeList(HINSTANCE instance);

}  // namespace zepskins
