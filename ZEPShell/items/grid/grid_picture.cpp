/*
 * Turns a cell's stored fields into what it shows and does, and runs the prompts that supply those
 * fields. Loading goes by grid type: a widget cell gets a hosted item read from a numbered file,
 * other cells a picture or an icon. The prompts change no cell themselves; a picker gives an empty
 * optional when nothing was chosen, so the caller can stop before altering anything. No state is
 * kept here between calls: results go into the cell or item passed in, or back to the caller.
 */
#include "items/grid/grid_picture.h"

#include <array>

#include <ce/contact_chooser.h>

#include "engine/items/contact_card.h"
#include "engine/items/contact_picture.h"
#include "engine/items/dock_services.h"
#include "engine/items/image_browse.h"
#include "engine/items/image_item.h"
#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/serial_reader.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/framework/modal_loop.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/text/string_helpers.h"
#include "items/shortcut/shortcut_target.h"

namespace {

constexpr char16_t kTargetFilter[] = u"Executables|*.exe;*.lnk|All Files|*.*";
constexpr char16_t kPictureFilter[] = u"Images|*.bmp;*.jpg;*.gif;*.png;*.tga|All Files|*.*";

// The picker writes the path into a local buffer of MAX_PATH characters, and the text is copied
// out before that buffer goes. When the picker returns false the buffer is not read.
std::optional<std::u16string> BrowseFile(const char16_t* filter, const char16_t* remembered) {
  std::array<WCHAR, MAX_PATH> buffer{};
  BrowseRequest request;
  request.owner = GetMainWindow();
  request.filter = filter;
  request.result = buffer.data();
  request.resultSize = static_cast<DWORD>(buffer.size());
  request.rememberedFolder = remembered;
  if (!BrowseForFile(request)) return std::nullopt;
  return std::u16string(buffer.data());
}

}  // namespace

std::optional<int> HostedItemNumber(const std::u16string& text) {
  // Nine digits at most keep the sum within an int: 999999999 fits, while ten digits could pass
  // 2147483647.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int number = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    // "42" goes 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42. Leading zeros are dropped, so "007" gives 7.
    number = number * 10 + (c - u'0');
  }
  return number;
}

std::u16string GridCellLabel(const std::u16string& text) {
  if (text.empty()) return text;
  return ShortcutTargetName(text).value_or(text);
}

void BuildCellPicture(GridCell& cell, GridType type, bool smallIcons) {
  // Freed before any early return, so a cell that goes back to its default icon does not keep its
  // old custom picture.
  cell.picture.Free();
  if (type == kGridWidgets) return;
  if (!cell.defaultIcon) {
    // A custom cell with an empty path ends up with no picture; it does not fall back to the
    // default icon.
    if (!cell.customIcon.empty()) cell.picture.Load(cell.customIcon.c_str(), 1.0, false);
    return;
  }
  if (type == kGridContacts) {
    if (const HBITMAP bitmap = LoadContactPicture(cell.contactId)) {
      // Takes ownership of the handle, which is released at the end of this block, after
      // CopyBitmap has used it.
      const foundation::UniqueBitmap owned(bitmap);
      cell.picture.CopyBitmap(owned.get());
    } else {
      cell.picture.Load((AddBackslash(GetAppFolder()) + u"grid_contact.png").c_str(), 1.0, false);
    }
    // The cell shows the contact's name as it is now, so a renamed contact is seen at the next
    // reload; a contact that is gone keeps the name it was saved with.
    if (std::u16string name = ContactDisplayName(cell.contactId); !name.empty()) cell.text = std::move(name);
    return;
  }
  // Shortcut and bookmark cells with the default icon end here, the one branch where `smallIcons`
  // matters. The cell takes over the returned handle.
  cell.icon.reset(ShortcutTargetIcon(cell.text, smallIcons));
}

void LaunchGridCell(GridType type, const std::u16string& text, std::int32_t contactId) {
  if (type == kGridContacts) {
    // Id 0 means that no contact is set, so the tap does nothing.
    if (contactId != 0) OpenContactCard(contactId);
    return;
  }
  if (type == kGridWidgets || text.empty()) return;
  OpenShortcutTarget(text);
}

void ShowCellInImage(GridType type, const DibImage& picture, std::int32_t contactId, ImageItem& image) {
  // Bookmark and widget grids match neither branch and leave the image item unchanged.
  if (type == kGridShortcuts) {
    image.SetImage(picture);
  } else if (type == kGridContacts) {
    std::u16string path;
    FormatText(path, u"oid://%d", contactId);
    image.SetPath(path, false);
  }
}

// The path is built from the parsed number rather than the text, so "007" in a cell opens 7.item.
// Each failure returns null before an item exists or after it has been dropped, so the caller
// never gets a half-loaded one.
std::unique_ptr<Item> LoadHostedItem(const std::u16string& folder, const std::u16string& text, Container& owner) {
  const auto parsed = HostedItemNumber(text);
  if (!parsed) return nullptr;
  const int number = *parsed;
  std::u16string path;
  FormatText(path, u"%s%d.item", AddBackslash(folder).c_str(), number);
  const auto record = ReadItemRecord(path);
  // A grid or a dock in a cell could hold the grid itself.
  if (!record || ItemTypes().Traits(record->typeId).HoldsChildren()) return nullptr;
  std::unique_ptr<Item> item = ItemTypes().Create(record->typeId);
  if (!item) return nullptr;
  // Owner, number and type are set before Serialize and OnLoaded, so they are already in place
  // while the item loads.
  item->owner = &owner;
  item->fileNumber = number;
  item->typeId = record->typeId;
  // The reader works on the record's own bytes, so `record` has to stay alive until Serialize is
  // done.
  SerialReader reader(record->payload.data(), static_cast<std::int64_t>(record->payload.size()), GetThemeFolder());
  reader.clearType = Settings().clearType;
  item->Serialize(&reader);
  item->OnLoaded();
  return item;
}

// The dialog edits the item in place. A type without a dialog gives false, which the caller cannot
// tell from a cancelled one.
bool RunHostedProperties(Item& item) {
  std::unique_ptr<ItemDlg> dialog = ItemTypes().CreateDialog(item.typeId);
  if (!dialog) return false;
  dialog->item = &item;
  return dialog->DoModal(GetMainWindow());
}

int AskIconChange(int x, int y) {
  const HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  AppendMenu(menu, MF_STRING, kCustomizeIcon, u"Customize icon");
  AppendMenu(menu, MF_STRING, kUseDefaultIcon, u"Use default icon");
  const int command = PageDockServices().TrackMenu(menu, x, y);
  // The menu can go now, as the chosen command is a plain number.
  DestroyMenu(menu);
  return command;
}

std::optional<std::u16string> ChooseGridPicture() { return BrowseFile(kPictureFilter, kImageBrowseName.data()); }

std::optional<std::u16string> ChooseGridTarget(GridType type) {
  // Only bookmark grids use the favourites picker; every other type falls to the file picker.
  if (type != kGridBookmarks) return BrowseFile(kTargetFilter, u"Executables");
  std::array<WCHAR, MAX_PATH> buffer{};
  if (!BrowseForFavorite(GetMainWindow(), buffer.data(), static_cast<DWORD>(buffer.size()))) return std::nullopt;
  return std::u16string(buffer.data());
}

std::optional<ChosenContact> ChooseGridContact() {
  // The chooser runs a loop of its own: counted, a theme reload waits for it rather than free the
  // grid that asked.
  if (foundation::dialogs::ModalLoop::Closing()) return std::nullopt;
  const foundation::dialogs::ModalLoop loop;
  CHOOSECONTACT request{};
  request.cbSize = sizeof request;
  request.hwndOwner = GetMainWindow();
  request.dwFlags = CCF_CHOOSECONTACTONLY | CCF_RETURNCONTACTNAME;
  // Anything but S_OK, a cancelled chooser included, counts as no choice.
  if (ChooseContact(&request) != S_OK) return std::nullopt;
  ChosenContact chosen;
  chosen.id = static_cast<std::int32_t>(request.oidContactID);
  // The name comes back as a BSTR that the caller must free, so it is copied first. Without one
  // the contact is still returned, with an empty name.
  if (request.bstrContactName) {
    chosen.name = request.bstrContactName;
    SysFreeString(request.bstrContactName);
  }
  return chosen;
}

bool AskForCustomIcon() {
  return foundation::dialogs::ModalMessageBox(GetMainWindow(), u"Would you like to choose a custom icon?",
                                              u"Morvix Desktop", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
