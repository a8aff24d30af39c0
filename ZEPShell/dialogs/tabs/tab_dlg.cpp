/*
 * Edits one TabSetting: the caller may fill `tab` before DoModal, OnInitDialog copies it into the
 * rows, and OnOK copies the rows back. The constructor adds the rows and their options, so they
 * exist before any value is set.
 */
#include "dialogs/tabs/tab_dlg.h"

#include <utility>

#include "engine/tabbar/tab_notifier.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/file_system.h"

namespace {

// Bounds both the options offered, 0 to 7, and the stored kinds that OnInitDialog accepts.
constexpr int kNotifierKinds = 8;

void ShowError(HWND owner, LPCWSTR text) {
  foundation::dialogs::ModalMessageBox(owner, text, u"Error", MB_OK | MB_ICONERROR);
}

}  // namespace

// The loop reads the member because the parameter has been moved from by then.
TabDlg::TabDlg(StringList pages) : LDialog(u"New Page"), pages_(std::move(pages)) {
  AddRow(kTabPage, u"Page", kRowChoice);
  for (std::size_t i = 0; i < pages_.size(); ++i) AddOption(kTabPage, pages_[i], static_cast<int>(i));
  const PathRowSpec images = TabImageSpec();
  AddRow(kTabUnselectedImage, u"Unselected Image", kRowPath);
  SetPathSpec(kTabUnselectedImage, images);
  AddRow(kTabSelectedImage, u"Selected Image (Optional)", kRowPath);
  SetPathSpec(kTabSelectedImage, images);
  AddRow(kTabPreviewImage, u"Preview Image (Optional)", kRowPath);
  SetPathSpec(kTabPreviewImage, images);
  AddRow(kTabNotifier, u"Notifier", kRowChoice);
  for (int kind = 0; kind < kNotifierKinds; ++kind) AddOption(kTabNotifier, TabNotifierName(kind), kind);
}

void TabDlg::OnInitDialog() {
  // A page renamed or deleted since the tab was made matches no option: none is chosen.
  SelectChoiceText(kTabPage, tab.pageName);
  SetText(kTabUnselectedImage, tab.unselectedImage);
  SetText(kTabSelectedImage, tab.selectedImage);
  SetText(kTabPreviewImage, tab.previewImage);
  // A stored kind outside the names chooses no option.
  if (tab.notifier >= 0 && tab.notifier < kNotifierKinds) SetChoiceIndex(kTabNotifier, tab.notifier);
  LDialog::OnInitDialog();
}

bool TabDlg::OnOK() {
  // A negative index means that no option is chosen; it becomes an empty name and is refused
  // below.
  const int page = GetChoiceIndex(kTabPage);
  const std::u16string pageName = page >= 0 ? GetOptionText(kTabPage, page) : std::u16string();
  if (pageName.empty()) {
    ShowError(hwnd, u"You must specify a virtual page");
    return false;
  }
  const std::u16string unselected = GetText(kTabUnselectedImage);
  if (!FileExists(unselected)) {
    ShowError(hwnd, u"You must specify a valid unselected image");
    return false;
  }
  // Written only after both checks have passed, so a refused OK leaves `tab` as it was.
  tab.pageName = pageName;
  tab.unselectedImage = unselected;
  tab.selectedImage = GetText(kTabSelectedImage);
  tab.previewImage = GetText(kTabPreviewImage);
  const int notifier = GetChoiceIndex(kTabNotifier);
  // A tab stored with kind 9 shows no choice; if none is picked, OK saves kind 0.
  tab.notifier = notifier >= 0 ? notifier : 0;
  return true;
}
