/*
 * Drives the picker from the `rows` vector: list item N stands for rows[N], and the list control
 * itself gets no text or image. FillList rebuilds the rows for the current source; a change of
 * folder reaches it through Navigate, a change of type through SelectSource. Notify passes taps
 * and keys to Activate, which opens folders and keys, and selection changes to Selected, which
 * fills the name field. OnOK judges the text in that field, not the selected row, and copies it to
 * the request's buffer.
 */
#include "foundation/dialogs/browse/open_dlg.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "foundation/dialogs/browse/shell_items.h"
#include "foundation/dialogs/browse/sources/installed_programs.h"
#include "foundation/dialogs/browse/sources/registry_source.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/system/wait_cursor.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kUpCommand;

bool SameText(std::u16string_view a, std::u16string_view b) {
  // A view need not end in a zero, which lstrcmpi requires, so both texts are copied first.
  return lstrcmpi(std::u16string(a).c_str(), std::u16string(b).c_str()) == 0;
}

}  // namespace

OpenDlg* OpenDlg::instance = nullptr;

OpenDlg::OpenDlg(BrowseRequest* browseRequest, bool save, LPCWSTR extension, bool registry)
    : CDialogWnd(foundation::dialogs::kOpenDialogTemplate, 0, 0),
      request(browseRequest),
      saveMode(save),
      defaultExtension(extension ? extension : u""),
      registryMode(registry) {
  // ListProc is static and finds its dialog through this pointer.
  instance = this;
  cancelCommand = kCancelCommand;
  const std::u16string start = request->rememberedFolder ? request->rememberedFolder : u"";
  // A remembered folder that no longer exists falls back to "\". A registry position is no
  // directory, so registry mode takes it unchecked.
  currentFolder = !start.empty() && (registryMode || DirectoryExists(start)) ? start : u"\\";
  const int width = GetSystemMetrics(SM_CXICON);
  const int height = GetSystemMetrics(SM_CYICON);
  if (request->showThumbnails) {
    fileImages = ImageList_Create(width, height, ILC_MASK, 0, 4);
    // This flag decides more than who destroys the list: it also makes FillList empty it and
    // LoadVisibleIcons build thumbnails. The shell's shared list in the other branch must have
    // neither done to it.
    ownsFileImages = fileImages != nullptr;
  } else {
    SHFILEINFO info{};
    fileImages = reinterpret_cast<HIMAGELIST>(SHGetFileInfo(u"\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_LARGEICON));
  }
  if (request->offerApplets) appletImages = ImageList_Create(width, height, ILC_MASK, 0, 4);
  titleFont.Create(u"Tahoma", 8, kFontBold, 0);
}

OpenDlg::~OpenDlg() {
  if (ownsFileImages) ImageList_Destroy(fileImages);
  if (appletImages) ImageList_Destroy(appletImages);
  // Cleared only if it still points here, so that destroying this dialog doesn't unregister one
  // created later.
  if (instance == this) instance = nullptr;
}

void OpenDlg::BindControls() {
  nameField = GetDlgItem(hwnd, kOpenNameField);
  typeLabel = GetDlgItem(hwnd, kOpenTypeLabel);
  typeBox = GetDlgItem(hwnd, kOpenTypeBox);
  list = GetDlgItem(hwnd, kOpenList);
}

void OpenDlg::OnInitDialog() {
  AddAnchor(nameField, kAnchorRight | kAnchorStretchWidth);
  AddAnchor(typeBox, kAnchorRight | kAnchorStretchWidth);
  AddAnchor(list, kAnchorFill);
  CreateMenuBar(module, foundation::dialogs::kUpCancelMenu, 0, 0);
  RECT client{};
  GetClientRect(hwnd, &client);
  // The layout runs before SizeColumn, which takes the column width from the list's current size.
  LayoutAnchors(client.right - client.left, client.bottom - client.top);
  SizeColumn();
  if (registryMode) {
    ShowWindow(typeLabel, SW_HIDE);
    ShowWindow(typeBox, SW_HIDE);
    source = Source::kRegistry;
  } else {
    FillTypeBox();
    SendMessage(typeBox, CB_SETCURSEL, 0, 0);
    const LRESULT data = SendMessage(typeBox, CB_GETITEMDATA, 0, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the source is chosen by hand. An empty box gives
    // CB_ERR, passed on as 0: that selects the file source without patterns, and only folders are
    // listed.
    SelectSource(data == CB_ERR ? 0 : data);
  }
  FillList();
  HookList();
}

void OpenDlg::FillTypeBox() {
  const auto add = [this](LPCWSTR name, LPARAM data) {
    // The data is set at the index the box returns, which holds even if the box sorts its entries.
    const LRESULT index = SendMessage(typeBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (index >= 0) SendMessage(typeBox, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
  };
  if (request->offerInstalledPrograms) add(u"Installed Apps", kInstalledProgramsData);
  if (request->offerApplets) add(u"Control Panel", kAppletsData);
  fileTypes = ParseFilter(request->filter ? request->filter : u"");
  // The item data is the address of the patterns inside `fileTypes`, so the vector must be
  // complete before this loop and must not change while the box holds these entries.
  for (const FileType& type : fileTypes) add(type.name.c_str(), reinterpret_cast<LPARAM>(&type.patterns));
}

void OpenDlg::SelectSource(LPARAM itemData) {
  patterns = nullptr;
  if (itemData == kInstalledProgramsData) {
    source = Source::kInstalledPrograms;
  } else if (itemData == kAppletsData) {
    source = Source::kApplets;
  } else {
    source = Source::kFiles;
    for (const FileType& type : fileTypes) {
      // The address is only compared with those of the current types. Data that matches none
      // leaves `patterns` null.
      if (itemData == reinterpret_cast<LPARAM>(&type.patterns)) patterns = &type.patterns;
    }
  }
}

void OpenDlg::FillList() {
  const foundation::WaitCursor wait;
  SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
  rows.clear();
  // Rows hold indexes into this image list, so both are emptied together. The shell's list is left
  // alone.
  if (ownsFileImages) ImageList_RemoveAll(fileImages);
  switch (source) {
    case Source::kFiles:
      EnableMenuBarButton(kUpCommand, !AtRoot());
      AddFileRows(ListFolder(currentFolder, patterns ? std::u16string_view(*patterns) : std::u16string_view()));
      break;
    case Source::kInstalledPrograms:
      EnableMenuBarButton(kUpCommand, false);
      for (InstalledProgram& program : CollectInstalledPrograms()) {
        AddRow({program.path, std::move(program.name), kImageNotLoaded, program.attributes, nullptr});
      }
      break;
    case Source::kApplets:
      EnableMenuBarButton(kUpCommand, false);
      // Built once per dialog, because building adds icons to appletImages. The rows point into
      // appletEntries, which must therefore stay unchanged while they exist.
      if (!appletsBuilt) {
        appletEntries = BuildAppletEntries(appletImages);
        appletsBuilt = true;
      }
      for (const AppletEntry& entry : appletEntries) AddRow({u"", entry.name, entry.icon, 0, &entry});
      break;
    case Source::kRegistry:
      for (RegistryRow& row : ListRegistry(currentFolder)) {
        // The row needs the name twice, as text and as display, so it is copied before the
        // original is moved away.
        std::u16string name = row.name;
        // A key gets the folder bit, which lets Activate open it like a folder. A value gets
        // kNoImage, so no icon is ever looked up for it.
        AddRow({std::move(row.name), std::move(name), row.key ? kImageNotLoaded : kNoImage, row.key ? kFolderRow : 0,
                nullptr});
      }
      break;
  }
  LoadVisibleIcons();
}

void OpenDlg::AddFileRows(const std::vector<ListedFile>& files) {
  for (const ListedFile& file : files) AddRow({file.path, ShellDisplayName(file.path), kImageNotLoaded, file.attributes, nullptr});
}

void OpenDlg::AddRow(Row row) {
  rows.push_back(std::move(row));
  LVITEM item{};
  item.mask = LVIF_PARAM;
  // The row is already in the vector, so its index is the size less one: the third row becomes
  // item 2. DrawRow relies on this match.
  item.iItem = static_cast<int>(rows.size()) - 1;
  item.lParam = item.iItem;
  SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
}

// Compares text without regard to case, not the folders themselves, so both paths must be spelled
// alike, down to a trailing backslash.
bool OpenDlg::AtRoot() const { return SameText(currentFolder, rootFolder); }

// Takes its own copy of the folder, since FillList clears the rows a caller may have read it from.
// The whole window is repainted because the title above the list changes too.
void OpenDlg::Navigate(std::u16string folder) {
  currentFolder = std::move(folder);
  FillList();
  InvalidateRect(hwnd, nullptr, TRUE);
}

void OpenDlg::Activate(int index) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  const Row& row = rows[static_cast<std::size_t>(index)];
  if (!(row.data & kFolderRow)) return;
  if (source == Source::kFiles) {
    // Copied out of the row: Navigate clears `rows`, after which `row` refers to nothing, yet the
    // name is still needed below.
    const std::u16string folder = row.text;
    Navigate(folder);
    if (request->acceptFolders) ShowName(folder);
  } else if (source == Source::kRegistry) {
    Navigate(RegistryKeyPosition(currentFolder, row.text));
  }
}

void OpenDlg::Selected(int index) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  const Row& row = rows[static_cast<std::size_t>(index)];
  switch (source) {
    case Source::kFiles:
    case Source::kInstalledPrograms:
      // Passing over a folder keeps the name already in the field, unless folders are valid
      // answers.
      if ((row.data & kFolderRow) && !request->acceptFolders) return;
      ShowName(row.text);
      break;
    case Source::kApplets:
      if (row.applet) ShowName(row.applet->path);
      break;
    case Source::kRegistry:
      if (!(row.data & kFolderRow)) ShowName(RegistryValuePath(currentFolder, row.text));
      break;
  }
}

void OpenDlg::ShowName(const std::u16string& name) {
  SetWindowText(nameField, name.c_str());
  const auto end = static_cast<WPARAM>(name.size());
  SendMessage(nameField, EM_SETSEL, end, static_cast<LPARAM>(end));
}

void OpenDlg::Up() {
  if (source != Source::kFiles && source != Source::kRegistry) return;
  if (AtRoot()) return;
  Navigate(UpFolder(currentFolder));
}

void OpenDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == kUpCommand) {
    Up();
  } else if (LOWORD(wParam) == kOpenTypeBox && HIWORD(wParam) == CBN_SELCHANGE) {
    const LRESULT selected = SendMessage(typeBox, CB_GETCURSEL, 0, 0);
    if (selected < 0) return;
    SelectSource(SendMessage(typeBox, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    FillList();
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

LRESULT OpenDlg::Notify(const NMHDR& header) {
  if (header.idFrom != kOpenList) return 0;
  switch (header.code) {
    case NM_CLICK:
    case NM_DBLCLK:  // a second tap soon after one on a row at the same place
      Activate(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
      break;
    case NM_RETURN:
      // NM_RETURN carries no row, so the list is asked for the selected one. It answers -1 if
      // there is none, which Activate ignores.
      Activate(static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
      break;
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // Acts only when a row becomes selected, not when it loses the selection or just its focus
      // changes.
      if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED)) Selected(change.iItem);
      break;
    }
    case LVN_KEYDOWN:
      // Posted instead of called, so that the list finishes with the key before its items are
      // deleted.
      if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_BACK) PostMessage(hwnd, WM_COMMAND, kUpCommand, 0);
      break;
    default:
      break;
  }
  return 0;
}

bool OpenDlg::OnOK() {
  std::u16string text = GetItemText(nameField);
  bool accepted = false;
  if (registryMode) {
    // Registry text names no file, so the only demand is that it isn't empty.
    accepted = !text.empty();
  } else if (saveMode) {
    // Done before the existence test, so that the question is about the full name: "notes" with
    // ".txt" is checked as "notes.txt". The extension is appended as given and must bring its own
    // dot.
    if (GetFileExtension(text).empty() && !defaultExtension.empty()) text += defaultExtension;
    accepted = true;
    if (FileExists(text)) {
      accepted = foundation::dialogs::ModalMessageBox(
                     hwnd, u"The selected file already exists.  Are you sure you want to replace it?", u"Confirm",
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
  } else if (source == Source::kApplets) {
    accepted = !text.empty();
  } else {
    accepted = FileExists(text) || (request->acceptFolders && DirectoryExists(text));
  }
  // A refused name leaves the caller's buffer untouched. Without a buffer an accepted name still
  // counts as accepted.
  if (!accepted || !request->result || request->resultSize == 0) return accepted;
  std::fill_n(request->result, request->resultSize, u'\0');
  // Leaves room for the closing zero from the fill above: a buffer of 4 takes "abcdef" as "abc".
  const std::size_t length = std::min<std::size_t>(text.size(), request->resultSize - 1);
  std::copy_n(text.data(), length, request->result);
  return true;
}
