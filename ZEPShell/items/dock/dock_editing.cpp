// What author mode does to a dock and its children: the dock's own menu, adding, removing,
// ordering and restoring children, pinning and renaming.
#include <algorithm>

#include "engine/items/dock_services.h"
#include "engine/items/dock_visibility.h"
#include "engine/items/item_type.h"
#include "engine/shell/shell_context.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "items/dock/dock.h"
#include "items/dock/dock_dlg.h"
#include "items/dock/dock_layout.h"

namespace {

// RunMenuCommand tests for widget commands first, so these values must stay below
// kAddWidgetCommandBase. None is 0, which falls through to the default case and does nothing.
enum DockMenuCommand : int {
  kDockProperties = 1,
  kDockDelete = 2,
  kDockLockItems = 3,
  kDockMove = 4,
  kDockPinned = 5,
  kDockBringToFront = 6,
  kDockSendToBack = 7,
  kDockRestoreMissing = 8,
};

UINT Checked(bool on) { return MF_STRING | (on ? MF_CHECKED : MF_UNCHECKED); }

// Moves a dock's folder; a folder that is not there yet (no child saved) has nothing to move.
bool MoveDockFolder(const std::u16string& from, const std::u16string& to) {
  // An unchanged path has to succeed here, since the next test would find the dock's own folder
  // and refuse it.
  if (from == to || !DirectoryExists(from)) return true;
  if (DirectoryExists(to)) return false;
  // MoveFile does not create missing parents, and the target's parent may not exist yet, for
  // example "Pinned" before anything was pinned.
  CreateFolderPath(GetParentFolder(to));
  return MoveFile(from.c_str(), to.c_str()) != FALSE;
}

}  // namespace

void Dock::ShowItemMenu(int x, int y) {
  DockServices& services = Services();
  if (Item* child = ItemAtPoint(x, y)) {
    services.ShowChildMenu(*this, *child, x, y);
    return;
  }
  // Set and saved before the menu can add a child, and only the first time, so later openings do
  // not write the dock again.
  if (!relativeChildren) {
    relativeChildren = true;
    if (owner) owner->SaveItem(this);
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  HMENU widgets = CreatePopupMenu();
  services.FillAddWidgetMenu(widgets);
  // As a popup of the main menu, the widget menu is destroyed along with it by DestroyMenu.
  AppendMenu(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(widgets), u"Add Widget");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kDockMove, u"Move");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kDockRestoreMissing, u"Restore Missing Items");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  if (!services.PageLocksItems(*this)) {
    AppendMenu(menu, MF_STRING, kDockBringToFront, u"Bring to Front");
    AppendMenu(menu, MF_STRING, kDockSendToBack, u"Send to Back");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenu(menu, Checked(pinned), kDockPinned, u"Pinned");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, Checked(lockItems), kDockLockItems, u"Lock Items");
  AppendMenu(menu, MF_STRING, kDockDelete, u"Delete");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kDockProperties, u"Properties");
  const int command = services.TrackMenu(menu, x, y);
  DestroyMenu(menu);
  // The last step on purpose: a command can open a dialog during which the dock is destroyed, so
  // nothing here may touch members afterwards.
  RunMenuCommand(command, x, y);
}

void Dock::RunMenuCommand(int command, int x, int y) {
  DockServices& services = Services();
  if (command >= kAddWidgetCommandBase) {
    // CreateChild may run a nested loop in which the dock goes away. The weak pointer is a local,
    // so it can still be asked afterwards; a child made for a vanished dock is freed on return.
    const std::weak_ptr<char> alive = alive_;
    std::unique_ptr<Item> child = services.CreateChild(command, x, y, *this);
    if (!child || alive.expired()) return;
    // Taken before the child joins the list: with three children numbered 0 to 2 it gets 3 and
    // lies on top.
    child->zOrder = static_cast<std::int32_t>(children.size());
    children.push_back(std::move(child));
    SaveItem(children.back().get());
    children.back()->Invalidate();
    return;
  }
  switch (command) {
    case kDockProperties:
      RunProperties();
      break;
    case kDockDelete:
      // The key is derived from the dock, so the entry is erased while the dock surely still
      // exists.
      dock_visibility::Erase(VisibilityKey());
      services.RequestDelete(*this);
      break;
    case kDockLockItems:
      lockItems = !lockItems;
      if (owner) owner->SaveItem(this);
      break;
    case kDockMove:
      services.BeginMove(*this);
      break;
    case kDockPinned:
      TogglePinnedFromMenu();
      break;
    case kDockBringToFront:
      services.BringToFront(*this);
      break;
    case kDockSendToBack:
      services.SendToBack(*this);
      break;
    case kDockRestoreMissing:
      RestoreMissingItems();
      break;
    default:
      break;
  }
}

void Dock::RunProperties() {
  const std::weak_ptr<char> alive = alive_;
  DockDlg dialog;
  dialog.item = this;
  const bool ok = dialog.DoModal(GetMainWindow());
  // A theme reloaded while the dialog was open has destroyed the dock.
  if (alive.expired()) return;
  // Cancel saves nothing. StoreIntoItem has already changed the fields by the time OK returns, so
  // what remains is to have the owner write them.
  if (ok && owner) owner->SaveItem(this);
  Invalidate();
}

// The page gives the dock its new owner and saves it; the folder follows, then the remembered state.
// Another dock of the same name (pinned, or on the page an unpinned dock goes back to) already
// keeps its children in the folder this one would take: sharing it would mix both docks' children
// and leave this one's behind, so the dock stays.
void Dock::TogglePinnedFromMenu() {
  // Kept now because GetFolder gives the new place once the page has toggled the dock.
  const std::u16string from = GetFolder();
  const std::u16string parent = Services().ParentFolderAfterToggle(*this);
  if (parent.empty()) return;
  const std::u16string to = DockFolder(parent, name);
  if (to != from && DirectoryExists(to)) {
    foundation::dialogs::ModalMessageBox(GetMainWindow(), u"There is already a dock with that name", u"Error",
                                         MB_OK | MB_ICONERROR);
    return;
  }
  // Pinning changes the key as well as the folder, so the old entry has to go before the toggle
  // and the state is stored again under the new key after it.
  dock_visibility::Erase(VisibilityKey());
  Services().TogglePinned(*this);
  MoveDockFolder(from, GetFolder());
  dock_visibility::Set(VisibilityKey(), visible);
}

bool Dock::Rename(const std::u16string& newName) {
  const std::u16string from = GetFolder();
  const std::u16string parent = pinned ? GetThemeFolder() + u"Pinned" : (owner ? owner->GetFolder() : std::u16string());
  // Comes before the table is touched, so a refused move leaves the remembered state as it was.
  if (!MoveDockFolder(from, DockFolder(parent, newName))) return false;
  dock_visibility::Erase(VisibilityKey());
  // The name member still holds the old name, so the new key is built by hand. A pinned dock uses
  // an empty page name, which makes its entry independent of the page.
  dock_visibility::Set(DockVisibilityKey(pinned ? std::u16string() : Services().PageNameOf(*this), newName), visible);
  return true;
}

// The folder is always derived from the owner and the name, so nothing is stored here.
void Dock::SetParentFolder(const std::u16string&) {}

void Dock::RemoveItem(Item* child) {
  const auto found = std::find_if(children.begin(), children.end(),
                                  [child](const std::unique_ptr<Item>& held) { return held.get() == child; });
  if (found == children.end()) return;
  RECT area;
  // Read while the child is still in the dock; the area is repainted at the end, when the child
  // can no longer report it.
  child->GetScreenRect(area);
  // Ownership moves to a local, so the child stays alive until the method returns and its folder
  // and file number can still be read below.
  std::unique_ptr<Item> removed = std::move(*found);
  children.erase(found);
  group_.Forget(child);
  const std::u16string folder = GetFolder();
  if (auto* container = dynamic_cast<Container*>(removed.get())) {
    const std::u16string inner = container->GetFolder();
    // A container child may have a folder of its own. If that were the dock's folder, clearing it
    // would delete the files of all the siblings, so that case is left out. The files go first
    // because RemoveDirectory only takes an empty folder.
    if (!inner.empty() && inner != folder) {
      DeleteFilesMatching(AddBackslash(inner) + u"*.*");
      RemoveDirectory(inner.c_str());
    }
  }
  Services().DeleteChildFiles(folder, removed->fileNumber);
  RenumberChildren();
  Host().InvalidateArea(area);
}

void Dock::BringItemToFront(Item* child) {
  // The children are renumbered and saved only when the group reports a change.
  if (group_.BringToFront(child)) RenumberChildren();
}

void Dock::SendItemToBack(Item* child) {
  if (group_.SendToBack(child)) RenumberChildren();
}

// Closes gaps and follows a new order: after the middle of three children is removed, 0 and 2
// become 0 and 1.
void Dock::RenumberChildren() {
  std::int32_t z = 0;
  for (auto& kept : children) {
    kept->zOrder = z++;
    SaveItem(kept.get());
  }
}

void Dock::RestoreMissingItems() {
  const int dockWidth = rect.right - rect.left;
  const int dockHeight = rect.bottom - rect.top;
  for (auto& child : children) {
    const RECT r = *child->GetRect();
    POINT at{r.left, r.top};
    // Child rectangles count from the dock's corner, so the visible range is 0 to dockWidth. In a
    // dock 200 wide, a child 40 wide at 250 moves to (200 - 40) / 2 = 80. A right edge of exactly
    // 0 counts as outside. Each axis is judged alone, so a child lost sideways keeps its height in
    // the dock.
    if (r.left >= dockWidth || r.right <= 0) at.x = (dockWidth - (r.right - r.left)) / 2;
    if (r.top >= dockHeight || r.bottom <= 0) at.y = (dockHeight - (r.bottom - r.top)) / 2;
    // Children that did not move are neither moved nor written to their files again.
    if (at.x == r.left && at.y == r.top) continue;
    child->MoveTo(at.x, at.y);
    SaveItem(child.get());
  }
  Invalidate();
}
