// Resource ids of the foundation's dialogs and their soft-key menus, shared by the dialogs' code and
// the resource fragment every program carries (foundation/dialogs/dialog_resources.rc).
#pragma once

namespace foundation::dialogs {

// Dialog templates.
inline constexpr int kListDialogTemplate = 184;
inline constexpr int kEditDialogTemplate = 185;
inline constexpr int kOpenDialogTemplate = 186;
inline constexpr int kFolderDialogTemplate = 156;
inline constexpr int kFontDialogTemplate = 116;
inline constexpr int kColorDialogTemplate = 114;
inline constexpr int kMenuDialogTemplate = 130;

// Soft-key menus: "Done" / "Cancel", "Up" / "Cancel", and "Cancel" alone.
inline constexpr int kDoneCancelMenu = 105;
inline constexpr int kUpCancelMenu = 109;
inline constexpr int kCancelMenu = 131;

// Soft-key commands.
inline constexpr int kDoneCommand = 40001;
inline constexpr int kCancelCommand = 40002;
inline constexpr int kUpCommand = 40005;

// The colour spectrum pictures of the colour picker: normal and high-density screens.
inline constexpr int kSpectrumBitmap = 112;
inline constexpr int kSpectrumBitmapLarge = 113;

}  // namespace foundation::dialogs
