/*
 * Runs a container that draws its child items over a background and passes stylus input to them.
 * Children use positions relative to the dock, while the dock's own rectangle is relative to its
 * owner, so drawing and input shift between the two. OnLoaded reads children and images, settles
 * visibility and subscribes to refresh events. Unload drops the pictures but keeps the children,
 * and Reload loads the pictures again. Input that reaches a child may destroy the dock, so the
 * code checks that it still lives before hiding it.
 */
#include "items/dock/dock.h"

#include <algorithm>
#include <utility>

#include "engine/export/theme_file_writer.h"
#include "engine/items/dock_services.h"
#include "engine/items/dock_visibility.h"
#include "engine/items/grid_item.h"
#include "engine/items/image_item.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/serializer.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/system_event_kind.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"
#include "foundation/text/string_helpers.h"
#include "items/dock/dock_layout.h"

namespace {

// A tap beside a grid's cells toggles its delete mode: the dock stays up for the cell to delete.
bool TogglesGridDeleteMode(Item& child, int x, int y) {
  auto* grid = dynamic_cast<GridItem*>(&child);
  return grid && grid->IsFreeSpotHit(x, y);
}

constexpr COLORREF kPlaceholderGrey = 0x808080;

// The right and bottom edges are outside, as usual for a RECT, so an empty rectangle contains no
// point.
bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

std::u16string ChildPath(const std::u16string& folder, int number) {
  std::u16string path;
  FormatText(path, u"%s%d.item", AddBackslash(folder).c_str(), number);
  return path;
}

}  // namespace

Dock::Dock() = default;

// Children go before the dock's own parts: none of them may outlive its owner.
Dock::~Dock() {
  // Ends the subscription first, so no refresh reaches a dock whose children are already gone.
  refresh_.Release();
  children.clear();
}

DockServices& Dock::Services() const { return PageDockServices(); }

DockAlignment Dock::Alignment() const {
  // A stored value outside the enum counts as floating. The field itself is not corrected, so
  // saving writes back what was read.
  return alignment >= kDockFloating && alignment <= kDockTop ? static_cast<DockAlignment>(alignment) : kDockFloating;
}

bool Dock::HandlesHold(int, int) { return false; }

bool Dock::WantsCapture(int, int) { return false; }

bool Dock::CanCopy() { return false; }

std::u16string Dock::GetDescription() { return name; }

// Never the folder a record names: a pinned dock's is in the theme's "Pinned" folder, any other's
// below its owner's folder.
std::u16string Dock::GetFolder() {
  if (pinned) return DockFolder(GetThemeFolder() + u"Pinned", name);
  return DockFolder(owner ? owner->GetFolder() : std::u16string(), name);
}

// Children see an area that starts at (0, 0), whatever the dock's own position.
void Dock::GetChildArea(RECT& out, Item*) { out = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top}; }

void Dock::GetBounds(RECT& out) {
  RECT bounds{0, 0, 0, 0};
  if (owner) owner->GetBounds(bounds);
  // Shifts the rectangle by the owner's origin; without an owner the origin is (0, 0).
  out = RECT{rect.left + bounds.left, rect.top + bounds.top, rect.right + bounds.left, rect.bottom + bounds.top};
}

void Dock::SaveItem(Item* child) {
  if (child) Services().SaveChild(*child, GetFolder());
}

void Dock::ExportItems() {
  const std::u16string folder = GetFolder();
  for (auto& child : children) {
    WriteThemeItem(ChildPath(folder, child->fileNumber), child.get());
    // A child that is itself a container exports its own items too.
    if (auto* inner = dynamic_cast<Container*>(child.get())) inner->ExportItems();
  }
}

void Dock::MoveTo(int x, int y) {
  RECT bounds{0, 0, 0, 0};
  if (owner) owner->GetBounds(bounds);
  // The area starts at (0, 0) because rect is relative to the owner; using the owner's bounds
  // directly would add its origin twice.
  const RECT area{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
  const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
  const POINT at = DockedPosition(alignment, POINT{x, y}, size, area);
  rect = RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
}

void Dock::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  const bool reading = serializer->Reading();
  serializer->SerializeString(imagePath);
  serializer->SerializeString(name);
  serializer->SerializeInt(alignment);
  serializer->SerializeBool(hideByDefault);
  serializer->SerializeBool(hideAfterExecuting);
  serializer->SerializeInt(opacity);
  serializer->SerializeBool(lockItems);
  // The folder stays in the record to keep the layout. When reading, it must still be consumed so
  // the next fields line up, but the value goes into a local and is dropped.
  std::u16string folder = reading ? std::u16string() : GetFolder();
  serializer->SerializeString(folder);
  serializer->SerializeBool(colourStyle);
  serializer->SerializeInt(width);
  serializer->SerializeInt(height);
  serializer->SerializeInt(colour);
  serializer->SerializeBool(relativeChildren);
  if (reading) opacity = ClampOpacity(opacity);
  if (serializer->Mode() == SerialMode::kExport) {
    for (auto& child : children) WriteThemeItem(ChildPath(GetFolder(), child->fileNumber), child.get());
  }
  SerializeItemScript(script, serializer, *this);
}

void Dock::OnLoaded() {
  // Children come before images: converting old child positions subtracts the dock's recorded
  // corner, and LoadImages may move a docked dock away from it.
  LoadChildren();
  LoadImages();
  if (hideByDefault) visible = false;
  const std::u16string key = VisibilityKey();
  // A remembered state wins over both the recorded one and hideByDefault, so the default applies
  // only the first time a key is met.
  if (const auto remembered = dock_visibility::Find(key)) {
    visible = *remembered;
  } else {
    dock_visibility::Set(key, visible);
  }
  refresh_ = Host().SubscribeEvent(kEventRefresh, OnUiThread([this] { OnRefresh(); }));
}

std::u16string Dock::VisibilityKey() const {
  // A pinned dock gets an empty page name and so one state for all pages; any other dock has a
  // state per page.
  return DockVisibilityKey(pinned ? std::u16string() : Services().PageNameOf(*this), name);
}

void Dock::LoadChildren() {
  const std::u16string folder = AddBackslash(GetFolder());
  const bool convert = !relativeChildren;
  WIN32_FIND_DATA found{};
  foundation::UniqueFind find(FindFirstFile((folder + u"*.item").c_str(), &found));
  if (find) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::u16string path = folder + found.cFileName;
      // A dock never holds a dock: a record that says otherwise is left where it is.
      const auto record = ReadItemRecord(path);
      // A file without a readable record is skipped here as well, before a child is built from it.
      if (!record || ItemTypes().Traits(record->typeId).children == ChildrenKind::kDock) continue;
      std::unique_ptr<Item> child = Services().LoadChild(folder, found.cFileName, *this);
      if (!child) continue;
      // Older records hold child positions relative to the dock's owner. In a dock at (100, 50), a
      // child at (110, 60) becomes (10, 10), and is saved at once so its file agrees with the flag
      // set below.
      if (convert) {
        const RECT* at = child->GetRect();
        child->MoveTo(at->left - rect.left, at->top - rect.top);
        SaveItem(child.get());
      }
      children.push_back(std::move(child));
    } while (FindNextFile(find.get(), &found));
  }
  if (convert) {
    relativeChildren = true;
    // The dock's own record must be saved with the flag too; otherwise the next load would
    // subtract the corner a second time.
    if (owner) owner->SaveItem(this);
  }
  // Files are found in directory order, which says nothing about stacking. A stable sort keeps
  // that order among children with equal z-order.
  std::stable_sort(children.begin(), children.end(),
                   [](const std::unique_ptr<Item>& a, const std::unique_ptr<Item>& b) { return a->zOrder < b->zOrder; });
}

void Dock::LoadImages() {
  background.Free();
  offscreen_.reset();
  const ScreenMetrics& screen = Host().Metrics();
  // The full screen serves as the limit when there is no main window to ask.
  RECT client{0, 0, GetScreenWidth(), GetScreenHeight()};
  if (const HWND window = GetMainWindow()) GetClientRect(window, &client);
  if (colourStyle) {
    // The computed sizes replace the stored fields, so a later save writes them.
    width = DockColourWidth(width, alignment, client.right - client.left, screen.dpiX);
    height = DockColourHeight(height, alignment, client.bottom - client.top, screen.dpiY);
    if (width > 0 && height > 0) {
      background.Create(width, height);
      background.Fill(static_cast<COLORREF>(colour));
    }
  } else {
    if (!imagePath.empty()) background.Load(imagePath.c_str());
    // Reached for an empty path as well as a failed load, so the dock stays visible and can be
    // tapped.
    if (!background.IsLoaded()) {
      const SIZE grey = DockPlaceholderSize(screen.dpiX, screen.dpiY);
      background.Create(grey.cx, grey.cy);
      background.Fill(kPlaceholderGrey);
    }
  }
  // Full opacity needs no mask level, and a background that already has a surface of its own for
  // GetSurface(true) is left as it is.
  if (background.IsLoaded() && !background.GetSurface(true) && opacity != 100) {
    background.FillMask(OpacityMaskLevel(opacity));
  }
  rect.right = rect.left + background.Width();
  rect.bottom = rect.top + background.Height();
  if (background.IsLoaded()) offscreen_.reset(PixelSurfaceCreate(background.Width(), background.Height()));
  // The size may have changed, so a docked dock is aligned again; a floating one keeps its corner.
  if (Alignment() != kDockFloating) MoveTo(rect.left, rect.top);
}

void Dock::Unload() {
  loaded = false;
  background.Free();
  offscreen_.reset();
  for (auto& child : children) child->Unload();
}

void Dock::Reload() {
  loaded = true;
  LoadImages();
  for (auto& child : children) child->Reload();
}

void Dock::OnRefresh() {
  // An unloaded dock has no picture to show, and a floating one does not depend on the owner's
  // size.
  if (!loaded || Alignment() == kDockFloating) return;
  const RECT before = rect;
  MoveTo(rect.left, rect.top);
  if (before.left == rect.left && before.top == rect.top) return;
  RECT bounds{};
  if (owner) owner->GetBounds(bounds);
  // The old place is repainted as well as the new one, or the dock's image would remain where it
  // stood.
  Host().InvalidateArea(RECT{before.left + bounds.left, before.top + bounds.top, before.right + bounds.left,
                             before.bottom + bounds.top});
  Invalidate();
  if (owner) owner->SaveItem(this);
}

// Drawn off screen: the pixels under the dock, the background through its mask, the children.
void Dock::Draw(Surface* surface) {
  if (!surface || !visible || !offscreen_ || !background.IsLoaded()) return;
  const int w = background.Width();
  const int h = background.Height();
  if (HDC dc = PixelSurfaceGetDC(offscreen_.get())) {
    // The pixels beneath are copied first so that a translucent background blends with them
    // instead of with the last drawing.
    BitBlt(dc, 0, 0, w, h, surface->dc, rect.left, rect.top, SRCCOPY);
    PixelSurfaceReleaseDC(offscreen_.get(), dc);
  }
  RasterContext context{};
  RasterInit(&context, offscreen_.get());
  background.Draw(&context, 0, 0);
  if (HDC dc = PixelSurfaceGetDC(offscreen_.get())) {
    Surface inner(dc, RECT{0, 0, w, h});
    group_.showNotifiers = Services().ShowNotifiers();
    group_.Paint(&inner, false);
    // One copy at the end puts the finished picture on the surface, so no half-drawn state appears
    // there.
    BitBlt(surface->dc, rect.left, rect.top, w, h, dc, 0, 0, SRCCOPY);
    PixelSurfaceReleaseDC(offscreen_.get(), dc);
  }
}

Item* Dock::ItemAtPoint(int x, int y) {
  if (!Contains(rect, x, y)) return nullptr;
  // Set before the hit test, as Draw does before painting, so both treat the children alike.
  group_.showNotifiers = Services().ShowNotifiers();
  return group_.HitTest(x - rect.left, y - rect.top);
}

ImageItem* Dock::FindImage(const std::u16string& name) {
  for (const auto& child : group_.children) {
    ImageItem* image = AsImage(child.get());
    // Names are compared without regard to case, and the first match wins.
    if (image && _wcsicmp(image->GetName().c_str(), name.c_str()) == 0) return image;
  }
  return nullptr;
}

void Dock::CollectImageNames(std::vector<std::u16string>& out) {
  for (const auto& child : group_.children) {
    if (const ImageItem* image = AsImage(child.get())) out.push_back(image->GetName());
  }
}

void Dock::OnPress(int x, int y) {
  if (Item* child = ItemAtPoint(x, y)) child->OnPress(x - rect.left, y - rect.top);
}

void Dock::OnRelease(int x, int y) {
  const int left = rect.left;
  const int top = rect.top;
  // Every child gets the release, not just the one under the stylus, because the stylus may have
  // left the child it pressed. The corner is copied first, so all children get the same offset
  // even if one moves the dock.
  for (auto& child : children) child->OnRelease(x - left, y - top);
}

void Dock::OnTap(int x, int y) {
  Item* child = ItemAtPoint(x, y);
  if (!child) {
    // A tap on the bare dock runs the dock's own script and does not hide it afterwards.
    Host().RunScript(x, y, script, nullptr, u"");
    return;
  }
  const std::weak_ptr<char> alive = alive_;
  // Asked before the tap, because the tap may change the grid's mode or destroy the child.
  const bool stays = TogglesGridDeleteMode(*child, x - rect.left, y - rect.top);
  child->OnTap(x - rect.left, y - rect.top);
  // The tap may have destroyed the dock, for example by leaving its page. The expired check reads
  // only locals, and it must come before AutoHide touches a member.
  if (!alive.expired() && !stays) AutoHide();
}

void Dock::OnHold(int x, int y) {
  Item* child = ItemAtPoint(x, y);
  // Unlike a tap, a hold on the bare dock does nothing.
  if (!child) return;
  const std::weak_ptr<char> alive = alive_;
  const bool stays = TogglesGridDeleteMode(*child, x - rect.left, y - rect.top);
  child->OnHold(x - rect.left, y - rect.top);
  if (!alive.expired() && !stays) AutoHide();
}

void Dock::AutoHide() {
  if (!hideAfterExecuting) return;
  effect = 0;
  SetVisible(false);
}
