/*
 * Keeps the z-order of this process's top-level windows, gathers damaged screen areas and draws
 * them into a private image on demand. Window changes add rectangles to damage_, which Compose and
 * ReadScreen draw and then clear. Topmost windows stand before all others in z_order_, and each
 * insertion keeps it so. Functions ending in Locked expect mutex_ to be held already. Posting or
 * sending to another process's window fails with an invalid handle error.
 */
#include "gwes/server/local_window_server.h"

#include <algorithm>

#include "ce/errors.h"
#include "gwes/input/input_delivery.h"
#include "gwes/screen/compositor.h"

namespace ce::gwes {
namespace {

constexpr std::uint16_t kScreenBackground = 0x0000;
constexpr UINT kLastMessageId = 0xFFFF;

// Folds only ASCII a to z; other letters keep their case and so make distinct names.
std::u16string FoldCase(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return folded;
}

}  // namespace

LocalWindowServer::LocalWindowServer(int screen_width, int screen_height)
    : screen_(screen_width, screen_height) {}

DWORD LocalWindowServer::AllocateWindowId() {
  std::lock_guard lock(mutex_);
  // Ids are even and never reused within the process, so a stale HWND never names a new window.
  next_id_ += 2;
  return next_id_;
}

void LocalWindowServer::ReleaseWindowId(DWORD) {}

std::vector<LocalWindowServer::Entry>::iterator LocalWindowServer::FindLocked(DWORD id) {
  return std::find_if(z_order_.begin(), z_order_.end(), [id](const Entry& e) { return e.id == id; });
}

// A hidden window shows nothing, so its rectangle needs no redrawing.
void LocalWindowServer::DamageEntryLocked(const Entry& entry) {
  if (entry.state.visible) damage_.Union(entry.state.rect);
}

// Puts the window at the front of its band: with topmost A and ordinary B, a new ordinary C gives
// A, C, B. An id should be added only once, since FindLocked stops at the first match.
void LocalWindowServer::AddTopLevel(DWORD id, const TopLevelState& state) {
  std::lock_guard lock(mutex_);
  auto position = z_order_.begin();
  if (!state.topmost)
    position = std::find_if(z_order_.begin(), z_order_.end(),
                            [](const Entry& e) { return !e.state.topmost; });
  const auto it = z_order_.insert(position, Entry{id, state});
  DamageEntryLocked(*it);
}

void LocalWindowServer::RemoveTopLevel(DWORD id) {
  std::lock_guard lock(mutex_);
  const auto it = FindLocked(id);
  if (it == z_order_.end()) return;
  // Must come before the erase, while the rectangle is still known. If the window was in the
  // foreground, no successor is chosen.
  DamageEntryLocked(*it);
  z_order_.erase(it);
  if (foreground_ == id) foreground_ = kNoWindow;
}

void LocalWindowServer::UpdateTopLevel(DWORD id, const TopLevelState& state) {
  std::lock_guard lock(mutex_);
  const auto it = FindLocked(id);
  if (it == z_order_.end()) return;
  // Damage is taken before and after the change, so the area left behind is redrawn too: a move
  // from columns 0-100 to 50-150 damages 0-150. Hiding a window damages just its old place.
  DamageEntryLocked(*it);
  const bool band_changed = it->state.topmost != state.topmost;
  it->state = state;
  DamageEntryLocked(*it);
  if (band_changed) {
    // Copied out because the erase invalidates the iterator; the new position is searched
    // afterwards for the same reason.
    Entry entry = *it;
    z_order_.erase(it);
    auto position = z_order_.begin();
    if (!entry.state.topmost)
      position = std::find_if(z_order_.begin(), z_order_.end(),
                              [](const Entry& e) { return !e.state.topmost; });
    z_order_.insert(position, std::move(entry));
  }
}

// Takes the window out and puts it back at the front of its band, at the band's end for kBottom,
// or behind another window for kAfter.
void LocalWindowServer::PlaceTopLevel(DWORD id, ZPlace place, DWORD after) {
  std::lock_guard lock(mutex_);
  auto it = FindLocked(id);
  if (it == z_order_.end()) return;
  Entry entry = *it;
  z_order_.erase(it);
  const bool topmost = entry.state.topmost;
  // The band of the window: [band_begin, band_end).
  const auto band_begin =
      topmost ? z_order_.begin()
              : std::find_if(z_order_.begin(), z_order_.end(), [](const Entry& e) { return !e.state.topmost; });
  const auto band_end =
      topmost ? std::find_if(z_order_.begin(), z_order_.end(), [](const Entry& e) { return !e.state.topmost; })
              : z_order_.end();
  auto position = band_begin;
  if (place == ZPlace::kBottom) {
    position = band_end;
  } else if (place == ZPlace::kAfter) {
    const auto anchor = FindLocked(after);
    // The clamp keeps the window in its band: with topmost A and B, placing ordinary C after A
    // asks for position 1 but gets 2, behind B. If the anchor is unknown or is the window itself,
    // already taken out, the front of the band stands.
    if (anchor != z_order_.end()) position = std::clamp(anchor + 1, band_begin, band_end);
  }
  const auto placed = z_order_.insert(position, std::move(entry));
  // The rectangle did not change, so damaging it once covers both the old and the new order.
  DamageEntryLocked(*placed);
}

std::vector<DWORD> LocalWindowServer::TopLevelZOrder() {
  std::lock_guard lock(mutex_);
  std::vector<DWORD> ids;
  ids.reserve(z_order_.size());
  for (const Entry& e : z_order_) ids.push_back(e.id);
  return ids;
}

DWORD LocalWindowServer::Foreground() {
  std::lock_guard lock(mutex_);
  return foreground_;
}

void LocalWindowServer::SetForeground(DWORD id) {
  std::lock_guard lock(mutex_);
  foreground_ = id;
}

bool LocalWindowServer::PostToRemote(DWORD, UINT, WPARAM, LPARAM) {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

std::optional<LRESULT> LocalWindowServer::SendToRemote(DWORD, UINT, WPARAM, LPARAM, DWORD) {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return std::nullopt;
}

UINT LocalWindowServer::RegisterMessageName(std::u16string_view name) {
  std::lock_guard lock(mutex_);
  // One lookup either finds the known name or enters it with the next id.
  auto [it, added] = message_names_.try_emplace(FoldCase(name), next_message_);
  if (added) {
    // Ids run from 0xC000 to 0xFFFF. Once they are used up, the entry just made is taken out again
    // and 0 returned, while names already registered still resolve.
    if (next_message_ > kLastMessageId) {
      message_names_.erase(it);
      return 0;
    }
    ++next_message_;
  }
  return it->second;
}

std::shared_ptr<Surface> LocalWindowServer::CreateSurface(DWORD, int width, int height) {
  return std::make_shared<Surface>(width, height);
}

void LocalWindowServer::Damage(const RECT& rect) {
  std::lock_guard lock(mutex_);
  damage_.Union(rect);
}

void LocalWindowServer::Damage(const Region& region) {
  std::lock_guard lock(mutex_);
  damage_.Union(region);
}

void LocalWindowServer::ComposeLocked() {
  if (damage_.Empty()) return;
  std::vector<Layer> layers;
  layers.reserve(z_order_.size());
  // A visible window without a surface is left out, so what lies below shows in its place. The raw
  // surface pointers stay good because mutex_ keeps the entries unchanged during composition.
  for (const Entry& e : z_order_)
    if (e.state.visible && e.state.surface) layers.push_back(Layer{e.state.rect, e.state.surface.get()});
  ComposeScreen(screen_, std::move(damage_), layers, kScreenBackground);
  // The region was moved from, so it is cleared to give it a definite empty state.
  damage_.Clear();
}

void LocalWindowServer::Compose() {
  std::lock_guard lock(mutex_);
  ComposeLocked();
}

SIZE LocalWindowServer::ScreenSize() {
  std::lock_guard lock(mutex_);
  return SIZE{screen_.width(), screen_.height()};
}

void LocalWindowServer::ResizeScreen(int width, int height) {
  std::lock_guard lock(mutex_);
  screen_.Resize(width, height);
  // Everything is redrawn, since Resize keeps old pixels in place and leaves new areas zero.
  damage_.Union(screen_.Bounds());
}

void LocalWindowServer::ReadScreen(const RECT& rect, Surface& target) {
  std::lock_guard lock(mutex_);
  // Composing and copying happen under one lock, so no change comes between them. Compose itself
  // cannot be called here, because it would lock mutex_ a second time.
  ComposeLocked();
  target.CopyFrom(screen_, rect, POINT{0, 0});
}

// This is the live image, not a snapshot: later composition and resizing show through the
// reference.
Surface& LocalWindowServer::ScreenImage() { return screen_; }

// Input is delivered without holding mutex_, so the delivery code may call back into this server.
void LocalWindowServer::InjectKey(BYTE vk, BYTE scan, DWORD flags) { DeliverKey(vk, scan, flags); }

void LocalWindowServer::InjectPointer(DWORD flags, POINT screen_point) {
  DeliverPointer(flags, screen_point);
}

}  // namespace ce::gwes
