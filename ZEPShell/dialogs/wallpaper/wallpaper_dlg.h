// WallPaperDlg: the "Wallpaper" dialog of a page. Each row chooses a kind of wallpaper and opens
// the page that takes its details; once they are confirmed the dialog asks whether the wallpaper
// is for every page and ends with OK. It changes nothing outside itself: its caller stores and
// shows the values it gives back.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "foundation/dialogs/list/list_dialog.h"

// Rows in the order shown.
enum WallPaperRow : int {
  kWallPaperPicture = 100,
  kWallPaperSlideshow = 400,
  kWallPaperTodayTheme = 800,
  kWallPaperSingleColor = 500,
  kWallPaperHorizontalGradient = 600,
  kWallPaperVerticalGradient = 700,
  kWallPaperAnimated = 200,
};

class WallPaperDlg final : public LDialog {
 public:
  WallPaperDlg();

  // Before DoModal: the page's wallpaper (`kind` is a WallpaperKind).
  void SetValues(std::u16string path, std::int32_t kind, COLORREF first, COLORREF second, std::int32_t minutes);
  // After a true DoModal; `allPages` is the answer to the closing question, false when the dialog
  // was left with its own OK.
  void GetValues(std::u16string& path, std::int32_t& kind, COLORREF& first, COLORREF& second, std::int32_t& minutes,
                 bool& allPages) const;

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Runs the row's page; true when the user confirmed it and the values took its result.
  bool Choose(int row);
  bool ChoosePicture();
  bool ChooseSlideshow();
  bool ChooseColor();
  bool ChooseGradient(bool vertical);
  bool ChooseAnimation();

  std::u16string path_;
  std::int32_t kind_ = 0;
  COLORREF first_ = 0;
  COLORREF second_ = 0;
  std::int32_t minutes_ = 0;
  bool allPages_ = false;
};
