// DockItem: what pages, the page manager and the script commands ask of a dock, a panel of items
// drawn over an image or a colour and shown and hidden by name. The dock itself lives with the
// launcher items; pages reach it only through this class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/items/container.h"
#include "engine/items/item.h"

class ImageItem;
class ItemGroup;

// The edge a dock sits against ("Align Dock"); any other value is floating.
enum DockAlignment : std::int32_t {
  kDockFloating = 0,
  kDockLeft = 1,
  kDockBottom = 2,
  kDockRight = 3,
  kDockTop = 4,
};

class DockItem : public Item, public Container {
 public:
  // The name that scripts and the command line find the dock by, and that names its folder.
  virtual std::u16string GetName() const = 0;
  virtual DockAlignment Alignment() const = 0;
  // Its children cannot be dragged inside it, and its child menus have no z-order entries.
  virtual bool ItemsLocked() const = 0;

  // The front-most shown child under (x, y), given in the dock's container coordinates.
  virtual Item* ItemAtPoint(int x, int y) = 0;
  // The author-mode menu of the dock for a hold at (x, y): a child's item menu, or its own.
  virtual void ShowItemMenu(int x, int y) = 0;
  // Deletes the child's files, renumbers and saves the others, repaints and destroys the child.
  virtual void RemoveItem(Item* child) = 0;
  virtual void BringItemToFront(Item* child) = 0;
  virtual void SendItemToBack(Item* child) = 0;
  // The dock's owner folder changed (a page renamed, the dock pinned or unpinned); the caller moves
  // the dock's folder.
  virtual void SetParentFolder(const std::u16string& parentFolder) = 0;
  virtual ItemGroup& Children() = 0;
  // The first image child of that name (any case), null for none; the image children's names in
  // child order.
  virtual ImageItem* FindImage(const std::u16string& name) = 0;
  virtual void CollectImageNames(std::vector<std::u16string>& out) = 0;

  // How the next show or hide animates: a DockEffect id and its step count. Whoever shows or hides
  // the dock sets both first; they stay until changed.
  std::int32_t effect = 0;
  std::int32_t speed = 0;
};
