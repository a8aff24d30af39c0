#include "dialogs/wallpaper/wall_slide_dlg.h"

#include <utility>

#include "foundation/dialogs/pickers/picker_shell.h"
#include "foundation/files/file_system.h"
#include "foundation/text/decimal_text.h"
#include "foundation/dialogs/framework/modal_message_box.h"

WallSlideDlg::WallSlideDlg(std::u16string folder, std::int32_t minutes)
    : LDialog(u"Slideshow"), folder_(std::move(folder)), minutes_(minutes) {
  AddRow(kWallSlideFolder, u"Image Folder", kRowPath);
  // The row must end up naming a folder: its browse button picks one.
  PathRowSpec spec;
  spec.folderMode = true;
  SetPathSpec(kWallSlideFolder, spec);
  SetText(kWallSlideFolder, folder_);
  AddRow(kWallSlideMinutes, u"Change Picture Event (minutes)", kRowText);
  SetText(kWallSlideMinutes, foundation::dialogs::DecimalText(minutes_));
}

bool WallSlideDlg::OnOK() {
  std::u16string folder = GetText(kWallSlideFolder);
  if (!DirectoryExists(folder)) {
    foundation::dialogs::ModalMessageBox(hwnd, u"You must specify a valid folder", u"Error", MB_OK | MB_ICONERROR);
    return false;
  }
  // A long run of digits reads as the largest number, never as a wrapped small or negative one.
  const std::int32_t minutes = ParseDecimal(GetText(kWallSlideMinutes));
  if (minutes <= 0) {
    foundation::dialogs::ModalMessageBox(hwnd, u"You must specify at least one minute between images", u"Error", MB_OK | MB_ICONERROR);
    return false;
  }
  folder_ = std::move(folder);
  minutes_ = minutes;
  return true;
}
