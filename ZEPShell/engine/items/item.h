// Item: one widget on a page, in a dock or in a grid. The owner draws, hits, drags, saves and
// unloads it through these virtual operations; widgets override what they need.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <windows.h>

class Container;
class ItemHost;
class ISerializer;
class Surface;

class Item {
 public:
  Item() = default;
  virtual ~Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  virtual void MoveTo(int x, int y);
  virtual const RECT* GetRect();
  virtual bool HandlesHold(int x, int y);
  virtual bool CanMove();
  virtual void BeginDrag();
  virtual void EndDrag();
  virtual void GetPosition(POINT& out);
  virtual bool WantsCapture(int x, int y);
  virtual void BeginCapture(int x, int y);
  virtual void OnCaptureMove(int x, int y);
  virtual void EndCapture(int x, int y);
  virtual void Draw(Surface* surface) = 0;
  // The rect in main-window client coordinates, enlarged by 5 pixels at 96 DPI for highlights.
  virtual void GetScreenRect(RECT& out);
  // The rect's left, top, right, bottom, then the z-order; widgets add their fields after it.
  virtual void Serialize(ISerializer* serializer);
  virtual void Unload();
  virtual void Reload();
  virtual bool CanCopy();
  virtual void OnTap(int x, int y);
  virtual void OnHold(int x, int y);
  // Taps the centre of the rect.
  virtual void Activate();
  virtual bool AddMenuItems(HMENU menu, int x, int y);
  virtual void OnMenuCommand(int command, int x, int y);
  virtual void OnPress(int x, int y);
  virtual void OnRelease(int x, int y);
  virtual void SetVisible(bool visible);
  virtual bool IsVisible();
  virtual std::u16string GetDescription();

  // The record has been read; the item loads what it shows and starts listening.
  virtual void OnLoaded();

  // Asks the main window to repaint the item's screen rectangle.
  void Invalidate();
  // The owner's host, or the standard one while the item has no owner.
  ItemHost& Host() const;

  RECT rect{0, 0, 0, 0};
  std::int32_t fileNumber = -1;  // -1 until the owner first saves the item
  std::int32_t typeId = 0;       // set by whoever creates the item through the factory
  bool dragging = false;
  std::int32_t zOrder = 0;
  bool visible = true;
  bool pinned = false;
  bool hiddenOnThisPage = false;
  Container* owner = nullptr;  // not owned

 protected:
  // `work` as a listener for the host: called on any thread, it runs on the UI thread, and only
  // while the item lives; work queued for an item deleted since is dropped.
  std::function<void()> OnUiThread(std::function<void()> work);

 private:
  // Expires with the item; queued work checks it on the UI thread, where items are deleted.
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};
