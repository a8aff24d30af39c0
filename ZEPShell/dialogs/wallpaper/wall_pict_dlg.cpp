/*
 * Edits a picture path and a fit mode through one path row and three radio rows. The constructor
 * fills the rows from the members, and OnOK copies them back only after the path has passed its
 * check, so a refused OK leaves both members unchanged.
 */
#include "dialogs/wallpaper/wall_pict_dlg.h"

#include <utility>

#include "foundation/files/file_system.h"
#include "foundation/dialogs/framework/modal_message_box.h"

WallPictDlg::WallPictDlg(std::u16string path, std::int32_t mode)
    : LDialog(u"Picture Wallpaper"), path_(std::move(path)), mode_(mode) {
  AddRow(kWallPictPath, u"Path", kRowPath);
  PathRowSpec spec;
  spec.showThumbnails = true;
  spec.filter = u"Wallpaper|*.jpg;*.png;*.gif;*.bmp|All Files|*.*";
  spec.browseName = u"Wallpaper";
  SetPathSpec(kWallPictPath, spec);
  SetText(kWallPictPath, path_);
  AddRow(kWallPictCenter, u"Center Image", kRowRadio);
  AddRow(kWallPictStretch, u"Stretch Image", kRowRadio);
  AddRow(kWallPictTile, u"Tile Image", kRowRadio);
  const int checked = mode == kPictCenter ? kWallPictCenter : mode == kPictStretch ? kWallPictStretch : kWallPictTile;
  SetCheck(checked, true);
}

bool WallPictDlg::OnOK() {
  std::u16string path = GetText(kWallPictPath);
  if (!FileExists(path)) {
    foundation::dialogs::ModalMessageBox(hwnd, u"You must select a valid background image", u"Error", MB_OK | MB_ICONERROR);
    return false;
  }
  path_ = std::move(path);
  // With neither centre nor stretch checked the mode is tile, the same fallback as in the
  // constructor.
  mode_ = GetCheck(kWallPictCenter) ? kPictCenter : GetCheck(kWallPictStretch) ? kPictStretch : kPictTile;
  return true;
}
