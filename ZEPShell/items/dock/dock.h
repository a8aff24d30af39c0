// Dock: a panel of items over an image or a plain colour, floating or against one edge of the
// screen. Its children are ordinary items kept as numbered ".item" and ".script" files in its own
// folder, "Dock_<name>" below its page (or the theme's "Pinned" folder), in dock coordinates. It is
// shown and hidden by name, sliding or fading, and each page remembers which of its docks it
// shows for as long as the program runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <ce/display_kit.h>

#include "engine/items/dock_item.h"
#include "engine/items/item_group.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "foundation/images/alpha_image.h"

class DockServices;

class Dock final : public DockItem, public Scriptable {
  // Before anything that names the children.
  ItemGroup group_{*this};

 public:
  Dock();
  ~Dock() override;

  // Item.
  void MoveTo(int x, int y) override;
  bool HandlesHold(int x, int y) override;
  bool WantsCapture(int x, int y) override;
  void Draw(Surface* surface) override;
  // The item fields, then the image path, name, alignment, the two hiding flags, opacity, lock,
  // folder, style, width, height, colour and the relative-children flag; the script to its file.
  // The folder written is always the one the dock derives; the one read is never used.
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;
  bool CanCopy() override;
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;
  void OnPress(int x, int y) override;
  void OnRelease(int x, int y) override;
  void SetVisible(bool show) override;
  std::u16string GetDescription() override;

  // Container.
  std::u16string GetFolder() override;
  void GetChildArea(RECT& out, Item* child) override;
  void GetBounds(RECT& out) override;
  void SaveItem(Item* child) override;
  void ExportItems() override;
  ItemHost& Host() override { return Item::Host(); }

  // DockItem.
  std::u16string GetName() const override { return name; }
  DockAlignment Alignment() const override;
  bool ItemsLocked() const override { return lockItems; }
  Item* ItemAtPoint(int x, int y) override;
  ImageItem* FindImage(const std::u16string& name) override;
  void CollectImageNames(std::vector<std::u16string>& out) override;
  void ShowItemMenu(int x, int y) override;
  void RemoveItem(Item* child) override;
  void BringItemToFront(Item* child) override;
  void SendItemToBack(Item* child) override;
  void SetParentFolder(const std::u16string& parentFolder) override;
  ItemGroup& Children() override { return group_; }

  // Frees and builds the background (image or colour), sizes the dock to it and, docked, puts it
  // against its edge of the main window.
  void LoadImages();
  // Reads every child of the folder; a record with rectangles in the page's coordinates is
  // converted once, counting from the dock's top-left as stored, and saved.
  void LoadChildren(POINT storedOrigin);
  // Moves the folder and the remembered state to the new name before the caller stores it;
  // false, and nothing changed, when the folder cannot move there.
  bool Rename(const std::u16string& newName);
  // The key of the dock in the visibility table.
  std::u16string VisibilityKey() const;
  // The Restore Missing Items command: children wholly outside the dock come back to its middle.
  void RestoreMissingItems();

  std::u16string imagePath;
  std::u16string name;
  std::int32_t alignment = kDockFloating;
  bool hideByDefault = false;
  bool hideAfterExecuting = false;
  std::int32_t opacity = 100;
  bool lockItems = false;
  bool loaded = true;
  bool colourStyle = false;
  std::int32_t width = 50;
  std::int32_t height = 50;
  std::int32_t colour = 0;
  bool relativeChildren = false;
  ItemList& children = group_.children;
  AlphaImage background;

 private:
  DockServices& Services() const;
  bool InFront() const;
  void OnRefresh();
  // Whether the child's tap or hold at (x, y), in dock coordinates, leaves the dock shown even when
  // it hides after a child ran.
  static bool KeepsDockShown(Item& child, int x, int y);
  void AutoHide();
  void RunEffect(bool show);
  // Draws the children onto `surface`'s colour surface at their dock coordinates.
  void DrawChildrenOnto(AlphaImage& look);
  void BuildLook(AlphaImage& look, bool fadeIn);
  void RunMenuCommand(int command, int x, int y);
  void TogglePinnedFromMenu();
  void RunProperties();
  // The z-orders become the list positions; every child is saved.
  void RenumberChildren();

  PixelSurfacePtr offscreen_;
  Subscription refresh_;
  // Expires with the dock: what a nested loop (a dialog, a script) may have destroyed is not
  // touched afterwards.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
