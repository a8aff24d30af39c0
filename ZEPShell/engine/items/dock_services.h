// DockServices: what a dock asks of the pages around it (reading and writing its children's
// files, the page's menus and modes). The pages implement it; items never reach them otherwise.
#pragma once

#include <memory>
#include <string>

#include <windows.h>

class DockItem;
class Item;

class DockServices {
 public:
  // The child of the ".item" file `fileName` of the dock's folder, owned by the dock and numbered
  // by the file's name; null when the file does not open or its type is unknown.
  virtual std::unique_ptr<Item> LoadChild(const std::u16string& folder, const std::u16string& fileName,
                                          DockItem& dock) = 0;
  // Deletes the ".item" and ".script" files of that number in `folder`.
  virtual void DeleteChildFiles(const std::u16string& folder, int number) = 0;
  // Writes the child's ".item" file and script into `folder`, numbering it when it has no number.
  virtual void SaveChild(Item& child, const std::u16string& folder) = 0;
  // The name of the page that holds the dock; empty for a pinned dock.
  virtual std::u16string PageNameOf(const DockItem& dock) = 0;
  // The dock of that name (any case) the current page finds, pinned docks first; null for none.
  virtual DockItem* FindDock(const std::u16string& name) = 0;
  // The current page's "Show Notifiers" option, and the "Lock Items" option of the page that shows
  // the dock.
  virtual bool ShowNotifiers() = 0;
  virtual bool PageLocksItems(DockItem& dock) = 0;
  // The item the current page leaves out of its paint while it animates; null to end.
  virtual void SetAnimating(Item* item) = 0;

  // Author mode, on the current page.
  virtual void ShowChildMenu(DockItem& dock, Item& child, int x, int y) = 0;
  virtual void BeginMove(DockItem& dock) = 0;
  virtual void BringToFront(DockItem& dock) = 0;
  virtual void SendToBack(DockItem& dock) = 0;
  virtual void TogglePinned(DockItem& dock) = 0;
  // The folder TogglePinned would put the dock's own folder in: the pinned items' folder, or for a
  // pinned dock the folder of the page it goes back to; empty when there is no such page.
  virtual std::u16string ParentFolderAfterToggle(DockItem& dock) = 0;
  // The "Add Widget" entries a dock offers: grids, no docks.
  virtual void FillAddWidgetMenu(HMENU menu) = 0;
  // The widget of an "Add Widget" command made at (x, y) in the dock after its dialog's OK.
  virtual std::unique_ptr<Item> CreateChild(int command, int x, int y, DockItem& dock) = 0;
  virtual int TrackMenu(HMENU menu, int x, int y) = 0;
  // Posts the request that asks and deletes the dock.
  virtual void RequestDelete(DockItem& dock) = 0;

 protected:
  ~DockServices() = default;
};

// The pages' services.
DockServices& PageDockServices();
