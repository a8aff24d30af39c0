/*
 * Turns a row press into a complete wallpaper choice. OnCommand hands the row to Choose, which
 * runs the matching page or picker and copies its result into the members only when it was
 * confirmed; then the closing question is asked and the dialog ends. The owner calls SetValues
 * before the run and GetValues after it. Members are shared between kinds: path_ is a picture, a
 * slideshow folder or an animation file, and first_ is both the single colour and the start of a
 * gradient.
 */
#include "dialogs/wallpaper/wallpaper_dlg.h"

#include <array>
#include <string_view>
#include <utility>

#include "dialogs/wallpaper/wall_gradient_dlg.h"
#include "dialogs/wallpaper/wall_pict_dlg.h"
#include "dialogs/wallpaper/wall_slide_dlg.h"
#include "engine/wallpaper/wallpaper_setting.h"
#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/dialogs/framework/modal_message_box.h"

namespace {

struct WallPaperRowLabel {
  int id;
  std::u16string_view label;
};

// The rows appear in this order, not in that of their ids. The size must match the entries: a
// larger one would add rows with id 0 and no label.
constexpr std::array<WallPaperRowLabel, 7> kRows = {{
    {kWallPaperPicture, u"Picture Wallpaper"},
    {kWallPaperSlideshow, u"Slideshow"},
    {kWallPaperTodayTheme, u"Today Theme"},
    {kWallPaperSingleColor, u"Single Color"},
    {kWallPaperHorizontalGradient, u"Horizontal Gradient"},
    {kWallPaperVerticalGradient, u"Vertical Gradient"},
    {kWallPaperAnimated, u"Animated Wallpaper"},
}};

// A kind that is no picture, such as a slideshow or a colour, opens the picture page with "Tile
// Image" checked.
std::int32_t PictureModeOfKind(std::int32_t kind) {
  if (kind == kWallpaperCenteredPicture) return kPictCenter;
  if (kind == kWallpaperStretchedPicture) return kPictStretch;
  return kPictTile;
}

std::int32_t KindOfPictureMode(std::int32_t mode) {
  if (mode == kPictCenter) return kWallpaperCenteredPicture;
  if (mode == kPictStretch) return kWallpaperStretchedPicture;
  return kWallpaperTiledPicture;
}

}  // namespace

WallPaperDlg::WallPaperDlg() : LDialog(u"Wallpaper") {
  for (const WallPaperRowLabel& row : kRows) AddRow(row.id, std::u16string(row.label), kRowButton);
}

void WallPaperDlg::SetValues(std::u16string path, std::int32_t kind, COLORREF first, COLORREF second,
                             std::int32_t minutes) {
  path_ = std::move(path);
  kind_ = kind;
  first_ = first;
  second_ = second;
  minutes_ = minutes;
  // Drops the answer of an earlier run, so that a dialog used again does not report it.
  allPages_ = false;
}

void WallPaperDlg::GetValues(std::u16string& path, std::int32_t& kind, COLORREF& first, COLORREF& second,
                             std::int32_t& minutes, bool& allPages) const {
  path = path_;
  kind = kind_;
  first = first_;
  second = second_;
  minutes = minutes_;
  allPages = allPages_;
}

void WallPaperDlg::OnCommand(WPARAM wParam, LPARAM) {
  // Only notification code 0 counts, which is what a button click (BN_CLICKED) sends.
  if (HIWORD(wParam) != 0) return;
  // A cancelled page, or an id that is none of the seven rows, leaves this dialog open for another
  // choice.
  if (!Choose(LOWORD(wParam))) return;
  allPages_ = foundation::dialogs::ModalMessageBox(hwnd, u"Apply this wallpaper to all pages?", u"Wallpaper", MB_YESNO | MB_ICONQUESTION) == IDYES;
  EndDialog(hwnd, IDOK);
}

bool WallPaperDlg::Choose(int row) {
  switch (row) {
    case kWallPaperPicture:
      return ChoosePicture();
    case kWallPaperSlideshow:
      return ChooseSlideshow();
    case kWallPaperTodayTheme:
      // This kind needs no details, so path, colours and minutes keep their values.
      kind_ = kWallpaperTodayTheme;
      return true;
    case kWallPaperSingleColor:
      return ChooseColor();
    case kWallPaperHorizontalGradient:
      return ChooseGradient(false);
    case kWallPaperVerticalGradient:
      return ChooseGradient(true);
    case kWallPaperAnimated:
      return ChooseAnimation();
    default:
      return false;
  }
}

bool WallPaperDlg::ChoosePicture() {
  WallPictDlg page(path_, PictureModeOfKind(kind_));
  if (!page.DoModal(hwnd)) return false;
  path_ = page.Path();
  kind_ = KindOfPictureMode(page.Mode());
  return true;
}

bool WallPaperDlg::ChooseSlideshow() {
  // When path_ names a picture file, the page starts from the folder holding it; otherwise path_
  // is passed as it is.
  WallSlideDlg page(FileExists(path_) ? GetParentFolder(path_) : path_, minutes_);
  if (!page.DoModal(hwnd)) return false;
  path_ = page.Folder();
  minutes_ = page.Minutes();
  kind_ = kWallpaperSlideshow;
  return true;
}

bool WallPaperDlg::ChooseColor() {
  CColorDlg picker;
  picker.color = first_;
  if (!picker.DoModal(hwnd)) return false;
  // second_ is left alone, so a gradient chosen later still starts with it.
  first_ = picker.color;
  kind_ = kWallpaperColor;
  return true;
}

bool WallPaperDlg::ChooseGradient(bool vertical) {
  WallGradientDlg page(vertical, first_, second_);
  if (!page.DoModal(hwnd)) return false;
  first_ = page.First();
  second_ = page.Second();
  kind_ = vertical ? kWallpaperVerticalGradient : kWallpaperHorizontalGradient;
  return true;
}

bool WallPaperDlg::ChooseAnimation() {
  WCHAR file[MAX_PATH] = {};
  BrowseRequest request;
  request.owner = hwnd;
  request.filter = u"Animated Wallpapers|*.animatewall";
  // The chosen path comes back in this buffer, so it has to stay alive during the call and hold
  // resultSize characters.
  request.result = file;
  request.resultSize = MAX_PATH;
  request.rememberedFolder = u"Wallpaper";
  if (!BrowseForFile(request)) return false;
  path_ = file;
  kind_ = kWallpaperAnimated;
  return true;
}
